/*
 * Builds the scrollable officer list, one row per template offered to the player's alliance,
 * sorted by what the player owns or can hire. PetManagerTab::updateView asks PetModel for the
 * templates, works out an order key for each, sorts them and hands the grid a sorted copy, from
 * which the MPetItem rows are filled through setData. A row then looks up whether its line is
 * owned, branches to setOwned or setNotOwned, and keeps the template copy and the owned id for its
 * click handlers. Rows subscribe to no event themselves: kEventPetInfo makes the tab rebuild the
 * whole list, and that is how a row's state gets refreshed.
 */
#include "ui/city/officer/PetManagerTab.h"

#include <algorithm>
#include <utility>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/UpCheckModel.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/officer/OfficerShared.h"
#include "ui/city/officer/PetDetailModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

// --- MPetItem ---

MPetItem::~MPetItem() { ResponderManager::remove(this); }

bool MPetItem::init() {
  if (!IGridItem::init()) return false;
  m_width = 608;
  m_height = 147;
  m_pNode = DisplayUtil::LoadLayout(CSDMPetItem);
  if (!m_pNode) {
    plat::log("[MPetItem] create csd node of %s failed!!!", CSDMPetItem);
    return false;
  }
  // Uses m_height, so the size has to be set first. The layout is moved down by one row height,
  // which makes the row extend below its own origin.
  m_pNode->setPosition(0, -m_height);
  addChild(m_pNode);
  for (const char* button : {"btn_info", "btn_get", "btn_upgrade"})
    DisplayUtil::SetButtonEnabled(m_pNode, button, true, false, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onInfoClick(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_get", [this](plat::Ref*) { onGetClick(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_upgrade", [this](plat::Ref*) { onUpgradeClick(); });
  officer::setNameShadow(m_pNode, "txt_armyname");
  DisplayUtil::SetButtonTxt(m_pNode, "btn_upgrade", LangManager::getStr("pet_manager_btn"));
  DisplayUtil::SetButtonTxt(m_pNode, "btn_get", LangManager::getStr("pet_recruit_btn"));
  // Registered last, so a row whose layout failed to load never gets on the responder list.
  ResponderManager::add(this);
  return true;
}

// Fills the row, also when it held another officer before. The parts hidden here are ones that
// setOwned and setNotOwned switch on only in some cases, so leaving one out would let the previous
// row's text or notice mark show through.
void MPetItem::setData(const PetTemplate& row) {
  m_data = row;
  // Cleared before the early return, so onUpgradeClick can't act on the id of an officer shown
  // earlier.
  m_ownedId = 0;
  if (!m_pNode) return;
  const PetModel* pets = PetModel::Instance();
  // Looks up by the line's root template. The officer found may stand on a later template of that
  // line, which is why setOwned reads owned->templateId instead of using m_data for the rank.
  const PetData* owned = pets ? pets->getPetDataByTmpid(row.rootTmplId, true) : nullptr;
  officer::setHead(m_pNode, "officer_head.officer_head", row.photo);
  DisplayUtil::SetNodeVisible(m_pNode, "txt_traing", false);
  DisplayUtil::SetNodeVisible(m_pNode, "txt_frag", false);
  DisplayUtil::SetTextString(m_pNode, "txt_type", officer::typeText(row.petCatalogId));
  DisplayUtil::SetNodeVisible(m_pNode, "btn_upgrade.node_notice", false);
  DisplayUtil::SetNodeVisible(m_pNode, "btn_get.node_notice", false);
  if (owned) {
    m_ownedId = owned->id;
    setOwned(owned->id);
  } else {
    setNotOwned();
  }
}

// The id must belong to an officer the model still holds, since the result is dereferenced
// unchecked; setData calls this right after finding it. Name comes from the row's template, but
// colour and frame follow the rarity of the officer's current one.
void MPetItem::setOwned(int64_t id) {
  const PetData* owned = PetModel::Instance()->getPetDataByUuid(id);
  const PetTemplate* current = officer::petRow(owned->templateId);
  DisplayUtil::SetNodeVisible(m_pNode, "officer_head.node_lock", false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_upgrade", true);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_upgrade", true, false, false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_get", false);
  DisplayUtil::SetNodeVisible(m_pNode, "txt_able", false);
  if (current) PetModel::setupIconYuan(m_pNode, "officer_head.icon_yuan", current->rarityId);
  DisplayUtil::SetNodeVisible(m_pNode, "node_exp", true);
  officer::setExpBar(m_pNode, "node_exp.expbar", owned->exp, owned->expNeed);
  DisplayUtil::SetTextString(m_pNode, "node_exp.txt_expbar",
                             StringUtil::Format("%d/%d", int(owned->exp), int(owned->expNeed)));
  DisplayUtil::SetTextString(m_pNode, "txt_armyname",
                             LangManager::getFormatStr("array_name_with_lv", m_data.name, int(owned->level)));
  if (current) DisplayUtil::SetTextColor(m_pNode, "txt_armyname", SoldierModel::getColorByQuality(current->rarityId));
  officer::setFormationMark(m_pNode, "txt_state", id);
  DisplayUtil::SetNodeVisible(m_pNode, "txt_traing", owned->inTraining);
  // Without its current template the line's next rank is unknown.
  if (!current) return;
  const PetTemplate* next = officer::petRow(current->rebornPetTmplId);
  // No template follows, so this officer is at the end of its line: a red tip takes the place of
  // the fragment count.
  if (!next) {
    DisplayUtil::SetNodeVisible(m_pNode, "txt_able", true);
    DisplayUtil::SetTextString(m_pNode, "txt_able", LangManager::getStr("pet_upgrade_tip4"));
    DisplayUtil::SetTextColor(m_pNode, "txt_able", army::kRed);
    return;
  }
  // Filled in by isPetHasNotice. With ok false, have 3 and need 10, txt_frag shows 3 and 10 and
  // the notice mark stays off. With ok true and need 10 the count still shows, now with the mark.
  // With ok true and need 0 there is nothing to count, so the green tip is shown instead.
  int have = 0;
  int need = 0;
  const UpCheckModel* checks = UpCheckModel::Instance();
  const bool ok = checks && checks->isPetHasNotice(next->rootTmplId, &have, &need);
  DisplayUtil::SetNodeVisible(m_pNode, "btn_upgrade.node_notice", ok);
  if (!ok || need != 0) {
    DisplayUtil::SetNodeVisible(m_pNode, "txt_frag", true);
    DisplayUtil::SetTextString(m_pNode, "txt_frag", LangManager::getFormatStr("pet_upgrade_item_need", have, need));
  } else {
    DisplayUtil::SetNodeVisible(m_pNode, "txt_able", true);
    DisplayUtil::SetTextString(m_pNode, "txt_able", LangManager::getStr("pet_upgrade_tip3"));
    DisplayUtil::SetTextColor(m_pNode, "txt_able", army::kGreen);
    DisplayUtil::SetNodeVisible(m_pNode, "btn_upgrade.node_notice", true);
  }
}

// Shows a line the player doesn't own, using the row's own template for name and colour. The
// academy level is tested before the resources, so a row shows one hint at a time: level, ready,
// or amount missing.
void MPetItem::setNotOwned() {
  for (const char* hidden : {"txt_state", "node_exp", "txt_traing", "txt_able"})
    DisplayUtil::SetNodeVisible(m_pNode, hidden, false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_upgrade", false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_get", true);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_get", true, false, false);
  DisplayUtil::SetTextString(m_pNode, "txt_armyname", m_data.name);
  DisplayUtil::SetTextColor(m_pNode, "txt_armyname", SoldierModel::getColorByQuality(m_data.rarityId));
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* academy = buildings ? buildings->getBuildingData(PetModel::kMilitaryAcademy) : nullptr;
  // Without an academy there is no hint and no lock (the layout's or a
  // reused row's); recruiting stays open.
  if (!academy) {
    DisplayUtil::SetNodeVisible(m_pNode, "officer_head.node_lock", false);
    return;
  }
  bool unlocked = false;
  // Reaching the level exactly is enough. With rebornNeedLevel 5, an academy at level 4 gives the
  // red hint and a disabled button, while level 5 goes on to the resource check.
  if (academy->level < m_data.rebornNeedLevel) {
    DisplayUtil::SetNodeVisible(m_pNode, "txt_able", true);
    DisplayUtil::SetTextString(m_pNode, "txt_able", LangManager::getFormatStr("pet_upgrade_tip2", m_data.rebornNeedLevel));
    DisplayUtil::SetTextColor(m_pNode, "txt_able", army::kRed);
    DisplayUtil::SetButtonEnabled(m_pNode, "btn_get", false, true, false);
  } else {
    int have = 0;
    int need = 0;
    if (PetModel::Instance()->PetResCheck(&m_data, false, &have, &need)) {
      DisplayUtil::SetNodeVisible(m_pNode, "txt_able", true);
      DisplayUtil::SetTextString(m_pNode, "txt_able", LangManager::getStr("pet_upgrade_tip1"));
      DisplayUtil::SetTextColor(m_pNode, "txt_able", army::kGreen);
      DisplayUtil::SetNodeVisible(m_pNode, "btn_get.node_notice", true);
      unlocked = true;
    } else {
      DisplayUtil::SetNodeVisible(m_pNode, "txt_frag", true);
      DisplayUtil::SetTextString(m_pNode, "txt_frag", LangManager::getFormatStr("pet_hire_item_need", have, need));
    }
  }
  // Both hint branches end here: the lock stays visible even for a line that can be hired, and
  // just its picture changes to the open one.
  DisplayUtil::SetNodeVisible(m_pNode, "officer_head.node_lock", true);
  DisplayUtil::SetSpriteImg(m_pNode, "officer_head.node_lock.icon_lock",
                            unlocked ? "icon_lockopen.png" : "icon_lock.png");
}

void MPetItem::onInfoClick() {
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = ModuleManager::Instance())
    modules->showPetInfoModule(PetTemplate(m_data), LayerManager::PanelLayer());
}

void MPetItem::onGetClick() {
  AudioManager::playConfirmBtn();
  officer::showPetDetail(m_data);
}

// The officer may have left the model since the row was filled, so the stored id is looked up
// again before the manager opens on it.
void MPetItem::onUpgradeClick() {
  AudioManager::playConfirmBtn();
  const PetModel* pets = PetModel::Instance();
  if (!pets || m_ownedId == 0 || !pets->getPetDataByUuid(m_ownedId)) return;
  officer::showPetManager(m_ownedId);
}

// --- PetManagerTab ---

PetManagerTab* PetManagerTab::create() { return plat::createAndInit<PetManagerTab>(); }

PetManagerTab::~PetManagerTab() { ResponderManager::remove(this); }

bool PetManagerTab::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDTabScrollView);
  if (!m_pNode) {
    plat::log("[PetManagerTab] create csd node of %s failed!!!", CSDTabScrollView);
    return false;
  }
  m_pNode->setPosition(0, -1136);
  addChild(m_pNode);
  MPetGrid* grid = building::makeListGrid<MPetGrid>();
  // m_pGrid is set only if the scroll view exists to hold it. Otherwise it stays null, and
  // updateView and getPetItem both return early on that.
  if (grid && DisplayUtil::FindChildByName(m_pNode, "ScrollView_1")) {
    m_pGrid = grid;
    DisplayUtil::AddChildToNode(m_pNode, "ScrollView_1", m_pGrid);
    m_pGrid->m_onResize = [this](MPetItem* item) { updateScroll(item); };
  }
  updateView();
  ResponderManager::add(this);
  return true;
}

