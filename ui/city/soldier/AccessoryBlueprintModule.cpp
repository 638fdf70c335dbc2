/*
 * Shows a soldier unit's accessory slots on a blueprint and the values of the selected accessory,
 * now and at its next level. setData copies the unit, loads the layout for its kind of soldier,
 * adds lock icons and ties each slot button to its accessory in that copy. A click moves the
 * selection, and updateView then fills the property lines through showOpenSlot or showLockedSlot,
 * depending on the headquarters level. A soldier update runs setData again, and m_selectedSlot
 * outlives the rebuild, so the same slot stays selected. The selection and the buttons point into
 * m_data, so the copy may be replaced only together with the layout.
 */
#include "ui/city/soldier/AccessoryBlueprintModule.h"

#include <algorithm>
#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/soldier/AccessoryUpgradeInfoModule.h"
#include "ui/city/soldier/SoldierShared.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

const plat::Color3B kGreyLine(99, 99, 99);
const char* const kUpNoDecimal = "accessory_property_up_num_1";
const char* const kUpDecimal = "accessory_property_up_num_2";

std::string prop(const char* format, int code) { return StringUtil::Format(format, code); }

}  // namespace

AccessoryBlueprintModule::AccessoryBlueprintModule() : BaseUIModule(module::kAccessoryBlueprint) {}

// No layout is loaded here, since its path depends on the unit; setData does that.
bool AccessoryBlueprintModule::init() { return BaseUIModule::init(); }

// Registering happens on show, not in init, so soldier updates reach the window from then on.
void AccessoryBlueprintModule::show() { ResponderManager::add(this); }

void AccessoryBlueprintModule::remove() { removeFromParent(); }

void AccessoryBlueprintModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void AccessoryBlueprintModule::setData(const SoldierDetailInfoData& unit) {
  // The old layout goes first: its buttons carry pointers into the accessories that the assignment
  // below replaces.
  if (m_pContentNode) {
    m_pContentNode->removeFromParent();
    m_pContentNode = nullptr;
  }
  m_data = unit;
  // Cleared for the same reason, as it pointed into the old accessories; the loop further down
  // finds it again by slot number.
  m_pSelected = nullptr;
  const SoldierTemplate* t = soldier::templateRow(unit.templateId);
  // A unit without a template row leaves the window without content; updateView checks for that.
  if (!t) return;
  std::string path = StringUtil::Format(kBlueprintFormat, t->category, t->soldierType);
  plat::Node* layout = DisplayUtil::LoadLayout(path);
  // A category and type without a blueprint of their own fall back to the one for 1 and 1. Only if
  // that fails too is it logged, and then with the fallback's path.
  if (!layout) {
    path = StringUtil::Format(kBlueprintFormat, 1, 1);
    layout = DisplayUtil::LoadLayout(path);
  }
  if (!layout) {
    plat::log("[AccessoryBlueprintModule] create csd node of %s failed!!!", path.c_str());
    return;
  }
  m_pContentNode = layout;
  addChild(layout);
  DisplayUtil::AddClickEventListener(layout, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(layout, "btn_info", [this](plat::Ref*) { onInfo(); });
  DisplayUtil::AddClickEventListener(layout, "btn_upgrade", [this](plat::Ref*) { onUpgrade(); });
  // Each slot button gets a hidden lock icon made in code. Its name, such as lock_icon_3 for
  // btn_3, is how updateBtnLocks finds it later.
  for (int slot = 1; slot <= kSlots; ++slot) {
    plat::Node* button = DisplayUtil::FindChildByName(layout, StringUtil::Format("btn_%d", slot));
    if (!button) continue;
    plat::Sprite* lock = plat::Sprite::create();
    lock->setName(StringUtil::Format("lock_icon_%d", slot));
    DisplayUtil::SetSpriteImg(lock, "lantu_lock.png");
    lock->setAnchorPoint(button->getAnchorPoint());
    // The button's position is used unchanged inside the layout, so the icon covers the button
    // only if the button is a direct child of the layout.
    lock->setPosition(button->getPosition());
    lock->setVisible(false);
    layout->addChild(lock);
  }
  for (SoldierAccessoriesInfoData& accessory : m_data.accessories) {
    // Slot 0 means nothing chosen yet, and the first accessory becomes the selection. A slot
    // chosen earlier is kept; if the unit has no accessory for it, m_pSelected stays null and no
    // properties are filled.
    if (m_selectedSlot == 0) m_selectedSlot = accessory.accessoryId;
    if (accessory.accessoryId == m_selectedSlot) m_pSelected = &accessory;
    if (const AccessoriesTemplate* row = soldier::accessoryRow(accessory.templateId))
      DisplayUtil::SetTextString(layout, StringUtil::Format("level_%d", accessory.accessoryId),
                                 LangManager::getFormatStr("array_icon_lv", row->level));
  }
  // The loop takes references, because the buttons keep the address of the element itself. A loop
  // over copies would leave them with dangling pointers.
  for (SoldierAccessoriesInfoData& accessory : m_data.accessories) {
    const std::string button = StringUtil::Format("btn_%d", accessory.accessoryId);
    if (plat::Node* node = DisplayUtil::FindChildByName(layout, button)) node->setUserData(&accessory);
    DisplayUtil::AddClickEventListener(layout, button, [this](plat::Ref* s) { onItemClick(s); });
  }
  setButtonsBySlot();
  updateView();
}

// The selected slot's button is disabled and the others enabled, which marks the selection and
// stops a second click on it. Buttons without an accessory are left alone.
void AccessoryBlueprintModule::setButtonsBySlot() {
  for (const SoldierAccessoriesInfoData& accessory : m_data.accessories) {
    const std::string button = StringUtil::Format("btn_%d", accessory.accessoryId);
    if (DisplayUtil::FindChildByName(m_pContentNode, button))
      DisplayUtil::SetButtonEnabled(m_pContentNode, button, accessory.accessoryId != m_selectedSlot, true, false);
  }
}

void AccessoryBlueprintModule::onItemClick(plat::Ref* sender) {
  auto* button = dynamic_cast<plat::ui::Button*>(sender);
  if (!button) return;
  DisplayUtil::SetButtonEnabled(button, false, true, false);
  auto* accessory = static_cast<SoldierAccessoriesInfoData*>(button->getUserData());
  // Comparing addresses is enough here, since both pointers refer to elements of
  // m_data.accessories. The slot number is stored as well, because it is what survives a rebuild.
  if (accessory && accessory != m_pSelected) {
    m_pSelected = accessory;
    m_selectedSlot = accessory->accessoryId;
  }
  setButtonsBySlot();
  updateView();
}

void AccessoryBlueprintModule::updateBtnLocks() {
  const int headquarters = soldier::headquartersLevel();
  // A negative level means there is no headquarters record; the icons then stay as they are, which
  // is hidden after a fresh setData.
  if (headquarters < 0) return;
  for (int slot = 1; slot <= kSlots; ++slot) {
    plat::Node* button = DisplayUtil::FindChildByName(m_pContentNode, StringUtil::Format("btn_%d", slot));
    if (!button) continue;
    const auto* accessory = static_cast<const SoldierAccessoriesInfoData*>(button->getUserData());
    // A slot without an accessory counts as locked. With an accessory that opens at level 10,
    // headquarters level 9 shows the lock and level 10 hides it.
    DisplayUtil::SetNodeVisible(m_pContentNode, StringUtil::Format("lock_icon_%d", slot),
                                !accessory || headquarters < accessory->openLevel);
  }
}

// A disabled line keeps its caption in grey, while its current and next values are hidden,
// whatever text they hold.
void AccessoryBlueprintModule::setPropertyEnable(bool enabled, int code) {
  DisplayUtil::SetTextColor(m_pContentNode, prop("node_property.txt_%d", code), enabled ? army::kWhite : kGreyLine);
  DisplayUtil::SetNodeVisible(m_pContentNode, prop("node_property.txt_%d_basic", code), enabled);
  DisplayUtil::SetNodeVisible(m_pContentNode, prop("node_property.txt_%d_upgrade", code), enabled);
}

// The target is named in two ways: a code above 0 builds the path of that property line and the
// path argument is ignored, while code 0 writes to the given path. A value of 0 or less writes an
// empty text, which is how a missing next level clears the number.
void AccessoryBlueprintModule::setPropertyUpgrade(float value, const std::string& format, std::string path,
                                                  int code) {
  const std::string text = value > 0 ? LangManager::getFormatStr(format, static_cast<double>(value)) : std::string();
  if (code > 0) path = prop("node_property.txt_%d_upgrade", code);
  DisplayUtil::SetTextString(m_pContentNode, path, text);
}

void AccessoryBlueprintModule::updateView() {
  const SoldierTemplate* t = soldier::templateRow(m_data.templateId);
  if (!t || !m_pContentNode) return;
  DisplayUtil::SetTextString(m_pContentNode, "node_property.name_army", t->name);
  // Done before the selection is tested, so the locks are right even when no accessory is
  // selected.
  updateBtnLocks();
  if (!m_pSelected) return;
  const AccessoriesTemplate* row = soldier::accessoryRow(m_pSelected->templateId);
  if (row) DisplayUtil::SetTextString(m_pContentNode, "node_property.name_peijian", row->name);
  // Hidden first for both outcomes; showOpenSlot alone can turn it on again, so a locked slot
  // never keeps the effect of the slot before it.
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_effect", false);
  const int headquarters = soldier::headquartersLevel();
  // Without a headquarters record the slot is shown as locked, whatever its opening level is.
  if (headquarters >= 0 && headquarters >= m_pSelected->openLevel) {
    showOpenSlot(row);
  } else {
    showLockedSlot();
  }
}

// Called from updateView, which has already returned for a unit without a template row; that is
// why t is used below without a test.
void AccessoryBlueprintModule::showOpenSlot(const AccessoriesTemplate* row) {
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_info", true, false, false);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_upgrade", true, true, false);
  // Without an accessory row the buttons are enabled, but the property lines keep their previous
  // texts.
  if (!row) return;
  const SoldierTemplate* t = soldier::templateRow(m_data.templateId);
  // Null when no row follows this one. The next values then become 0, and setPropertyUpgrade
  // writes them as empty texts.
  const AccessoriesTemplate* next = soldier::accessoryRow(row->nextLevel);
  const SoldierModel* model = SoldierModel::Instance();
  DisplayUtil::SetTextString(m_pContentNode, "node_property.txt_level", LangManager::getFormatStr("array_icon_lv", row->level));
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_effect", model && model->preCheckAccessories(row, m_data.level, false));
  setPropertyUpgrade(next ? static_cast<float>(next->level) : 0, "accessory_lv_up_num_1", "node_property.txt_levelup", 0);
  // This type has no fixed bonuses: its values are the accessory's level times the unit's growth,
  // in the order damage, armor, hp for codes 1 to 3. With a damage growth of 1.5, level 10 gives
  // 15 and the next level, 11, gives 16.5. The second number is the full value at the next level,
  // not the gain. Codes above 3 are switched off.
  if (row->type == soldier::kUnitLevelAccessory) {
    const float level = static_cast<float>(row->level);
    const float nextLevel = next ? static_cast<float>(next->level) : 0;
    const float grow[3] = {t->damageGrow, t->armorGrow, t->hpGrow};
    for (int code = 1; code <= kCodes; ++code) {
      const bool used = code <= 3;
      setPropertyEnable(used, code);
      if (!used) {
        setPropertyUpgrade(0, kUpNoDecimal, "", code);
        continue;
      }
      DisplayUtil::SetTextString(m_pContentNode, prop("node_property.txt_%d_basic", code),
                                 soldier::valueText(level * grow[code - 1], code == 1));
      setPropertyUpgrade(nextLevel * grow[code - 1], code == 1 ? kUpDecimal : kUpNoDecimal, "", code);
    }
  } else {
    for (int code = 1; code <= kCodes; ++code) {
      const float value = soldier::accessoryBonus(*row, code);
      // Attack range reads without a decimal here.
      const std::string basic = code == 8 ? StringUtil::Format("%1.0f", static_cast<double>(value))
                                          : soldier::valueText(value, soldier::accessoryOneDecimal(code));
      DisplayUtil::SetTextString(m_pContentNode, prop("node_property.txt_%d_basic", code), basic);
      // A bonus of 0 greys the line and hides both numbers. The next row's value is still written
      // below, but it stays out of sight.
      setPropertyEnable(value > 0, code);
      setPropertyUpgrade(next ? soldier::accessoryBonus(*next, code) : 0,
                         soldier::accessoryOneDecimal(code) ? kUpDecimal : kUpNoDecimal, "", code);
    }
  }
  const std::string tips = "node_property.txt_tips";
  // Set back to white first, because the same text node may still be red from a locked slot or
  // from a unit level that was too low.
  DisplayUtil::SetTextColor(m_pContentNode, tips, army::kWhite);
  // Slot 1 names the soldier level its next row leads to. For the other slots the unit's own level
  // is the limit: at unit level 7 a next accessory level of 8 gives the red hint, at unit level 8
  // the text is empty.
  if (m_pSelected->accessoryId == 1) {
    DisplayUtil::SetTextString(m_pContentNode, tips,
                               next ? LangManager::getFormatStr("accessory_txt_tips", next->takeSoldierLevelTo) : std::string());
  } else if (next && m_data.level < next->level) {
    DisplayUtil::SetTextString(m_pContentNode, tips, LangManager::getFormatStr("accessory_txt_tips_1", next->level));
    DisplayUtil::SetTextColor(m_pContentNode, tips, army::kRed);
  } else {
    DisplayUtil::SetTextString(m_pContentNode, tips, "");
  }
}

