/*
 * Handles two kinds of soldier replies. Those with data are stored in SoldierModel, and several
 * then raise an event so that screens can read the new state. Those with only a success flag leave
 * the model alone and go through the small helpers below, which choose between an event, a toast
 * and silence. A success flag therefore changes no stored soldier or formation; the data replies
 * do that.
 */
#include "net/protocol/SoldierHandler.h"

#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "data/SoldierModel.h"
#include "platform/Log.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {
namespace {

// The key is looked up at each call, so callers pass language keys, not finished text.
void toast(const char* key) {
  TipsPopupNotice::ShowNotice(LangManager::getStr(key));
}

// For actions whose success needs no message of its own.
void failToast(bool ok, const char* key) {
  if (!ok) toast(key);
}

void toasts(bool ok, const char* success, const char* failure) { toast(ok ? success : failure); }

// True raises the reply's id; false toasts the key (none: nothing).
template <int Event>
void eventOrToast(bool ok, const char* failure) {
  // Success raises the event without a toast, and failure toasts without an event, so a screen
  // waiting for the event is not told of a failure.
  if (ok) {
    ResponderManager::dispatch<Event>();
  } else if (failure) {
    toast(failure);
  }
}

}  // namespace

// The null key makes a failed accessory upgrade silent: neither event nor toast.
void SoldierHandler::GC_SOLDIER_UP_ACCESS(bool ok) { eventOrToast<kEventSoldierUpAccess>(ok, nullptr); }

void SoldierHandler::GC_SOLDIER_UP_RANK(bool ok) {
  eventOrToast<kEventSoldierUpRank>(ok, "soldier_up_rank_fail");
}

// Either outcome shows a toast and no event is raised, so the new unit counts have to arrive
// through a data reply such as GC_SOLDIER_NUM_UPDATE.
void SoldierHandler::GC_MAKE_SOLDER(bool ok) { toasts(ok, "build_army_success", "build_army_fail"); }

// The result is ignored, so neither outcome shows or raises anything here.
void SoldierHandler::GC_RESEARCH_SOLDER(bool) {}

void SoldierHandler::GC_SOLDIER_SAVE_ARRAYS(bool ok) { failToast(ok, "soldier_save_arrays_fail"); }

void SoldierHandler::GC_SOLDIER_UPGRADE_SKILL(bool ok) {
  toasts(ok, "soldier_skill_upgrade_success", "soldier_skill_upgrade_fail");
}

// No event is raised for the full list; screens that are already open are not told from here that
// it arrived.
void SoldierHandler::GC_SOLDIER_LIST(const std::vector<SoldierDetailInfoData>& soldiers) {
  if (SoldierModel* model = SoldierModel::Instance()) model->saveSoldierDetailInfos(soldiers);
  plat::log("[GC_SOLDIER_LIST]soldierList = %d", static_cast<int>(soldiers.size()));
}

void SoldierHandler::GC_SOLDIER_UPDATE(const SoldierDetailInfoData& soldier) {
  if (SoldierModel* model = SoldierModel::Instance()) model->updateSoldierDetailInfo(soldier);
  plat::log("[GC_SOLDIER_UPDATE]soldierInfo");
  // Both ids are sent because the template id names the soldier kind and the uuid the owned entry;
  // the casts fix the argument types that listeners receive.
  ResponderManager::dispatch<kEventSoldierUpdate>(static_cast<int>(soldier.templateId),
                                                  static_cast<long long>(soldier.uuid));
}

void SoldierHandler::GC_SOLDIER_NUM_UPDATE(long long uuid, int a, int count, int injured, int) {
  // Only the count and the injured number are stored. The event carries neither, so listeners read
  // them from the model by uuid.
  if (SoldierModel* model = SoldierModel::Instance()) model->updateSoldierNum(uuid, count, injured);
  ResponderManager::dispatch<kEventSoldierNumUpdate>(a, uuid);
}

void SoldierHandler::GC_ARRAY_LIST(const std::vector<ArrayInfoData>& arrays, int opened, int nextLevel,
                                   int openedCrews, int nextCrewLevel, int openArmySlots, int mainIndex) {
  if (SoldierModel* model = SoldierModel::Instance()) {
    // The main index is set before the formations are saved, so saveArrayInfos already runs with
    // the new one. Keep this order.
    model->setMainArrayIndex(mainIndex);
    model->saveArrayInfos(arrays, opened, nextLevel, openedCrews, nextCrewLevel, openArmySlots);
  }
  plat::log("[GC_ARRAY_LIST]%d", openArmySlots);
  ResponderManager::dispatch<kEventArrayList>();
}

