// The expedition: its progress and score, its missions, the crews and
// soldiers the player may take, the formation for the next fight (edited
// here, sent only by attack()) and the expedition shop.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "data/ExpeditionRecords.h"

namespace zarn {

class ExpeditionModel : public Singleton<ExpeditionModel> {
public:
  ExpeditionModel() = default;
  ~ExpeditionModel() override = default;

  // The state from the server replaces everything but the shop.
  void saveExpeditionInfo(int mapLayout, int currentMission, int resetCount, int score,
                          const std::vector<ExpeditionMissionInfoData>& missions,
                          const std::vector<ExpeditionCrewInfoData>& crews,
                          const std::vector<ExpeditionSoldierInfoData>& soldiers,
                          const ExpeditionArrayInfoData& array);
  // Raises kEventScoreChanged only when the score differs.
  void updateScore(int score);
  // Fights the next mission with the formation.
  void attack();

  // The number of the map layout the missions stand on.
  int getMapLayout() const { return m_mapLayout; }
  // 0-based.
  int getCurrentMission() const { return m_currentMission; }
  int getResetCount() const { return m_resetCount; }
  int getScore() const { return m_score; }
  const std::vector<ExpeditionMissionInfoData>& getMissionDatas() const { return m_missions; }
  const std::vector<ExpeditionCrewInfoData>& getCrewDatas() const { return m_crews; }
  const std::vector<ExpeditionSoldierInfoData>& getSoldierDatas() const { return m_soldiers; }
  const ExpeditionArrayInfoData& getArrayData() const { return m_array; }

  // Available soldiers with strength left.
  int getAliveSoldiersCount() const;
  // The available crew, or null.
  const ExpeditionCrewInfoData* getCrewData(int64_t crewId) const;
  const ExpeditionSoldierInfoData* getSoldierData(int64_t soldierId) const;

  // Formation crews. Only available crews join, and none twice.
  void addCrewToArray(int64_t crewId);
  // Into an existing slot; an index outside the slots is refused.
  void addCrewToArrayIndex(int64_t crewId, int index);
  void removeCrewFromArray(int64_t crewId);

  // Formation soldiers. A soldier already there only moves to the index;
  // otherwise the available soldier takes the index and joins.
  void addSoldierToArray(int64_t soldierId, int index);
  void changeSoldierArrayIndex(int64_t soldierId, int index);
  // The index it held, -1 when it was not in the formation.
  int removeSoldierFromArray(int64_t soldierId);
  // Swaps the soldiers at i and j; a lone one just moves.
  void exchangeSoldiersArrayIndex(int i, int j);

  void saveShopInfo(const std::vector<ExpeditionShopItemInfoData>& items);
  // The two state values of the item with that id; nothing when absent.
  void updateShopItem(int id, int first, int second);
  const std::vector<ExpeditionShopItemInfoData>& getShopDatas() const { return m_shop; }
  // Reorders the stored list in place: the items for the air-force units
  // the soldier model has selected first, each group in its order.
  const std::vector<ExpeditionShopItemInfoData>& getSortShopDatas();

private:
  ExpeditionSoldierInfoData* findArraySoldier(int64_t soldierId);
  ExpeditionSoldierInfoData* findArraySoldierAt(int index);
  bool isCrewInArray(int64_t crewId) const;

  int m_mapLayout = 0;
  int m_currentMission = 0;
  int m_resetCount = 0;
  int m_score = 0;
  std::vector<ExpeditionMissionInfoData> m_missions;
  std::vector<ExpeditionCrewInfoData> m_crews;
  std::vector<ExpeditionSoldierInfoData> m_soldiers;
  ExpeditionArrayInfoData m_array;
  std::vector<ExpeditionShopItemInfoData> m_shop;
};

}  // namespace zarn
