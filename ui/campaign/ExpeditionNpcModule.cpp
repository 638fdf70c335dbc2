/*
 * Previews the current expedition mission and draws single units on formation positions. The
 * window reads the mission from ExpeditionModel when shown and puts one ExpeditionArraySoldier at
 * the mirrored place of each enemy unit. That class also has an overload for the player's own
 * soldiers, and both overloads share the same figure and strength helpers. The challenge button
 * closes the preview and opens the formation, or shows a tip when no soldier can fight.
 */
#include "ui/campaign/ExpeditionNpcModule.h"

#include <cstdint>

#include "battle/actor/SimpleFightActor.h"
#include "core/AudioManager.h"
#include "core/StringUtil.h"
#include "data/ExpeditionModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/ActionInterval.h"
#include "platform/Ref.h"
#include "ui/campaign/CampaignUtil.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {


namespace {

// Null covers both a missing template store and an unknown id, so callers need a single check.
const SoldierTemplate* soldierRow(int templateId) {
  auto* store = SoldierTemplate::Instance();
  return store ? store->get(templateId) : nullptr;
}

}  // namespace

// --- ExpeditionArraySoldier ---

ExpeditionArraySoldier* ExpeditionArraySoldier::create() {
  return plat::createAndInit<ExpeditionArraySoldier>();
}

bool ExpeditionArraySoldier::init() {
  if (!plat::Layer::init()) return false;
  // The layout is added at order 10 and the figure at 0, which keeps the bar and texts in front of
  // the figure.
  m_pLayout = campaign::loadLayout("ExpeditionArraySoldier", CSDExpeditionArraySoldier);
  if (!m_pLayout) return false;
  addChild(m_pLayout, 10);
  return true;
}

int ExpeditionArraySoldier::strengthPercent(int remaining, int total) {
  if (total == 0) return 0;
  // The division drops the fraction: 5 of 8 gives 500 / 8 = 62, and 1 of 300 gives 0, so a unit
  // that is barely alive can show an empty bar while the text still reads 1/300.
  return static_cast<int>(static_cast<int64_t>(remaining) * 100 / total);
}

void ExpeditionArraySoldier::showStrength(int remaining, int total) {
  DisplayUtil::SetTextString(m_pLayout, "txt_num", StringUtil::Format("%d/%d", remaining, total));
  DisplayUtil::SetLoadingBarValue(m_pLayout, "blood_bar",
                                  static_cast<float>(strengthPercent(remaining, total)));
}

void ExpeditionArraySoldier::resetFigure(int templateId, float rotation) {
  if (m_pFigure) m_pFigure->removeFromParent();
  // Assigned even when creation fails, so m_pFigure becomes null rather than pointing at the
  // figure just removed.
  m_pFigure = SimpleActorFactory::CreateActor(templateId);
  if (!m_pFigure) return;
  m_pFigure->setRotation(rotation);
  addChild(m_pFigure, 0);
}

void ExpeditionArraySoldier::setData(const ExpeditionSoldierInfoData& soldier) {
  const SoldierModel* soldiers = SoldierModel::Instance();
  const SoldierDetailInfoData* owned =
      soldiers ? soldiers->getSoldierDetailInfoByUuid(soldier.soldierId) : nullptr;
  resetFigure(owned ? owned->templateId : 0, 0);
  if (m_pFigure) {
    DisplayUtil::SetTextString(m_pLayout, "txt_level", LangManager::getFormatStr("common_lv_format", owned->level));
  }
  // Strength comes from the expedition record, not from the owned soldier, so it is shown even
  // when the uuid is not found.
  showStrength(soldier.strength, soldier.totalStrength);
}

void ExpeditionArraySoldier::setData(const ExpeditionNpcArmyInfoData& unit) {
  resetFigure(unit.templateId, 180);
  showStrength(unit.strength, unit.maxStrength);
  // Clears the level text that the layout or an earlier soldier left.
  DisplayUtil::SetTextString(m_pLayout, "txt_level", "");
}

