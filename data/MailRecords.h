// Mail as the server sends it (a list line, a mail read in full) and the
// battle report that a battle-report mail carries as a JSON text. Unnamed
// fields carry their place in the record; the mail windows read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/ItemRecords.h"

namespace zarn {

// One list per tab of the mail window.
enum EMailType : int {
  kMailType1 = 1,
  kMailType2 = 2,
  kMailType4 = 4,
  kMailType8 = 8,
};

// One line of a mail list.
struct MailListInfoData : BaseData {
  static constexpr int kStatusRead = 2;

  std::string uuid;  // the key of every later message about the mail
  std::string text2;
  std::string text3;
  std::string title;
  std::string timeText;
  int32_t status = 0;
  bool flag7 = false;
  bool attachmentMark = false;  // attachments not yet taken
};

// The attachments of a mail: the wire carries only each item's template id
// and count, so they have a wire form of their own (MailWire.h).
struct MailAttachments : std::vector<CommonItem> {};

// One mail read in full.
struct MailInfoData : BaseData {
  std::string uuid;
  int64_t value2 = 0;
  std::string receiverText;
  int64_t value4 = 0;
  std::string text5;
  std::string text6;
  std::string senderText;
  std::string content;
  std::string text9;
  int32_t value10 = 0;
  int32_t value11 = 0;
  int32_t value12 = 0;
  bool flag13 = false;
  bool attachmentValid = false;  // the attachments can still be taken
  MailAttachments attachments;
};

struct SBattleRewardResData {
  int res = 0;
  int num = 0;
};

// One unit line of a battle report.
struct SHurtCountData {
  int tid = 0;
  int camp = 0;
  int num = 0;
  int atkType = 0;
  int dmg = 0;
  int dmgSum = 0;  // over every line of the same side
  int dmgMax = 0;  // the same side's largest dmg, 0 when none is positive
  int hp = 0;
  int totHp = 0;
};

struct SMailBattleData {
  int result = 0;
  std::string atkName;
  int atkPower = 0;
  std::vector<SBattleRewardResData> honorRewards;
  std::vector<SBattleRewardResData> allRewards;
  int atkArmiesTotal = 0;
  int atkArmiesLoss = 0;
  int atkArmiesAlive = 0;
  int atkDefenseLoss = 0;
  std::vector<SHurtCountData> atkCounts;
  std::string dfdName;
  int dfdPower = 0;
  int dfdArmiesTotal = 0;
  int dfdArmiesLoss = 0;
  int dfdArmiesAlive = 0;
  int dfdDefenseLoss = 0;
  std::vector<SHurtCountData> dfdCounts;
};

}  // namespace zarn
