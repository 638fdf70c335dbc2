// The player's army: owned soldiers, the research list, the formations with
// their crews and army slots, and the air force with its selection. Answers
// the army windows' questions: may a unit be made, researched or upgraded
// (the pre-checks, which can name the reason as a toast), what a property is
// worth now and after the next level, which formation holds an officer or a
// soldier, whether a formation can take more units.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/SoldierRecords.h"
#include "platform/Geometry.h"

namespace plat {
class Node;
}

namespace zarn {

struct AccessoriesTemplate;
struct SoldierSkillTemplate;
struct SoldierTemplate;

class SoldierModel : public Singleton<SoldierModel> {
public:
  enum Property {
    kDamage = 1,
    kMoveSpeed = 2,
    kHp = 3,
    kAccuracy = 4,
    kArmor = 5,
    kCrit = 6,
    kAttackSpeed = 7,
    kTurnBack = 8,
    kAttackRange = 9,
    kUnitsPerCall = 10,
    kAttackTurns = 11,
    kAttackInterval = 12,
    kDamageRadius = 13,
  };
  // How the army slots of a formation stand (isArrayArmyNotFull).
  enum ArmyRoom { kArmyFull = 0, kArmySlotRoom = 1, kArmyEmptySlot = 2 };

  static const plat::Color3B QCOLOR_1;
  static const plat::Color3B QCOLOR_2;
  static const plat::Color3B QCOLOR_3;
  static const plat::Color3B QCOLOR_4;
  static const plat::Color3B QCOLOR_5;
  static const plat::Color3B QCOLOR_6;
  static const plat::Color3B QCOLOR_7;

  using SoldierMap = std::map<int64_t, SoldierDetailInfoData>;
  using ResearchMap = std::map<int32_t, SoldierTmplInfoData>;

  SoldierModel() = default;
  ~SoldierModel() override = default;

  // --- storing (the soldier family's handlers) ---
  // The first record of a uuid wins. No event.
  void saveSoldierDetailInfos(const std::vector<SoldierDetailInfoData>& soldiers);
  // A new uuid raises 200024 with its template id; a known one is
  // overwritten quietly. The upgrade checks hear of it either way.
  void updateSoldierDetailInfo(const SoldierDetailInfoData& soldier);
  // A known uuid gets its count and injured count; false for another.
  bool updateSoldierNum(int64_t uuid, int count, int injured);
  void saveSoldierReInfos(const std::vector<SoldierTmplInfoData>& list);
  void saveArrayInfos(const std::vector<ArrayInfoData>& arrays, int opened, int nextLevel, int openedCrews,
                      int nextCrewLevel, int openArmySlots);
  // Replaces the formation of the same index in place, or appends it.
  void updateArrayInfo(const ArrayInfoData& array);
  void saveAirForceList(const std::vector<AirForceInfoData>& list, const std::vector<int>& selected,
                        int airborneSlots, int planeSlots);
  void updateAirForceSelect(const std::vector<int>& selected, int airborneSlots, int planeSlots);
  // 160000 follows even when no entry had oldId.
  void updateAirForce(int oldId, const AirForceInfoData& entry);
  // Clears the air force only; the rest waits for the next login's lists.
  void reset();

  // --- soldiers (pointers valid until the next list or update) ---
  const SoldierMap& getSoldierDetailInfos() const { return m_soldiers; }
  const SoldierDetailInfoData* getSoldierDetailInfoByUuid(int64_t uuid) const;
  // First in uuid order; byBase compares the row's "baseTempId".
  const SoldierDetailInfoData* getSoldierDetailInfoByTmpId(int id, bool byBase) const;
  void getSoldierDetailInfosVector(std::vector<SoldierDetailInfoData>& out,
                                   const std::vector<int64_t>* excluded = nullptr,
                                   bool onlyWithUnits = false) const;
  // The soldiers with injured units; returns the sum of those.
  int getInjurySoldierDetailInfos(std::vector<SoldierDetailInfoData>& out) const;
  const ResearchMap& getSoldierReInfos() const { return m_research; }
  // Base rows of the research list up to 15 levels above the factory.
  void getSoldierTemplatesByReData(std::vector<const SoldierTemplate*>& out) const;
  void getSoldierTemplatesByReData(std::vector<SoldierTemplate>& out) const;
  void getSoldierTemplatesByAllianceId(int faction, std::vector<SoldierTemplate>& out) const;

