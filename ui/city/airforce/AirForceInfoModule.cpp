/*
 * Fills a tip layout, shared with other unit kinds, from one air unit's detail record. init has to
 * succeed before setData, because setData writes straight into the nodes init loaded. setData
 * picks the property block by category, leaves its lines to airforce::fillProperties and passes
 * the unit's skills one by one to updateSkillInfo. It hides whatever parts of the layout an air
 * unit does not use.
 */
#include "ui/city/airforce/AirForceInfoModule.h"

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Log.h"
#include "ui/city/airforce/AirForceShared.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

AirForceInfoModule::AirForceInfoModule() : BaseUIModule(module::kAirForceInfo) {}

bool AirForceInfoModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDAirForceInfoModule);
  if (!m_pContentNode) {
    plat::log("[AirForceInfoModule] create csd node of %s failed!!!", CSDAirForceInfoModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetTextShadow(m_pContentNode, "txt_name", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_close", true, false, false);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  return true;
}

void AirForceInfoModule::show() { ResponderManager::add(this); }

void AirForceInfoModule::remove() { removeFromParent(); }

void AirForceInfoModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void AirForceInfoModule::setData(const SAirForceDetailTmplData& unit) {
  m_data = unit;
  plat::Node* root = m_pContentNode;
  std::string photo;
  SoldierModel::getSoldierIconName(unit.showImageId, photo);
  DisplayUtil::SetSpriteImg(root, "army_photo.army_photo", photo);
  DisplayUtil::SetTextString(root, "txt_name", unit.name);
  // Level 0 stands for a unit not yet researched, so it prints a text instead of a number; the
  // same test locks the skills further down.
  DisplayUtil::SetTextString(root, "txt_level", unit.level > 0 ? LangManager::getFormatStr("array_icon_lv", unit.level)
                                                               : LangManager::getStr("not_research"));
  DisplayUtil::SetTextString(
      root, "txt_type", LangManager::getStr(StringUtil::Format("army_type_name_%d_%d", unit.category, unit.soldierType)));
  DisplayUtil::SetTextString(
      root, "txt_camp", LangManager::getFormatStr("camp_label", LangManager::getStr(StringUtil::Format("alliance_%d", unit.camp))));
  DisplayUtil::SetTextString(root, "txt_count", "");
  DisplayUtil::SetTextString(root, "txt_info", unit.desc);
  DisplayUtil::SetNodeVisible(root, "icon_corner", false);
  DisplayUtil::SetNodeVisible(root, "txt_renkou", false);
  const bool plane = unit.category == SAirForceTemplateData::kAeroplane;
  // The layout carries three property blocks. Aeroplanes use property_node_2, any other category
  // property_node_3, and property_node is always hidden here.
  const char* used = plane ? "property_node_2" : "property_node_3";
  DisplayUtil::SetNodeVisible(root, "property_node", false);
  DisplayUtil::SetNodeVisible(root, "property_node_2", plane);
  DisplayUtil::SetNodeVisible(root, "property_node_3", !plane);
  airforce::fillProperties(root, used, unit, airforce::Shown::Tip);
  // The tip compares no levels, so the plus text of each property line in the block is switched
  // off after the lines are filled.
  for (int code = 1; code <= airforce::kPropertyCount; ++code)
    DisplayUtil::SetNodeVisible(root, StringUtil::Format("%s.property_%d.txt_plus", used, code), false);
  // slot moves only when a skill row is found, so a missing skill leaves no gap: with rows at
  // indexes 1 and 3 only, slots 1 and 2 are filled and the closing loop hides the rest.
  int slot = 1;
  const bool locked = unit.level == 0;
  for (int index = 1; index <= airforce::kSkillIndexes; ++index) {
    const SoldierSkillTemplate* row = airforce::skillRow(airforce::skillIdAt(unit, index));
    if (!row) continue;
    // A locked unit names level 1 as the level needed. For a researched unit the number passed is
    // not shown, as updateSkillInfo reads it only when locked.
    updateSkillInfo(row, slot++, locked, locked ? 1 : unit.level);
  }
  // The shared tip layout has the soldier tip's five slots.
  for (; slot <= airforce::kSkillIndexes; ++slot) updateSkillInfo(nullptr, slot, locked, 0);
}

// Visibility is set before the null check, so a null row hides the slot and touches nothing else
// in it. The lock text is hidden first and shown again only for a locked skill, which also resets
// a slot that was locked on an earlier fill.
void AirForceInfoModule::updateSkillInfo(const SoldierSkillTemplate* row, int slot, bool locked, int needLevel) {
  plat::Node* root = m_pContentNode;
  const std::string node = StringUtil::Format("skill_%d", slot);
  DisplayUtil::SetNodeVisible(root, node, row != nullptr);
  if (!row) return;
  DisplayUtil::SetTextString(root, node + ".info", row->skillDesc);
  std::string icon;
  SoldierModel::getSoldierSkilIconName(row->iconId, icon);
  DisplayUtil::SetSpriteImg(root, node + ".pic", icon);
  DisplayUtil::SetNodeVisible(root, node + ".lock_txt", false);
  if (locked) {
    DisplayUtil::SetSpriteShaderGray(root, node + ".pic");
    // A locked skill shows its bare name; only an unlocked one has its skill level added.
    DisplayUtil::SetTextString(root, node + ".name", row->name);
    DisplayUtil::SetNodeVisible(root, node + ".lock_txt", true);
    DisplayUtil::SetTextString(root, node + ".lock_txt", LangManager::getFormatStr("army_need_level", needLevel));
    DisplayUtil::SetTextColor(root, node + ".lock_txt", army::kRed);
    return;
  }
  DisplayUtil::SetSpriteShaderNormal(root, node + ".pic");
  DisplayUtil::SetTextString(root, node + ".name",
                             LangManager::getFormatStr("array_name_with_lv", row->name, row->skillLevel));
}

}  // namespace zarn
