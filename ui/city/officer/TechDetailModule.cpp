/*
 * Shows what one technology needs for its next level and sends the request to research it. setData
 * stores a copy of the record and updateView redraws everything from that copy: texts, icon and
 * three grids stacked under each other for queue, building and costs. After that the window
 * follows events: a queue event redraws just the queue line, and an update of the shown technology
 * fetches its record from the model and runs setData again. The research button changes nothing
 * locally; the new level arrives through that update.
 */
#include "ui/city/officer/TechDetailModule.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/TimeUtil.h"
#include "data/PlayerModel.h"
#include "data/TechModel.h"
#include "net/protocol/TechCGMessage.h"
#include "platform/Ref.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {
// The building type whose level the requirement row compares with needLevel.
constexpr short kInstitute = 12;
}  // namespace

TechDetailModule::TechDetailModule() : BaseUIModule(module::kTechDetail) {}

bool TechDetailModule::init() {
  if (!BaseUIModule::init()) return false;
  if (!army::loadMainPop(this, "TechDetailModule", CSDMainPop, CSDTechDetailModule, m_pFrame, m_pContentNode))
    return false;
  // Puts panel_stop behind its siblings in the content node.
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  m_pQueueGrid = building::makeListGrid<PreQueueGrid>();
  m_pBuildingGrid = building::makeListGrid<PreBuildingGrid>();
  m_pCostGrid = building::makeListGrid<BuildingResGrid>();
  if (DisplayUtil::FindChildByName(m_pContentNode, "node_list")) {
    DisplayUtil::AddChildToNode(m_pContentNode, "node_list", m_pQueueGrid);
    DisplayUtil::AddChildToNode(m_pContentNode, "node_list", m_pBuildingGrid);
    DisplayUtil::AddChildToNode(m_pContentNode, "node_list", m_pCostGrid);
  }
  DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("tech_detail_title"));
  DisplayUtil::SetButtonEnabled(m_pFrame, "btn_close", true, false, false);
  DisplayUtil::AddClickEventListener(m_pFrame, "btn_close", [this](plat::Ref*) { onClose(); });
  for (const char* button : {"btn_buy", "btn_upgrade"})
    DisplayUtil::SetButtonEnabled(m_pContentNode, button, true, false, false);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_buy", [this](plat::Ref*) { onBuyQueue(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_upgrade", [this](plat::Ref*) { onUpgrade(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "txt_queue", [this](plat::Ref*) { onQueueLink(); });
  ResponderManager::add(this);
  return true;
}

void TechDetailModule::setData(const TechInfoData& record) {
  m_data = record;
  updateView();
}

void TechDetailModule::updateView() {
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", m_data.name);
  DisplayUtil::SetTextString(m_pContentNode, "txt_level", LangManager::getFormatStr("array_icon_lv", int(m_data.level)));
  // -1 means nothing has been shown yet, so opening the window plays no effect. Going from level 4
  // to level 5 plays it once; a refresh at the same level does not.
  if (m_shownLevel != -1 && m_shownLevel < m_data.level) {
    plat::Node* effect = DisplayUtil::FindChildByName(m_pContentNode, "node_effect");
    if (effect) {
      effect->setVisible(true);
      CSBAnimationUtil::playAniOnce(CSBAnimationUtil::LEVEL_UP_SUCCESS, effect);
    }
  }
  // Stored after the comparison above, which needs the level of the previous fill.
  m_shownLevel = m_data.level;
  DisplayUtil::SetTextString(m_pContentNode, "txt_levelup", LangManager::getFormatStr("tech_to_lv", m_data.level + 1));
  // Only the low 32 bits of the research time are shown, as the queue row does.
  const auto ms = static_cast<uint32_t>(m_data.time);
  DisplayUtil::SetTextString(m_pContentNode, "txt_time", TimeUtil::GetFormatStr(ms));
  TechModel::setupTechIcon(m_data, m_pContentNode);
  DisplayUtil::SetTextString(m_pContentNode, "txt_desc", m_data.text);

  // Each requirement goes into its own grid, and a grid starts where the one above it ends. The
  // rows are set before the heights are read, so that m_contentHeight fits the new rows. With the
  // queue grid at 0 and 50 high, the building grid goes to -50; if that is 40 high, the costs
  // start at -90.
  PreQueueData queue;
  queue.type = kTechQueue;
  queue.time = ms;
  m_pQueueGrid->setDatas({queue});
  PreBuildingInfoData needs;
  needs.buildingType = kInstitute;
  needs.level = m_data.needLevel;
  m_pBuildingGrid->setDatas({needs});
  m_pBuildingGrid->setPosition(0, m_pQueueGrid->getPositionY() - m_pQueueGrid->m_contentHeight);
  m_pCostGrid->setDatas(m_data.costs);
  m_pCostGrid->setPosition(0, m_pBuildingGrid->getPositionY() - m_pBuildingGrid->m_contentHeight);
  updateQueueCheck();
}

void TechDetailModule::updateQueueCheck() { army::updateQueueLine(m_pContentNode, kTechQueue); }

void TechDetailModule::listResponder() { m_responderIds = {kEventTechUpdate, kEventCdQueueUpdate}; }

void TechDetailModule::handleResponder(int id, ...) {
  // Handled before va_start, since nothing is read from this event's arguments; the queue line is
  // the one part that depends on it.
  if (id == kEventCdQueueUpdate) {
    updateQueueCheck();
    return;
  }
  if (id != kEventTechUpdate) return;
  va_list args;
  va_start(args, id);
  int type = 0;
  readEvent<kEventTechUpdate>(args, type);
  va_end(args);
  // Updates of other technologies are ignored, because the window shows a single one.
  if (type != m_data.techType) return;
  const TechModel* techs = TechModel::Instance();
  // A record the model lacks leaves the window as it is.
  if (const TechInfoData* stored = techs ? techs->getPetDataById(type) : nullptr) setData(TechInfoData(*stored));
}

void TechDetailModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void TechDetailModule::onUpgrade() {
  AudioManager::playConfirmBtn();
  const TechModel* techs = TechModel::Instance();
  // The request goes out only when the check passes for the copy on show, and it carries the type
  // alone, not the level.
  if (techs && techs->preCheck(m_data, true)) TechCGMessage::CG_TECH_UPGRADE(m_data.techType);
}

void TechDetailModule::onBuyQueue() {
  AudioManager::playConfirmBtn();
  if (PlayerModel* player = PlayerModel::Instance()) player->buyCdQueue(kTechQueue);
}

void TechDetailModule::onQueueLink() {
  AudioManager::playConfirmBtn();
  // Closing every window frees this one; it stays until its click returns.
  plat::RefGuard keep(this);
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  // The other windows are closed before the queue list opens; in the reverse order the list would
  // be closed with them.
  modules->removeAllModules();
  modules->showQueueListModule(3);
}

}  // namespace zarn
