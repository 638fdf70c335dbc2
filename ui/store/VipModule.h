// The VIP window (85): the player's VIP level and points, the daily change,
// the bar along the level marks, every level's threshold and one browsed
// level's privileges and reward; and the VIP level window (86), which shows
// one browsed level's privileges and sells its VIP shop entry.
#pragma once

#include <vector>

#include "core/IResponder.h"
#include "data/StoreRecords.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class RichTextEx;

// A privilege of the browsed level.
struct PrivilegeData {
  int level = 0;
  const PrivilegeInfoData* privilege = nullptr;
};

class PrivilegeItem;
using PrivilegeGrid = DataGrid<PrivilegeItem, PrivilegeData>;

class PrivilegeItem : public IGridItem<PrivilegeGrid, PrivilegeData>, public IResponder {
public:
  static constexpr const char* CSDPrivilegeItem = "csd/mainface/vip/vip_privilege_item.csb";
  static PrivilegeItem* create(PrivilegeGrid* grid) { return createCell<PrivilegeItem>(grid); }
  explicit PrivilegeItem(PrivilegeGrid* grid) : IGridItem(grid) {}
  ~PrivilegeItem() override;
  bool init() override;
  void setData(const PrivilegeData& data) override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  const PrivilegeData& getData() const { return m_data; }
  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;
  RichTextEx* m_pRich = nullptr;  // a child of the layout
};

// What both VIP windows share: the browsed level, the privilege grid, the
// level buttons and the purchase of a VIP shop entry.
class VipBaseModule : public BaseUIModule {
public:
  static constexpr int kMaxLevel = 15;
  using BaseUIModule::BaseUIModule;
  virtual void updateView() = 0;

  void updateStatus();
  void onPrevious();
  void onNext();
  void onBuy(plat::Ref* sender);
  int getBrowsedLevel() const { return m_level; }
  PrivilegeGrid* getGrid() const { return m_pGrid; }
  // The listed privileges of the model: every one with a real value.
  static std::vector<PrivilegeData> listedPrivileges(int level);

protected:
  void wireLevelButtons(plat::Node* root);
  // "vip_next_grow" with the points missing to the row and its level.
  static void showNextGrow(plat::Node* root, const char* path, const VipLevelInfoData& row);
  static void showReward(plat::Node* root, const char* parent, const VipLevelInfoData& row);

  PrivilegeGrid* m_pGrid = nullptr;  // a child of its scroll view or slot
  int m_level = 1;
};

class VipModule : public VipBaseModule {
public:
  static constexpr const char* CSDFrame = "csd/panel/common/full_notab.csb";
  static constexpr const char* CSDVipModule = "csd/mainface/vip/vip_view.csb";
  VipModule();
  ~VipModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  void updateView() override;

  void updatePrivilegeView();
  void updateScroll();
  void updateVipItems();
  void onScrollBtns();
  // The bar's share, 0 to 1, as last drawn.
  float getBarShare() const { return m_share; }

private:
  void reload();

  plat::Node* m_pFrame = nullptr;
  float m_share = 0;
};

class VipPrivilegeModule : public VipBaseModule {
public:
  static constexpr const char* CSDVipPrivilegeModule = "csd/mainface/vip/vip_privilege.csb";
  VipPrivilegeModule();
  ~VipPrivilegeModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override { removeFromParent(); }
  void updateView() override;

  void setData(int level);
  void updateVipItems();
};

}  // namespace zarn
