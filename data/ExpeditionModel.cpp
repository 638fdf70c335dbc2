/*
 * Keeps the expedition state the server sends and lets the player rearrange the next formation
 * locally. The crews and soldiers in m_crews and m_soldiers are the pool, and the edit methods
 * look an id up there and copy its record into m_array. Pool and formation are therefore separate
 * copies, and a change to one does not show in the other. Edits stay on the client until attack()
 * sends m_array, and saveExpeditionInfo() overwrites them. The shop list has its own save, update
 * and sort path.
 */
#include "data/ExpeditionModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/ResponderManager.h"
#include "data/SoldierModel.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/TemplateDataUtil.h"
#include "net/protocol/ExpeditionCGMessage.h"
#include "platform/Log.h"

namespace zarn {

// Formation edits not yet sent are lost here, and pointers handed out earlier by getCrewData() or
// getSoldierData() must not be used afterwards. No event is raised, not even when the score
// differs.
void ExpeditionModel::saveExpeditionInfo(int mapLayout, int currentMission, int resetCount, int score,
                                         const std::vector<ExpeditionMissionInfoData>& missions,
                                         const std::vector<ExpeditionCrewInfoData>& crews,
                                         const std::vector<ExpeditionSoldierInfoData>& soldiers,
                                         const ExpeditionArrayInfoData& array) {
  m_mapLayout = mapLayout;
  m_currentMission = currentMission;
  m_resetCount = resetCount;
  m_score = score;
  m_missions = missions;
  m_crews = crews;
  m_soldiers = soldiers;
  m_array = array;
}

// The score is stored before the event goes out, so a listener that calls getScore() reads the new
// value.
void ExpeditionModel::updateScore(int score) {
  if (score == m_score) return;
  m_score = score;
  ResponderManager::dispatch<kEventScoreChanged>();
}

void ExpeditionModel::attack() {
  // The server counts missions from 1; the index is the server's, so the
  // next one may not fit a mission number.
  if (static_cast<int64_t>(m_currentMission) + 1 > std::numeric_limits<int32_t>::max()) {
    // The sum is taken in 64 bits because at 2147483647 an int addition would overflow before the
    // test could catch it.
    plat::log("[ExpeditionModel] no mission follows %d, attack not sent", m_currentMission);
    return;
  }
  // Index 0 goes out as mission 1. The stored index stays as it is; saveExpeditionInfo() is what
  // moves it on.
  ExpeditionCGMessage::CG_EXPEDITION_ATTACK(m_currentMission + 1, m_array.crews, m_array.soldiers);
}

int ExpeditionModel::getAliveSoldiersCount() const {
  return static_cast<int>(std::count_if(m_soldiers.begin(), m_soldiers.end(),
                                        [](const ExpeditionSoldierInfoData& s) { return s.strength > 0; }));
}

// The pointer leads into m_crews, so it holds only until the next saveExpeditionInfo().
const ExpeditionCrewInfoData* ExpeditionModel::getCrewData(int64_t crewId) const {
  for (const ExpeditionCrewInfoData& crew : m_crews)
    if (crew.crewId == crewId) return &crew;
  return nullptr;
}

const ExpeditionSoldierInfoData* ExpeditionModel::getSoldierData(int64_t soldierId) const {
  for (const ExpeditionSoldierInfoData& soldier : m_soldiers)
    if (soldier.soldierId == soldierId) return &soldier;
  return nullptr;
}

bool ExpeditionModel::isCrewInArray(int64_t crewId) const {
  return std::any_of(m_array.crews.begin(), m_array.crews.end(),
                     [crewId](const ExpeditionCrewInfoData& c) { return c.crewId == crewId; });
}

void ExpeditionModel::addCrewToArray(int64_t crewId) {
  const ExpeditionCrewInfoData* crew = getCrewData(crewId);
  if (!crew || isCrewInArray(crewId)) return;
  m_array.crews.push_back(*crew);
}

// The crew that held the slot drops out of the formation. With crews 7 and 8 placed, putting 9 at
// index 1 leaves 7 and 9, while index 2 is refused. A crew already placed has to be removed before
// it can take another slot.
void ExpeditionModel::addCrewToArrayIndex(int64_t crewId, int index) {
  const ExpeditionCrewInfoData* crew = getCrewData(crewId);
  if (!crew || isCrewInArray(crewId)) return;
  if (index < 0 || index >= static_cast<int>(m_array.crews.size())) {
    plat::log("[ExpeditionModel] crew slot %d outside the %zu slots", index, m_array.crews.size());
    return;
  }
  m_array.crews[static_cast<std::size_t>(index)] = *crew;
}

// Later crews close the gap and so change slot: taking 8 out of 7, 8, 9 moves 9 from slot 2 to
// slot 1.
void ExpeditionModel::removeCrewFromArray(int64_t crewId) {
  auto& crews = m_array.crews;
  crews.erase(std::remove_if(crews.begin(), crews.end(),
                             [crewId](const ExpeditionCrewInfoData& c) { return c.crewId == crewId; }),
              crews.end());
}

ExpeditionSoldierInfoData* ExpeditionModel::findArraySoldier(int64_t soldierId) {
  for (ExpeditionSoldierInfoData& soldier : m_array.soldiers)
    if (soldier.soldierId == soldierId) return &soldier;
  return nullptr;
}

// Should several soldiers carry the index, the first in list order is returned.
ExpeditionSoldierInfoData* ExpeditionModel::findArraySoldierAt(int index) {
  for (ExpeditionSoldierInfoData& soldier : m_array.soldiers)
    if (soldier.arrayIndex == index) return &soldier;
  return nullptr;
}

void ExpeditionModel::addSoldierToArray(int64_t soldierId, int index) {
  if (ExpeditionSoldierInfoData* placed = findArraySoldier(soldierId)) {
    // Only the formation's copy moves; the pool record keeps its earlier index.
    placed->arrayIndex = index;
    return;
  }
  auto available =
      std::find_if(m_soldiers.begin(), m_soldiers.end(),
                   [soldierId](const ExpeditionSoldierInfoData& s) { return s.soldierId == soldierId; });
  if (available == m_soldiers.end()) {
    plat::log("[ExpeditionModel] soldier %lld is not available", static_cast<long long>(soldierId));
    return;
  }
  // The index is written to the pool record first, so the copy pushed next carries it too.
  available->arrayIndex = index;
  m_array.soldiers.push_back(*available);
}

void ExpeditionModel::changeSoldierArrayIndex(int64_t soldierId, int index) {
  if (ExpeditionSoldierInfoData* placed = findArraySoldier(soldierId)) placed->arrayIndex = index;
}

int ExpeditionModel::removeSoldierFromArray(int64_t soldierId) {
  auto& soldiers = m_array.soldiers;
  auto it = std::find_if(soldiers.begin(), soldiers.end(), [soldierId](const ExpeditionSoldierInfoData& s) {
    return s.soldierId == soldierId;
  });
  if (it == soldiers.end()) return -1;
  // Read before the erase, which invalidates the iterator. The other soldiers keep their places,
  // since a place is the stored arrayIndex and not the position in the list.
  const int index = it->arrayIndex;
  soldiers.erase(it);
  return index;
}

void ExpeditionModel::exchangeSoldiersArrayIndex(int i, int j) {
  // Both looked up before either moves, or the second would find the first.
  ExpeditionSoldierInfoData* atI = findArraySoldierAt(i);
  ExpeditionSoldierInfoData* atJ = findArraySoldierAt(j);
  // With one soldier at 2 and none at 5, exchanging 2 and 5 just moves it to 5. Equal indexes find
  // the same soldier twice and change nothing.
  if (atI) atI->arrayIndex = j;
  if (atJ) atJ->arrayIndex = i;
}

void ExpeditionModel::saveShopInfo(const std::vector<ExpeditionShopItemInfoData>& items) { m_shop = items; }

// Price and itemId stay as saved, and the search stops at the first item with the id.
void ExpeditionModel::updateShopItem(int id, int first, int second) {
  for (ExpeditionShopItemInfoData& item : m_shop) {
    if (item.id != id) continue;
    item.remaining = first;
    item.limit = second;
    return;
  }
}

const std::vector<ExpeditionShopItemInfoData>& ExpeditionModel::getSortShopDatas() {
  const SoldierModel* soldiers = SoldierModel::Instance();
  const std::vector<int> baseIds = soldiers ? soldiers->getAirForceSelectedBaseIds() : std::vector<int>();
  // A stable partition keeps the order inside both groups: if items 2 and 4 of 1, 2, 3, 4 match,
  // the result is 2, 4, 1, 3. getShopDatas() returns this order too, until saveShopInfo() replaces
  // the list.
  std::stable_partition(m_shop.begin(), m_shop.end(), [&baseIds](const ExpeditionShopItemInfoData& item) {
    return TemplateDataUtil::getAirforceItemStatus(baseIds, item.itemId);
  });
  return m_shop;
}

}  // namespace zarn
