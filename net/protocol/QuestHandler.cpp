#include "net/protocol/QuestHandler.h"

#include "core/ResponderManager.h"
#include "data/QuestModel.h"

namespace zarn {

int QuestHandler::modelFamily(int wireFamily) {
  if (wireFamily == kWireGrowUp) return QuestModel::kFamilyGrowUp;
  if (wireFamily == kWireDaily) return QuestModel::kFamilyDaily;
  return QuestModel::kFamilyActivity;
}

void QuestHandler::GC_GROWUP_QUEST_LIST(const std::vector<GrowUpQuestData>& quests) {
  if (QuestModel* model = QuestModel::Instance()) model->saveGrowUpQuestList(quests);
  ResponderManager::dispatch(1452);
  ResponderManager::dispatch(kEventDataArrived);
}

void QuestHandler::GC_GROWUP_QUEST_UPDATE(const GrowUpQuestData& quest) {
  if (QuestModel* model = QuestModel::Instance()) model->updateGrowUpQuestData(quest);
  ResponderManager::dispatch(1453);
}

void QuestHandler::GC_REMOVE_QUEST(int family, int questId) {
  if (QuestModel* model = QuestModel::Instance()) model->removeQuestData(modelFamily(family), questId);
  ResponderManager::dispatch(1454, family, questId);
}

void QuestHandler::GC_DAILY_QUEST_LIST(const std::vector<DailyQuestData>& quests) {
  if (QuestModel* model = QuestModel::Instance()) model->saveDailyQuestList(quests);
  ResponderManager::dispatch(1458);
  ResponderManager::dispatch(kEventDataArrived);
}

void QuestHandler::GC_DAILY_QUEST_UPDATE(const DailyQuestData& quest) {
  if (QuestModel* model = QuestModel::Instance()) model->updateDailyQuestData(quest);
  ResponderManager::dispatch(1459);
}

void QuestHandler::GC_ACTIVITY_QUEST_LIST(const std::vector<ActivityQuestData>& quests) {
  if (QuestModel* model = QuestModel::Instance()) model->saveActivityQuestList(quests);
  ResponderManager::dispatch(1462);
  ResponderManager::dispatch(kEventDataArrived);
}

void QuestHandler::GC_ACTIVITY_QUEST_UPDATE(const ActivityQuestData& quest) {
  if (QuestModel* model = QuestModel::Instance()) model->updateActivityQuestData(quest);
  ResponderManager::dispatch(1463);
}

}  // namespace zarn