void ExpeditionArraySoldier::moveTo(const plat::Vec2& point) {
  // Ends a move still under way so that two moves do not compete. The new one starts from wherever
  // the unit is now and takes 0.15 seconds.
  stopAllActions();
  runAction(plat::MoveTo::create(0.15f, point));
}

// --- ExpeditionNpcModule ---

bool ExpeditionNpcModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = campaign::loadLayout("ExpeditionNpcModule", CSDExpeditionNpcModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  // The handlers capture this, which works because the buttons sit in a layout that is this
  // module's own child.
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_challenge", [this](plat::Ref*) { onAttack(); });
  return true;
}

void ExpeditionNpcModule::updateView() {
  const ExpeditionModel* expedition = ExpeditionModel::Instance();
  if (!expedition) return;
  const std::vector<ExpeditionMissionInfoData>& missions = expedition->getMissionDatas();
  const int index = expedition->getCurrentMission();
  // The index counts from 0 and may lie outside the list; the layout then keeps its own texts. The
  // title adds 1, so index 4 of 15 missions is passed as 5 and 15.
  if (index < 0 || index >= static_cast<int>(missions.size())) return;
  const ExpeditionMissionInfoData& mission = missions[index];
  DisplayUtil::SetTextString(m_pContentNode, "txt_pass",
                             LangManager::getFormatStr("expedition_npc_title", index + 1, static_cast<int>(missions.size())));
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", mission.name);
  DisplayUtil::SetTextString(m_pContentNode, "txt_power", LangManager::getFormatStr("expedition_npc_power", mission.power));
  // With 16 positions, a unit on position 3 goes to place 13, and the same number picks array13
  // for the figure and icon_yuan_13 for the quality mark.
  for (const ExpeditionNpcArmyInfoData& unit : mission.armies) {
    // The enemy's side is the mirror of the player's.
    const int place = kPositions - unit.position;
    plat::Node* node =
        DisplayUtil::FindChildByName(m_pContentNode, StringUtil::Format("node_array.array%d", place));
    // A unit without a place node is skipped entirely, both figure and icons, and the rest still
    // appear.
    if (!node || !node->getParent()) continue;
    if (ExpeditionArraySoldier* figure = ExpeditionArraySoldier::create()) {
      figure->setPosition(node->getPosition());
      // The figure becomes a sibling of the place node, so the position copied from that node is
      // in the right coordinate space.
      node->getParent()->addChild(figure);
      figure->setData(unit);
    }
    // Looked up after the figure is added: a unit without a template row still shows its strength
    // and only lacks the quality images.
    const SoldierTemplate* row = soldierRow(unit.templateId);
    if (!row) continue;
    const std::string yuan = StringUtil::Format("node_array.icon_yuan_%d", place);
    DisplayUtil::SetNodeVisible(m_pContentNode, yuan, true);
    DisplayUtil::SetImg(m_pContentNode, yuan, StringUtil::Format("icon_yuan_%d.png", row->quality));
    DisplayUtil::SetImg(m_pContentNode, StringUtil::Format("node_array.array%d", place),
                        StringUtil::Format("icon_array_%d.png", row->quality));
  }
}

void ExpeditionNpcModule::onAttack() {
  const ExpeditionModel* expedition = ExpeditionModel::Instance();
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  // A missing model counts as having no living soldiers and leads to the same tip.
  if (expedition && expedition->getAliveSoldiersCount() > 0) {
    // remove() may drop the last reference to this module while its own click handler is running;
    // the guard keeps it alive until the formation has been requested.
    plat::RefGuard keep(this);
    remove();
    modules->showModule(module::kExpeditionArray);
    return;
  }
  modules->showTipInfoModule(LangManager::getStr("tip_title"), LangManager::getStr("expedition_alldie_tip"), LangManager::getStr("confirm"));
}

void ExpeditionNpcModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

}  // namespace zarn
