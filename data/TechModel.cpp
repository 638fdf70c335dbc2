/*
 * Keeps the technology records in one map keyed by techType and answers questions about them. Full
 * lists and single updates go through the shared record helpers with keyOf, so every write uses
 * the same key that lookups search by. The start check reads the institute from BuildingModel and
 * the resources from PlayerModel on each call and stores neither, so its answer holds only for
 * that moment. Template lookup and icon setup touch no member.
 */
#include "data/TechModel.h"

#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/ModelUi.h"
#include "data/PlayerModel.h"
#include "data/RecordStore.h"
#include "data/template/EconomyTemplates.h"
#include "platform/NodePath.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/ImageView.h"
#include "ui/shell/GuideManager.h"

namespace zarn {
namespace {

constexpr short kResearchInstitute = 12;

int keyOf(const TechInfoData& tech) { return tech.techType; }

plat::Node* child(plat::Node* root, const std::string& path) {
  return root ? plat::findByPath(root, path) : nullptr;
}

}  // namespace

void TechModel::saveTechDataInfos(const std::vector<TechInfoData>& techs) {
  saveRecords(m_techs, techs, keyOf);
}

void TechModel::updateTechData(const TechInfoData& tech) { updateRecord(m_techs, tech, keyOf); }

void TechModel::getTechDatasVector(std::vector<TechInfoData>& out) const {
  out.clear();
  for (const auto& [type, tech] : m_techs) out.push_back(tech);
}

const TechInfoData* TechModel::getPetDataById(int type) const { return findRecord(m_techs, type); }

const TechLevelTemplate* TechModel::getTechLevelTemplate(int type, int level) {
  const TechLevelTemplate::Store* store = TechLevelTemplate::Instance();
  if (!store) return nullptr;
  // The store is keyed by row id, not by type and level, so each lookup walks the rows until one
  // matches both.
  for (const auto& [id, row] : store->getAll())
    if (row.techTypeId == type && row.level == level) return &row;
  return nullptr;
}

bool TechModel::preCheck(const TechInfoData& tech, bool showTip) const {
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* institute = buildings ? buildings->getBuildingData(kResearchInstitute) : nullptr;
  // With no building model or no institute record the level is not tested. For needLevel 5 an
  // institute at level 4 refuses and one at level 5 goes on to the costs.
  if (institute && institute->level < tech.needLevel) {
    if (showTip) ModelUi::showTip("tech_pre_check_tip_1");
    return false;
  }
  const PlayerModel* player = PlayerModel::Instance();
  if (!player) return true;
  const std::vector<int32_t>& amounts = player->getHuman().resources;
  // The first short cost ends the check, so at most one tip or guide appears. When two costs are
  // short, their order in the list decides which.
  for (const ResourceInfoData& cost : tech.costs) {
    // An id outside the player's resources counts as enough.
    if (cost.resId >= amounts.size() || amounts[cost.resId] >= cost.amount) continue;
    if (showTip) {
      if (cost.resId == kHonor) {
        if (GuideManager* guides = GuideManager::Instance()) guides->showSpGuide(kHonorSpGuide);
      } else {
        ModelUi::showTip("tech_pre_check_tip_2");
      }
    }
    return false;
  }
  return true;
}

void TechModel::getTechIconName(const std::string& image, std::string& out) {
  out = StringUtil::Format("tech_%s.jpg", image.c_str());
}

void TechModel::getTechIconName(int image, std::string& out) {
  out = StringUtil::Format("tech_%d.jpg", image);
}

void TechModel::setupTechIcon(const TechInfoData& tech, plat::Node* node) {
  if (!node) return;
  std::string frame;
  getTechIconName(tech.image, frame);
  // A frame missing from the cache leaves the picture the node already shows; the overlays below
  // are hidden either way.
  if (plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
    plat::Node* icon = child(node, "item_icon.item_icon");
    if (auto* sprite = dynamic_cast<plat::Sprite*>(icon)) {
      sprite->setSpriteFrame(frame);
    } else if (auto* image = dynamic_cast<plat::ui::ImageView*>(icon)) {
      image->loadTexture(frame, plat::ui::TextureResType::PLIST);
    }
  }
  for (const char* path : {"item_icon.icon_frame", "item_icon.icon_clip", "item_icon.corner_bg",
                           "item_icon.icon_corner", "item_icon.txt_count"})
    if (plat::Node* hidden = child(node, path)) hidden->setVisible(false);
}

}  // namespace zarn
