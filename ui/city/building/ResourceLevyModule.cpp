/*
 * Shows the levy window and keeps the server's levy records by slot number. show() asks for the
 * state; the info event fills m_entries and redraws, choosing slot 1 if nothing was chosen yet.
 * Clicking a slot redraws from the stored record without a new request. The levy button sends the
 * chosen slot's resource id, and the answering event patches the amounts of that resource's record
 * before the redraw.
 */
#include "ui/city/building/ResourceLevyModule.h"

#include <cstdarg>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "net/protocol/BuildingCGMessage.h"
#include "platform/Log.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {

// Ties a slot to its resource id and its two images. The table order fixes the slot numbers: the
// second row makes slot 2 levy resource 6, so moving rows changes what each res_N button stands
// for.
struct LevySlot {
  int resId;
  const char* picture;
  const char* icon;
};
// Slot n is kSlots[n - 1].
constexpr LevySlot kSlots[] = {{3, "levy_gold.jpg", "icon_res_gold.png"},
                               {6, "levy_iron.jpg", "icon_res_iron.png"},
                               {5, "levy_oil.jpg", "icon_res_oil.png"},
                               {4, "levy_food.jpg", "icon_res_food.png"}};

// Searches by resource id, the reverse of getCurCurrency(). An id outside the table gives null,
// and updateItem() then leaves the images as they are.
const LevySlot* slotOfResource(int resId) {
  for (const LevySlot& slot : kSlots)
    if (slot.resId == resId) return &slot;
  return nullptr;
}

}  // namespace

ResourceLevyModule::ResourceLevyModule() : BaseUIModule(module::kResourceLevy) {}

ResourceLevyModule::~ResourceLevyModule() {
  // show() registered this object; it has to leave the manager before it dies, or a later event
  // would reach freed memory.
  ResponderManager::remove(this);
  m_entries.clear();
}

bool ResourceLevyModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDMainfaceLevy);
  if (!m_pContentNode) {
    plat::log("[ResourceLevyModule] create csd node of %s failed!!!", CSDMainfaceLevy);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    remove();
  });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_levy", [this](plat::Ref* s) { onBtnLevy(s); });
  for (int slot = 1; slot <= 4; ++slot) {
    DisplayUtil::AddClickEventListener(m_pContentNode, StringUtil::Format("res_%d.btn", slot),
                                       [this, slot](plat::Ref*) { selectItem(slot); });
  }
  return true;
}

void ResourceLevyModule::show() {
  BuildingCGMessage::CG_LEVY_RESOURCE_INFO();
  ResponderManager::add(this);
}

void ResourceLevyModule::remove() { removeFromParent(); }

int ResourceLevyModule::getCurCurrency() const {
  return m_selected >= 1 && m_selected <= 4 ? kSlots[m_selected - 1].resId : 0;
}

const LevyResourceInfoData* ResourceLevyModule::entry(int slot) const {
  auto it = m_entries.find(slot);
  return it == m_entries.end() ? nullptr : &it->second;
}

void ResourceLevyModule::onBtnLevy(plat::Ref*) {
  // Resource 0 means that no slot is chosen, and then no request goes out.
  if (const int resId = getCurCurrency()) BuildingCGMessage::CG_LEVY_RESOURCE(resId);
}

void ResourceLevyModule::selectItem(int slot) {
  if (slot == m_selected) return;
  // Clears all four highlights, so the old slot needs no tracking; updateItem() lights the new
  // one.
  for (int i = 1; i <= 4; ++i)
    DisplayUtil::SetNodeVisible(m_pContentNode, StringUtil::Format("res_%d.img_selected", i), false);
  m_selected = slot;
  updateItem();
}

void ResourceLevyModule::updateItem() {
  const std::string base = StringUtil::Format("res_%d", m_selected);
  const LevyResourceInfoData* data = entry(m_selected);
  // Without a record for the slot nothing is drawn and its highlight stays off until an info event
  // brings one.
  if (!DisplayUtil::FindChildByName(m_pContentNode, base) || !data) return;
  DisplayUtil::SetNodeVisible(m_pContentNode, base + ".img_selected", true);
  DisplayUtil::SetTextString(m_pContentNode, "node_res.txt_1", StringUtil::Format("%d", data->amount1));
  DisplayUtil::SetTextString(m_pContentNode, "node_res.txt_2", StringUtil::Format("%d", data->amount2));
  DisplayUtil::SetTextString(m_pContentNode, "node_activity.txt", LangManager::getFormatStr("levy_addition", data->bonusPercent));
  if (const LevySlot* look = slotOfResource(data->resId)) {
    DisplayUtil::SetImg(m_pContentNode, "img_type", look->picture);
    DisplayUtil::SetImg(m_pContentNode, "node_res.icon_res", look->icon);
  }
}

void ResourceLevyModule::updateView() {
  // selectItem() returns early for the slot already chosen, so a refresh has to call updateItem()
  // directly.
  if (m_selected == 0) {
    selectItem(1);
  } else {
    updateItem();
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_activity", m_activity);
}

void ResourceLevyModule::listResponder() { m_responderIds = {kEventLevyResourceInfo, kEventLevyResource}; }

void ResourceLevyModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventLevyResourceInfo) {
    int flag = 0;
    const std::vector<LevyResourceInfoData>* list = nullptr;
    readEvent<kEventLevyResourceInfo>(args, flag, list);
    m_activity = flag != 0;
    // The new list replaces the old one entirely; a null list leaves no records.
    m_entries.clear();
    if (list) {
      for (const LevyResourceInfoData& levy : *list) {
        // Files the record under its slot. A resource outside kSlots is dropped, and a repeated
        // one overwrites the earlier record.
        for (int slot = 1; slot <= 4; ++slot)
          if (kSlots[slot - 1].resId == levy.resId) m_entries[slot] = levy;
      }
    }
    updateView();
  } else if (id == kEventLevyResource) {
    int first = 0;
    int second = 0;
    int flag = 0;
    const LevyResourceInfoData* levy = nullptr;
    readEvent<kEventLevyResource>(args, first, second, flag, levy);
    if (flag && DisplayUtil::FindChildByName(m_pContentNode, "node_num_up"))
      CSBAnimationUtil::playAniOnce(CSDNumUp, DisplayUtil::FindChildByName(m_pContentNode, "node_num_up"), true, 1.0f);
    if (levy) {
      for (int slot = 1; slot <= 4; ++slot) {
        // Copies just the two amounts, so the stored bonus percentage survives. A resource with no
        // stored record is ignored.
        auto it = m_entries.find(slot);
        if (it == m_entries.end() || it->second.resId != levy->resId) continue;
        it->second.amount1 = levy->amount1;
        it->second.amount2 = levy->amount2;
        break;
      }
    }
    updateView();
  }
  va_end(args);
}

}  // namespace zarn
