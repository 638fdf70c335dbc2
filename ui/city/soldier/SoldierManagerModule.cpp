/*
 * Puts a tab inside a plain window frame. The window builds the frame, creates the tab and
 * forwards the unit id, while the tab handles the events, draws the selected unit and opens the
 * follow-up windows. Paging and selection come from AccessoryTab, whose selectedSoldier supplies
 * the record that updateView, onUpgrade and onBuild work on. Function and recount events refresh
 * just their own part of the tab; other ids go on to the base class.
 */
#include "ui/city/soldier/SoldierManagerModule.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/GameFuncModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/army/SoldierDetailModule.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

// Function ids for isFuncOpened: 185 governs btn_upgrade and 187 governs btn_skill_upgrade.
constexpr int kSoldierUpgradeFunc = 185;
constexpr int kSkillUpgradeFunc = 187;
constexpr short kHeadquarters = 1;

const SoldierTemplate* templateOf(int id) {
  const auto* rows = SoldierTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

// A missing model counts as closed. Redraws pass false for showTip so they stay quiet; a button
// press passes true.
bool funcOpened(int id, bool showTip) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  return funcs && funcs->isFuncOpened(id, showTip);
}

// A skill counts when a row for its next level exists and the model's check accepts it. The check
// gets the next row, not the current one, and the search ends at the first skill that passes.
bool anySkillCanRise(const SoldierModel& model, const SoldierDetailInfoData& soldier) {
  const auto* skills = SoldierSkillTemplate::Instance();
  if (!skills) return false;
  for (const SoldierSkillInfoData& skill : soldier.skills) {
    const SoldierSkillTemplate* current = skills->get(skill.skillId);
    const SoldierSkillTemplate* next = current ? skills->get(current->nextLevelId) : nullptr;
    if (next && model.preCheckSoldierSkill(next, soldier.level, false)) return true;
  }
  return false;
}

// Unlike the skill check, this hands over the accessory's current row, the same row the accessory
// window takes its upgrade costs from. Without a headquarters record the answer is false.
bool anyAccessoryCanRise(const SoldierModel& model, const SoldierDetailInfoData& soldier) {
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* headquarters = buildings ? buildings->getBuildingData(kHeadquarters) : nullptr;
  const auto* rows = AccessoriesTemplate::Instance();
  if (!headquarters || !rows) return false;
  for (const SoldierAccessoriesInfoData& accessory : soldier.accessories) {
    // Accessories the headquarters has not reached are passed over: openLevel 6 at headquarters
    // level 5 gives no dot, however well the costs are covered.
    if (accessory.openLevel > headquarters->level) continue;
    const AccessoriesTemplate* row = rows->get(accessory.templateId);
    if (row && model.preCheckAccessories(row, soldier.level, false)) return true;
  }
  return false;
}

}  // namespace

// --- SoldierManagerTab ---

SoldierManagerTab::SoldierManagerTab() : AccessoryTab(CSDManageArmy, kItemFormat) {}

