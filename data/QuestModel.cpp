/*
 * Holds the player's quests in four vectors and keeps them in step with incoming records. A whole
 * list replaces what was stored, a single record overwrites the one with its quest id or is
 * appended, and a removal picks the vector by family number. Growth quests take one step more,
 * because their type decides which of the two growth vectors they live in. The static helpers at
 * the end touch none of this state: they run a quest's jump and draw its icon into a window's
 * node.
 */
#include "data/QuestModel.h"

#include "core/LangManager.h"
#include "core/StringUtil.h"
#include "data/PlainName.h"
#include "platform/Log.h"
#include "platform/NodePath.h"
#include "platform/Sprite.h"
#include "platform/ui/ImageView.h"
#include "ui/framework/JumpUtil.h"
#include "ui/framework/QuestFinishPopupNotice.h"

namespace zarn {
namespace {

// Returns a pointer into the vector itself, so a later push_back, erase or clear on that list can
// leave it dangling.
template <typename Record>
Record* findById(std::vector<Record>& list, int id) {
  for (Record& record : list)
    if (record.questId == id) return &record;
  return nullptr;
}

// An overwritten quest keeps its place in the list; only an unknown id goes to the end.
template <typename Record>
void overwriteOrAppend(std::vector<Record>& list, const Record& record) {
  if (Record* stored = findById(list, record.questId)) {
    *stored = record;
    return;
  }
  list.push_back(record);
}

// True when a quest of that id was there.
template <typename Record>
bool eraseFirst(std::vector<Record>& list, int id) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->questId == id) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

void setVisible(plat::Node* root, const char* path, bool visible) {
  if (plat::Node* node = plat::findByPath(root, path)) node->setVisible(visible);
}

}  // namespace

bool QuestModel::isFirstTabType(short questType) {
  return questType == 1 || (questType >= 10 && questType <= 13);
}

void QuestModel::saveGrowUpQuestList(const std::vector<GrowUpQuestData>& quests) {
  // Both tabs are emptied before quests is read, so the argument must not be one of these two
  // vectors.
  m_growUp.clear();
  m_growUpTab2.clear();
  for (const GrowUpQuestData& quest : quests)
    (isFirstTabType(quest.questType) ? m_growUp : m_growUpTab2).push_back(quest);
}

void QuestModel::updateGrowUpQuestData(const GrowUpQuestData& quest) {
  const bool firstTab = isFirstTabType(quest.questType);
  std::vector<GrowUpQuestData>& tab = firstTab ? m_growUp : m_growUpTab2;
  GrowUpQuestData* stored = findById(tab, quest.questId);
  if (!stored) {
    tab.push_back(quest);
    return;
  }
  // The flags are compared before the overwrite below, which would lose the old one. Only the step
  // from unfinished to finished shows the banner: a repeated finished record stays quiet, and so
  // does an unknown quest that arrives already finished, since it was appended above.
  if (firstTab && quest.finished && !stored->finished) {
    plat::log("[+QuestModel::updateGrowUpQuestData] %d", 1);
    const LangManager* lang = LangManager::Instance();
    // The stored name: the banner names the quest as the player knew it.
    const std::string text = lang ? LangManager::getFormatStr("quest_finish_tip", stored->name) : stored->name;
    QuestFinishPopupNotice::ShowNotice(text, kFinishNoticeKind);
  }
  *stored = quest;
}

void QuestModel::updateDailyQuestData(const DailyQuestData& quest) { overwriteOrAppend(m_daily, quest); }

void QuestModel::updateActivityQuestData(const ActivityQuestData& quest) {
  overwriteOrAppend(m_activity, quest);
}

void QuestModel::removeQuestData(int family, int id) {
  switch (family) {
    case kFamilyGrowUp:
      // The second tab is searched only when the first had no quest with that id, so one call
      // removes at most one quest.
      if (!eraseFirst(m_growUp, id)) eraseFirst(m_growUpTab2, id);
      return;
    case kFamilyDaily:
      eraseFirst(m_daily, id);
      return;
    case kFamilyActivity:
      eraseFirst(m_activity, id);
      return;
    default:
      return;
  }
}

GrowUpQuestData* QuestModel::getGrowUpQuestByid(int id) { return findById(m_growUp, id); }

DailyQuestData* QuestModel::getDailyQuestByid(int id) { return findById(m_daily, id); }

ActivityQuestData* QuestModel::getActivityQuestByid(int id) { return findById(m_activity, id); }

void QuestModel::helperFunction(const std::string& a, const std::string& b) { JumpUtil::DoJump(a, b); }

void QuestModel::setupTechIcon(const std::string& iconId, plat::Node* node) {
  if (!node) {
    plat::log("[QuestModel] no node for quest icon %s", iconId.c_str());
    return;
  }
  // Done before the id is checked, so these parts are hidden even when no picture gets loaded.
  for (const char* path : {"item_icon.icon_frame", "item_icon.icon_clip", "item_icon.corner_bg",
                           "item_icon.icon_corner", "item_icon.txt_count"})
    setVisible(node, path, false);
  if (!isPlainName(iconId)) {
    plat::log("[QuestModel] quest icon id \"%s\" refused", iconId.c_str());
    return;
  }
  const std::string file = StringUtil::Format("quest_%s.jpg", iconId.c_str());
  plat::Node* icon = plat::findByPath(node, "item_icon.item_icon");
  // The icon node may be either of two classes. A missing node fails both casts and ends in the
  // log line.
  if (auto* image = dynamic_cast<plat::ui::ImageView*>(icon)) {
    image->loadTexture(file);
  } else if (auto* sprite = dynamic_cast<plat::Sprite*>(icon)) {
    sprite->setTexture(file);
  } else {
    plat::log("[QuestModel] no quest icon node for %s", file.c_str());
  }
}

void QuestModel::reset() {
  m_growUp.clear();
  m_growUpTab2.clear();
  m_daily.clear();
  m_activity.clear();
}

}  // namespace zarn
