// The playable server's VIP and card replies: the privileges of a VIP
// level, the VIP shop and its purchases (diamonds off, the goods into the
// bag), the first top-up gift and the month, guild month and life-long
// cards with their daily claims.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/ActivityRecords.h"
#include "data/StoreRecords.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/StoreReplies.h"

namespace zarn::loopback {

struct VipServerState {
  // 3754 -> 3755 with the level's rows (none: an empty list).
  std::map<short, std::vector<PrivilegeInfoData>> privileges;
  // 3756 -> 3757; 3758 buys an offer not bought yet while the diamonds
  // last -> 707, the reward item of the VIP level the offer's id names into
  // the bag, and 3759 (bought or not).
  std::vector<VipShopItemData> shop;
  // 3863 -> 3864; 3865 takes a gift whose state is 1 (then 0) -> 3864.
  std::string firstChargeTitle = "First top-up";
  std::string firstChargeText = "Double diamonds and a gift on your first top-up";
  std::vector<RewardBonusInfoData> firstChargeRewards;
  int firstChargeClaim = 2;  // 1 ready, 0 taken, else not topped up yet
  // A card's texts, figures and daily claim (1 ready, 0 taken today).
  struct Card {
    std::string title;
    std::string text;
    std::string note;
    short vipPoints = 0;
    short diamondsPerDay = 0;
    int claimState = 1;
    int daysLeft = 30;
  };
  Card monthCard;       // 3868 -> 3869, 3870 -> 3869
  Card guildMonthCard;  // 3871 -> 3872, 3873 -> 3872
  Card lifeLongCard;    // 3879 -> 3880, 3881 -> 3880
  // The diamonds the purchases took, for the wallet.
  std::vector<int> bought;
};

// The diamonds and the bag are the store's.
void installVipReplies(LoopbackGameServer& server, VipServerState& state, StoreServerState& store);

}  // namespace zarn::loopback
