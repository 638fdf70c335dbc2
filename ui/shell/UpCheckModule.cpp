/*
 * Fills a scrolling grid with the records UpCheckModel lets through, sorted by kind, and refills
 * it in updateView() on show() and after each recount event. An empty list leads to
 * closeWhenPlaced(), which waits with a keyed timer while the window has no parent; a later list
 * with rows cancels that timer. The grid stays retained from init() to the destructor, and its
 * resize callback points back to the window.
 */
#include "ui/shell/UpCheckModule.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "data/upcheck/BaseUpData.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/RowGrid.h"

namespace zarn {

UpCheckModule::UpCheckModule() : BaseUIModule(module::kUpCheck) {}

UpCheckModule::~UpCheckModule() {
  if (UpCheckGrid* grid = std::exchange(m_pGrid, nullptr)) {
    // The scroll area may still hold the grid after this release, so the callback that captures
    // the window goes first.
    grid->m_onResize = nullptr;
    grid->release();
  }
}

bool UpCheckModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDUpCheckModule);
  if (!m_pContentNode) {
    plat::log("[UpCheckModule] create csd node of %s failed!!!", CSDUpCheckModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  m_pGrid = UpCheckGrid::create();
  if (!m_pGrid) return false;
  m_pGrid->retain();
  setUpRowGrid(m_pGrid);
  if (auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll")) {
    scroll->addChild(m_pGrid);
    plat::log("[UpCheckModule]m_pGrid added!");
  }
  m_pGrid->m_onResize = [this](UpCheckItem* cell) { updateScroll(cell); };
  ResponderManager::add(this);
  return true;
}

void UpCheckModule::handleResponder(int id, ...) {
  if (id == kEventRecounted) updateView();
}

// Rows without a candidate go last and equal among themselves: a sort needs
// an order that stays transitive with them.
bool UpCheckModule::compairArmy(const UpData& a, const UpData& b) {
  if (!a.data || !b.data) return a.data != nullptr && b.data == nullptr;
  return a.data->kind < b.data->kind;
}

void UpCheckModule::updateView() {
  std::vector<UpData> list;
  if (const UpCheckModel* checks = UpCheckModel::Instance()) checks->getAllOkData(list);
  if (list.empty()) {
    closeWhenPlaced();
    return;
  }
  // Rows may come back before a delayed close fires; without this the window would close over a
  // filled list.
  unschedule(kCloseKey);
  // Stable, so rows of equal kind keep the order the model gave them.
  std::stable_sort(list.begin(), list.end(), &UpCheckModule::compairArmy);
  if (m_pGrid) m_pGrid->setDatas(list);
  updateScroll();
}

void UpCheckModule::closeWhenPlaced() {
  ModuleManager* modules = ModuleManager::Instance();
  // The registry may have nothing or another window under this id; then the window just leaves its
  // parent below.
  if (getParent() && modules && modules->getModule(module::kUpCheck) == this) {
    plat::RefGuard keep(this);
    modules->removeModule(module::kUpCheck);
    return;
  }
  if (getParent()) {
    remove();
    return;
  }
  // Still being opened: the registry places it after show(), and the first
  // frame on its layer closes it.
  scheduleOnce([this](float) { closeWhenPlaced(); }, 0, kCloseKey);
}

void UpCheckModule::updateScroll(UpCheckItem*) {
  auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
  if (!scroll || !m_pGrid) return;
  // Pins a short list to the top: content 148 in a view 400 high puts the grid at y 400, content
  // 740 puts it at 740.
  const float height = std::max(m_pGrid->m_contentHeight, scroll->getContentSize().height);
  m_pGrid->setPosition(0, height);
  scroll->setInnerContainerSize(plat::Size(m_pGrid->m_contentWidth, m_pGrid->m_contentHeight));
}

void UpCheckModule::onClose() {
  AudioManager::playBackBtn();
  plat::RefGuard keep(this);
  remove();
}

}  // namespace zarn
