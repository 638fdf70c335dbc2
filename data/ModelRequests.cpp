/*
 * Passes each request to the sender stored for it, with its arguments unchanged. The sender is
 * tested first because calling an empty std::function throws. Without one the request is logged
 * and forgotten: nothing is queued, so connecting a sender later does not send it, and the caller
 * gets no sign of the loss.
 */
#include "data/ModelRequests.h"

#include "platform/Log.h"

namespace zarn {

void ModelRequests::addCd(int16_t queueType, int16_t slotIndex) {
  if (!s_addCd) {
    plat::log("[ModelRequests] no sender for CG_ADD_CD(%d, %d)", queueType, slotIndex);
    return;
  }
  s_addCd(queueType, slotIndex);
}

void ModelRequests::saveNewbieGuideData(const std::string& progress) {
  if (!s_saveNewbieGuideData) {
    plat::log("[ModelRequests] no sender for CG_SAVE_NEWBIE_GUIDE_DATA");
    return;
  }
  s_saveNewbieGuideData(progress);
}

void ModelRequests::cityPlayerList(int cityId, int16_t page) {
  // The player and mine lists share a function type but have separate senders, so each must be
  // connected on its own.
  if (!s_cityPlayerList) {
    plat::log("[ModelRequests] no sender for CG_CITY_PLAYER_LIST(%d, %d)", cityId, page);
    return;
  }
  s_cityPlayerList(cityId, page);
}

void ModelRequests::cityMineList(int cityId, int16_t page) {
  if (!s_cityMineList) {
    plat::log("[ModelRequests] no sender for CG_CITY_MINE_LIST(%d, %d)", cityId, page);
    return;
  }
  s_cityMineList(cityId, page);
}

void ModelRequests::blackList() {
  if (!s_blackList) {
    plat::log("[ModelRequests] no sender for CG_BLACK_LIST");
    return;
  }
  s_blackList();
}

void ModelRequests::addressBookList() {
  if (!s_addressBookList) {
    plat::log("[ModelRequests] no sender for CG_ADDRESSBOOK_LIST");
    return;
  }
  s_addressBookList();
}

void ModelRequests::openGuildPanel() {
  if (!s_openGuildPanel) {
    plat::log("[ModelRequests] no sender for CG_OPEN_GUILD_PANEL");
    return;
  }
  s_openGuildPanel();
}

void ModelRequests::guildMemberPrivilege() {
  if (!s_guildMemberPrivilege) {
    plat::log("[ModelRequests] no sender for CG_GUILD_MEMBER_PRIVILEGE");
    return;
  }
  s_guildMemberPrivilege();
}

void ModelRequests::expeditionAttack(int mission, const std::vector<ExpeditionCrewInfoData>& crews,
                                     const std::vector<ExpeditionSoldierInfoData>& soldiers) {
  if (!s_expeditionAttack) {
    // The log line names only the mission; the crews and soldiers of a dropped attack are not
    // recorded.
    plat::log("[ModelRequests] no sender for CG_EXPEDITION_ATTACK(%d)", mission);
    return;
  }
  s_expeditionAttack(mission, crews, soldiers);
}

void ModelRequests::soldierSaveArrays(int index, const std::vector<ArraySoldierEasyInfoData>& slots) {
  if (!s_soldierSaveArrays) {
    plat::log("[ModelRequests] no sender for CG_SOLDIER_SAVE_ARRAYS(%d)", index);
    return;
  }
  // An empty slots vector is passed on too, as only the sender is checked here.
  s_soldierSaveArrays(index, slots);
}

}  // namespace zarn
