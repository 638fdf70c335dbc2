/*
 * Shows a unit's skills as a row of buttons and, for the selected one, its texts and what the next
 * level needs. setData copies the unit, chooses the selection, draws the buttons and ends in
 * updateView, which fills the detail part; a click changes the selection and goes through
 * updateView too. m_pSelected and the buttons' user data point into m_data.skills, so they hold
 * only until setData replaces that copy. An accepted upgrade sends a request, and the unit update
 * event leads back to setData.
 */
#include "ui/city/soldier/SoldierSkillUpgradeModule.h"

#include <cstdarg>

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
#include "platform/ui/Button.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/soldier/SoldierShared.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

// Both are static, so they outlive the window: opening it again for the same unit returns to the
// skill last picked. Positions count from 1.
int64_t SoldierSkillUpgradeModule::curUuid = 0;
int SoldierSkillUpgradeModule::curIdx = 1;

namespace {

constexpr short kUnitLevelRow = 2;

}  // namespace

SoldierSkillUpgradeModule::SoldierSkillUpgradeModule() : BaseUIModule(module::kSoldierSkillUpgrade) {}

bool SoldierSkillUpgradeModule::init() {
  if (!BaseUIModule::init()) return false;
  // Two layouts are nested: this one is the frame with title and close button, and m_pContent,
  // placed inside it below, holds what the other methods draw on.
  m_pContentNode = DisplayUtil::LoadLayout(CSDMainPop);
  if (!m_pContentNode) {
    plat::log("[SoldierSkillUpgradeModule] create csd node of %s failed!!!", CSDMainPop);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("soldier_skill_title"));
  m_pContent = DisplayUtil::LoadLayout(CSDSoldierSkillUpgradeModule);
  if (!m_pContent) {
    plat::log("[SoldierSkillUpgradeModule] create csd node of %s failed!!!", CSDSoldierSkillUpgradeModule);
    return false;
  }
  DisplayUtil::AddChildToNode(m_pContentNode, "node_content", m_pContent);
  m_pContent->setPosition(0, -1136);
  DisplayUtil::SetButtonState(m_pContent, "btn_upgrade", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContent, "btn_upgrade", [this](plat::Ref*) { onUpgrade(); });
  m_pSelectedMarker = DisplayUtil::FindChildByName(m_pContent, "skill_selected");
  // The three grids share one parent node, and showLists stacks them by moving the lower two.
  m_pItemGrid = building::makeListGrid<ItemPreGrid>();
  m_pResGrid = building::makeListGrid<DataGrid<BuildingResItem, ResourceInfoData>>();
  m_pLevelGrid = building::makeListGrid<LevelPreGrid>();
  // The casts give the three grid types one common pointer type, which the braced list needs.
  for (plat::Node* grid : {static_cast<plat::Node*>(m_pItemGrid), static_cast<plat::Node*>(m_pResGrid),
                           static_cast<plat::Node*>(m_pLevelGrid)})
    if (grid) DisplayUtil::AddChildToNode(m_pContent, "node_list", grid);
  return true;
}

void SoldierSkillUpgradeModule::show() { ResponderManager::add(this); }

void SoldierSkillUpgradeModule::remove() { removeFromParent(); }

void SoldierSkillUpgradeModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

// Ids and levels are parallel lists over the template's five skill slots, so a skill matching
// skillId3 returns openNeedBodyLevel3. Without a template or a match the result is 0. updateView
// uses it for the lock text.
int SoldierSkillUpgradeModule::getLockSkillLevel(int skillId) const {
  const SoldierTemplate* t = m_pTemplate;
  if (!t) return 0;
  const int ids[] = {t->skillId1, t->skillId2, t->skillId3, t->skillId4, t->skillId5};
  const int levels[] = {t->openNeedBodyLevel1, t->openNeedBodyLevel2, t->openNeedBodyLevel3, t->openNeedBodyLevel4,
                        t->openNeedBodyLevel5};
  for (int i = 0; i < 5; ++i)
    if (ids[i] == skillId) return levels[i];
  return 0;
}

