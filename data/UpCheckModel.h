// The upgrade marks: every candidate the player might upgrade now (officers
// to hire or advance, soldier types to research or raise, air-force units,
// accessories, skills, technologies), the number of them whose checks all
// pass, and the listener tables that re-test only the candidates whose
// item, building or resource changed. The HUD reads the count, the list
// window the candidates, the officer and soldier windows their marks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/Singleton.h"

namespace zarn {

class AirForceUpData;
class BaseUpData;
class PetUpData;
class SoldierAccessoryUpData;
class SoldierSkillUpData;
class SoldierUpData;
class TechUpData;
struct AirForceInfoData;
struct BuildingInfoData;
struct PetData;
struct SoldierDetailInfoData;
struct TechInfoData;

// One candidate handed to the list window; valid until the next reset or
// scene-entry build.
struct UpData {
  BaseUpData* data = nullptr;
};

class UpCheckModel : public Singleton<UpCheckModel> {
public:
  static constexpr short kMilitaryAcademy = 7;
  // The one technology the scene-entry build looks at.
  static constexpr int kFirstTechType = 201;

  template <typename T>
  using CandidateMap = std::map<int, std::unique_ptr<T>>;
  using ListenerMap = std::map<int, std::vector<BaseUpData*>>;

  UpCheckModel();
  ~UpCheckModel() override;

  // --- building (on entering the scene) ---
  // Builds the candidates of the models as they stand, recounts and raises
  // 200032. Candidates already entered are re-aimed, not built twice.
  void initAllDatas();
  void initPetDatas();
  void initSoldierDatas();
  void initAirForceDatas();
  void initTechDatas();
  // Enters the candidate under its key when the key is free and it has a
  // target (an air-force one also when not maxed); false otherwise, and
  // the caller's candidate is then dropped with its listeners.
  bool addUpData(std::unique_ptr<PetUpData> candidate);
  bool addUpData(std::unique_ptr<SoldierUpData> candidate);
  bool addUpData(std::unique_ptr<AirForceUpData> candidate);
  bool addUpData(std::unique_ptr<SoldierAccessoryUpData> candidate);
  bool addUpData(std::unique_ptr<SoldierSkillUpData> candidate);
  bool addUpData(std::unique_ptr<TechUpData> candidate);

  // --- updating ---
  void updatePetData(const PetData& officer);
  void updateSoldierData(const SoldierDetailInfoData& soldier);
  void updateAirForceData(int oldId, const AirForceInfoData& entry);
  void updateTechData(const TechInfoData& tech);
  void updateItemData(int itemId);
  void updateBuildingLevelData(const BuildingInfoData& building);
  // The value is not used.
  void updateResData(int resId, int value);
  void updateExpPoolData(int value);
  void updateAirForceBuy() {}
  // A full list (buildings, officers, soldiers, the air force, the research
  // list) replaced what the candidates read. Once the scene-entry build has
  // run: builds the candidates the lists now call for, re-aims and re-tests
  // every candidate and recounts. Before that build: nothing.
  void updateListDatas();
  // Recounts, raises 200032 when the count moved and 200033 always.
  void updateAllNotice();

  void addItemEvent(int itemId, BaseUpData* candidate);
  void addBuildingLevelEvent(int buildingType, BaseUpData* candidate);
  void addResEvent(int resId, BaseUpData* candidate);
  // Each removes the first occurrence, if any.
  void removeItemEvent(int itemId, BaseUpData* candidate);
  void removeBuildingLevelEvent(int buildingType, BaseUpData* candidate);
  void removeResEvent(int resId, BaseUpData* candidate);

  void addPetCanAddExp(int id, PetUpData* candidate);
  void removePetCanAddExp(int id);

  // --- reading ---
  // OK officers, soldiers and air-force units, the first OK accessory, the
  // first OK skill, OK technologies; each map in ascending key.
  void getAllOkData(std::vector<UpData>& out) const;
  // With both outputs given and the candidate not OK: the first item's bag
  // and required counts, when it has one.
  bool isPetHasNotice(int rootId, int* have = nullptr, int* need = nullptr) const;
  bool isSoldierHasNotice(int baseId, int* have = nullptr, int* need = nullptr) const;
  bool isAirForceHasNotice(int baseId) const;
  short getCount() const { return m_count; }
  bool isExpPoolNotice() const { return m_expPool; }

  const CandidateMap<PetUpData>& getPetUpDatas() const { return m_pets; }
  const CandidateMap<SoldierUpData>& getSoldierUpDatas() const { return m_soldiers; }
  const CandidateMap<AirForceUpData>& getAirForceUpDatas() const { return m_airForces; }
  const CandidateMap<SoldierAccessoryUpData>& getAccessoryUpDatas() const { return m_accessories; }
  const CandidateMap<SoldierSkillUpData>& getSkillUpDatas() const { return m_skills; }
  const CandidateMap<TechUpData>& getTechUpDatas() const { return m_techs; }
  const ListenerMap& getItemListeners() const { return m_itemListeners; }
  const ListenerMap& getBuildingListeners() const { return m_buildingListeners; }
  const ListenerMap& getResListeners() const { return m_resListeners; }

  // Deletes every candidate, empties every map, count 0; no event.
  void reset();

private:
  // The count updateAllNotice gives, from the maps as they stand.
  short countOk() const;
  // Re-tests the listeners of key with test; true when there was one.
  template <typename Test>
  bool retest(const ListenerMap& listeners, int key, Test test);
  // All three tests of every candidate; false when a reset interrupted it.
  bool retestAll();

  CandidateMap<PetUpData> m_pets;
  CandidateMap<SoldierUpData> m_soldiers;
  CandidateMap<AirForceUpData> m_airForces;
  CandidateMap<SoldierAccessoryUpData> m_accessories;
  CandidateMap<SoldierSkillUpData> m_skills;
  CandidateMap<TechUpData> m_techs;
  ListenerMap m_itemListeners;
  ListenerMap m_buildingListeners;
  ListenerMap m_resListeners;
  std::map<int, PetUpData*> m_petCanAddExp;
  bool m_expPool = false;
  short m_count = 0;
  // The scene-entry build has run since the last reset.
  bool m_built = false;
  // Moves on at every reset, so a re-test that a reset interrupts stops.
  unsigned m_generation = 0;
};

}  // namespace zarn
