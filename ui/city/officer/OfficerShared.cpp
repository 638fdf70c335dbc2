/*
 * Gives the officer windows shared lookups, drawing helpers and openers. The drawing helpers take
 * a root node and a path and write to the node found there, so a caller only needs its own layout.
 * A missing model singleton is read as no row or no formation instead of an error. The openers go
 * through ModuleManager and pass data on only when the window that comes back has the expected
 * type.
 */
#include "ui/city/officer/OfficerShared.h"

#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Geometry.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/army/PetManagerModule.h"
#include "ui/city/officer/PetAllocateExpPanel.h"
#include "ui/city/officer/PetDetailModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn::officer {

const PetTemplate* petRow(int templateId) {
  const auto* rows = PetTemplate::Instance();
  return rows ? rows->get(templateId) : nullptr;
}

void setHead(plat::Node* root, const std::string& path, const std::string& photo) {
  std::string frame;
  PetModel::getPetIconNameStr(photo, frame);
  DisplayUtil::SetSpriteImg(root, path, frame);
}

std::string typeText(int catalogId) { return LangManager::getStr(StringUtil::Format("pet_type_%d", catalogId)); }

void setNameShadow(plat::Node* root, const std::string& path) {
  DisplayUtil::SetTextShadow(root, path, plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
}

// The result has no upper limit: 250 of 1000 gives 25, and 1500 of 1000 gives 150.
float expPercent(int32_t exp, int32_t expNeed) {
  if (expNeed <= 0) return 100.0f;
  return static_cast<float>(static_cast<int64_t>(exp) * 100 / static_cast<double>(expNeed));
}

void setExpBar(plat::Node* root, const std::string& path, int32_t exp, int32_t expNeed) {
  DisplayUtil::SetLoadingBarValue(root, path, expPercent(exp, expNeed));
}

void setFormationMark(plat::Node* root, const std::string& path, int64_t officerId) {
  const SoldierModel* soldiers = SoldierModel::Instance();
  // Formation 0 stands for none, which is also the answer without the soldier model; the mark is
  // then hidden and its text left alone.
  const int formation = soldiers ? soldiers->getMyArrayIndexByPetId(officerId) : 0;
  DisplayUtil::SetNodeVisible(root, path, formation > 0);
  if (formation > 0) DisplayUtil::SetTextString(root, path, LangManager::getFormatStr("array_index_is_in", formation));
}

bool strongerFirst(const PetData& a, const PetData& b) {
  const PetTemplate* rowA = petRow(a.templateId);
  const PetTemplate* rowB = petRow(b.templateId);
  // Two unknown templates give false in both directions, as a sort comparison requires; with one
  // known, the result is true only when it is a.
  if (!rowA || !rowB) return rowA != nullptr && rowB == nullptr;
  if (rowA->rarityId != rowB->rarityId) return rowA->rarityId > rowB->rarityId;
  if (a.level != b.level) return a.level > b.level;
  return a.templateId < b.templateId;
}

void showPetDetail(const PetTemplate& row) {
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  // Copied before the window opens, so what setData receives does not depend on the caller's
  // reference staying valid during the call.
  const PetTemplate shown = row;
  if (auto* detail =
          dynamic_cast<PetDetailModule*>(modules->showModuleInLayer(module::kPetDetail, LayerManager::ModuleLayer())))
    detail->setData(shown);
}

void showPetManager(int64_t officerId) {
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  if (auto* manager = dynamic_cast<PetManagerModule*>(modules->showModule(module::kPetManager)))
    manager->setData(officerId);
}

void showAllocateExp(int64_t officerId) {
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  if (auto* panel = dynamic_cast<PetAllocateExpPanel*>(
          modules->showModuleInLayer(module::kPetAllocateExp, LayerManager::PanelLayer())))
    panel->setData(officerId);
}

}  // namespace zarn::officer