// The chosen button is disabled, so it cannot be pressed again while selected, and the marker
// moves onto it. Position 0 matches no button: all are enabled and the marker stays where it was.
void SoldierSkillUpgradeModule::selectButton(int position) {
  for (int j = 1; j <= kPositions; ++j) {
    const std::string button = StringUtil::Format("skill_btn_%d", j);
    if (j != position) {
      DisplayUtil::SetButtonEnabled(m_pContent, button, true, false, false);
      continue;
    }
    plat::Node* node = DisplayUtil::SetButtonEnabled(m_pContent, button, false, false, false);
    if (node && m_pSelectedMarker) m_pSelectedMarker->setPosition(node->getPosition());
  }
}

void SoldierSkillUpgradeModule::setData(const SoldierDetailInfoData& unit) {
  // Another unit starts at its first skill. The same unit keeps its position, so a redraw after an
  // upgrade stays on the skill that was raised.
  if (unit.uuid != curUuid) {
    curUuid = unit.uuid;
    curIdx = 1;
  }
  m_data = unit;
  m_pTemplate = soldier::templateRow(unit.templateId);
  // The old pointer refers to the copy just overwritten, so it is dropped before a new one is
  // chosen.
  m_pSelected = nullptr;
  const int count = static_cast<int>(m_data.skills.size());
  // A remembered position can lie beyond a shorter list: 4 with two skills falls back to 1. With
  // no skills, the range test below leaves the selection null.
  if (count > 0 && curIdx > count) curIdx = 1;
  if (curIdx >= 1 && curIdx <= count) m_pSelected = &m_data.skills[static_cast<std::size_t>(curIdx - 1)];
  for (int j = 1; j <= count && j <= kPositions; ++j) {
    SoldierSkillInfoData& skill = m_data.skills[static_cast<std::size_t>(j - 1)];
    DisplayUtil::SetNodeVisible(m_pContent, StringUtil::Format("txtbg%d", j), true);
    const std::string button = StringUtil::Format("skill_btn_%d", j);
    DisplayUtil::SetButtonVisible(m_pContent, button, true);
    // The button carries the address of its skill inside m_data, and onItemClick casts it back to
    // this same type. Changing the size of m_data.skills elsewhere would leave these addresses
    // dangling.
    if (plat::Node* node = DisplayUtil::FindChildByName(m_pContent, button)) node->setUserData(&skill);
    DisplayUtil::AddClickEventListener(m_pContent, button, [this](plat::Ref* s) { onItemClick(s); });
    const std::string icon = StringUtil::Format("icon_army_skill_%d", j);
    DisplayUtil::SetNodeVisible(m_pContent, icon, true);
    if (const SoldierSkillTemplate* row = soldier::skillRow(skill.skillId)) {
      std::string picture;
      SoldierModel::getSoldierSkilIconName(row->iconId, picture);
      DisplayUtil::SetImg(m_pContent, icon, picture);
      const std::string level = StringUtil::Format("txt_level_%d", j);
      DisplayUtil::SetNodeVisible(m_pContent, level, true);
      DisplayUtil::SetTextString(m_pContent, level, LangManager::getFormatStr("array_icon_lv", row->skillLevel));
      // Holds the level last drawn at this position, with -1 standing for none. Going from 3 to 4
      // plays the effect; a first draw or an unchanged level does not.
      int& remembered = m_levels[j - 1];
      if (remembered != -1 && remembered < row->skillLevel) {
        if (plat::Node* effect = DisplayUtil::FindChildByName(m_pContent, StringUtil::Format("node_effect_%d", j))) {
          effect->setVisible(true);
          CSBAnimationUtil::playAniOnce(CSBAnimationUtil::SKILL_UP, effect, true, 1.0f);
        }
      }
      remembered = row->skillLevel;
    }
    // A skill that is not open has a grey icon, but its button still works so that its texts and
    // lock condition can be read.
    if (skill.open) {
      DisplayUtil::SetSpriteShaderNormal(m_pContent, icon);
    } else {
      DisplayUtil::SetSpriteShaderGray(m_pContent, icon);
    }
  }
  selectButton(m_pSelected ? curIdx : 0);
  // Positions without a skill are hidden along with their icon, level and background. With three
  // skills that means position 4 onwards.
  for (int j = count + 1; j <= kPositions; ++j) {
    DisplayUtil::SetButtonVisible(m_pContent, StringUtil::Format("skill_btn_%d", j), false);
    for (const char* format : {"icon_army_skill_%d", "txt_level_%d", "txtbg%d"})
      DisplayUtil::SetNodeVisible(m_pContent, StringUtil::Format(format, j), false);
  }
  updateView();
}

