/*
 * Shows what researching or upgrading one air unit costs and brings, and sends the request. init
 * nests three layouts, then setData fills them from the current template row and the target row,
 * which targetId chooses. A button press leads to send, which changes nothing locally: the window
 * refills when kEventAirForceChanged arrives for its unit. m_data therefore always names the unit
 * level on show, and atTopLevel, targetId and the event filter all read it.
 */
#include "ui/city/airforce/AirForceResearchConfirmModule.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ItemModel.h"
#include "data/ItemRecords.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "net/protocol/SoldierCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/ScrollView.h"
#include "ui/city/airforce/AirForceShared.h"
#include "ui/city/airforce/KongjunjidiModule.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/soldier/SoldierShared.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

constexpr float kContentWidth = 620;
constexpr float kContentHeight = 1050;
constexpr short kLevelRowKind = 7;
constexpr int kHonor = 7;
// The places onSet preselects in the base window, one for each category.
constexpr int kAirbornePlace = 1;
constexpr int kAeroplanePlace = 3;

}  // namespace

AirForceResearchConfirmModule::AirForceResearchConfirmModule() : BaseUIModule(module::kAirForceResearchConfirm) {}

bool AirForceResearchConfirmModule::init() {
  if (!BaseUIModule::init()) return false;
  // The order of the paths matters: each loaded node goes to the first member still null. The
  // frame comes first, the view goes into its node_content, and the content goes into the view's
  // scroll. If one fails to load, init fails.
  for (const char* path : {CSDMainPopFull, CSDResearchView, CSDResearch}) {
    plat::Node* node = DisplayUtil::LoadLayout(path);
    if (!node) {
      plat::log("[AirForceResearchComfirmModule] create csd node of %s failed!!!", path);
      return false;
    }
    if (!m_pContentNode) {
      m_pContentNode = node;
      addChild(node);
    } else if (!m_pView) {
      m_pView = node;
      DisplayUtil::AddChildToNode(m_pContentNode, "node_content", node);
    } else {
      m_pContent = node;
      DisplayUtil::AddChildToNode(m_pView, "scroll", node);
    }
  }
  // Needs both the scroll and the content node, so it runs after the loop.
  updateScroll(kContentHeight);
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("airforce_research_confirm_title"));
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_close", true, false, false);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  // The level grid is optional. Without its holder m_pLevelGrid stays null and updateRequire
  // counts its height as 0.
  if (plat::Node* holder = DisplayUtil::FindChildByName(m_pContent, "research_node.node_level")) {
    m_pLevelGrid = building::makeListGrid<NewLevelPreGrid>();
    if (m_pLevelGrid) holder->addChild(m_pLevelGrid);
  }
  DisplayUtil::SetButtonState(m_pContent, "btn_research", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContent, "btn_research", [this](plat::Ref*) { onResearch(); });
  DisplayUtil::AddClickEventListener(m_pContent, "btn_upgrade", [this](plat::Ref*) { onUpgrade(); });
  DisplayUtil::AddClickEventListener(m_pContent, "btn_set", [this](plat::Ref*) { onSet(); });
  return true;
}

void AirForceResearchConfirmModule::show() { ResponderManager::add(this); }

void AirForceResearchConfirmModule::remove() { removeFromParent(); }

void AirForceResearchConfirmModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void AirForceResearchConfirmModule::updateScroll(float height) {
  auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pView, "scroll");
  if (!scroll || !m_pContent) return;
  scroll->setInnerContainerSize(plat::Size(kContentWidth, height));
  // The content sits at the larger of the two heights. A height of 1050 in a view of 900 gives y
  // 1050; in a view of 1200 it gives 1200, so short content starts at the top of the view and not
  // lower down.
  m_pContent->setPosition(0, std::max(height, scroll->getContentSize().height));
}

// An unowned unit is never at the top level, even when its row has no next one, because it can
// still be researched.
bool AirForceResearchConfirmModule::atTopLevel() const {
  return m_data.researched > 0 && SoldierModel::getAirForceTemplateData(m_data.templateId).nextLevelId == 0;
}

// The row that a press would lead to. Unit 101 not yet researched gives 101; once owned, with 102
// as its next row, it gives 102; at the top level it gives its own id again.
int AirForceResearchConfirmModule::targetId() const {
  const int next = SoldierModel::getAirForceTemplateData(m_data.templateId).nextLevelId;
  return m_data.researched > 0 && next != 0 ? next : m_data.templateId;
}