namespace {

// What the order reads of a row, looked up once per row and rebuild.
struct PetOrderKey {
  // Decides which other fields count: hasCurrent, rarity and level are filled for owned lines,
  // hireable and needLevel for the rest. The unused ones keep their defaults, and keyBefore
  // doesn't read them.
  bool owned = false;
  bool hasCurrent = false;  // the owned officer's current template exists
  int rarity = 0;
  int level = 0;
  bool hireable = false;
  int needLevel = 0;
  int id = 0;
};

// Does all the model lookups for one row, so that sorting compares plain values. Without a
// PetModel each key holds just its id, and the list falls back to id order.
PetOrderKey orderKeyOf(const PetTemplate& row) {
  PetOrderKey key;
  key.id = row.id;
  const PetModel* pets = PetModel::Instance();
  if (!pets) return key;
  if (const PetData* owned = pets->getPetDataByTmpid(row.rootTmplId, true)) {
    key.owned = true;
    const PetTemplate* current = officer::petRow(owned->templateId);
    key.hasCurrent = current != nullptr;
    key.rarity = current ? current->rarityId : 0;
    key.level = owned->level;
    return key;
  }
  key.hireable = pets->PetResCheck(&row, false);
  key.needLevel = row.rebornNeedLevel;
  return key;
}

// A strict ordering, as std::sort requires: equal keys give false both ways. Rarity outranks
// level, so an owned officer of rarity 4 and level 10 comes before one of rarity 3 and level 50.
// Two owned lines that both lack a current template go straight to the id.
bool keyBefore(const PetOrderKey& a, const PetOrderKey& b) {
  if (a.owned != b.owned) return a.owned;
  if (a.owned) {
    if (a.hasCurrent != b.hasCurrent) return a.hasCurrent;
    if (a.hasCurrent) {
      if (a.rarity != b.rarity) return a.rarity > b.rarity;
      if (a.level != b.level) return a.level > b.level;
    }
    return a.id < b.id;
  }
  if (a.hireable != b.hireable) return a.hireable;
  if (a.needLevel != b.needLevel) return a.needLevel < b.needLevel;
  return a.id < b.id;
}

}  // namespace

