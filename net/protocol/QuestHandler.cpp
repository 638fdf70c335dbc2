/*
 * Stores the quest replies in the quest model, then raises the events that announce them. Storing
 * comes first so that a listener reading the model finds the new data. Without a model the storing
 * is skipped, but the events still go out.
 */
#include "net/protocol/QuestHandler.h"

#include "core/ResponderManager.h"
#include "data/QuestModel.h"

namespace zarn {

// No value is refused: a wire family of 2, for example, matches neither test and comes out as the
// activity family.
int QuestHandler::modelFamily(int wireFamily) {
  if (wireFamily == kWireGrowUp) return QuestModel::kFamilyGrowUp;
  if (wireFamily == kWireDaily) return QuestModel::kFamilyDaily;
  return QuestModel::kFamilyActivity;
}

void QuestHandler::GC_GROWUP_QUEST_LIST(const std::vector<GrowUpQuestData>& quests) {
  if (QuestModel* model = QuestModel::Instance()) model->saveGrowUpQuestList(quests);
  ResponderManager::dispatch<kEventGrowupQuestList>();
  ResponderManager::dispatch<kEventDataArrived>();
}

void QuestHandler::GC_GROWUP_QUEST_UPDATE(const GrowUpQuestData& quest) {
  if (QuestModel* model = QuestModel::Instance()) model->updateGrowUpQuestData(quest);
  ResponderManager::dispatch<kEventGrowupQuestUpdate>();
}

void QuestHandler::GC_REMOVE_QUEST(int family, int questId) {
  if (QuestModel* model = QuestModel::Instance()) model->removeQuestData(modelFamily(family), questId);
  // Listeners get the wire family, not the mapped one used for the removal. With family 2 the
  // model is asked to remove an activity quest while the event still says 2, so a listener has to
  // map it with modelFamily before comparing it with the model's families.
  ResponderManager::dispatch<kEventRemoveQuest>(family, questId);
}

void QuestHandler::GC_DAILY_QUEST_LIST(const std::vector<DailyQuestData>& quests) {
  if (QuestModel* model = QuestModel::Instance()) model->saveDailyQuestList(quests);
  ResponderManager::dispatch<kEventDailyQuestList>();
  ResponderManager::dispatch<kEventDataArrived>();
}

void QuestHandler::GC_DAILY_QUEST_UPDATE(const DailyQuestData& quest) {
  if (QuestModel* model = QuestModel::Instance()) model->updateDailyQuestData(quest);
  ResponderManager::dispatch<kEventDailyQuestUpdate>();
}

void QuestHandler::GC_ACTIVITY_QUEST_LIST(const std::vector<ActivityQuestData>& quests) {
  if (QuestModel* model = QuestModel::Instance()) model->saveActivityQuestList(quests);
  ResponderManager::dispatch<kEventActivityQuestList>();
  ResponderManager::dispatch<kEventDataArrived>();
}

void QuestHandler::GC_ACTIVITY_QUEST_UPDATE(const ActivityQuestData& quest) {
  if (QuestModel* model = QuestModel::Instance()) model->updateActivityQuestData(quest);
  ResponderManager::dispatch<kEventActivityQuestUpdate>();
}

}  // namespace zarn