void AccessoryBlueprintModule::showLockedSlot() {
  DisplayUtil::SetTextString(m_pContentNode, "node_property.txt_level", LangManager::getStr("accessory_not_active"));
  for (int code = 1; code <= kCodes; ++code) {
    // The zeros replace the values of the slot shown before; the next call hides them, so the
    // player sees grey captions only.
    DisplayUtil::SetTextString(m_pContentNode, prop("node_property.txt_%d_basic", code), "0");
    setPropertyEnable(false, code);
    setPropertyUpgrade(0, kUpNoDecimal, "", code);
  }
  DisplayUtil::SetTextString(m_pContentNode, "node_property.txt_levelup", "");
  // Without a headquarters record the slot counts as locked at level 0.
  const int headquarters = std::max(0, soldier::headquartersLevel());
  DisplayUtil::SetTextString(m_pContentNode, "node_property.txt_tips",
                             LangManager::getFormatStr("accessory_activen_tip", m_pSelected->openLevel, headquarters));
  DisplayUtil::SetTextColor(m_pContentNode, "node_property.txt_tips", army::kRed);
  // Both buttons are switched off here and on again in showOpenSlot, so each of the two fills has
  // to set them.
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_info", false, false, false);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_upgrade", false, true, false);
}

void AccessoryBlueprintModule::onInfo() {
  if (!m_pSelected) return;
  const int headquarters = soldier::headquartersLevel();
  // Makes the same test as updateView at the time of the click instead of relying on the button's
  // state, and answers a locked slot with a notice.
  if (headquarters < 0 || headquarters < m_pSelected->openLevel) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("accessory_not_active"));
    return;
  }
  // Copied before the window opens: if a soldier update arrived meanwhile, setData would replace
  // the accessories and m_pSelected would point elsewhere.
  const SoldierAccessoriesInfoData selected = *m_pSelected;
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  if (auto* window = dynamic_cast<AccessoryUpgradeInfoModule*>(
          modules->showModuleInLayer(module::kAccessoryUpgradeInfo, LayerManager::PanelLayer())))
    window->setData(selected, soldier::templateRow(m_data.templateId));
}

// Both buttons lead to the same window, so the lock test and its notice apply here too.
void AccessoryBlueprintModule::onUpgrade() { onInfo(); }

void AccessoryBlueprintModule::listResponder() {
  m_responderIds.clear();
  m_responderIds.push_back(kEventSoldierUpdate);
}

void AccessoryBlueprintModule::handleResponder(int id, ...) {
  if (id != kEventSoldierUpdate) return;
  va_list args;
  va_start(args, id);
  // Looks in the event's arguments for the unit with this window's uuid; null means the window
  // stays as it is. Once handed over, args may only be ended, not read again.
  const SoldierDetailInfoData* unit = soldier::updatedUnit(args, m_data.uuid);
  va_end(args);
  // Passes a temporary copy, so the rebuild does not depend on the model's record staying in
  // place.
  if (unit) setData(SoldierDetailInfoData(*unit));
}

}  // namespace zarn
