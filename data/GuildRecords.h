// Records of the guild family as the server sends them: guilds of a list,
// members, applicants, flags, store goods, technology, the log and the
// positions, and the two panel bodies. Fields keep the server's order;
// unnamed ones carry their place in the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

// One guild of a list or a search.
struct GuildData : BaseData {
  int64_t guildId = 0;
  int32_t value2 = 0;
  std::string guildName;
  int16_t allianceId = 0;  // "icon_camp_%d.png"
  std::string notice;
  int64_t leaderId = 0;
  std::string leaderName;
  int16_t level = 0;
  int16_t applyLevelLimit = 0;  // lowest player level accepted
  int32_t devValue = 0;
  int32_t value11 = 0;
  int32_t value12 = 0;
  int16_t memberCount = 0;
  int16_t memberLimit = 0;
  std::string text15;
  std::string text16;
};

struct GuildMemberData : BaseData {
  int64_t playerId = 0;
  int64_t value2 = 0;
  std::string name;
  int32_t value4 = 0;
  int32_t value5 = 0;
  int16_t position = 0;  // "guild_position_%d"
  int32_t value7 = 0;
  int32_t value8 = 0;
  int32_t value9 = 0;
  int32_t value10 = 0;
  int32_t value11 = 0;
  int32_t value12 = 0;
  bool flag13 = false;
  std::string text14;
};

struct GuildApplicantData : BaseData {
  int64_t playerId = 0;
  int64_t value2 = 0;
  std::string name;
  int32_t value4 = 0;
  int16_t value5 = 0;
  int32_t value6 = 0;
  int32_t value7 = 0;
  std::string text8;
};

// One selectable guild flag.
struct GuildFlagInfo : BaseData {
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t value4 = 0;
};

struct GuildStoreItemData : BaseData {
  int32_t id = 0;  // what a buy sends
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t storePage = 0;  // the category the shop tab filters by
  int32_t value5 = 0;
  int32_t value6 = 0;
};

struct GuildTechInfoData : BaseData {
  int16_t techId = 0;
  std::string icon;  // "guildtech_%s.jpg"
  std::string text3;
  std::string text4;
  int16_t order = 0;  // display order, ascending
  int32_t value6 = 0;
  int16_t value7 = 0;
  int32_t value8 = 0;
  int32_t value9 = 0;
  int32_t value10 = 0;
  int32_t value11 = 0;
};

// One line of the guild log.
struct GuildEventData : BaseData {
  int32_t value1 = 0;
  std::string text;
  int64_t value3 = 0;
};

// One position and its rights.
struct GuildPositionData : BaseData {
  int32_t positionId = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
};

// The own guild's panel (reply 1869), in wire order.
struct GuildPanelData : BaseData {
  int64_t guildId = 0;
  int32_t value2 = 0;
  std::string guildName;
  std::string notice;
  std::string text5;
  int32_t flag = 0;  // "guild_icon_%d.png"
  int64_t leaderId = 0;
  std::string leaderName;
  std::string deputyName;
  int16_t level = 0;
  int16_t applyLevelLimit = 0;
  int32_t devValue = 0;
  int32_t devNeeded = 0;
  int16_t value14 = 0;
  int16_t memberCount = 0;
  int16_t memberLimit = 0;
  std::vector<GuildPositionData> positions;
  std::vector<KeyValuePairIntData> moneyBonus;
  std::vector<KeyValuePairIntData> itemBonus;
  bool dailyRewardAvailable = false;
  int32_t techContrib1 = 0;
  int32_t techContrib2 = 0;
  int32_t contribution = 0;       // spendable (guild coins); property 121
  int32_t totalContribution = 0;  // property 120
  int32_t todayDev1 = 0;
  int32_t todayDev2 = 0;
  int32_t position = 0;
  int32_t rightsMask = 0;
  int32_t value29 = 0;
};

// The management panel (reply 1877), in wire order.
struct GuildManageData : BaseData {
  int64_t guildId = 0;
  std::string guildName;
  int16_t level = 0;
  int16_t value14 = 0;
  std::string leaderName;
  int32_t devValue = 0;
  int16_t memberCount = 0;
  int16_t memberLimit = 0;
  int32_t rightsMask = 0;
  std::string manageText;  // only this body carries it
  int32_t devNeeded = 0;
};

}  // namespace zarn
