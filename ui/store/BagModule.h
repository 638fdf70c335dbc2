// The bag window (40): tab 1 the main bag, tab 2 the materials and tab 3
// the fragments (each with three sub-tabs), with red dots that count the
// stacks new or grown since a tab was last looked at.
#pragma once

#include <vector>

#include "core/IResponder.h"
#include "data/ItemModel.h"
#include "data/ItemRecords.h"
#include "platform/Scene.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class BagListItem;
using BagGrid = DataGrid<BagListItem, SItemData>;

class BagListItem : public IGridItem<BagGrid, SItemData> {
public:
  static constexpr float kWidth = 608;
  static constexpr float kHeight = 147;
  static BagListItem* create(BagGrid* grid) { return createCell<BagListItem>(grid); }
  explicit BagListItem(BagGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const SItemData& entry) override;
  void onUse(plat::Ref* sender);

  const SItemData& getData() const { return m_data; }
  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;
};

// The bag's one order: by the template's sort, entries without a template
// last, ties by uuid.
void sortBagEntries(std::vector<SItemData>& entries);

// The materials (tab 2) and fragments (tab 3) views: bag and counters as
// the twin's table says.
class BagSubTab : public plat::Layer, public IResponder {
public:
  struct Twin {
    const char* className;
    int bag;
    ItemModel::Counter counters[3];  // sub-tabs 1 to 3
    const char* scheduleKey;
  };
  static constexpr const char* CSDBagSubTab = "csd/panel/building/MainLabel.csb";

  explicit BagSubTab(const Twin& twin) : m_twin(twin) {}
  ~BagSubTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void showTab(int tab);
  void setTabSelected(int tab, bool selected);
  void updateView();
  void updateNotice();
  void updateScroll();

  int getCurTab() const { return m_curTab; }
  BagGrid* getGrid() const { return m_pGrid; }
  plat::Node* getContent() const { return m_pContent; }

private:
  const Twin& m_twin;
  plat::Node* m_pContent = nullptr;
  BagGrid* m_pGrid = nullptr;
  int m_curTab = 0;
};

class MaterialTab : public BagSubTab {
public:
  static const Twin kTwin;
  MaterialTab() : BagSubTab(kTwin) {}
};

class FragmentTab : public BagSubTab {
public:
  static const Twin kTwin;
  FragmentTab() : BagSubTab(kTwin) {}
};

class BagModule : public BaseUIModule {
public:
  static constexpr const char* CSDBagModule = "csd/panel/building/Main.csb";
  static constexpr const char* CSDTabView = "csd/panel/building/TabScrollView.csb";
  static constexpr const char* kNoticeKey = "BagModuleUpdateNotice";
  static constexpr float kNoticeDelay = 2;

  BagModule();
  ~BagModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;

  void initTabs();
  plat::Node* getTabView(int tab);
  void showTab(int tab);
  void setTabSelected(int tab, bool selected);
  void updateView();
  void updateNotice();
  void updateScroll();

  int getCurTab() const { return m_curTab; }
  BagGrid* getGrid() const { return m_pGrid; }
  MaterialTab* getMaterialTab() const { return m_pMaterial; }
  FragmentTab* getFragmentTab() const { return m_pFragment; }

private:
  int m_curTab = 0;
  plat::Node* m_pTab1 = nullptr;  // in "node_content"
  BagGrid* m_pGrid = nullptr;     // a child of its scroll view
  MaterialTab* m_pMaterial = nullptr;
  FragmentTab* m_pFragment = nullptr;
};

}  // namespace zarn
