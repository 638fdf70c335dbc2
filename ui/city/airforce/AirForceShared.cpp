/*
 * Turns an air unit's record into display lines and gives the air-force windows common checks and
 * a row loader. fillProperties walks the property codes and asks propertyLine for each, which
 * joins the language key, the number from SoldierModel and the decimal choice of oneDecimal. No
 * state is kept between calls: the click stamp belongs to the caller and singletons are fetched
 * anew. Table and model lookups answer null, false or 0 when their singleton is missing.
 */
#include "ui/city/airforce/AirForceShared.h"

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "core/TimeUtil.h"
#include "data/BuildingModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn::airforce {

namespace {
constexpr float kRowWidth = 620;
constexpr float kRowHeight = 140;
constexpr int kDamage = 1;
constexpr int kAttackSpeed = 7;
constexpr int kAttackRange = 9;
constexpr int kAttackInterval = 12;
}  // namespace

// True asks for one decimal. Damage is whole for an aeroplane and has a decimal for other
// categories; damage radius, code 13, has one in Tip and Plus but not in Confirm.
bool oneDecimal(int code, int category, Shown where) {
  switch (code) {
    case kDamage:
      return category != SAirForceTemplateData::kAeroplane;
    case kAttackSpeed:
    case kAttackRange:
    case kAttackInterval:
      return true;
    case kDamageRadius:
      return where != Shown::Confirm;
    default:
      return false;
  }
}

std::string propertyKey(int code, int category) {
  if (code == kDamage && category == SAirForceTemplateData::kAeroplane) return "army_property_1_plane";
  return StringUtil::Format("army_property_%d", code);
}

std::string propertyLine(const SAirForceDetailTmplData& unit, int code, Shown where) {
  std::string line;
  SoldierModel::getPropertyText1(line, propertyKey(code, unit.category).c_str(),
                                 SoldierModel::getPropertyNumByAirForceData(unit, code),
                                 oneDecimal(code, unit.category, where));
  return line;
}

void fillProperties(plat::Node* root, const std::string& propertyNode, const SAirForceDetailTmplData& unit,
                    Shown where) {
  for (int code = 1; code <= kPropertyCount; ++code)
    DisplayUtil::SetTextString(root, StringUtil::Format("%s.property_%d.txt", propertyNode.c_str(), code),
                               propertyLine(unit, code, where));
  if (unit.category == SAirForceTemplateData::kAeroplane)
    DisplayUtil::SetNodeVisible(root, propertyNode + ".property_13", unit.damageRadius > 0);
}

// The index starts at 1, so 5 reads skillId5, while 0 or 6 falls to the default and gives id 0.
int skillIdAt(const SAirForceDetailTmplData& unit, int index) {
  switch (index) {
    case 1: return unit.skillId1;
    case 2: return unit.skillId2;
    case 3: return unit.skillId3;
    case 4: return unit.skillId4;
    case 5: return unit.skillId5;
    default: return 0;
  }
}

const SoldierSkillTemplate* skillRow(int id) {
  const auto* skills = SoldierSkillTemplate::Instance();
  return skills ? skills->get(id) : nullptr;
}

bool canResearch(int templateId) {
  const SoldierModel* model = SoldierModel::Instance();
  return model && model->preCheckAirForce(templateId, false);
}

// A result of 0 cannot tell a missing base from one at level 0; a caller that must know passes
// hasBase.
int baseLevel(bool* hasBase) {
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* base = buildings ? buildings->getBuildingData(kAirForceBase) : nullptr;
  if (hasBase) *hasBase = base != nullptr;
  return base ? base->level : 0;
}

bool passResearchThrottle(unsigned long& stamp) {
  const GuideManager* guide = GuideManager::Instance();
  const bool guided = guide && guide->getNGuideModule();
  // CheckCd stands first so that it also runs on guided clicks; with the operands swapped, ||
  // would skip it during a tutorial step.
  return TimeUtil::CheckCd(stamp, 1000) || guided;
}

// Width and height are written only on success, so a caller must test the result for null before
// using them.
plat::Node* loadUnitRow(plat::Layer* cell, const char* path, const char* className, float& width, float& height) {
  plat::Node* row = DisplayUtil::LoadLayout(path);
  if (!row) {
    plat::log("[%s] create csd node of %s failed!!!", className, path);
    return nullptr;
  }
  cell->addChild(row);
  DisplayUtil::SetTextShadow(row, "txt_name", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  plat::Node* size = DisplayUtil::FindChildByName(row, "size_node");
  width = size ? size->getContentSize().width : kRowWidth;
  height = size ? size->getContentSize().height : kRowHeight;
  // Shifted down by its own height: a row 140 high sits at y -140.
  row->setPosition(0, -height);
  return row;
}

void readChange(va_list& args, int& oldId, int& newId) { readEvent<kEventAirForceChanged>(args, oldId, newId); }

void showUnitTip(int templateId) {
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = ModuleManager::Instance())
    modules->showAirForceInfoModule(SoldierModel::getAirForceDetailTmplData(templateId), LayerManager::PanelLayer());
}

}  // namespace zarn::airforce
