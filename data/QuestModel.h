// The player's quests: growth quests split over the quest window's two
// growth tabs by type, daily quests and activity quests. A first-tab growth
// quest that has just been finished is announced with the finish banner.
#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/QuestRecords.h"

namespace plat {
class Node;
}

namespace zarn {

class QuestModel : public Singleton<QuestModel> {
public:
  // The families removeQuestData knows.
  enum Family { kFamilyGrowUp = 1, kFamilyDaily = 3, kFamilyActivity = 4 };
  // The banner kind of a finished quest.
  static constexpr int kFinishNoticeKind = 0;

  QuestModel() = default;
  ~QuestModel() override = default;

  // Types 1 and 10 to 13 go to the first tab, every other to the second.
  static bool isFirstTabType(short questType);

  // Empties both growth tabs, then files each quest by type in order.
  void saveGrowUpQuestList(const std::vector<GrowUpQuestData>& quests);
  // Overwrites the quest of that id in its tab, or appends it.
  void updateGrowUpQuestData(const GrowUpQuestData& quest);
  void saveDailyQuestList(const std::vector<DailyQuestData>& quests) { m_daily = quests; }
  void updateDailyQuestData(const DailyQuestData& quest);
  void saveActivityQuestList(const std::vector<ActivityQuestData>& quests) { m_activity = quests; }
  void updateActivityQuestData(const ActivityQuestData& quest);
  // Family 1: the first growth quest of that id (first tab, then second);
  // 3: daily; 4: activity; any other family changes nothing.
  void removeQuestData(int family, int id);

  // Null when absent; valid until the next save, update, removal or reset.
  // The growth lookup sees the first tab only.
  GrowUpQuestData* getGrowUpQuestByid(int id);
  DailyQuestData* getDailyQuestByid(int id);
  ActivityQuestData* getActivityQuestByid(int id);

  // Writable: the quest window sorts them in place.
  std::vector<GrowUpQuestData>& getGrowUpQuestList() { return m_growUp; }
  std::vector<GrowUpQuestData>& getTab2GrowUpQuestList() { return m_growUpTab2; }
  std::vector<DailyQuestData>& getDailyQuestList() { return m_daily; }
  std::vector<ActivityQuestData>& getActivityQuestList() { return m_activity; }

  // A quest cell's go button: runs the jump (target, arrow).
  static void helperFunction(const std::string& a, const std::string& b);
  // Shows "quest_<iconId>.jpg" in the node's "item_icon.item_icon" and
  // hides the frame, clip, corner and count of that icon. The id comes from
  // the server, so one that is not a plain name (letters, digits, '_',
  // '-') loads no file.
  static void setupTechIcon(const std::string& iconId, plat::Node* node);

  void reset();

private:
  std::vector<GrowUpQuestData> m_growUp;
  std::vector<GrowUpQuestData> m_growUpTab2;
  std::vector<DailyQuestData> m_daily;
  std::vector<ActivityQuestData> m_activity;
};

}  // namespace zarn