void SoldierSkillUpgradeModule::onItemClick(plat::Ref* sender) {
  auto* node = dynamic_cast<plat::Node*>(sender);
  if (!node) return;
  auto* skill = static_cast<SoldierSkillInfoData*>(node->getUserData());
  // A button without user data leaves the selection as it was.
  if (skill && skill != m_pSelected) m_pSelected = skill;
  const std::string& name = node->getName();
  const std::string prefix = "skill_btn_";
  // The position is read from the button's name, so "skill_btn_3" sets curIdx to 3. The size test
  // makes sure something follows the prefix, and the digit test keeps std::stoi from throwing.
  if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
    const std::string number = name.substr(prefix.size());
    // A name from the layout: a number too long for an int is no position.
    if (number.size() <= 6 && number.find_first_not_of("0123456789") == std::string::npos) curIdx = std::stoi(number);
  }
  selectButton(curIdx);
  updateView();
}

void SoldierSkillUpgradeModule::hideLists() {
  for (plat::Node* grid : {static_cast<plat::Node*>(m_pItemGrid), static_cast<plat::Node*>(m_pResGrid),
                           static_cast<plat::Node*>(m_pLevelGrid)})
    if (grid) grid->setVisible(false);
}

// next must not be null. Costs come from the row of the level being reached, whereas the accessory
// window reads them from the current row.
void SoldierSkillUpgradeModule::showLists(const SoldierSkillTemplate* next) {
  // The items first, the resources below them, the unit level last.
  const ItemModel::SCostRows costs = ItemModel::getCostRows(
      next->needDiamond, next->needGold, next->needIronmine, next->needFood, next->needFueloil,
      {{next->itemId1, next->itemNum1}, {next->itemId2, next->itemNum2}, {next->itemId3, next->itemNum3}});
  // y runs downward as lists are added: items 120 high and resources 80 high put the resources at
  // -120 and the unit level at -200. Heights are read after setDatas, once the grid has its new
  // rows.
  float y = 0;
  if (m_pItemGrid) {
    m_pItemGrid->setDatas(costs.items);
    m_pItemGrid->setVisible(true);
    y -= m_pItemGrid->m_contentHeight;
  }
  if (m_pResGrid) {
    std::vector<ResourceInfoData> rows;
    for (const KeyValuePairIntData& cost : costs.resources) {
      ResourceInfoData row;
      // The key is narrowed to eight bits, so resource ids have to lie between 0 and 255.
      row.resId = static_cast<uint8_t>(cost.key);
      row.amount = cost.value;
      rows.push_back(row);
    }
    m_pResGrid->setDatas(rows);
    m_pResGrid->setPosition(0, y);
    m_pResGrid->setVisible(true);
    y -= m_pResGrid->m_contentHeight;
  }
  if (m_pLevelGrid) {
    NeedLevelData need;
    need.kind = kUnitLevelRow;
    need.current = static_cast<int16_t>(m_data.level);
    need.needed = static_cast<int16_t>(next->nextNeedLevel);
    m_pLevelGrid->setDatas({need});
    m_pLevelGrid->setPosition(0, y);
    m_pLevelGrid->setVisible(true);
  }
}

