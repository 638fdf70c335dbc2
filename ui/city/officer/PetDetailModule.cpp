/*
 * Draws one officer template with its bonuses and the needs of the next step, and turns the
 * buttons into requests or other windows. Everything on display comes from setData, which stores
 * the row, finds the owned record, picks the target and redraws; the officer event calls it again
 * with the new state. The button handlers look up the record and target anew instead of keeping
 * pointers between clicks. m_shownOfficer and m_shownRarity outlive a redraw so that a change of
 * rarity can be noticed. init has to succeed first, because drawing uses the level grid it
 * creates.
 */
#include "ui/city/officer/PetDetailModule.h"

#include <cstdarg>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "net/protocol/PetCGMessage.h"
#include "platform/Ref.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/officer/OfficerShared.h"
#include "ui/city/officer/PetTrainingTab.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

constexpr int kResourceRows = 6;
constexpr int kItemRows = 4;
constexpr short kAcademyTab = 3;

// Growth is a pointer to a template column, so one loop in setData can read the same bonus from
// the shown row and from the target. The percent flag selects two decimals with a percent sign, or
// a whole number.
struct Bonus {
  const char* valueKey;
  const char* growthKey;
  float PetTemplate::*growth;
  bool percent;
};

// Bonus k = 1..8 (index k - 1): its texts and growth column.
const Bonus kBonuses[8] = {
    {"pet_property_att", "pet_property_attadd", &PetTemplate::tankAttackRatioUpgrade, true},
    {"pet_property_def", "pet_property_defadd", &PetTemplate::tankDefenceRatioUpgrade, true},
    {"pet_property_att", "pet_property_attadd", &PetTemplate::artilleryAttackRatioUpgrade, true},
    {"pet_property_def", "pet_property_defadd", &PetTemplate::artilleryDefenceRatioUpgrade, true},
    {"pet_property_att", "pet_property_attadd", &PetTemplate::armorcarAttackRatioUpgrade, true},
    {"pet_property_def", "pet_property_defadd", &PetTemplate::armorcarDefenceRatioUpgrade, true},
    {"pet_property_7", "pet_property_hpadd", &PetTemplate::soldierHpRatioUpgrade, true},
    {"pet_property_8", "pet_property_soldieradd", &PetTemplate::soldierAmountUpgrade, false},
};

// Searches by the root template id, so rows that share a root lead to the same owned record
// whichever of them is shown.
const PetData* ownedOf(const PetTemplate& row) {
  const PetModel* pets = PetModel::Instance();
  return pets ? pets->getPetDataByTmpid(row.rootTmplId, true) : nullptr;
}

// Used in two ways: silently while drawing, to decide on the button effect, and with showTip on a
// click. Without the pet model the answer is no.
bool resOk(const PetTemplate* target, bool showTip) {
  const PetModel* pets = PetModel::Instance();
  return pets && pets->PetResCheck(target, showTip);
}

}  // namespace

PetDetailModule::PetDetailModule() : BaseUIModule(module::kPetDetail) {}

