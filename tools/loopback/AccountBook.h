// The accounts a runnable game server plays, read from a small XML file a
// person edits (assets/ServerAccounts.xml): who may log in, with which
// roles, and what the player's records and city hold.
#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/BuildingRecords.h"
#include "data/CommonRecords.h"
#include "data/PetRecords.h"
#include "data/PlayerRecords.h"
#include "data/SoldierRecords.h"
#include "data/StoreRecords.h"
#include "tools/loopback/PlayerWorld.h"

namespace zarn::loopback {

struct Account {
  // The test login's user name and password ("uname", "upass").
  std::string name;
  std::string password;
  // The SDK login's "molvex_user_id"; empty: no SDK login.
  std::string sdkUser;
  // Above 0 refuses the role selection with the message.
  int selectResult = 0;
  std::string selectMessage;
  // No role: the client creates one, which gets this id.
  std::vector<RoleInfoData> roles;
  long long newRoleId = 0x1001;
  HumanInfoData human;
  std::vector<SceneInfoData> scenes;
  std::vector<KeyValuePairIntData> properties;
  std::vector<BuildingInfoData> buildings;
  std::vector<PetData> officers;
  std::vector<SoldierDetailInfoData> soldiers;
  // Soldier templates open to research.
  std::vector<SoldierTmplInfoData> research;
  // The top-up grades on sale and the VIP levels with their thresholds.
  std::vector<ChargeGradeInfoData> grades;
  std::vector<VipLevelInfoData> vipLevels;
  int vipPoints = 0;
  // The game notices of the notice window (518).
  std::vector<GameNoticeData> notices;
  // The tutorial progress the client stored (721 loads it, 723 saves it).
  std::string guideProgress;
  // What this account, standing for another player, answers a mail and a
  // chat line with while someone else plays.
  std::string mailAnswer;
  std::string chatAnswer;
  // What it says on the world chat when a player comes in; empty: nothing.
  std::string chatGreeting;
  // The rest of the world the account starts with: the bag, the mall, the
  // campaign, the world map, the guild, the mails, ...
  PlayerWorld world;
};

struct AccountBook {
  // The one server the server list names.
  std::string serverId = "1";
  std::string serverName = "Local";
  int serverState = 1;
  std::string clientVersion;
  std::vector<Account> accounts;
};

// False with a reason when the file is missing, is no XML, or has no
// account.
bool loadAccountBook(const std::string& path, AccountBook& book, std::string& error);
bool parseAccountBook(const std::string& text, AccountBook& book, std::string& error);

}  // namespace zarn::loopback