  // --- formations ---
  const std::vector<ArrayInfoData>& getArrayInfos() const { return m_arrays; }
  const ArrayInfoData* getArrayByIdx(int index) const;
  // Null also for an index above the opened count.
  const ArrayInfoData* getOpenedArrayByIdx(int index) const;
  const ArrayInfoData* getMainArray() const { return getOpenedArrayByIdx(m_mainArrayIndex); }
  bool isArrayEmpty(int index) const;
  bool isMainArrayEmpty() const { return isArrayEmpty(m_mainArrayIndex); }
  const ArrayInfoData* getCurSettingArray() const;
  const ArrayCrewInfoData* getCurSettingCrew() const;
  const ArrayArmyInfoData* getCurSettingArmy() const;
  // Index of the first formation holding it; 0 when none.
  int getMyArrayIndexByPetId(int64_t petId) const;
  int getMyArrayIndexBySoldierId(int64_t uuid) const;
  // position: place in the formation vector; false outside it.
  bool isPetInArray(int64_t petId, int position) const;
  // An ArmyRoom value.
  int isArrayArmyNotFull(int index) const;
  int isMainArrayArmyNotFull() const { return isArrayArmyNotFull(m_mainArrayIndex); }
  // The army slot at a 0-based position of a formation; null outside its
  // slots, negative positions included.
  static const ArrayArmyInfoData* getArmyAt(const ArrayInfoData& array, int position);

  int getMainArrayIndex() const { return m_mainArrayIndex; }
  void setMainArrayIndex(int index) { m_mainArrayIndex = index; }
  int getOpenedArrayCount() const { return m_openedArrays; }
  int getNextArrayOpenLevel() const { return m_nextArrayLevel; }
  int getOpenedCrewCount() const { return m_openedCrews; }
  int getNextCrewOpenLevel() const { return m_nextCrewLevel; }
  int getOpenArmySlotCount() const { return m_openArmySlots; }
  // The formation window's cursor.
  int curArrayPosition = 0;
  int curArmySlot = 0;
  int curCrewPosition = 0;

  // Sends the formation's army slots when it exists.
  void saveSoldierArraysToServer(int index) const;
  // Opens formations and crew places the headquarters' level has reached.
  void updateArrayStatus();

  // --- air force ---
  const std::vector<AirForceInfoData>& getAirForceListDatas() const { return m_airForces; }
  const AirForceInfoData* getAirForceInfoData(int id) const;
  const std::vector<int>& getAirForceSelected() const { return m_airSelected; }
  const std::vector<int>& getAirForceSelectedBaseIds() const { return m_airSelectedBase; }
  int getAirBorneCount() const { return m_airborneSlots; }
  int getAirPlaneCount() const { return m_planeSlots; }
  // 1-based; 0 outside the selection.
  int getIdOfAirForceIndex(int position) const;
  bool isAirForceSet(int id) const;
  static bool isAirForceOpend(int baseId, const std::vector<AirForceInfoData>& list);
  // Airborne row first, then aeroplane; id 0 when neither.
  static SAirForceTemplateData getAirForceTemplateData(int id);
  static SAirForceDetailTmplData getAirForceDetailTmplData(int id);

  // --- values and icons ---
  static float getPropertyNumBySoldierTmp(const SoldierTemplate* row, int code);
  static float getPropertyNumBySoldierData(const SoldierDetailInfoData* soldier, int code);
  static float getTotalPropertyNumBySoldierData(const SoldierDetailInfoData* soldier, int code);
  static float getSoldierAccessoryPropertyAdd(int code, const SoldierDetailInfoData* soldier);
  static float getUpTotalPropertyNumBySoldierData(const SoldierDetailInfoData* soldier, int code);
  static float getPropertyNumByAirForceData(const SAirForceDetailTmplData& unit, int code);
  static void getPropertyText1(std::string& out, const char* key, float value, bool oneDecimal);
  static plat::Color3B getColorByQuality(int quality);
  static void getSoldierIconName(int id, std::string& out);
  static void getSoldierIconName(const std::string& id, std::string& out);
  static void getSoldierSkilIconName(int id, std::string& out);
  static int getSoliderCornIconId(int category, int type);
  static void setupItemIcon(const SoldierTemplate& row, plat::Node* node, const std::string& prefix);
  static void setupItemIcon(const SAirForceTemplateData& unit, plat::Node* node, const std::string& prefix);
  static void setupItemIcon(const SAirForceDetailTmplData& unit, plat::Node* node, const std::string& prefix);

  // --- pre-checks: true when allowed; toasts only with showTip ---
  // have / need (when given) report the first item when it is short.
  bool preCheckSoldier(const SoldierTemplate* row, bool showTip, int* have = nullptr,
                       int* need = nullptr) const;
  bool preCheckAirForce(int id, bool showTip) const;
  bool preCheckSoldierSkill(const SoldierSkillTemplate* row, int soldierLevel, bool showTip) const;
  bool preCheckAccessories(const AccessoriesTemplate* row, int soldierLevel, bool showTip) const;
  static void showResNotEnoughTip(bool research);

private:
  ArrayInfoData* findArray(int index);

  SoldierMap m_soldiers;
  ResearchMap m_research;
  std::vector<ArrayInfoData> m_arrays;
  int m_openedArrays = 1;
  int m_nextArrayLevel = -1;
  int m_openedCrews = 0;
  int m_nextCrewLevel = -1;
  int m_openArmySlots = 0;
  int m_mainArrayIndex = 1;
  std::vector<AirForceInfoData> m_airForces;
  std::vector<int> m_airSelected;
  std::vector<int> m_airSelectedBase;
  int m_airborneSlots = 0;
  int m_planeSlots = 0;
};

}  // namespace zarn