// Runs on opening and again after each change, so every part is set or cleared each time. For an
// unowned unit and at the top level, current and next are the same row.
void AirForceResearchConfirmModule::setData(const AirForceInfoData& record) {
  m_data = record;
  plat::Node* root = m_pContent;
  const bool plane = record.category == SAirForceTemplateData::kAeroplane;
  const char* used = plane ? "property_node_2" : "property_node";
  DisplayUtil::SetNodeVisible(root, "property_node", !plane);
  DisplayUtil::SetNodeVisible(root, "property_node_2", plane);
  const SAirForceDetailTmplData current = SoldierModel::getAirForceDetailTmplData(record.templateId);
  const int target = targetId();
  const SAirForceDetailTmplData next = SoldierModel::getAirForceDetailTmplData(target);
  SoldierModel::setupItemIcon(current, root, "army_head");
  // Both button effects go off first; the branch below lights at most one, and only if the target
  // can be researched now.
  DisplayUtil::SetNodeVisible(root, "btn_upgrade.node_effect", false);
  DisplayUtil::SetNodeVisible(root, "btn_research.node_effect", false);
  const bool owned = record.researched > 0;
  DisplayUtil::SetButtonVisible(root, "btn_research", !owned);
  DisplayUtil::SetButtonVisible(root, "btn_upgrade", owned);
  DisplayUtil::SetButtonVisible(root, "btn_set", owned);
  if (owned) {
    DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", record.researched));
    DisplayUtil::SetTextString(root, "txt_next_level", LangManager::getFormatStr("array_icon_to_lv", next.level));
    DisplayUtil::SetNodeVisible(root, "btn_upgrade.node_effect", !atTopLevel() && airforce::canResearch(target));
    // At the top level there is nothing to upgrade to: the button would
    // only ask for the level the unit already has.
    DisplayUtil::SetButtonState(root, "btn_upgrade", !atTopLevel(), true, 0.1f);
  } else {
    DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", 1));
    DisplayUtil::SetTextString(root, "txt_next_level", "");
    DisplayUtil::SetNodeVisible(root, "btn_research.node_effect", airforce::canResearch(current.id));
  }
  DisplayUtil::SetTextString(root, "txt_name", current.name);
  // Gets the target row, so an unowned unit shows its own cost and an owned one the cost of the
  // next level.
  updateRequire(next);
  airforce::fillProperties(root, used, current, airforce::Shown::Confirm);
  // Cleared on each fill because fillPlusTexts skips unchanged properties and would otherwise
  // leave the texts of the level before.
  for (int code = 1; code <= airforce::kPropertyCount; ++code)
    DisplayUtil::SetTextString(root, StringUtil::Format("%s.property_%d.txt_plus", used, code), "");
  if (owned) fillPlusTexts(current, next, used);
  int slot = 1;
  for (int index = 1; index <= airforce::kSkillIndexes && slot <= airforce::kSkillSlots; ++index) {
    const SoldierSkillTemplate* row = airforce::skillRow(airforce::skillIdAt(current, index));
    if (!row) continue;
    if (owned) {
      // The skills are paired by index, not by slot. The second row is null when the next level
      // has no skill at that index, and the skill is then drawn without a comparison.
      updateSkillInfo(row, airforce::skillRow(airforce::skillIdAt(next, index)), slot++, false, record.researched);
    } else {
      updateSkillInfo(row, nullptr, slot++, true, 1);
    }
  }
  // Two null rows hide a slot that no skill reached.
  for (; slot <= airforce::kSkillSlots; ++slot) updateSkillInfo(nullptr, nullptr, slot, false, 0);
}

void AirForceResearchConfirmModule::fillPlusTexts(const SAirForceDetailTmplData& current,
                                                  const SAirForceDetailTmplData& next, const char* propertyNode) {
  for (int code = 1; code <= airforce::kPropertyCount; ++code) {
    const float now = SoldierModel::getPropertyNumByAirForceData(current, code);
    const float then = SoldierModel::getPropertyNumByAirForceData(next, code);
    // Exact comparison is enough here, as both values come from the same lookup and only a changed
    // property gets a text. The text is given the next level's full value, not the difference: 120
    // now and 135 next passes 135.
    if (now == then) continue;
    std::string line;
    SoldierModel::getPropertyText1(line, "airforce_research_plus", then,
                                   airforce::oneDecimal(code, next.category, airforce::Shown::Plus));
    DisplayUtil::SetTextString(m_pContent, StringUtil::Format("%s.property_%d.txt_plus", propertyNode, code), line);
    // The radius line is switched on whenever its value changes, whatever fillProperties did with
    // it, so the new value does not land on a hidden line.
    if (code == airforce::kDamageRadius)
      DisplayUtil::SetNodeVisible(m_pContent, StringUtil::Format("%s.property_13", propertyNode), true);
  }
}

