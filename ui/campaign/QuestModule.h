// The quest window (type 76): growth quests of the main line (tab 1), daily
// quests (tab 2) and the other growth quests (tab 3), each tab asking the
// server for its list whenever it is shown. Closing only hides the window,
// so it lives for the whole game; its rows therefore hold copies of their
// quests, never pointers into the model, which a reconnect empties.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/IResponder.h"
#include "data/QuestModel.h"
#include "data/QuestRecords.h"
#include "platform/Scene.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

// One row of a tab: a title, a growth quest or a daily quest.
struct SQuestData {
  enum Kind : int16_t { kTitle = 0, kGrowUp = 1, kDaily = 3 };

  SQuestData() = default;
  explicit SQuestData(const std::string& text) : title(text) {}
  explicit SQuestData(const GrowUpQuestData& quest) : kind(kGrowUp), questId(quest.questId), growUp(quest) {}
  explicit SQuestData(const DailyQuestData& quest) : kind(kDaily), questId(quest.questId), daily(quest) {}

  int16_t kind = kTitle;
  int32_t questId = 0;
  std::string title;
  uint8_t value1 = 0;
  uint8_t value2 = 0;
  // No tab of the quest window lists activity quests.
  std::optional<ActivityQuestData> activity;
  std::optional<GrowUpQuestData> growUp;
  std::optional<DailyQuestData> daily;
};

class QuestListItem;
using QuestGrid = DataGrid<QuestListItem, SQuestData>;

class QuestListItem : public IGridItem<QuestGrid, SQuestData> {
public:
  static constexpr const char* CSDQuestTitle = "csd/panel/quest/quest_item_title.csb";
  static constexpr const char* CSDQuestItem = "csd/panel/quest/quest_item.csb";
  static constexpr const char* CSDQuestItemMain = "csd/panel/quest/quest_item_main.csb";
  // Layout kinds of initByType.
  enum Layout { kLayoutTitle = 0, kLayoutMain = 1, kLayoutRow = 2 };

  explicit QuestListItem(QuestGrid* grid) : IGridItem(grid) {}
  ~QuestListItem() override = default;
  static QuestListItem* create(QuestGrid* grid) { return createCell<QuestListItem>(grid); }

  bool init() override;
  void setData(const SQuestData& row) override;

  void initByType(int kind);
  // The first spin or currency reward into "reward_icon" and "txt_reward_num".
  static void updataBonus(plat::Node* node, const std::vector<QuestBonusData>& rewards);
  void onUseClick();
  void onGotoClick();
  void onInfoClick();

  const SQuestData& getRow() const { return m_data; }
  int getLayoutKind() const { return m_layoutKind; }
  // The layout the row shows now; null for a title row.
  plat::Node* getQuestNode() const;
  plat::Node* getTitleNode() const { return m_pTitleNode; }
  plat::Node* getRowNode() const { return m_pRowNode; }
  plat::Node* getMainNode() const { return m_pMainNode; }

private:
  plat::Node* m_pTitleNode = nullptr;
  plat::Node* m_pRowNode = nullptr;
  plat::Node* m_pMainNode = nullptr;
  int m_layoutKind = -1;
};

// What the three tabs share: a layout with a scroll view holding the grid.
class QuestTabView : public plat::Layer, public IResponder {
public:
  ~QuestTabView() override;
  bool init() override;
  // Every listed event redraws, a removal only for the tab's family.
  void handleResponder(int id, ...) override;
  virtual void updateView() = 0;
  // The grid's owner callback: the first row hangs from the top.
  void updateScroll(QuestListItem* cell = nullptr);

  QuestGrid* getGrid() const { return m_pGrid; }
  plat::Node* getLayout() const { return m_pLayout; }

protected:
  QuestTabView(const char* layoutPath, const char* logName, int family)
      : m_layoutPath(layoutPath), m_logName(logName), m_family(family) {}
  void showRows(const std::vector<SQuestData>& rows);

  const char* m_layoutPath;
  const char* m_logName;
  int m_family;
  plat::Node* m_pLayout = nullptr;
  // Retained here: a layout without its scroll view would leave it unowned.
  QuestGrid* m_pGrid = nullptr;
};

// Tab 1: the main-line growth quests.
class GrowUpQuestTab : public QuestTabView {
public:
  static constexpr const char* CSDGrowUpQuestTab = "csd/panel/quest/quest_view_grow.csb";

  GrowUpQuestTab() : GrowUpQuestTab("CSDGrowUpQuestTab") {}
  void listResponder() override;
  void updateView() override;

  // Type 1 first; then finished before unfinished; then type; then order.
  static bool compairFunc(const GrowUpQuestData& a, const GrowUpQuestData& b);
  // The rows of a sorted list, with their title rows.
  static std::vector<SQuestData> buildRows(const std::vector<GrowUpQuestData>& quests);
  // The cell of the row of that quest; null when none shows it.
  QuestListItem* getQuestItemById(int questId) const;

protected:
  explicit GrowUpQuestTab(const char* logName)
      : QuestTabView(CSDGrowUpQuestTab, logName, QuestModel::kFamilyGrowUp) {}
  virtual std::vector<GrowUpQuestData>* quests() const;
};

// Tab 3: the other growth quests, on the same layout.
class GrowUpQuestTab2 : public GrowUpQuestTab {
public:
  GrowUpQuestTab2() : GrowUpQuestTab("CSDGrowUpQuestTab2") {}

protected:
  std::vector<GrowUpQuestData>* quests() const override;
};

// Tab 2: the daily quests, without title rows.
class DailyQuestTab : public QuestTabView {
public:
  static constexpr const char* CSDDailyQuestTab = "csd/panel/quest/quest_view_daily.csb";

  DailyQuestTab() : QuestTabView(CSDDailyQuestTab, "CSDDailyQuestTab", QuestModel::kFamilyDaily) {}
  void listResponder() override;
  void updateView() override;
  // Finished before unfinished, then order.
  static bool compairFunc(const DailyQuestData& a, const DailyQuestData& b);
};

class QuestModule : public BaseUIModule {
public:
  static constexpr const char* CSDQuestModule = "csd/panel/building/Main.csb";
  // Game functions: the daily tab is shown, and may be entered.
  static constexpr int kFuncDailyTab = 117;
  static constexpr int kFuncDailyEnter = 173;
  // The veil kind of the quest lists.
  static constexpr int kVeilQuests = 3;

  QuestModule();
  ~QuestModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  // Hides only: the window stays for the whole game.
  void remove() override;

  void initTabs();
  // Tabs 1 to 3; other values and the current tab are ignored. Virtual so
  // a stand-in for the jumps can see it.
  virtual void showTab(int tab);
  // Built on first use; null when its layout fails.
  QuestTabView* getTabView(int tab);
  void setTabSelected(int tab, bool selected);
  void updateView();
  void updateNotice();
  void updateGameFuncView();
  void onTab1();
  void onTab2();
  void onTab3();
  void onClose();
  // The tutorial's finder: the node of the first tab's row of that quest.
  plat::Node* getQuestItemNode(int questId);

  int getCurrentTab() const { return m_curTab; }
  // Null before first use.
  QuestTabView* getBuiltTab(int tab) const { return tab >= 1 && tab <= 3 ? m_tabs[tab - 1] : nullptr; }

private:
  int m_curTab = 0;
  // Children of "node_content"; also retained, so a layout emptied behind
  // the window's back cannot leave them dangling.
  QuestTabView* m_tabs[3] = {};
};

}  // namespace zarn
