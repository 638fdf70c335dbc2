/*
 * Drives a count window from user input and model events to a redraw. Each control changes
 * m_count, then calls the subclass's updateView and after it updateSilder; property and queue
 * events enter through handleResponder. confirmCount decides whether the subclass's send callback
 * runs. ArmyQueueCountModule adds the frame and the two grids, which initQueueWindow must have
 * created before showQueueAndCosts is called.
 */
#include "ui/city/army/ArmyCountModule.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "data/PlayerModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Ref.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {
// Bits 9 to 15. A mask of 0x100 changes nothing here, while 0x300 redraws because bit 9 is set.
constexpr int kRedrawMask = 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000;
}  // namespace

void ArmyCountModule::listResponder() { m_responderIds = {kEventPropertyChanged, kEventCdQueueUpdate}; }

void ArmyCountModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventPropertyChanged) {
    int mask = 0;
    readEvent<kEventPropertyChanged>(args, mask);
    updateForPropChange(mask);
  } else if (id == kEventCdQueueUpdate) {
    updateQueueCheck();
  }
  // Both branches fall through to here, so every va_start gets its va_end; an early return above
  // would break that.
  va_end(args);
}

void ArmyCountModule::remove() { removeFromParent(); }

void ArmyCountModule::updateSilder() {
  DisplayUtil::SetSliderValue(m_pContentNode, "slider_count", m_count.sliderPercent());
}

void ArmyCountModule::updateForPropChange(int mask) {
  if (!(mask & kRedrawMask)) return;
  updateView();
  updateSilder();
}

void ArmyCountModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void ArmyCountModule::onInfoClick() { army::showSoldierTip(m_soldier.templateId); }

void ArmyCountModule::onAddNumClick() {
  // This may step past the maximum for a moment. updateView has to clamp the count before
  // updateSilder turns it into a percent.
  ++m_count.chosen;
  updateView();
  updateSilder();
}

void ArmyCountModule::onSubNumClick() {
  --m_count.chosen;
  updateView();
  updateSilder();
}

void ArmyCountModule::onSliderChange(int percent) {
  // The percent is rounded down to whole units and the slider is then set from the result. With a
  // maximum of 7, 50 percent gives 3 units, and the slider goes back to 42.
  m_count.setFromSlider(percent);
  updateView();
  updateSilder();
}

void ArmyCountModule::onQueueLinkClick() { army::showProductionQueues(); }

// Needs m_pContentNode to be loaded. The callbacks hold a bare this, so they must not fire after
// the window is gone.
void ArmyCountModule::wireControls() {
  army::wireCountControls(
      m_pContentNode, [this] { onAddNumClick(); }, [this] { onSubNumClick(); },
      [this](int percent) { onSliderChange(percent); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_info", [this](plat::Ref*) { onInfoClick(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "txt_queue", [this](plat::Ref*) { onQueueLinkClick(); });
}

const SoldierTemplate* ArmyCountModule::templateRow() const {
  const auto* rows = SoldierTemplate::Instance();
  return rows ? rows->get(m_soldier.templateId) : nullptr;
}

void ArmyCountModule::confirmCount(bool resOk, const char* shortTip, int helpPage, short queueType,
                                   const char* busyTip, const std::function<void()>& send) {
  AudioManager::playConfirmBtn();
  if (!resOk) {
    TipsPopupNotice::ShowNotice(LangManager::getStr(shortTip));
    GuideManager* guide = GuideManager::Instance();
    if (helpPage > 0 && guide) guide->showSpGuide(helpPage);
    return;
  }
  const PlayerModel* player = PlayerModel::Instance();
  // A missing player model counts as a busy queue, so nothing is sent without one.
  if (!player || !player->isCdFree(queueType)) {
    TipsPopupNotice::ShowNotice(LangManager::getStr(busyTip));
    return;
  }
  if (m_count.maximum > 0) {
    // A count of 0 sends nothing but still closes the window. send goes before remove because
    // removal can end the window's life, and the callback may still use its members.
    if (m_count.chosen > 0) send();
    remove();
    return;
  }
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  const std::string title = LangManager::getStr("tip_title");
  modules->showTipAskModule(
      this, title, LangManager::getStr("build_army_max_zero_tip_1"), title, LangManager::getStr("confirm"),
      LangManager::getStr("cancel"),
      [] {
        // Captures nothing and looks the manager up again, so the answer works even if this window
        // has gone by then.
        if (ModuleManager* windows = ModuleManager::Instance()) windows->showBuildingModule(module::kBingying, 10, 1);
      },
      [] {});
}

// On false the grids stay null and no control is wired. The content must be loaded before the
// grids, which are attached to its "node_list".
bool ArmyQueueCountModule::initQueueWindow(const char* logName, const char* contentPath,
                                           std::initializer_list<const char*> buttons) {
  if (!BaseUIModule::init()) return false;
  if (!army::loadMainPop(this, logName, CSDMainPop, contentPath, m_pFrame, m_pContentNode)) return false;
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  m_pQueueGrid = building::makeListGrid<PreQueueGrid>();
  m_pCostGrid = building::makeListGrid<BuildingResGrid>();
  DisplayUtil::AddChildToNode(m_pContentNode, "node_list", m_pQueueGrid);
  DisplayUtil::AddChildToNode(m_pContentNode, "node_list", m_pCostGrid);
  DisplayUtil::SetButtonEnabled(m_pFrame, "btn_close", true, false, false);
  for (const char* button : buttons) DisplayUtil::SetButtonEnabled(m_pContentNode, button, true, false, false);
  DisplayUtil::AddClickEventListener(m_pFrame, "btn_close", [this](plat::Ref*) { onClose(); });
  wireControls();
  return true;
}

void ArmyQueueCountModule::showQueueAndCosts(short queueType, int64_t time,
                                             const std::vector<ResourceInfoData>& costs) {
  PreQueueData queue;
  queue.type = queueType;
  queue.time = time;
  m_pQueueGrid->setDatas({queue});
  m_pCostGrid->setDatas(costs);
  // The queue grid is filled first because its content height places the costs: at y 0 with a
  // height of 90, they start at -90.
  m_pCostGrid->setPosition(0, m_pQueueGrid->getPositionY() - m_pQueueGrid->m_contentHeight);
}

}  // namespace zarn
