// The soldier manager (window 115): one owned unit at a time on the
// accessory tab's pages, with its count, a frame by quality, and the
// upgrade, produce, skill and blueprint entries, each with a red dot when
// the step can be taken.
#pragma once

#include <cstdint>
#include <string>

#include "ui/city/soldier/AccessoryTab.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class SoldierManagerTab : public AccessoryTab {
public:
  static constexpr const char* CSDManageArmy = "csd/panel/manage/manage_army.csb";
  static constexpr const char* kItemFormat = "content.scroll_item_%d";

  SoldierManagerTab();
  ~SoldierManagerTab() override = default;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void updateView() override;
  void updateSoldierPageview() override;
  void clearView() override;

  // Selects the unit (none when no owned unit has it) and rebuilds the pages.
  void setData(int64_t uuid);
  void updateGameFuncView();
  void onUpgrade();
  void onBuild();
};

class SoldierManagerModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainPop = "csd/panel/building/MainPop.csb";

  SoldierManagerModule();
  ~SoldierManagerModule() override = default;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  // The window itself never listens; its tab does.
  void show() override {}
  void remove() override;
  plat::Node* getContentNode(const std::string& path) override;
  bool init() override;
  virtual void setData(int64_t uuid);

  SoldierManagerTab* getTab() const { return m_pTab; }
  // The soldier panel's layout (its card and buttons), null without the panel.
  plat::Node* getPanelLayout() const { return m_pTab ? m_pTab->getLayout() : nullptr; }

private:
  SoldierManagerTab* m_pTab = nullptr;
};

}  // namespace zarn
