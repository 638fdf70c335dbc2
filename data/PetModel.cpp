/*
 * Keeps the player's officers and their training slots in two maps keyed by id and answers queries
 * over them. Queries hand out either pointers into the maps or copies in a caller's vector, which
 * is emptied first. The hire and raise check joins the owned officer, its template row, the bag
 * and the player's resources, and stops at the first shortage. Bonus values are computed from a
 * template row and a level alone. The icon helpers work on the node tree they are given and skip
 * nodes or frames that are absent.
 */
#include "data/PetModel.h"

#include <cstdio>

#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/ModelUi.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/StoredTime.h"
#include "data/UpCheckModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/NodePath.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"

namespace zarn {

namespace {

// Null stands both for a missing table and for an unknown id, so callers need only one test.
const PetTemplate* petTemplate(int id) {
  const PetTemplate::Store* table = PetTemplate::Instance();
  return table ? table->get(id) : nullptr;
}

bool hasItemTemplate(int id) {
  const ItemTemplate::Store* table = ItemTemplate::Instance();
  return table && table->get(id);
}

// snprintf cuts whatever passes 63 characters; the longest format used here, with an int of up to
// 11 characters, stays near 30.
std::string formatName(const char* format, int id) {
  char name[64];
  std::snprintf(name, sizeof(name), format, id);
  return name;
}

// An item requirement that counts: a positive count of a known item.
bool itemNeeded(int itemId, int count) { return count > 0 && hasItemTemplate(itemId); }

// Without a bag the answer is "not held", so a requirement fails rather than being waived;
// heldItems then reports 0 to match.
bool holdsItem(int itemId, int count) {
  ItemModel* items = ItemModel::Instance();
  if (!items) {
    plat::log("[PetModel] no bag to count item %d", itemId);
    return false;
  }
  return items->isEnoughItem(itemId, count);
}

int heldItems(int itemId) {
  ItemModel* items = ItemModel::Instance();
  return items ? items->getItemCount(itemId) : 0;
}

// Frame names the cache does not know are skipped, as every icon is.
void setImage(plat::Node* node, const std::string& frame) {
  if (!node || !plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) return;
  // Icon nodes come in two kinds with different setters. PLIST makes the image view take the name
  // from the sprite-frame cache instead of a file. A node of neither kind keeps its picture.
  if (auto* image = dynamic_cast<plat::ui::ImageView*>(node)) {
    image->loadTexture(frame, plat::ui::TextureResType::PLIST);
  } else if (auto* sprite = dynamic_cast<plat::Sprite*>(node)) {
    sprite->setSpriteFrame(frame);
  }
}

void setVisible(plat::Node* root, const char* path, bool visible) {
  if (plat::Node* node = plat::findByPath(root, path)) node->setVisible(visible);
}

}  // namespace

void PetModel::savePetDataInfos(const std::vector<PetData>& pets) {
  m_pets.clear();
  for (const PetData& pet : pets) m_pets.emplace(pet.id, pet);
  // Runs after the map is filled, so anything the checks read from this model is already the new
  // list.
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateListDatas();
}

void PetModel::updatePetData(const PetData& pet) {
  // A known id is overwritten in place, so pointers handed out earlier stay valid and show the new
  // values.
  auto [it, added] = m_pets.insert_or_assign(pet.id, pet);
  (void)it;
  // Raised after the insert, so a handler can already find the new officer here.
  if (added) ResponderManager::dispatch<kEventNewPet>(static_cast<int>(pet.templateId));
}

void PetModel::savePetTrainingData(const std::vector<PetTrainingData>& slots) {
  m_training.clear();
  // One clock reading serves the whole batch, so the remaining times of all slots count from the
  // same moment.
  const int32_t now = storedTimeNow();
  for (const PetTrainingData& slot : slots) {
    auto [it, added] = m_training.emplace(slot.id, slot);
    // The stamp goes on the stored copy, since the incoming record is const. A repeated id is not
    // inserted, and the first slot stays as it is.
    if (added) it->second.storedTime = now;
  }
}

void PetModel::reset() {
  m_pets.clear();
  m_training.clear();
}

const PetData* PetModel::getPetDataByUuid(int64_t id) const {
  auto it = m_pets.find(id);
  return it == m_pets.end() ? nullptr : &it->second;
}

PetData* PetModel::getMutablePetDataByUuid(int64_t id) {
  auto it = m_pets.find(id);
  return it == m_pets.end() ? nullptr : &it->second;
}

const PetTrainingData* PetModel::getPetTrainingDataByUuid(int64_t id) const {
  auto it = m_training.find(id);
  return it == m_training.end() ? nullptr : &it->second;
}

// The pointers lead into the map, so they must not be kept past the next savePetTrainingData or
// reset.
void PetModel::getPetTrainingDatas(std::vector<const PetTrainingData*>& out) const {
  out.clear();
  for (const auto& entry : m_training) out.push_back(&entry.second);
}

// With byRoot, templateId must be the root row's id: an officer on row 102 whose rootTmplId is 101
// is found by 101, not by 102.
const PetData* PetModel::getPetDataByTmpid(int templateId, bool byRoot) const {
  for (const auto& entry : m_pets) {
    const PetData& pet = entry.second;
    if (!byRoot) {
      if (pet.templateId == templateId) return &pet;
      continue;
    }
    const PetTemplate* t = petTemplate(pet.templateId);
    if (t && t->rootTmplId == templateId) return &pet;
  }
  return nullptr;
}

void PetModel::getPetDatasVector(std::vector<PetData>& out, int64_t exceptId) const {
  out.clear();
  for (const auto& entry : m_pets)
    if (exceptId <= 0 || entry.first != exceptId) out.push_back(entry.second);
}

void PetModel::getPetDatasExceptArrayIdx(std::vector<PetData>& out, int arrayIndex) const {
  out.clear();
  // Without formations no officer stands in one.
  const SoldierModel* soldiers = SoldierModel::Instance();
  for (const auto& entry : m_pets)
    if (!soldiers || !soldiers->isPetInArray(entry.first, arrayIndex)) out.push_back(entry.second);
}

void PetModel::getPetDatasVectorNotInTraining(std::vector<PetData>& out) const {
  out.clear();
  for (const auto& entry : m_pets)
    if (!m_training.count(entry.first)) out.push_back(entry.second);
}

void PetModel::getPetTemplatesByAllianceId(int faction, std::vector<const PetTemplate*>& out) const {
  out.clear();
  const PetTemplate::Store* table = PetTemplate::Instance();
  if (!table) return;
  const BuildingModel* buildings = BuildingModel::Instance();
  // Without buildings the academy counts as level 0, which still offers roots with a
  // rebornNeedLevel up to 15. At level 10 the limit is 25: 25 - 15 = 10 passes, 26 - 15 = 11 does
  // not.
  const int academy = buildings ? buildings->getBuildingLevel(kMilitaryAcademy) : 0;
  for (const auto& entry : table->getAll()) {
    const PetTemplate& t = entry.second;
    // A row that is its own root starts an officer line; the line's other rows are left out, so
    // each line is offered once.
    if (t.rootTmplId != t.id || t.allianceId != faction) continue;
    // Widened: a wild rebornNeedLevel must not wrap into the list.
    if (static_cast<long long>(t.rebornNeedLevel) - kHireLevelLead <= academy) out.push_back(&t);
  }
}

// Collects through the pointer form and then copies the rows, so both forms pick the same officers
// in the same order.
void PetModel::getPetTemplatesByAllianceId(int faction, std::vector<PetTemplate>& out) const {
  std::vector<const PetTemplate*> rows;
  getPetTemplatesByAllianceId(faction, rows);
  out.clear();
  for (const PetTemplate* t : rows) out.push_back(*t);
}

void PetModel::showResNotEnoughTip(bool hire) {
  ModelUi::showTip(hire ? "res_not_enough_tip_pet_hire" : "res_not_enough_tip_pet_upgrade");
}

// Checks run in a fixed order: level, first item, the other two items, resources. The first
// failure returns, so at most one tip appears. haveOut and needOut are written only when the first
// item is short; callers must set them beforehand. A null t fails without a tip.
bool PetModel::PetResCheck(const PetTemplate* t, bool showTip, int* haveOut, int* needOut) const {
  if (!t) return false;
  // Searched by root because the owned officer usually stands on another row of the line than t.
  // No match means a hire, which skips the level test and selects the hire tip.
  const PetData* owned = getPetDataByTmpid(t->rootTmplId, true);
  const bool hire = owned == nullptr;
  if (owned && owned->level < t->rebornNeedLevel) {
    if (showTip) ModelUi::showTip("pet_not_max_level_tip");
    return false;
  }
  // An item with no template or a count of 0 or less is no requirement and is passed over.
  if (itemNeeded(t->rebornNeedItem1Id, t->rebornNeedItem1Count) &&
      !holdsItem(t->rebornNeedItem1Id, t->rebornNeedItem1Count)) {
    if (showTip) showResNotEnoughTip(hire);
    if (haveOut) *haveOut = heldItems(t->rebornNeedItem1Id);
    if (needOut) *needOut = t->rebornNeedItem1Count;
    return false;
  }
  const int moreItems[][2] = {{t->rebornNeedItem2Id, t->rebornNeedItem2Count},
                              {t->rebornNeedItem3Id, t->rebornNeedItem3Count}};
  for (const auto& item : moreItems) {
    if (!itemNeeded(item[0], item[1]) || holdsItem(item[0], item[1])) continue;
    if (showTip) showResNotEnoughTip(hire);
    return false;
  }
  const PlayerModel* player = PlayerModel::Instance();
  // Each pair is a resource id and its cost. The order of the pairs does not affect the outcome,
  // as every shortage here gives the same tip and result.
  const int costs[][2] = {{1, t->rebornNeedDiamond},
                          {3, t->rebornNeedGold},
                          {6, t->rebornNeedIron},
                          {4, t->rebornNeedFood},
                          {5, t->rebornNeedOil}};
  for (const auto& cost : costs) {
    if (cost[1] <= 0) continue;
    // Without a player model every positive cost counts as unpaid.
    if (player && player->isResEnough(cost[0], cost[1])) continue;
    if (showTip) showResNotEnoughTip(hire);
    return false;
  }
  return true;
}

// Picks the base and per-level growth of one property, then combines them linearly. An unknown
// property or a null row yields 0.
float PetModel::getPropertyNumByPetTmp(const PetTemplate* t, int property, int level) {
  if (!t) return 0.0f;
  float ratio = 0.0f;
  float upgrade = 0.0f;
  switch (property) {
    case kTankAttack:
      ratio = t->tankAttackRatio, upgrade = t->tankAttackRatioUpgrade;
      break;
    case kTankDefence:
      ratio = t->tankDefenceRatio, upgrade = t->tankDefenceRatioUpgrade;
      break;
    case kArtilleryAttack:
      ratio = t->artilleryAttackRatio, upgrade = t->artilleryAttackRatioUpgrade;
      break;
    case kArtilleryDefence:
      ratio = t->artilleryDefenceRatio, upgrade = t->artilleryDefenceRatioUpgrade;
      break;
    case kArmorcarAttack:
      ratio = t->armorcarAttackRatio, upgrade = t->armorcarAttackRatioUpgrade;
      break;
    case kArmorcarDefence:
      ratio = t->armorcarDefenceRatio, upgrade = t->armorcarDefenceRatioUpgrade;
      break;
    case kSoldierHp:
      ratio = t->soldierHpRatio, upgrade = t->soldierHpRatioUpgrade;
      break;
    case kSoldierAmount:
      ratio = t->soldierAmount, upgrade = t->soldierAmountUpgrade;
      break;
    default:
      return 0.0f;
  }
  // A base of 0 or less switches the bonus off even if growth is set. Base 0.5 with growth 0.25 at
  // level 4 gives 0.5 + 4 * 0.25 = 1.5.
  return ratio > 0.0f ? ratio + static_cast<float>(level) * upgrade : 0.0f;
}

float PetModel::getPropertyNumByPetData(const PetData* pet, int property) const {
  if (!pet) return 0.0f;
  // The first level carries no growth.
  const int level = pet->level < 2 ? 0 : pet->level;
  // Level 1 is passed as 0 and yields the base alone; level 2 is passed unchanged and adds growth
  // twice.
  return getPropertyNumByPetTmp(petTemplate(pet->templateId), property, level);
}

void PetModel::getPropertyText1(std::string& out, const char* langKey, float value, bool percent) {
  char number[64];
  // The value is printed as given, not multiplied by 100: 12.6 becomes "12.60%" with percent and
  // "13" without.
  std::snprintf(number, sizeof(number), percent ? "%1.2f%%" : "%1.0f", static_cast<double>(value));
  const LangManager* lang = LangManager::Instance();
  // Without a language manager the bare number is still shown.
  out = lang ? LangManager::getFormatStr(langKey, std::string(number)) : std::string(number);
}

void PetModel::getPetPhotoName(int id, std::string& out) { out = formatName("officer_photo_%d.png", id); }

void PetModel::getPetPhotoNameStr(const std::string& id, std::string& out) {
  out = "officer_photo_" + id + ".png";
}

void PetModel::getPetIconName(int id, std::string& out) { out = formatName("officer_head_%d.png", id); }

void PetModel::getPetIconNameStr(const std::string& id, std::string& out) {
  out = "officer_head_" + id + ".png";
}

// Dresses a general item icon as an officer: the head replaces the item picture, the frame follows
// the rarity, and the clip and corner marks are hidden. It does not make the icon itself visible;
// setupItemIconBoth does that.
void PetModel::setupItemIcon(const PetTemplate& t, plat::Node* node, const std::string& name, bool showCount,
                             int count) {
  plat::Node* icon = node ? node->getChildByName(name) : nullptr;
  if (!icon) return;
  std::string head;
  getPetIconName(t.id, head);
  setImage(icon->getChildByName("item_icon"), head);
  setupIconFrame(icon, "icon_frame", t.rarityId);
  setVisible(icon, "icon_clip", false);
  if (auto* size = dynamic_cast<plat::ui::Widget*>(icon->getChildByName("size"))) {
    // Removes any earlier click handler and stops the widget from swallowing touches, so a tap can
    // reach what lies beneath.
    size->addClickEventListener(nullptr);
    size->setSwallowTouches(false);
  }
  setVisible(icon, "corner_bg", false);
  setVisible(icon, "icon_corner", false);
  plat::Node* countNode = icon->getChildByName("txt_count");
  if (!countNode) return;
  // Visibility is set whatever the node's type; the number is written only to a Text that is being
  // shown.
  countNode->setVisible(showCount);
  if (auto* text = dynamic_cast<plat::ui::Text*>(countNode); text && showCount)
    text->setString(std::to_string(count));
}

void PetModel::setupItemIconBoth(const PetTemplate& t, plat::Node* node, const std::string& shown,
                                 const std::string& hidden, bool showCount, int count) {
  if (!node) return;
  // Hiding comes first, so if both names are the same the icon still ends up visible.
  if (plat::Node* other = node->getChildByName(hidden)) other->setVisible(false);
  if (plat::Node* first = node->getChildByName(shown)) first->setVisible(true);
  setupItemIcon(t, node, shown, showCount, count);
}

void PetModel::setupIconFrame(plat::Node* node, const std::string& child, int quality) {
  if (!node) return;
  setImage(plat::findByPath(node, child), formatName("icon_frame_%d.png", quality));
}

// Unlike setupIconFrame this also shows the node, even when the frame is unknown and the old
// picture remains.
void PetModel::setupIconYuan(plat::Node* node, const std::string& child, int n) {
  plat::Node* target = node ? plat::findByPath(node, child) : nullptr;
  if (!target) return;
  setImage(target, formatName("icon_yuan_%d.png", n));
  target->setVisible(true);
}

}  // namespace zarn
