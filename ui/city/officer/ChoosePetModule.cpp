/*
 * Lets the player pick an officer from those not in training, strongest first. show() registers
 * for events and draws straight from PetModel, without a server request. A click on a row checks
 * training state and level, then either shows a tip or dispatches kEventOfficerPicked with the
 * officer's id. The window listens to that same event and closes itself, so the row and its caller
 * know nothing of each other. A new officer arriving while the window is open rebuilds the list.
 */
#include "ui/city/officer/ChoosePetModule.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "data/BuildingModel.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/officer/OfficerShared.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

// --- ChoosePetItem ---

bool ChoosePetItem::init() {
  if (!IGridItem::init()) return false;
  // The height is set before the layout is placed, because the row hangs below its origin by
  // exactly that much.
  m_width = 608;
  m_height = 157;
  m_pNode = DisplayUtil::LoadLayout(CSDChoosePetItem);
  if (!m_pNode) {
    plat::log("[ChoosePetItem] create csd node of %s failed!!!", CSDChoosePetItem);
    return false;
  }
  m_pNode->setPosition(0, -m_height);
  addChild(m_pNode);
  officer::setNameShadow(m_pNode, "txt_armyname");
  DisplayUtil::AddClickEventListener(m_pNode, "btn_ok", [this](plat::Ref*) { onOkClick(); });
  return true;
}

void ChoosePetItem::setData(const PetData& officer) {
  // Stored before the template lookup, so that a click still has the officer's id and level when
  // no template row is found. In that case the name, type and picture are left as the layout has
  // them.
  m_data = officer;
  DisplayUtil::SetNodeVisible(m_pNode, "txt_armyname_Copy", false);
  officer::setFormationMark(m_pNode, "txt_state", officer.id);
  const PetTemplate* row = officer::petRow(officer.templateId);
  if (!row) return;
  DisplayUtil::SetTextString(m_pNode, "txt_type", officer::typeText(row->petCatalogId));
  DisplayUtil::SetTextString(m_pNode, "txt_armyname", LangManager::getFormatStr("array_name_with_lv", row->name, int(officer.level)));
  DisplayUtil::SetTextColor(m_pNode, "txt_armyname", SoldierModel::getColorByQuality(row->rarityId));
  officer::setHead(m_pNode, "officer_head.officer_head", row->photo);
  PetModel::setupIconYuan(m_pNode, "officer_head.icon_yuan", row->rarityId);
}

void ChoosePetItem::onOkClick() {
  AudioManager::playConfirmBtn();
  const PetModel* pets = PetModel::Instance();
  // The list is a snapshot from the last updateView(), and training may have begun since, so the
  // state is checked again at the click.
  if (pets && pets->getPetTrainingDataByUuid(m_data.id)) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("pet_intraining_can_not_choose_tip"));
    return;
  }
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* academy = buildings ? buildings->getBuildingData(PetModel::kMilitaryAcademy) : nullptr;
  // The officer has to be below the academy's level: with an academy at 10, level 9 is picked and
  // level 10 gets the tip. Without academy data no level limit applies.
  if (!academy || m_data.level < academy->level) {
    // The picker closes on this event, freeing this row; it stays until the
    // click returns.
    plat::RefGuard keep(this);
    ResponderManager::dispatch<kEventOfficerPicked>(static_cast<long long>(m_data.id));
    return;
  }
  TipsPopupNotice::ShowNotice(LangManager::getStr("pet_training_level_max_tip"));
}

// --- ChoosePetModule ---

ChoosePetModule::ChoosePetModule() : BaseUIModule(module::kChoosePet) {}

bool ChoosePetModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pFrame = DisplayUtil::LoadLayout(CSDMainPop);
  if (!m_pFrame) {
    plat::log("[ChoosePetModule] create csd node of %s failed!!!", CSDMainPop);
    return false;
  }
  addChild(m_pFrame);
  m_pContentNode = m_pFrame;
  DisplayUtil::SetButtonState(m_pFrame, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pFrame, "btn_close", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    remove();
  });
  DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("pet_choose_title"));
  // Without this slot the window still opens, but has no list; m_pGrid stays null and updateView()
  // returns early.
  if (plat::Node* slot = DisplayUtil::FindChildByName(m_pFrame, "node_content")) {
    m_pList = DisplayUtil::LoadLayout(CSDTabScrollView);
    if (!m_pList) {
      plat::log("[ChoosePetModule] create csd node of %s failed!!!", CSDTabScrollView);
      return false;
    }
    slot->addChild(m_pList);
    // The list is laid out over the whole screen; the slot is centred.
    m_pList->setPosition(-slot->getPositionX(), -slot->getPositionY());
    ChoosePetGrid* grid = building::makeListGrid<ChoosePetGrid>();
    // m_pGrid is set just when the scroll view exists as well, so a non-null grid tells the other
    // methods that m_pList and its scroll view are there.
    if (grid && DisplayUtil::FindChildByName(m_pList, "ScrollView_1")) {
      m_pGrid = grid;
      DisplayUtil::AddChildToNode(m_pList, "ScrollView_1", m_pGrid);
      m_pGrid->m_onResize = [this](ChoosePetItem* item) { updateScroll(item); };
    }
  }
  return true;
}

void ChoosePetModule::show() {
  // Registers before drawing; from here on the window reacts to a pick and to new officers.
  ResponderManager::add(this);
  updateView();
}

bool ChoosePetModule::compare(const PetData& a, const PetData& b) { return officer::strongerFirst(a, b); }

void ChoosePetModule::updateView() {
  if (!m_pGrid) return;
  std::vector<PetData> list;
  if (const PetModel* pets = PetModel::Instance()) pets->getPetDatasVectorNotInTraining(list);
  // The stable sort keeps officers that compare equal in the order the model gave them, so a
  // rebuild from the same data does not shuffle the rows.
  std::stable_sort(list.begin(), list.end(), &ChoosePetModule::compare);
  m_pGrid->setDatas(list);
  updateScroll(nullptr);
}

void ChoosePetModule::updateScroll(ChoosePetItem*) {
  building::fitGridInScroll(DisplayUtil::FindChildByName(m_pList, "ScrollView_1"), m_pGrid);
}

// Walks the rows in grid order and returns the first with this template, so of two officers
// sharing one the higher in the list is found. Null means no match or no grid.
ChoosePetItem* ChoosePetModule::getChoosePetItem(int templateId) const {
  if (!m_pGrid) return nullptr;
  for (ChoosePetItem* item : m_pGrid->getItems())
    if (item->getData().templateId == templateId) return item;
  return nullptr;
}

void ChoosePetModule::listResponder() { m_responderIds = {kEventOfficerPicked, kEventNewPet}; }

void ChoosePetModule::handleResponder(int id, ...) {
  // Runs inside the row's own click handler, which is why onOkClick() holds a guard on the row
  // while dispatching.
  if (id == kEventOfficerPicked) {
    remove();
  } else if (id == kEventNewPet) {
    updateView();
  }
}

}  // namespace zarn