void SoldierHandler::GC_ARRAY_UPDATE(const ArrayInfoData& array) {
  if (SoldierModel* model = SoldierModel::Instance()) model->updateArrayInfo(array);
  plat::log("[GC_ARRAY_UPDATE]soldierInfo");
  // Only the formation's index is sent; a listener showing another formation can ignore the event.
  ResponderManager::dispatch<kEventArrayUpdate>(static_cast<int>(array.index));
}

// This and the next five replies speak up only on failure. The changed formation itself is stored
// by GC_ARRAY_UPDATE or GC_ARRAY_LIST.
void SoldierHandler::GC_SOLDIER_UP_ARRAY(bool ok) { failToast(ok, "soldier_up_array_fail"); }

void SoldierHandler::GC_SOLDIER_DOWN_ARRAY(bool ok) { failToast(ok, "soldier_down_array_fail"); }

void SoldierHandler::GC_SOLDIER_CHANGE_ARRAY(bool ok) { failToast(ok, "soldier_change_array_fail"); }

void SoldierHandler::GC_SOLDIER_MOVE_ARRAY(bool ok) { failToast(ok, "soldier_move_array_fail"); }

void SoldierHandler::GC_CREW_UP_ARRAY(bool ok) { failToast(ok, "crew_up_array_fail"); }

void SoldierHandler::GC_CREW_DOWN_ARRAY(bool ok) { failToast(ok, "crew_down_array_fail"); }

// Success is an event here, not silence as in the formation edits above, so that screens can react
// to the new main formation.
void SoldierHandler::GC_ARRAY_SET_MAIN(bool ok) {
  eventOrToast<kEventArraySetMain>(ok, "array_set_main_fail");
}

void SoldierHandler::GC_SELL_SOLDIER(bool ok) { toasts(ok, "soldier_sell_success", "soldier_sell_fail"); }

void SoldierHandler::GC_REPAIR_INJURY_SOLDIER(bool ok) {
  toasts(ok, "soldier_repair_success", "soldier_repair_fail");
}

void SoldierHandler::GC_DESTROY_INJURY_SOLDIER(bool ok) {
  toasts(ok, "soldier_destroy_success", "soldier_destroy_fail");
}

// The owned units, the selection and both slot numbers are saved in one call, before the event, so
// listeners do not see a new list with an old selection.
void SoldierHandler::GC_AIR_FORCE_LIST(const std::vector<AirForceInfoData>& list,
                                       const std::vector<int>& selected, int airborneSlots, int planeSlots) {
  if (SoldierModel* model = SoldierModel::Instance())
    model->saveAirForceList(list, selected, airborneSlots, planeSlots);
  ResponderManager::dispatch<kEventAirForceList>();
}

// The old id is passed beside the entry, so the model can find the previous record even if the new
// one has a different id. No event is raised here.
void SoldierHandler::GC_AIR_FORCE_UPDATE(int oldId, const AirForceInfoData& entry) {
  if (SoldierModel* model = SoldierModel::Instance()) model->updateAirForce(oldId, entry);
}

// Covers the selection and slot numbers without resending the unit list.
void SoldierHandler::GC_AIR_FORCE_SELECT_UPDATE(const std::vector<int>& selected, int airborneSlots,
                                                int planeSlots) {
  if (SoldierModel* model = SoldierModel::Instance())
    model->updateAirForceSelect(selected, airborneSlots, planeSlots);
  ResponderManager::dispatch<kEventAirForceSelectUpdate>();
}

void SoldierHandler::GC_AIR_FORCE_UPGRADE(bool ok) {
  eventOrToast<kEventAirForceUpgrade>(ok, "airforce_upgrade_fail");
}

// Only the outcome is shown; the selection itself is stored by GC_AIR_FORCE_SELECT_UPDATE or
// GC_AIR_FORCE_LIST.
void SoldierHandler::GC_AIR_FORCE_SELECT(bool ok) {
  toasts(ok, "airforce_select_success", "airforce_select_fail");
}

// Stored apart from the owned soldiers, through saveSoldierReInfos, and without an event. An empty
// list is passed on like any other and logged as 0.
void SoldierHandler::GC_SOLDIER_TMPL_LIST(const std::vector<SoldierTmplInfoData>& list) {
  if (SoldierModel* model = SoldierModel::Instance()) model->saveSoldierReInfos(list);
  plat::log("[GC_SOLDIER_TMPL_LIST]soldierList = %d", static_cast<int>(list.size()));
}

}  // namespace zarn
