// What the quest family's replies and pushes do: the three quest lists and
// their single-quest updates go to the quest model, then the message id is
// raised; full lists also tell the waiting window their data arrived.
#pragma once

#include <vector>

#include "data/QuestRecords.h"

namespace zarn {

class QuestHandler {
public:
  // The wire's quest families; any other value names the activity quests.
  static constexpr int kWireGrowUp = 1;
  static constexpr int kWireDaily = 3;

  // The model's family for a wire family: 1 and 3 as they are, else 4.
  static int modelFamily(int wireFamily);

  // 1452: both growth tabs; 1452, then 100020
  static void GC_GROWUP_QUEST_LIST(const std::vector<GrowUpQuestData>& quests);
  // 1453: one growth quest inserted or overwritten; 1453
  static void GC_GROWUP_QUEST_UPDATE(const GrowUpQuestData& quest);
  // 1454: 1454 with (int family as sent, int quest id), also for an id the
  // model does not hold
  static void GC_REMOVE_QUEST(int family, int questId);
  // 1458: 1458, then 100020
  static void GC_DAILY_QUEST_LIST(const std::vector<DailyQuestData>& quests);
  // 1459
  static void GC_DAILY_QUEST_UPDATE(const DailyQuestData& quest);
  // 1462: 1462, then 100020
  static void GC_ACTIVITY_QUEST_LIST(const std::vector<ActivityQuestData>& quests);
  // 1463
  static void GC_ACTIVITY_QUEST_UPDATE(const ActivityQuestData& quest);
};

}  // namespace zarn