// Fills the base level row, the resource costs and the item costs, and stacks them downwards,
// since the height of each block depends on the data. Without a base the level grid is emptied.
void AirForceResearchConfirmModule::updateRequire(const SAirForceDetailTmplData& row) {
  plat::Node* root = m_pContent;
  bool hasBase = false;
  const int level = airforce::baseLevel(&hasBase);
  std::vector<NeedLevelData> levelRows;
  if (hasBase) {
    NeedLevelData need;
    need.kind = kLevelRowKind;
    need.current = static_cast<int16_t>(level);
    need.needed = static_cast<int16_t>(row.researchNeedLevel);
    levelRows.push_back(need);
  }
  float gridHeight = 0;
  if (m_pLevelGrid) {
    m_pLevelGrid->setDatas(levelRows);
    // Read after setDatas, so it is the height of the rows just set.
    gridHeight = m_pLevelGrid->m_contentHeight;
  }
  ItemModel::SCostRows costs = ItemModel::getCostRows(
      row.needDiamond, row.needGold, row.needIronmine, row.needFood, row.needFueloil,
      {{row.itemId1, row.itemNum1}, {row.itemId2, row.itemNum2}, {row.itemId3, row.itemNum3}});
  // getCostRows is given no honor cost, so that row is appended here. It has to happen before the
  // empty check below, so that a cost of honor alone still shows the resource list.
  if (row.needHonor > 0) {
    KeyValuePairIntData honor;
    honor.key = kHonor;
    honor.value = row.needHonor;
    costs.resources.push_back(honor);
  }
  plat::Node* levels = DisplayUtil::FindChildByName(root, "research_node.node_level");
  // With node_level at 500 and a grid 60 high, the resource list goes to 500 - 60 - 10 = 430. If
  // bg_res is 100 high the items start at 330; with no resources the list is hidden and the items
  // move up to 430.
  float y = (levels ? levels->getPositionY() : 0) - gridHeight - 10;
  plat::Node* list = DisplayUtil::FindChildByName(root, "research_node.node_list");
  if (list) {
    list->setPositionY(y);
    list->setVisible(!costs.resources.empty());
    if (!costs.resources.empty())
      if (plat::Node* bg = DisplayUtil::FindChildByName(list, "bg_res")) y -= bg->getContentSize().height;
  }
  if (plat::Node* items = DisplayUtil::FindChildByName(root, "research_node.node_item")) items->setPositionY(y);
  ItemModel::setupCostRows(costs, root, "research_node.node_list.", kResourceSlots, "research_node.node_item.",
                           kItemSlots, 1);
}

void AirForceResearchConfirmModule::updateSkillInfo(const SoldierSkillTemplate* current,
                                                    const SoldierSkillTemplate* next, int slot, bool locked,
                                                    int needLevel) {
  // A skill found only in the next row is drawn as if it were the current one, without a
  // comparison. If both are null the slot is hidden.
  if (!current) std::swap(current, next);
  plat::Node* root = m_pContent;
  const std::string node = StringUtil::Format("skill_%d", slot);
  DisplayUtil::SetNodeVisible(root, node, current != nullptr);
  if (!current) return;
  const std::string name = node + ".name";
  const std::string info = node + ".info";
  const std::string lock = node + ".lock_txt";
  // Slots are filled again after each change, so the lock line and both colours return to their
  // defaults before a case below alters them.
  DisplayUtil::SetNodeVisible(root, lock, false);
  DisplayUtil::SetTextColor(root, name, army::kWhite);
  DisplayUtil::SetTextColor(root, info, army::kWhite);
  DisplayUtil::SetTextString(root, info, current->skillDesc);
  std::string icon;
  SoldierModel::getSoldierSkilIconName(current->iconId, icon);
  DisplayUtil::SetSpriteImg(root, node + ".pic", icon);
  auto showLock = [&](int level) {
    DisplayUtil::SetNodeVisible(root, lock, true);
    DisplayUtil::SetTextString(root, lock, LangManager::getFormatStr("army_need_level", level));
    DisplayUtil::SetTextColor(root, lock, army::kRed);
  };
  // A locked skill ends here: grey icon, bare name and the level needed, with no look at the next
  // row.
  if (locked) {
    DisplayUtil::SetSpriteShaderGray(root, node + ".pic");
    DisplayUtil::SetTextString(root, name, current->name);
    showLock(needLevel);
    return;
  }
  DisplayUtil::SetSpriteShaderNormal(root, node + ".pic");
  const std::string plain = LangManager::getFormatStr("array_name_with_lv", current->name, current->skillLevel);
  if (!next) {
    DisplayUtil::SetTextString(root, name, plain);
    return;
  }
  // At the unit's top level both rows come from the same unit, so each skill takes this branch.
  if (next->id == current->id) {
    // The next unit level keeps this skill: its own next row is what the
    // skill window can reach.
    DisplayUtil::SetTextColor(root, name, army::kRed);
    DisplayUtil::SetTextColor(root, info, army::kRed);
    const SoldierSkillTemplate* after = airforce::skillRow(current->nextLevelId);
    // The skill itself has no further level: its plain name stays, in red, without a lock line.
    if (!after) {
      DisplayUtil::SetTextString(root, name, plain);
      return;
    }
    showLock(after->nextNeedLevel);
    DisplayUtil::SetTextString(
        root, name, LangManager::getFormatStr("array_name_with_lv_to", current->name, current->skillLevel, after->skillLevel));
    DisplayUtil::SetTextString(root, info, after->skillDesc);
    return;
  }
  // The next unit level brings another skill row. The name shows both levels, for example 2 to 3,
  // and the description is already that of the next row.
  DisplayUtil::SetTextColor(root, name, army::kGreen);
  DisplayUtil::SetTextColor(root, info, army::kGreen);
  DisplayUtil::SetTextString(
      root, name, LangManager::getFormatStr("array_name_with_lv_to", current->name, current->skillLevel, next->skillLevel));
  DisplayUtil::SetTextString(root, info, next->skillDesc);
}

