/*
 * Fills a tip panel about one soldier type in a single pass. setData chooses the template to show,
 * the owned soldier's current one if there is a soldier of that chain, and passes it to the
 * header, the nine property lines and the skills. fillSkills turns the skill list into slots and
 * calls updateSkillInfo for each slot, including those to be hidden. init must have succeeded
 * before setData, as everything is written into the layout it loads.
 */
#include "ui/city/army/SoldierInfoModule.h"

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/SoldierModel.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {

// index counts from 1, as in the field names; anything outside 1 to 5 gives 0.
int skillIdAt(const SoldierTemplate& row, int index) {
  switch (index) {
    case 1: return row.skillId1;
    case 2: return row.skillId2;
    case 3: return row.skillId3;
    case 4: return row.skillId4;
    case 5: return row.skillId5;
    default: return 0;
  }
}

}  // namespace

SoldierInfoModule::SoldierInfoModule() : BaseUIModule(module::kSoldierInfo) {}

// If the layout cannot be loaded it returns false with nothing attached.
bool SoldierInfoModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDSoldierInfoModule);
  if (!m_pContentNode) {
    plat::log("[SoldierInfoModule] create csd node of %s failed!!!", CSDSoldierInfoModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetTextShadow(m_pContentNode, "txt_name", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  // The layout carries three property nodes; setData writes only to the first, so the other two
  // are hidden.
  DisplayUtil::SetNodeVisible(m_pContentNode, "property_node", true);
  DisplayUtil::SetNodeVisible(m_pContentNode, "property_node_2", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "property_node_3", false);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_close", true, false, false);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  return true;
}

void SoldierInfoModule::show() { ResponderManager::add(this); }

void SoldierInfoModule::remove() { removeFromParent(); }

void SoldierInfoModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

// Takes a copy of the template, so shown can point to m_data after the caller's object is gone.
void SoldierInfoModule::setData(const SoldierTemplate& given) {
  m_data = given;
  const SoldierModel* model = SoldierModel::Instance();
  const SoldierDetailInfoData* owned = model ? model->getSoldierDetailInfoByTmpId(given.baseTempId, true) : nullptr;
  const SoldierTemplate* shown = &m_data;
  // The owned soldier may stand at another rank than the given template: asked for rank 1 while
  // the player owns rank 3 of the chain, the tip shows rank 3. If that rank has no row, shown is
  // null and the filling is skipped.
  if (owned) {
    const auto* rows = SoldierTemplate::Instance();
    shown = rows ? rows->get(owned->templateId) : nullptr;
  }
  if (shown) {
    fillHeader(*shown, owned);
    for (int code = 1; code <= 9; ++code) {
      const float value = owned ? SoldierModel::getTotalPropertyNumBySoldierData(owned, code)
                                : SoldierModel::getPropertyNumBySoldierTmp(shown, code);
      std::string line;
      const std::string key = StringUtil::Format("army_property_%d", code);
      SoldierModel::getPropertyText1(line, key.c_str(), value, code == 1 || code == 7 || code == 9);
      DisplayUtil::SetTextString(m_pContentNode, StringUtil::Format("property_node.property_%d.txt", code), line);
    }
    DisplayUtil::SetTextString(m_pContentNode, "txt_info", shown->soldierDesc);
    fillSkills(*shown, owned);
  }
  // The tip compares with no next rank, so the plus texts are hidden, whether or not a template
  // was found.
  for (int code = 1; code <= 9; ++code)
    DisplayUtil::SetNodeVisible(m_pContentNode, StringUtil::Format("property_node.property_%d.txt_plus", code), false);
}

// A type not owned is presented as level 1 with an empty count; the other texts come from the
// template in both cases.
void SoldierInfoModule::fillHeader(const SoldierTemplate& shown, const SoldierDetailInfoData* owned) {
  std::string name;
  SoldierModel::getSoldierIconName(shown.showImageId, name);
  DisplayUtil::SetSpriteImg(m_pContentNode, "army_photo.army_photo", name);
  DisplayUtil::SetSpriteImg(
      m_pContentNode, "icon_corner",
      StringUtil::Format("icon_corner_%d.png", SoldierModel::getSoliderCornIconId(shown.category, shown.soldierType)));
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", shown.name);
  DisplayUtil::SetTextColor(m_pContentNode, "txt_name", SoldierModel::getColorByQuality(shown.quality));
  DisplayUtil::SetTextString(m_pContentNode, "txt_level", LangManager::getFormatStr("array_icon_lv", owned ? owned->level : 1));
  // The text key is built from both numbers: category 1 with soldierType 2 reads
  // "army_type_name_1_2".
  DisplayUtil::SetTextString(
      m_pContentNode, "txt_type",
      LangManager::getStr(StringUtil::Format("army_type_name_%d_%d", shown.category, shown.soldierType)));
  // Two lookups: camp 2 first gives the text of "camp_name_2", which is then set into
  // "camp_label".
  DisplayUtil::SetTextString(
      m_pContentNode, "txt_camp",
      LangManager::getFormatStr("camp_label", LangManager::getStr(StringUtil::Format("camp_name_%d", shown.camp))));
  DisplayUtil::SetTextString(m_pContentNode, "txt_renkou", LangManager::getFormatStr("army_population_size", shown.population));
  DisplayUtil::SetTextString(m_pContentNode, "txt_count",
                             owned ? LangManager::getFormatStr("build_army_cur_count", owned->count) : std::string());
}

// index is the skill's place in the template, slot its place on screen. They part when a skill has
// no row: if skill 2 is missing, skills 1, 3, 4 and 5 fill slots 1 to 4 and slot 5 is hidden,
// while each keeps its own index for the unlock level.
void SoldierInfoModule::fillSkills(const SoldierTemplate& shown, const SoldierDetailInfoData* owned) {
  const auto* skills = SoldierSkillTemplate::Instance();
  int slot = 1;
  for (int index = 1; index <= 5; ++index) {
    int skillId = skillIdAt(shown, index);
    // The soldier's own skill replaces the template's at the same place. The size test guards the
    // access and keeps the template's skill where the soldier's list is shorter: with two entries,
    // index 3 still comes from the template.
    if (owned && static_cast<int>(owned->skills.size()) >= index) skillId = owned->skills[index - 1].skillId;
    const SoldierSkillTemplate* row = skills ? skills->get(skillId) : nullptr;
    if (!row) continue;
    updateSkillInfo(row, slot, index, !owned, owned ? owned->level : 0, &shown);
    ++slot;
  }
  // Hides the slots left over, which may still show skills from an earlier call. Index and level
  // are 0 because a null skill returns before they are read.
  for (; slot <= kSkillSlots; ++slot) updateSkillInfo(nullptr, slot, 0, !owned, 0, &shown);
}

// Returns 0 for a missing template or an index outside 1 to 5; a soldier of level 0 or more then
// counts as having the skill open.
int SoldierInfoModule::openLevelOf(const SoldierTemplate* shown, int index) {
  if (!shown) return 0;
  switch (index) {
    case 1: return shown->openNeedBodyLevel1;
    case 2: return shown->openNeedBodyLevel2;
    case 3: return shown->openNeedBodyLevel3;
    case 4: return shown->openNeedBodyLevel4;
    case 5: return shown->openNeedBodyLevel5;
    default: return 0;
  }
}

void SoldierInfoModule::updateSkillInfo(const SoldierSkillTemplate* skill, int slot, int index, bool notOwned,
                                        int level, const SoldierTemplate* shown) {
  const std::string node = StringUtil::Format("skill_%d", slot);
  if (!skill) {
    DisplayUtil::SetNodeVisible(m_pContentNode, node, false);
    return;
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, node, true);
  const std::string pic = node + ".pic";
  const std::string lock = node + ".lock_txt";
  DisplayUtil::SetTextString(m_pContentNode, node + ".info", skill->skillDesc);
  std::string icon;
  SoldierModel::getSoldierSkilIconName(skill->iconId, icon);
  DisplayUtil::SetSpriteImg(m_pContentNode, pic, icon);
  // The lock text starts hidden, and the cases below bring it back through showLock when they have
  // something to say.
  DisplayUtil::SetNodeVisible(m_pContentNode, lock, false);
  const int openLevel = openLevelOf(shown, index);
  auto showLock = [&](const std::string& text, const plat::Color3B& colour) {
    DisplayUtil::SetNodeVisible(m_pContentNode, lock, true);
    DisplayUtil::SetTextString(m_pContentNode, lock, text);
    DisplayUtil::SetTextColor(m_pContentNode, lock, colour);
  };
  // For a type not owned each skill is grey, named without its level and marked with the level it
  // needs. The return comes before level is looked at, so the 0 passed for it has no effect.
  if (notOwned) {
    DisplayUtil::SetSpriteShaderGray(m_pContentNode, pic);
    DisplayUtil::SetTextString(m_pContentNode, node + ".name", skill->name);
    showLock(LangManager::getFormatStr("army_need_level", openLevel), army::kRed);
    return;
  }
  // Reaching the level is enough: with an unlock level of 5, a soldier of level 4 sees the skill
  // locked and one of level 5 sees it open.
  if (level < openLevel) {
    DisplayUtil::SetSpriteShaderGray(m_pContentNode, pic);
    showLock(LangManager::getFormatStr("army_need_level", openLevel), army::kRed);
  } else {
    // Puts back the colours in case an earlier call turned this slot's picture grey.
    DisplayUtil::SetSpriteShaderNormal(m_pContentNode, pic);
    const auto* skills = SoldierSkillTemplate::Instance();
    const SoldierSkillTemplate* next = skills ? skills->get(skill->nextLevelId) : nullptr;
    // The green hint needs both a row for the skill's next level and a soldier level that has
    // reached nextNeedLevel; at the last skill level it stays hidden.
    if (next && level >= skill->nextNeedLevel) showLock(LangManager::getStr("airforce_upgrade_tip4"), army::kGreen);
  }
  // Reached by open and locked skills of an owned soldier alike, so both show their skill level
  // beside the name.
  DisplayUtil::SetTextString(m_pContentNode, node + ".name",
                             LangManager::getFormatStr("array_name_with_lv", skill->name, skill->skillLevel));
}

}  // namespace zarn
