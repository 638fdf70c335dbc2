// The item tip (window 92): one item's icon, name, description and count
// held, where it can be obtained (each source with a button that jumps
// there) and, for a fragment or a whole card, how many fragments make it.
#pragma once

#include <string>
#include <vector>

#include "core/IResponder.h"
#include "data/template/EconomyTemplates.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class ActionTimeline;
class Node;
class Ref;
}  // namespace plat

namespace zarn {

struct MissionDropTemplate;

// One source: the jump text and, for a mission drop, its drop row.
struct SItemJumpData {
  std::string jump;
  const MissionDropTemplate* drop = nullptr;
};

class ItemTipsItem;
using ItemTipsGrid = DataGrid<ItemTipsItem, SItemJumpData>;

class ItemTipsItem : public IGridItem<ItemTipsGrid, SItemJumpData>, public IResponder {
public:
  static constexpr float kWidth = 408;
  static constexpr float kHeight = 100;

  static ItemTipsItem* create(ItemTipsGrid* grid) { return createCell<ItemTipsItem>(grid); }
  explicit ItemTipsItem(ItemTipsGrid* grid) : IGridItem(grid) {}
  ~ItemTipsItem() override;
  bool init() override;
  void setData(const SItemJumpData& data) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void onUseClick(plat::Ref* sender);

  const SItemJumpData& getData() const { return m_data; }
  plat::Node* getLayoutNode() const { return m_pNode; }
  // The cell that waits for a mission-state answer, or null.
  static ItemTipsItem* waitingCell() { return s_waiting; }
  static void clearWaitingCell() { s_waiting = nullptr; }

private:
  static inline ItemTipsItem* s_waiting = nullptr;
  plat::Node* m_pNode = nullptr;
};

class ItemTipsModule : public BaseUIModule {
public:
  static constexpr const char* CSDItemTipsModule = "csd/panel/common/item_tips.csb";
  static constexpr const char* kMissionDrop = "38";
  static constexpr int kMaxMissionSources = 3;

  ItemTipsModule();
  ~ItemTipsModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override { removeFromParent(); }

  // Copies the row, clears the show-sources flag and redraws.
  virtual void setData(const ItemTemplate& item);
  // Set right after setData by callers that want the sources opened.
  virtual void setShowDrop(bool showDrop) { m_showDrop = showDrop; }

  void updateView();
  void updateScroll();
  void onAniOver();
  void onShowCard();
  static void addItemJumpData(int itemId, const std::string& jump, std::vector<SItemJumpData>& out);

  const ItemTemplate& getItem() const { return m_item; }
  bool getShowDrop() const { return m_showDrop; }
  bool getCombine() const { return m_combine; }
  ItemTipsGrid* getGrid() const { return m_pGrid; }

private:
  ItemTemplate m_item;
  ItemTipsGrid* m_pGrid = nullptr;  // a child of the source scroll view
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
  bool m_showDrop = false;
  bool m_combine = false;
};

}  // namespace zarn