// Shared by both buttons, as targetId tells research from upgrade. The check is made on the
// target, but the message carries the id the unit has now: for 101 going to 102, 102 is checked
// and 101 is sent. The sound plays even when nothing is sent.
void AirForceResearchConfirmModule::send() {
  AudioManager::playConfirmBtn();
  if (atTopLevel()) return;
  const SoldierModel* model = SoldierModel::Instance();
  if (model && model->preCheckAirForce(targetId(), true)) SoldierCGMessage::CG_AIR_FORCE_UPGRADE(m_data.templateId);
}

void AirForceResearchConfirmModule::onResearch() { send(); }

void AirForceResearchConfirmModule::onUpgrade() { send(); }

void AirForceResearchConfirmModule::onSet() {
  // Closing from its own click: keep this window alive to the end.
  plat::RefGuard guard(this);
  const int category = m_data.category;
  if (ModuleManager* modules = ModuleManager::Instance()) {
    BuildingBaseModule* popup =
        modules->showBuildingModule(module::kKongjunjidi, airforce::kAirForceBase, 3);
    // If the call returns null or a window of another class, no place is selected, and this window
    // still closes.
    if (auto* base = dynamic_cast<KongjunjidiModule*>(popup)) {
      if (category == SAirForceTemplateData::kAirborne) base->setAirForceArrayViewPlace(kAirbornePlace);
      if (category == SAirForceTemplateData::kAeroplane) base->setAirForceArrayViewPlace(kAeroplanePlace);
    }
  }
  remove();
}

void AirForceResearchConfirmModule::listResponder() {
  m_responderIds.clear();
  m_responderIds.push_back(kEventAirForceChanged);
  m_responderIds.push_back(kEventAirForceUpgrade);
}

void AirForceResearchConfirmModule::handleResponder(int id, ...) {
  if (id == kEventAirForceUpgrade) {
    // This event only plays the effect; the new data comes with the change event.
    soldier::playLevelUp(m_pContent, "node_effect");
    return;
  }
  if (id != kEventAirForceChanged) return;
  va_list args;
  va_start(args, id);
  int oldId = 0;
  int newId = 0;
  airforce::readChange(args, oldId, newId);
  va_end(args);
  // Changes of other units are not for this window.
  if (oldId != m_data.templateId) return;
  const SoldierModel* model = SoldierModel::Instance();
  const AirForceInfoData* stored = model ? model->getAirForceInfoData(newId) : nullptr;
  if (!stored) return;
  // Copied because ItemModel is called before setData reads the record.
  const AirForceInfoData record = *stored;
  // A researched level of 1 means the unit has just been gained, so it is announced like a
  // received item; a step from 1 to 2 is not.
  if (record.researched == 1) ItemModel::onItemGetAirForce(SoldierModel::getAirForceDetailTmplData(newId));
  // Stores the new id in m_data, so after 101 to 102 the window also recognises the following
  // change from 102 to 103.
  setData(record);
}

}  // namespace zarn
