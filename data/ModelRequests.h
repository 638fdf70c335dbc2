// Requests that models send on their own. The server protocol connects each
// to its request builder; while one is not connected the request is logged
// and dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/ExpeditionRecords.h"
#include "data/SoldierRecords.h"

namespace zarn {

class ModelRequests {
public:
  // CdCGMessage::CG_ADD_CD: opens a further slot of a time queue.
  using AddCd = std::function<void(int16_t queueType, int16_t slotIndex)>;
  // HumanCGMessage::CG_SAVE_NEWBIE_GUIDE_DATA: stores the tutorial progress.
  using SaveNewbieGuideData = std::function<void(const std::string& progress)>;

  static void setAddCd(AddCd send) { s_addCd = std::move(send); }
  static void setSaveNewbieGuideData(SaveNewbieGuideData send) { s_saveNewbieGuideData = std::move(send); }

  static void addCd(int16_t queueType, int16_t slotIndex);
  static void saveNewbieGuideData(const std::string& progress);

  // SceneCGMessage::CG_CITY_PLAYER_LIST / CG_CITY_MINE_LIST: one page of a
  // world city's players or mines.
  using CityListPage = std::function<void(int cityId, int16_t page)>;
  static void setCityPlayerList(CityListPage send) { s_cityPlayerList = std::move(send); }
  static void setCityMineList(CityListPage send) { s_cityMineList = std::move(send); }
  static void cityPlayerList(int cityId, int16_t page);
  static void cityMineList(int cityId, int16_t page);

  // ChatCGMessage::CG_BLACK_LIST and CG_ADDRESSBOOK_LIST: the chat and mail
  // models' address-book requests.
  using AddressRequest = std::function<void()>;
  static void setBlackList(AddressRequest send) { s_blackList = std::move(send); }
  static void setAddressBookList(AddressRequest send) { s_addressBookList = std::move(send); }
  static void blackList();
  static void addressBookList();
  // --- guild model ---
  // GuildCGMessage::CG_OPEN_GUILD_PANEL and CG_GUILD_MEMBER_PRIVILEGE.
  using GuildRequest = std::function<void()>;
  static void setOpenGuildPanel(GuildRequest send) { s_openGuildPanel = std::move(send); }
  static void setGuildMemberPrivilege(GuildRequest send) { s_guildMemberPrivilege = std::move(send); }
  static void openGuildPanel();
  static void guildMemberPrivilege();
  // ExpeditionCGMessage::CG_EXPEDITION_ATTACK: the mission number with the
  // formation's crews and soldiers.
  using ExpeditionAttack = std::function<void(int mission, const std::vector<ExpeditionCrewInfoData>& crews,
                                              const std::vector<ExpeditionSoldierInfoData>& soldiers)>;
  static void setExpeditionAttack(ExpeditionAttack send) { s_expeditionAttack = std::move(send); }
  static void expeditionAttack(int mission, const std::vector<ExpeditionCrewInfoData>& crews,
                               const std::vector<ExpeditionSoldierInfoData>& soldiers);

  // SoldierCGMessage::CG_SOLDIER_SAVE_ARRAYS: a formation's army slots.
  using SoldierSaveArrays = std::function<void(int index, const std::vector<ArraySoldierEasyInfoData>& slots)>;
  static void setSoldierSaveArrays(SoldierSaveArrays send) { s_soldierSaveArrays = std::move(send); }
  static void soldierSaveArrays(int index, const std::vector<ArraySoldierEasyInfoData>& slots);

private:
  static inline AddCd s_addCd;
  static inline SaveNewbieGuideData s_saveNewbieGuideData;
  static inline CityListPage s_cityPlayerList;
  static inline CityListPage s_cityMineList;
  static inline AddressRequest s_blackList;
  static inline AddressRequest s_addressBookList;
  static inline GuildRequest s_openGuildPanel;
  static inline GuildRequest s_guildMemberPrivilege;
  static inline SoldierSaveArrays s_soldierSaveArrays;
  static inline ExpeditionAttack s_expeditionAttack;
};

}  // namespace zarn
