// Wire order of the quest family's records.
#pragma once

#include "data/QuestRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

// The order of the names is the order on the wire, so moving one shifts the fields after it.
// Activity quests differ from the other two: they have neither dests nor a finished field.
ZARN_WIRE_RECORD(QuestDestData, kind, text, value1, value2)
ZARN_WIRE_RECORD(QuestBonusData, kind, id, count)
ZARN_WIRE_RECORD(GrowUpQuestData, questId, iconKey, questType, groupTitle, sortOrder, jump, arrow, name, dests,
                 bonuses, finished)
ZARN_WIRE_RECORD(DailyQuestData, questId, iconKey, sortOrder, jump, name, dests, bonuses, finished)
ZARN_WIRE_RECORD(ActivityQuestData, questId, text1, text2, text3, text4, text5, text6, bonuses, value1,
                 value2)

}  // namespace zarn