// Orders two templates by the same rule as the list, but looks both keys up on each call, which is
// why updateView sorts prepared keys instead.
bool PetManagerTab::compare(const PetTemplate& a, const PetTemplate& b) {
  return keyBefore(orderKeyOf(a), orderKeyOf(b));
}

// Rebuilds the list from the model. If either model is absent, rows stays empty and the grid is
// emptied rather than left with old rows.
void PetManagerTab::updateView() {
  if (!m_pGrid) return;
  std::vector<PetTemplate> rows;
  const PetModel* pets = PetModel::Instance();
  const PlayerModel* player = PlayerModel::Instance();
  if (pets && player) pets->getPetTemplatesByAllianceId(player->getHuman().allianceId, rows);
  // Pairs each key with its index in rows, so the sort moves small entries and each template is
  // copied once, into its final place.
  std::vector<std::pair<PetOrderKey, std::size_t>> order;
  order.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) order.emplace_back(orderKeyOf(rows[i]), i);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return keyBefore(a.first, b.first); });
  std::vector<PetTemplate> sorted;
  sorted.reserve(rows.size());
  for (const auto& entry : order) sorted.push_back(rows[entry.second]);
  m_pGrid->setDatas(sorted);
  // Must follow setDatas, because the scroll area is fitted to the grid's new content.
  updateScroll(nullptr);
}

// Ignores its argument: the whole grid is refitted whichever row changed size, so updateView can
// pass null.
void PetManagerTab::updateScroll(MPetItem*) {
  building::fitGridInScroll(DisplayUtil::FindChildByName(m_pNode, "ScrollView_1"), m_pGrid);
}

// Compares with the row's own template id. For an owned officer that has moved up its line, the id
// of its current template may find nothing here.
MPetItem* PetManagerTab::getPetItem(int templateId) const {
  if (!m_pGrid) return nullptr;
  for (MPetItem* item : m_pGrid->getItems())
    if (item->getData().id == templateId) return item;
  return nullptr;
}

void PetManagerTab::listResponder() { m_responderIds = {kEventPetInfo}; }

void PetManagerTab::handleResponder(int id, ...) {
  if (id == kEventPetInfo) updateView();
}

}  // namespace zarn
