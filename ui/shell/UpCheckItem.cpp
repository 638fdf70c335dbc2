/*
 * Shows one upgrade candidate as a line of text and opens the matching window when it is clicked.
 * setData() keeps the record and chooses the text by the candidate's family; onClick() filters the
 * touch, and openTarget() switches on the same family to choose the window. Both use static_cast
 * on the strength of that family value, so it must name the candidate's real type. A new family
 * needs a case in both switches.
 */
#include "ui/shell/UpCheckItem.h"

#include <string>

#include "core/AudioManager.h"
#include "core/LangManager.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/SoldierModel.h"
#include "data/TechRecords.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/upcheck/AirForceUpData.h"
#include "data/upcheck/PetUpData.h"
#include "data/upcheck/SoldierAccessoryUpData.h"
#include "data/upcheck/SoldierSkillUpData.h"
#include "data/upcheck/SoldierUpData.h"
#include "data/upcheck/TechUpData.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/city/army/SoldierDetailModule.h"
#include "ui/city/officer/PetDetailModule.h"
#include "ui/city/officer/TechDetailModule.h"
#include "ui/city/soldier/SoldierManagerModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

// Shared by the label and the click, so both apply the same conditions. A true result also means
// getEntry() is not null, which both callers rely on when they dereference it.
bool airForceShown(const AirForceUpData& candidate) {
  const SoldierModel* soldiers = SoldierModel::Instance();
  return soldiers && candidate.getEntry() && !candidate.isMaxed();
}

BaseUIModule* open(ModuleType type, plat::Node* layer) {
  ModuleManager* modules = ModuleManager::Instance();
  // Null when there is no manager. The callers pass the result through dynamic_cast, which keeps
  // null as null, so they then skip setData().
  return modules ? modules->showModuleInLayer(type, layer) : nullptr;
}

// The soldier manager on the unit (none: nothing selected).
void showSoldierManager(const SoldierDetailInfoData* soldier) {
  // The uuid is taken before the window opens, so the soldier is not touched afterwards.
  const int64_t uuid = soldier ? soldier->uuid : 0;
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  if (auto* manager = dynamic_cast<SoldierManagerModule*>(
          modules->showModuleInLayer(module::kSoldierManager, LayerManager::ModuleLayer())))
    manager->setData(uuid);
}

// The soldier row's target, copied before the window may change the lists.
void openSoldierDetail(const SoldierTemplate& target) {
  const SoldierTemplate row = target;
  ModuleManager* modules = ModuleManager::Instance();
  // A missing manager, a window that did not open and a window of another type all end as null,
  // and nothing is filled.
  if (auto* detail = dynamic_cast<SoldierDetailModule*>(
          modules ? modules->showModuleInLayer(module::kSoldierDetail, LayerManager::ModuleLayer()) : nullptr))
    detail->setData(row);
}

}  // namespace

UpCheckItem::~UpCheckItem() { ResponderManager::remove(this); }

bool UpCheckItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDUpCheckItem);
  if (!m_pNode) {
    plat::log("[UpCheckItem] create csd node of %s failed!!!", CSDUpCheckItem);
    return false;
  }
  addChild(m_pNode);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_1", [this](plat::Ref* sender) { onClick(sender); });
  // The button lets touches through to what lies beneath, so a drag that starts on the item is not
  // held up by it. onClick() has to tell such drags from clicks.
  DisplayUtil::setSwallowTouches(m_pNode, "btn_1", false);
  m_width = kWidth;
  m_height = kHeight;
  return true;
}