// Ends in one of three states: top level with the button off, open with the costs listed, or
// locked with the required level shown. The first two hide node_lock and the last two have a next
// level to describe.
void SoldierSkillUpgradeModule::updateView() {
  if (!m_pSelected) return;
  const SoldierSkillInfoData& skill = *m_pSelected;
  DisplayUtil::SetNodeVisible(m_pContent, "txt_locked", false);
  DisplayUtil::SetButtonEnabled(m_pContent, "btn_upgrade", skill.open, false, false);
  const SoldierSkillTemplate* current = soldier::skillRow(skill.skillId);
  if (!current) return;
  DisplayUtil::SetTextString(m_pContent, "txt_name",
                             LangManager::getFormatStr("array_name_with_lv", current->name, current->skillLevel));
  DisplayUtil::SetTextString(m_pContent, "txt_desc", LangManager::getFormatStr("soldier_skill_descr", current->skillDesc));
  const SoldierSkillTemplate* next = soldier::skillRow(current->nextLevelId);
  // Having no next row is tested before the open flag, so a skill at its top level shows no lock
  // text and no costs, open or not.
  if (!next) {
    DisplayUtil::SetTextString(m_pContent, "txt_desc_Copy", LangManager::getStr("soldier_skill_next_max_descr"));
    DisplayUtil::SetButtonEnabled(m_pContent, "btn_upgrade", false, false, false);
    DisplayUtil::SetNodeVisible(m_pContent, "node_lock", false);
    hideLists();
    return;
  }
  DisplayUtil::SetTextString(m_pContent, "txt_desc_Copy",
                             LangManager::getFormatStr("soldier_skill_next_descr", next->skillDesc));
  if (skill.open) {
    DisplayUtil::SetNodeVisible(m_pContent, "node_lock", false);
    DisplayUtil::SetButtonEnabled(m_pContent, "btn_upgrade", true, false, false);
    showLists(next);
    return;
  }
  DisplayUtil::SetNodeVisible(m_pContent, "node_lock", true);
  // The level in this text comes from the unit's template slot, while onUpgrade compares against
  // the skill record's openLevel.
  DisplayUtil::SetTextString(m_pContent, "node_lock.txt_locked",
                             LangManager::getFormatStr("soldier_skill_upgrade_lock", getLockSkillLevel(skill.skillId)));
  DisplayUtil::SetButtonEnabled(m_pContent, "btn_upgrade", false, false, false);
  hideLists();
}

void SoldierSkillUpgradeModule::onUpgrade() {
  if (!m_pSelected) return;
  const SoldierSkillInfoData& skill = *m_pSelected;
  // The flag alone is not enough: an open skill with openLevel 8 is still refused while the unit
  // is at level 7.
  if (!skill.open || m_data.level < skill.openLevel) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("soldier_skill_not_active"));
    return;
  }
  const SoldierSkillTemplate* current = soldier::skillRow(skill.skillId);
  const SoldierSkillTemplate* next = current ? soldier::skillRow(current->nextLevelId) : nullptr;
  const SoldierModel* model = SoldierModel::Instance();
  // The check is made against the next level's row, but the request names the skill by its current
  // id. At the top level next is null and the press ends without a notice.
  if (current && next && model && model->preCheckSoldierSkill(next, m_data.level, true))
    SoldierCGMessage::CG_SOLDIER_UPGRADE_SKILL(m_data.uuid, skill.skillId);
}

void SoldierSkillUpgradeModule::listResponder() {
  m_responderIds.clear();
  m_responderIds.push_back(kEventSoldierUpdate);
}

void SoldierSkillUpgradeModule::handleResponder(int id, ...) {
  if (id != kEventSoldierUpdate) return;
  va_list args;
  va_start(args, id);
  // Updates about other units give null here and leave the window untouched.
  const SoldierDetailInfoData* unit = soldier::updatedUnit(args, m_data.uuid);
  va_end(args);
  // A temporary copy is passed, so setData works from its own record and not from the one the
  // model holds.
  if (unit) setData(SoldierDetailInfoData(*unit));
}

}  // namespace zarn
