/*
 * Shows an officer's card: photo, name, level, camp, description and up to three bonus lines.
 * setData takes a template and looks for an owned officer with the same root template; if there is
 * one, its own template row and level replace the given ones. The texts go into the layout loaded
 * by init, so init must succeed first.
 */
#include "ui/city/army/PetInfoModule.h"

#include <string>

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {

// One bonus text: code selects the number in getPropertyNumByPetTmp, while key and percent are
// passed to getPropertyText1 to word it.
struct BonusLine {
  const char* key;
  int code;
  bool percent;
};

// Up to three lines per officer kind (petCatalogId 1..4); key null: unset.
const BonusLine kBonusLines[4][3] = {
    {{"pet_property_1", 1, true}, {"pet_property_2", 2, true}, {"pet_property_8", 8, false}},
    {{"pet_property_3", 3, true}, {"pet_property_4", 4, true}, {"pet_property_8", 8, false}},
    {{"pet_property_5", 5, true}, {"pet_property_6", 6, true}, {"pet_property_8", 8, false}},
    {{"pet_property_7", 7, false}, {"pet_property_8", 8, false}, {nullptr, 0, false}},
};

}  // namespace

PetInfoModule::PetInfoModule() : BaseUIModule(module::kPetInfo) {}

bool PetInfoModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDPetInfoModule);
  if (!m_pContentNode) {
    plat::log("[PetInfoModule] create csd node of %s failed!!!", CSDPetInfoModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetTextShadow(m_pContentNode, "txt_name", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_close", true, false, false);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  return true;
}

// Registration happens here and not in init, so a module that was only initialised is not yet
// added as a responder.
void PetInfoModule::show() { ResponderManager::add(this); }

void PetInfoModule::remove() {
  AudioManager::playBackBtn();
  // Detaching is the last step; neither this method nor onClose uses a member afterwards.
  removeFromParent();
}

// remove() plays the back sound: once per close.
void PetInfoModule::onClose() { remove(); }

void PetInfoModule::setData(const PetTemplate& given) {
  m_data = given;
  const PetModel* model = PetModel::Instance();
  const PetData* owned = model ? model->getPetDataByTmpid(given.rootTmplId, true) : nullptr;
  // Points at the member copy or at a table row, and is used only during this call. For an owned
  // officer without a row it becomes null, and the card keeps its earlier contents although m_data
  // has changed.
  const PetTemplate* shown = &m_data;
  int bonusLevel = 0;
  if (owned) {
    const auto* rows = PetTemplate::Instance();
    shown = rows ? rows->get(owned->templateId) : nullptr;
    // Level 1 counts as no bonus levels, but level 2 counts as 2, not 1. The level text below
    // still shows the real level, or 1 when the officer is not owned.
    bonusLevel = owned->level <= 1 ? 0 : owned->level;
  }
  if (!shown) return;
  std::string photo;
  PetModel::getPetPhotoNameStr(shown->photo, photo);
  DisplayUtil::SetSpriteImg(m_pContentNode, "officer_photo.officer_photo", photo);
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", shown->name);
  DisplayUtil::SetTextColor(m_pContentNode, "txt_name", SoldierModel::getColorByQuality(shown->rarityId));
  DisplayUtil::SetTextString(m_pContentNode, "txt_level",
                             LangManager::getFormatStr("array_icon_lv", owned ? static_cast<int>(owned->level) : 1));
  DisplayUtil::SetTextString(
      m_pContentNode, "txt_camp",
      LangManager::getFormatStr("camp_label", LangManager::getStr(StringUtil::Format("camp_name_%d", shown->allianceId))));
  DisplayUtil::SetTextString(m_pContentNode, "txt_info", shown->desc);
  // The kind comes from the template passed in, while the numbers come from the shown one.
  fillBonusLines(m_pContentNode, m_data.petCatalogId, *shown, bonusLevel);
}

// Kinds outside 1 to 4 return before anything changes, which also keeps the kind - 1 index inside
// the table. Kind 4 uses property_2_node and the others property_node; the unused one is hidden.
void PetInfoModule::fillBonusLines(plat::Node* root, int kind, const PetTemplate& shown, int bonusLevel) {
  if (kind < 1 || kind > 4) return;
  const bool second = kind == 4;
  DisplayUtil::SetNodeVisible(root, "property_2_node", second);
  DisplayUtil::SetNodeVisible(root, "property_node", !second);
  plat::Node* lines = DisplayUtil::FindChildByName(root, second ? "property_2_node" : "property_node");
  if (!lines) return;
  for (int i = 0; i < 3; ++i) {
    const BonusLine& line = kBonusLines[kind - 1][i];
    // Kind 4 has two lines: codes 7 and 8 fill property_1.txt and property_2.txt, and the unset
    // third is skipped with its text left as it was.
    if (!line.key) continue;
    std::string out;
    PetModel::getPropertyText1(out, line.key, PetModel::getPropertyNumByPetTmp(&shown, line.code, bonusLevel),
                               line.percent);
    DisplayUtil::SetTextString(lines, StringUtil::Format("property_%d.txt", i + 1), out);
  }
  // Hidden for all three rows, including one that was skipped above.
  for (int i = 1; i <= 3; ++i) DisplayUtil::SetNodeVisible(lines, StringUtil::Format("property_%d.txt_plus", i), false);
}

}  // namespace zarn
