// The officer manager: every owned officer as a paged grid of portraits,
// eight a page, and the selected officer's card with its actions (tip,
// rank-up, experience, training). Cells keep the officer's id; the card
// looks the officer up again on every draw.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/IResponder.h"
#include "data/PetRecords.h"
#include "platform/Scene.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class Ref;
namespace ui {
class PageView;
class Widget;
}  // namespace ui
}  // namespace plat

namespace zarn {

class PetManagerUi : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDPetManagerUi = "csd/panel/manage/manage_officer.csb";
  static constexpr const char* CSDPetManagerUiScrollPage = "csd/panel/manage/officer_scroll_page.csb";
  static constexpr int kItemsPerPage = 8;
  static constexpr int kRankUpFunc = 117;
  static PetManagerUi* create();

  PetManagerUi() = default;
  ~PetManagerUi() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void setData(int64_t officerId);
  void updateSoldierPageview();
  void setCurItem(int64_t officerId, plat::ui::Widget* cell);
  void onItemClick(plat::Ref* sender);
  void updateView();
  void clearView();
  void onPageViewClick(plat::Ref* sender);
  void onLeft();
  void onRight();
  void updateGameFuncView();
  void onBtnInfo();
  void onUpgrade();
  void onAddExp();
  void onTraining();

  // a before b: a known template first, higher rarity, higher level, the
  // lower template id.
  static bool compare(const PetData& a, const PetData& b);

  plat::Node* getLayout() const { return m_pNode; }
  plat::ui::PageView* getPageView() const { return m_pPageView; }
  int64_t getSelected() const { return m_selected; }
  const std::vector<PetData>& getOfficers() const { return m_officers; }
  // The cell's button showing that officer, or null.
  plat::ui::Widget* getCellOf(int64_t officerId) const;

private:
  const PetData* selectedOfficer() const;

  plat::Node* m_pNode = nullptr;
  plat::ui::PageView* m_pPageView = nullptr;
  plat::ui::Widget* m_pTemplatePage = nullptr;
  int64_t m_selected = 0;
  plat::ui::Widget* m_pSelectedCell = nullptr;
  std::vector<PetData> m_officers;
  std::map<plat::ui::Widget*, int64_t> m_cellOfficers;
};

class PetManagerModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainPop = "csd/panel/building/MainPop.csb";

  PetManagerModule();
  ~PetManagerModule() override = default;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override { removeFromParent(); }
  bool init() override;
  void setData(int64_t officerId);
  PetManagerUi* getUi() const { return m_pUi; }
  // The officer panel's layout (its card and buttons), null without the panel.
  plat::Node* getPanelLayout() const { return m_pUi ? m_pUi->getLayout() : nullptr; }

private:
  PetManagerUi* m_pUi = nullptr;
};

}  // namespace zarn
