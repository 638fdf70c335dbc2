#include "ui/city/army/ArmyCountModule.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Ref.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {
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
  m_count.setFromSlider(percent);
  updateView();
  updateSilder();
}

void ArmyCountModule::onQueueLinkClick() { army::showProductionQueues(); }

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

}  // namespace zarn