void UpCheckItem::setData(const UpData& record) {
  // Stored before any of the early returns, so openTarget() works on the new record even when no
  // text is set for it.
  m_data = record;
  const BaseUpData* candidate = m_data.data;
  if (!candidate) return;
  std::string text;
  bool known = true;
  switch (candidate->family) {
    case BaseUpData::kFamilyPet: {
      const auto* pet = static_cast<const PetUpData*>(candidate);
      const PetTemplate* target = pet->getTarget();
      if (!target) return;
      // The owned flag only chooses the wording, upgrade or hire; the name is the target's in both
      // cases.
      text = LangManager::getFormatStr(pet->isOwned() ? "up_check_pet_can_upgrade" : "up_check_pet_can_hire", target->name);
      break;
    }
    case BaseUpData::kFamilySoldier: {
      const auto* soldier = static_cast<const SoldierUpData*>(candidate);
      const SoldierTemplate* target = soldier->getTarget();
      if (!target) return;
      text = LangManager::getFormatStr(soldier->isOwned() ? "up_check_soldier_can_upgrade" : "up_check_soldier_can_research",
                        target->name);
      break;
    }
    case BaseUpData::kFamilyAirForce: {
      const auto* unit = static_cast<const AirForceUpData*>(candidate);
      // Must precede the text, which dereferences getEntry().
      if (!airForceShown(*unit)) return;
      // A unit with researched at 0 shares the "can research" text with the soldiers.
      text = LangManager::getFormatStr(unit->getEntry()->researched != 0 ? "up_check_airforce_can_upgrade"
                                                          : "up_check_soldier_can_research",
                        unit->getTarget().name);
      break;
    }
    // Accessories and skills have a fixed text without a name, so their target is not looked at
    // here and may be null.
    case BaseUpData::kFamilyAccessory:
      text = LangManager::getStr("up_check_soldier_accessory_can_upgrade");
      break;
    case BaseUpData::kFamilySkill:
      text = LangManager::getStr("up_check_soldier_skill_can_upgrade");
      break;
    case BaseUpData::kFamilyTech: {
      const TechInfoData* tech = static_cast<const TechUpData*>(candidate)->getTarget();
      if (!tech) return;
      text = LangManager::getFormatStr("up_check_tech_can_upgrade", tech->name);
      break;
    }
    default:
      // An unknown family leaves the label as it is, where an empty text would otherwise be
      // written.
      known = false;
      break;
  }
  if (known) DisplayUtil::SetTextString(m_pNode, "txt_1", text);
}

void UpCheckItem::onClick(plat::Ref* sender) {
  // ClickCheck() gets the sender and kClickDistance to decide whether the touch counts as a click;
  // if not, neither the sound nor the window follows.
  if (!DisplayUtil::ClickCheck(sender, kClickDistance)) return;
  AudioManager::playConfirmBtn();
  openTarget();
}

void UpCheckItem::openTarget() {
  const BaseUpData* candidate = m_data.data;
  if (!candidate) return;
  switch (candidate->family) {
    case BaseUpData::kFamilyPet:
      // The window shows the current officer, while the label names the target. When getCurrent()
      // gives null the click opens nothing.
      if (const PetTemplate* officer = static_cast<const PetUpData*>(candidate)->getCurrent()) {
        // Copied before the window opens, since opening it may change the data the pointer leads
        // to.
        const PetTemplate shown = *officer;
        if (auto* detail = dynamic_cast<PetDetailModule*>(open(module::kPetDetail, LayerManager::ModuleLayer())))
          detail->setData(shown);
      }
      break;
    case BaseUpData::kFamilySoldier:
      if (const SoldierTemplate* target = static_cast<const SoldierUpData*>(candidate)->getTarget())
        openSoldierDetail(*target);
      break;
    case BaseUpData::kFamilyAirForce: {
      const auto* unit = static_cast<const AirForceUpData*>(candidate);
      ModuleManager* modules = ModuleManager::Instance();
      // Checked again at the click, because the unit may have been maxed since the label was set.
      // The window gets its own copy of the entry, and goes to the panel layer, unlike the other
      // windows here.
      if (airForceShown(*unit) && modules)
        modules->showAirForceResearchConfirmModule(AirForceInfoData(*unit->getEntry()), LayerManager::PanelLayer());
      break;
    }
    case BaseUpData::kFamilyAccessory:
      // A null target is allowed for accessories and skills: the soldier manager then opens with
      // uuid 0.
      showSoldierManager(static_cast<const SoldierAccessoryUpData*>(candidate)->getTarget());
      break;
    case BaseUpData::kFamilySkill:
      showSoldierManager(static_cast<const SoldierSkillUpData*>(candidate)->getTarget());
      break;
    case BaseUpData::kFamilyTech:
      if (const TechInfoData* tech = static_cast<const TechUpData*>(candidate)->getTarget()) {
        // Copied for the same reason as the officer above: the window is filled only after it has
        // opened.
        const TechInfoData shown = *tech;
        if (auto* detail = dynamic_cast<TechDetailModule*>(open(module::kTechDetail, LayerManager::ModuleLayer())))
          detail->setData(shown);
      }
      break;
    default:
      break;
  }
}

}  // namespace zarn