bool SoldierManagerTab::init() {
  if (!AccessoryTab::init()) return false;
  DisplayUtil::AddClickEventListener(m_pNode, "btn_upgrade", [this](plat::Ref*) { onUpgrade(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_produce", [this](plat::Ref*) { onBuild(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref* s) { onInfo(s); });
  // Button visibility is set here once, so it is right even before a unit has been selected.
  updateGameFuncView();
  return true;
}

void SoldierManagerTab::listResponder() {
  // The two ids are appended after the base call, so the base class's own events stay in the list
  // beside them.
  AccessoryTab::listResponder();
  m_responderIds.push_back(kEventFuncOpenClosed);
  m_responderIds.push_back(kEventRecounted);
}

void SoldierManagerTab::handleResponder(int id, ...) {
  if (id == kEventFuncOpenClosed) {
    updateGameFuncView();
    return;
  }
  if (id == kEventRecounted) {
    updateSoldierPageviewNotice();
    return;
  }
  // The two events above are handled without reading arguments. The rest need theirs, so the open
  // list is handed to the base class and closed here, in the function that started it.
  va_list args;
  va_start(args, id);
  onSoldierEvent(id, args);
  va_end(args);
}

void SoldierManagerTab::setData(int64_t uuid) {
  // The id has to be stored before the rebuild, which selects its page by it.
  m_curUuid = uuid;
  updateSoldierPageview();
}

void SoldierManagerTab::updateSoldierPageview() { AccessoryTab::updateSoldierPageview(); }

void SoldierManagerTab::updateGameFuncView() {
  DisplayUtil::SetButtonVisible(m_pNode, "btn_upgrade", funcOpened(kSoldierUpgradeFunc, false));
  DisplayUtil::SetButtonVisible(m_pNode, "btn_skill_upgrade", funcOpened(kSkillUpgradeFunc, false));
}

void SoldierManagerTab::updateView() {
  // The base class draws its share first. With no unit selected the method stops there, and the
  // additions below keep their state.
  AccessoryTab::updateView();
  const SoldierDetailInfoData* soldier = selectedSoldier();
  if (!soldier) return;
  DisplayUtil::SetNodeVisible(m_pNode, "txt_armycount_num", true);
  DisplayUtil::SetTextString(m_pNode, "txt_armycount_num", LangManager::getFormatStr("soldier_manager_count", soldier->count));
  const SoldierTemplate* row = templateOf(soldier->templateId);
  if (!row) return;
  DisplayUtil::SetImg(m_pNode, "node_listbg.img_frame", StringUtil::Format("icon_longframe_%d.png", row->quality));
  const SoldierModel* model = SoldierModel::Instance();
  DisplayUtil::SetNodeVisible(m_pNode, "btn_skill_upgrade.node_notice", anySkillCanRise(*model, *soldier));
  // The dot is cleared first and set again only when a next row exists, so a unit at its top level
  // never keeps a dot from the unit shown before.
  DisplayUtil::SetNodeVisible(m_pNode, "btn_upgrade.node_notice", false);
  if (const SoldierTemplate* next = templateOf(row->nextLevelId)) {
    DisplayUtil::SetNodeVisible(m_pNode, "btn_upgrade.node_notice", model->preCheckSoldier(next, false));
    // The button depends only on there being a next level. A unit whose upgrade check fails loses
    // the dot but can still open the detail window.
    DisplayUtil::SetButtonEnabled(m_pNode, "btn_upgrade", true, true, false);
  } else {
    DisplayUtil::SetButtonEnabled(m_pNode, "btn_upgrade", false, true, false);
  }
  DisplayUtil::SetNodeVisible(m_pNode, "btn_lantu.node_notice", anyAccessoryCanRise(*model, *soldier));
  updateGameFuncView();
}

// Resets what updateView adds to the base view: the count is hidden, the frame returns to the
// picture for quality 1 and the three dots go out.
void SoldierManagerTab::clearView() {
  AccessoryTab::clearView();
  DisplayUtil::SetNodeVisible(m_pNode, "txt_armycount_num", false);
  DisplayUtil::SetImg(m_pNode, "node_listbg.img_frame", "icon_longframe_1.png");
  for (const char* notice : {"btn_skill_upgrade.node_notice", "btn_upgrade.node_notice", "btn_lantu.node_notice"})
    DisplayUtil::SetNodeVisible(m_pNode, notice, false);
}

void SoldierManagerTab::onUpgrade() {
  AudioManager::playConfirmBtn();
  // Passing true lets the model tell the player why nothing opens; the redraws ask the same
  // question silently.
  if (!funcOpened(kSoldierUpgradeFunc, true)) return;
  const SoldierDetailInfoData* soldier = selectedSoldier();
  const SoldierTemplate* row = soldier ? templateOf(soldier->templateId) : nullptr;
  ModuleManager* modules = ModuleManager::Instance();
  if (!row || !modules) return;
  // The row is copied before the window opens, so the data given to it does not depend on the
  // pointer surviving whatever showModuleInLayer sets off.
  const SoldierTemplate shown = *row;
  // The cast gives null when no window comes back or it is of another type, and then no data is
  // passed on.
  if (auto* detail = dynamic_cast<SoldierDetailModule*>(
          modules->showModuleInLayer(module::kSoldierDetail, LayerManager::ModuleLayer())))
    detail->setData(shown);
}

void SoldierManagerTab::onBuild() {
  AudioManager::playConfirmBtn();
  const SoldierDetailInfoData* soldier = selectedSoldier();
  ModuleManager* modules = ModuleManager::Instance();
  if (!soldier || !modules) return;
  // Copied ahead of opening the window for the same reason as in onUpgrade; here it is the unit's
  // own record, which belongs to the model.
  const SoldierDetailInfoData copy = *soldier;
  if (auto* window = dynamic_cast<BuildArmyModule*>(
          modules->showModuleInLayer(module::kBuildArmy, LayerManager::ModuleLayer())))
    window->setData(copy);
}

// --- SoldierManagerModule ---

SoldierManagerModule::SoldierManagerModule() : BaseUIModule(module::kSoldierManager) {}

bool SoldierManagerModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDMainPop);
  if (!m_pContentNode) {
    plat::log("[SoldierManagerModule] create csd node of %s failed!!!", CSDMainPop);
    return false;
  }
  addChild(m_pContentNode);
  // The frame is also the background the tutorial finds the close button in.
  m_pBgNode = m_pContentNode;
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    remove();
  });
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("soldier_manage_title"));
  m_pTab = plat::createAndInit<SoldierManagerTab>();
  // A failed tab fails the whole window. m_pTab stays null in that case, which is why
  // getContentNode and setData test it.
  if (!m_pTab) {
    plat::log("[SoldierManagerModule] create csd node of %s failed!!!", "SoldierManagerTab");
    return false;
  }
  DisplayUtil::AddChildToNode(m_pContentNode, "node_content", m_pTab);
  return true;
}

void SoldierManagerModule::remove() { removeFromParent(); }

// Paths are resolved from the tab, not from the frame, so nodes such as btn_close are not reached
// this way but through m_pBgNode.
plat::Node* SoldierManagerModule::getContentNode(const std::string& path) {
  plat::log("SoldierManagerModule:getContentNode");
  return m_pTab ? DisplayUtil::FindChildByName(m_pTab, path) : nullptr;
}

void SoldierManagerModule::setData(int64_t uuid) {
  if (m_pTab) m_pTab->setData(uuid);
}

}  // namespace zarn
