// Wire order of the guild family's records and panel bodies.
#pragma once

#include "data/GuildRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

// The order of names in a row is the order on the wire, so moving, adding or dropping one shifts
// every field behind it. Rows cannot be copied from each other even where names match: guildName
// is third in GuildData and GuildPanelData but second in GuildManageData, and devNeeded follows
// devValue in the panel but closes the manage record. Placeholder names such as value2 hold a
// position and must stay, even if nothing reads them.
ZARN_WIRE_RECORD(GuildData, guildId, value2, guildName, allianceId, notice, leaderId, leaderName, level,
                 applyLevelLimit, devValue, value11, value12, memberCount, memberLimit, text15, text16)
ZARN_WIRE_RECORD(GuildMemberData, playerId, value2, name, value4, value5, position, value7, value8, value9,
                 value10, value11, value12, flag13, text14)
ZARN_WIRE_RECORD(GuildApplicantData, playerId, value2, name, value4, value5, value6, value7, text8)
ZARN_WIRE_RECORD(GuildFlagInfo, value1, value2, value3, value4)
ZARN_WIRE_RECORD(GuildStoreItemData, id, value2, value3, storePage, value5, value6)
ZARN_WIRE_RECORD(GuildTechInfoData, techId, icon, text3, text4, order, value6, value7, value8, value9,
                 value10, value11)
ZARN_WIRE_RECORD(GuildEventData, value1, text, value3)
ZARN_WIRE_RECORD(GuildPositionData, positionId, value2, value3)
ZARN_WIRE_RECORD(GuildPanelData, guildId, value2, guildName, notice, text5, flag, leaderId, leaderName,
                 deputyName, level, applyLevelLimit, devValue, devNeeded, value14, memberCount, memberLimit,
                 positions, moneyBonus, itemBonus, dailyRewardAvailable, techContrib1, techContrib2,
                 contribution, totalContribution, todayDev1, todayDev2, position, rightsMask, value29)
ZARN_WIRE_RECORD(GuildManageData, guildId, guildName, level, value14, leaderName, devValue, memberCount,
                 memberLimit, rightsMask, manageText, devNeeded)

}  // namespace zarn