bool PetDetailModule::init() {
  if (!BaseUIModule::init()) return false;
  if (!army::loadMainPop(this, "PetDetailModule", CSDMainPop, CSDPetDetailModule, m_pFrame, m_pContentNode))
    return false;
  // The frame holds the close button the tutorial points at.
  m_pBgNode = m_pFrame;
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  // Created once and refilled by showRequirements on each draw, which also uses its parent and
  // height to place the cost lists.
  m_pLevelGrid = building::makeListGrid<NewLevelPreGrid>();
  DisplayUtil::AddChildToNode(m_pContentNode, "research_node.node_level", m_pLevelGrid);
  DisplayUtil::SetButtonEnabled(m_pFrame, "btn_close", true, false, false);
  DisplayUtil::AddClickEventListener(m_pFrame, "btn_close", [this](plat::Ref*) { onClose(); });
  for (const char* button : {"btn_train", "btn_get", "btn_upgrade", "btn_info", "btn_addexp"})
    DisplayUtil::SetButtonEnabled(m_pContentNode, button, true, false, false);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_train", [this](plat::Ref*) { onTrain(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_get", [this](plat::Ref*) { onGet(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_upgrade", [this](plat::Ref*) { onUpgrade(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_info", [this](plat::Ref*) { onInfo(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_addexp", [this](plat::Ref*) { onAddExp(); });
  DisplayUtil::SetButtonTxt(m_pContentNode, "btn_upgrade", LangManager::getStr("pet_upgrade_btn"));
  DisplayUtil::SetButtonTxt(m_pContentNode, "btn_get", LangManager::getStr("pet_recruit_btn"));
  DisplayUtil::SetButtonTxt(m_pContentNode, "btn_train", LangManager::getStr("pet_to_train"));
  DisplayUtil::SetNodeVisible(m_pContentNode, "property_2_node", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "property_3_node", false);
  officer::setNameShadow(m_pContentNode, "txt_name");
  ResponderManager::add(this);
  return true;
}

// Only the id is stored and the row is looked up on each call. An id of 0 gives null without a
// lookup.
const PetTemplate* PetDetailModule::getTarget() const { return m_targetId ? officer::petRow(m_targetId) : nullptr; }

void PetDetailModule::setData(const PetTemplate& row) {
  // Stored first, because setPropertyText builds its node paths from m_data.petCatalogId.
  m_data = row;
  const int kind = row.petCatalogId;
  // Shows the one property block that matches the kind. A kind outside 1 to 4 leaves the blocks as
  // they are.
  if (kind >= 1 && kind <= 4)
    for (int i = 1; i <= 4; ++i)
      DisplayUtil::SetNodeVisible(m_pContentNode, StringUtil::Format("property_%d_node", i), i == kind);
  // Hidden for both cases first, so a redraw after hiring does not keep the hire button beside
  // those of an owned officer.
  for (const char* hidden : {"btn_train", "btn_get", "btn_upgrade", "army_head", "btn_addexp"})
    DisplayUtil::SetNodeVisible(m_pContentNode, hidden, false);

  const PetData* owned = ownedOf(row);
  int level = 0;
  if (owned) {
    // An owned officer aims at the row named by rebornPetTmplId. When there is no such row the id
    // becomes 0, which the rest of the class reads as the highest rank.
    const PetTemplate* next = officer::petRow(row.rebornPetTmplId);
    m_targetId = next ? next->id : 0;
    DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("pet_detail_title_2"));
    // Level 1 goes into the bonus calculation as 0, the same as for an officer not owned, while
    // level 2 goes in as 2.
    level = owned->level <= 1 ? 0 : owned->level;
  } else {
    // When not owned, the shown row is its own target, so the needs listed below are those of
    // hiring it.
    m_targetId = row.id;
    DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("pet_detail_title_1"));
  }
  const PetTemplate* target = getTarget();

  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_upgrade.node_effect", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_get.node_effect", false);
  const bool ready = resOk(target, false);
  if (owned) {
    for (const char* shown : {"btn_addexp", "btn_train", "btn_upgrade"})
      DisplayUtil::SetNodeVisible(m_pContentNode, shown, true);
    DisplayUtil::SetNodeVisible(m_pContentNode, "btn_upgrade.node_effect", ready);
  } else {
    DisplayUtil::SetNodeVisible(m_pContentNode, "btn_get", true);
    DisplayUtil::SetNodeVisible(m_pContentNode, "btn_get.node_effect", ready);
  }

  officer::setHead(m_pContentNode, "officer_head.officer_head", row.photo);
  PetModel::setupIconYuan(m_pContentNode, "officer_head.icon_yuan", row.rarityId);
  DisplayUtil::SetNodeVisible(m_pContentNode, "txt_state", false);
  if (owned) {
    DisplayUtil::SetTextString(m_pContentNode, "txt_name",
                               LangManager::getFormatStr("array_name_with_lv", row.name, int(owned->level)));
    // The name colour follows the owned record's template, which can be of another rank than the
    // row being shown.
    if (const PetTemplate* current = officer::petRow(owned->templateId)) {
      DisplayUtil::SetTextColor(m_pContentNode, "txt_name", SoldierModel::getColorByQuality(current->rarityId));
      // The effect plays only if this same officer was drawn before with a different rarity. A
      // first draw, or a switch to another officer, stays quiet.
      if (m_shownOfficer == owned->id && m_shownRarity != -1 && m_shownRarity != current->rarityId) {
        if (plat::Node* effect = DisplayUtil::FindChildByName(m_pContentNode, "node_effect")) {
          effect->setVisible(true);
          CSBAnimationUtil::playAniOnce(CSBAnimationUtil::QUALITY_UP, effect);
        }
      }
      // Saved only after the comparison above, which needs the rarity of the previous draw.
      m_shownRarity = current->rarityId;
    }
    m_shownOfficer = owned->id;
    officer::setFormationMark(m_pContentNode, "txt_state", owned->id);
  } else {
    DisplayUtil::SetTextString(m_pContentNode, "txt_name", row.name);
    DisplayUtil::SetTextColor(m_pContentNode, "txt_name", SoldierModel::getColorByQuality(row.rarityId));
  }

  const bool notOwned = owned == nullptr;
  const bool noTarget = target == nullptr;
  // Bonuses are numbered from 1 in the node names and in getPropertyNumByPetTmp, but from 0 in the
  // table. This loop shows the values at the officer's level, the next one the growth columns.
  for (int k = 1; k <= 8; ++k) {
    const Bonus& bonus = kBonuses[k - 1];
    setPropertyText(StringUtil::Format("property_%d", k).c_str(), bonus.valueKey,
                    PetModel::getPropertyNumByPetTmp(&row, k, level), PetModel::getPropertyNumByPetTmp(target, k, level),
                    notOwned, noTarget, bonus.percent);
  }
  for (int k = 1; k <= 8; ++k) {
    const Bonus& bonus = kBonuses[k - 1];
    const float current = row.*bonus.growth;
    // Without a target the current growth is also passed as the next one, so no null row is read.
    setPropertyText(StringUtil::Format("property_%d_ex", k).c_str(), bonus.growthKey, current,
                    target ? target->*bonus.growth : current, notOwned, noTarget, bonus.percent);
  }
  if (target) showRequirements(*target, owned);
}

// The plus text appears only for an owned officer with a target whose value differs, and it shows
// the new value itself, not the difference. With the percent flag 12.5 is written as 12.50%;
// without it 40 is written as 40. For kind 3 and bonus 7 the text goes to
// property_3_node.property_7.txt.
void PetDetailModule::setPropertyText(const char* path, const char* key, float current, float next, bool notOwned,
                                      bool noTarget, bool percent) {
  const std::string value = StringUtil::Format(percent ? "%1.2f%%" : "%1.0f", current);
  std::string plus;
  if (!notOwned && !noTarget && next != current)
    plus = LangManager::getFormatStr(percent ? "to_per_float_2" : "to_float_int", next);
  const std::string node = StringUtil::Format("property_%d_node.%s", m_data.petCatalogId, path);
  DisplayUtil::SetTextString(m_pContentNode, node + ".txt", LangManager::getFormatStr(key, value));
  DisplayUtil::SetTextString(m_pContentNode, node + ".txt_plus", plus);
}

// Lists the level condition and the costs of the target. The same rebornNeedLevel is compared with
// the officer's own level when owned, and with the academy's level when not. If there is no
// academy record the level list is left empty.
void PetDetailModule::showRequirements(const PetTemplate& target, const PetData* owned) {
  std::vector<NeedLevelData> levels;
  if (owned) {
    NeedLevelData row;
    row.kind = 1;
    row.current = owned->level;
    row.needed = static_cast<int16_t>(target.rebornNeedLevel);
    row.id = owned->id;
    levels.push_back(row);
  } else {
    const BuildingModel* buildings = BuildingModel::Instance();
    if (const BuildingInfoData* academy = buildings ? buildings->getBuildingData(PetModel::kMilitaryAcademy) : nullptr) {
      NeedLevelData row;
      row.kind = 4;
      row.current = academy->level;
      row.needed = static_cast<int16_t>(target.rebornNeedLevel);
      levels.push_back(row);
    }
  }
  // Filled before the layout below, which reads the grid's content height.
  m_pLevelGrid->setDatas(levels);

  const ItemModel::SCostRows rows = ItemModel::getCostRows(
      target.rebornNeedDiamond, target.rebornNeedGold, target.rebornNeedIron, target.rebornNeedFood,
      target.rebornNeedOil,
      {{target.rebornNeedItem1Id, target.rebornNeedItem1Count},
       {target.rebornNeedItem2Id, target.rebornNeedItem2Count},
       {target.rebornNeedItem3Id, target.rebornNeedItem3Count}});
  plat::Node* list = DisplayUtil::FindChildByName(m_pContentNode, "research_node.node_list");
  plat::Node* items = DisplayUtil::FindChildByName(m_pContentNode, "research_node.node_item");
  plat::Node* levelParent = m_pLevelGrid->getParent();
  // The blocks are stacked downwards from the level grid's parent. With the parent at 300, a grid
  // 60 high and resources to list, the list goes to 300 - 60 - 10 = 230; a background 80 high then
  // puts the items at 150.
  float y = levelParent ? levelParent->getPositionY() : 0;
  if (list) {
    list->setPositionY(y - m_pLevelGrid->m_contentHeight - 10);
    list->setVisible(!rows.resources.empty());
    if (!rows.resources.empty()) {
      plat::Node* bg = DisplayUtil::FindChildByName(list, "bg_res");
      y = list->getPositionY() - (bg ? bg->getContentSize().height : 0);
    }
  }
  if (items) items->setPositionY(y);
  ItemModel::setupCostRows(rows, m_pContentNode, "research_node.node_list.", kResourceRows,
                           "research_node.node_item.", kItemRows, 1);
}

void PetDetailModule::listResponder() { m_responderIds = {kEventPetInfo, kEventNewPet}; }

// Redraws when a record concerns this window. A template match covers hiring, when no officer has
// been shown yet and m_shownOfficer is 0. An officer match covers a rank-up, where the same
// officer arrives with another template id and the window moves on to that row.
void PetDetailModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventPetInfo) {
    long long officerId = 0;
    int templateId = 0;
    readEvent<kEventPetInfo>(args, officerId, templateId);
    va_end(args);
    if (templateId == m_data.id) {
      // Passes a copy, because setData assigns to m_data while still reading from its argument.
      setData(PetTemplate(m_data));
    } else if (m_shownOfficer != 0 && officerId == m_shownOfficer) {
      if (const PetTemplate* row = officer::petRow(templateId)) setData(PetTemplate(*row));
    }
    return;
  }
  if (id == kEventNewPet) {
    int templateId = 0;
    readEvent<kEventNewPet>(args, templateId);
    va_end(args);
    // A new officer is only handed to the item model here; this window's own redraw comes from the
    // officer event.
    if (const PetTemplate* row = officer::petRow(templateId)) ItemModel::onItemGetPet(*row);
    return;
  }
  va_end(args);
}

void PetDetailModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void PetDetailModule::onInfo() {
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = ModuleManager::Instance())
    modules->showPetInfoModule(PetTemplate(m_data), LayerManager::PanelLayer());
}

void PetDetailModule::onGet() {
  AudioManager::playConfirmBtn();
  // A failed check may show its tip and sends nothing. On success the button changes nothing
  // itself, and the window waits for the officer's record.
  if (resOk(getTarget(), true)) PetCGMessage::CG_HIRE_PET(m_data.id);
}

void PetDetailModule::onUpgrade() {
  AudioManager::playConfirmBtn();
  const PetData* owned = ownedOf(m_data);
  if (!owned) return;
  const PetTemplate* target = getTarget();
  // Handled before the resource check, so the highest rank gets its own message.
  if (!target) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("pet_max_level_tip"));
    return;
  }
  // The request names the owned officer by its id, unlike hiring, which names a template.
  if (resOk(target, true)) PetCGMessage::CG_REBORN_PET(owned->id);
}

// The officer's id is enough for the experience panel, and the changed record comes back to this
// window through the officer event.
void PetDetailModule::onAddExp() {
  AudioManager::playConfirmBtn();
  if (const PetData* owned = ownedOf(m_data)) officer::showAllocateExp(owned->id);
}

void PetDetailModule::onTrain() {
  AudioManager::playConfirmBtn();
  const PetData* owned = ownedOf(m_data);
  if (!owned) return;
  // Set before any window changes, so the officer is already in place when the academy's training
  // tab is shown.
  PetTrainingTab::tempAddPet = owned->id;
  // Closing or replacing the windows frees this one; it stays until its
  // click returns.
  plat::RefGuard keep(this);
  remove();
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  // An academy window that is already there only switches its tab. Otherwise the other windows are
  // cleared and the academy is opened directly on that tab.
  if (auto* academy = modules->getModule<BuildingBaseModule>(module::kJunxiao)) {
    academy->showTab(kAcademyTab);
    return;
  }
  modules->removeAllModules();
  modules->showBuildingModule(module::kJunxiao, PetModel::kMilitaryAcademy, kAcademyTab);
}

}  // namespace zarn
