/*
 * Answers whether a feature is open and works out which newly reached functions to announce.
 * Feature gates compare template rows with the player's buildings, while the server's switches sit
 * in a map of their own. For announcements, initFuncOpenData() files row ids in m_pending by
 * building type and level, updateCurFuncOpenData() moves one level's ids to m_queue, and
 * popCurOpenData() hands them out one at a time. The tables, the buildings and the player's
 * faction must be in place before initFuncOpenData() runs.
 */
#include "data/GameFuncModel.h"

#include <cstdint>

#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/ModelUi.h"
#include "data/PlayerModel.h"
#include "data/template/GuideTemplates.h"

namespace zarn {

namespace {

// Where a row's building and level stand, by its condition.
struct OpenPoint {
  // A -1 in either field means there is no such point, and initFuncOpenData() skips the row.
  int buildingType = -1;
  int level = -1;
};

// Conditions 1 and 6 name a faction in param1; above 6 means every faction.
constexpr int kEveryFactionAbove = 6;

bool namesFaction(int conditionId) { return conditionId == 1 || conditionId == 6; }

// False when the row is for another faction.
bool openPointOf(const GameFuncOpenTemplate& row, int faction, OpenPoint& point) {
  // The faction pushes building and level one parameter along. Condition 1 with "2", "5", "10"
  // gives building type 5 at level 10 to faction 2 and is refused for faction 3; with "7" in front
  // it passes for both.
  if (namesFaction(row.conditionId)) {
    const int rowFaction = StringUtil::ParseInt(row.param1, 0);
    if (rowFaction != faction && rowFaction <= kEveryFactionAbove) return false;
    point.buildingType = StringUtil::ParseInt(row.param2, 0);
    point.level = StringUtil::ParseInt(row.param3, 0);
  } else {
    point.buildingType = StringUtil::ParseInt(row.param1, 0);
    point.level = StringUtil::ParseInt(row.param2, 0);
  }
  return true;
}

// The player's building of a type read from a table; a type no building
// key can hold has none.
const BuildingInfoData* buildingOf(const BuildingModel& buildings, int type) {
  // The key is a short, so without this test a type such as 65541 would typically wrap to 5 and
  // find the wrong building.
  if (type < INT16_MIN || type > INT16_MAX) return nullptr;
  return buildings.getBuildingData(static_cast<short>(type));
}

}  // namespace

void GameFuncModel::saveServerFuncIds(const std::vector<KeyValuePairIntBoolData>& switches) {
  m_serverFuncs.clear();
  // emplace leaves an existing key alone; assigning through the key would let the last duplicate
  // win.
  for (const KeyValuePairIntBoolData& entry : switches) m_serverFuncs.emplace(entry.key, entry.value);
}

bool GameFuncModel::isServerFuncOpened(int id) const {
  auto it = m_serverFuncs.find(id);
  return it != m_serverFuncs.end() && it->second;
}

// The table is keyed by row id, not funcId, hence the linear scan.
const GameFuncTemplate* GameFuncModel::getFuncById(int funcId) {
  const auto* table = GameFuncTemplate::Instance();
  if (!table) return nullptr;
  for (const auto& [id, row] : table->getAll())
    if (row.funcId == funcId) return &row;
  return nullptr;
}

// Whatever cannot be checked counts as open: an unknown funcId, another condition, or a building
// that is not found. With param2 at 10, a level 9 building closes the feature and level 10 opens
// it. The row's opened flag is not consulted.
bool GameFuncModel::isFuncOpened(int funcId, bool showTip) const {
  const GameFuncTemplate* func = getFuncById(funcId);
  if (!func || func->condition != kConditionBuildingLevel) return true;
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* building = buildings ? buildingOf(*buildings, func->param1) : nullptr;
  if (!building || building->level >= func->param2) return true;
  if (showTip) ModelUi::showFormatTip("game_func_open_building_level_tip", building->name, func->param2);
  return false;
}

void GameFuncModel::updateGameFunc(int funcId, bool opened, bool reset) {
  const GameFuncTemplate* found = getFuncById(funcId);
  if (!found) return;
  // getFuncById() gives a const row, so it is fetched again by its id for writing.
  GameFuncTemplate* row = GameFuncTemplate::Instance()->get(found->id);
  row->opened = opened;
  row->reset = reset;
}

void GameFuncModel::initFuncOpenData() {
  m_pending.clear();
  const auto* table = GameFuncOpenTemplate::Instance();
  const BuildingModel* buildings = BuildingModel::Instance();
  if (!table || !buildings) return;
  const PlayerModel* player = PlayerModel::Instance();
  const int faction = player ? player->getHuman().allianceId : 0;
  for (const auto& [id, row] : table->getAll()) {
    OpenPoint point;
    if (!openPointOf(row, faction, point)) continue;
    if (point.buildingType == -1 || point.level == -1) continue;
    const BuildingInfoData* building = buildingOf(*buildings, point.buildingType);
    // Points already reached are left out: at level 5 a row for level 5 is skipped and one for
    // level 6 is filed. Rows for a building that is not found are skipped as well.
    if (!building || building->level >= point.level) continue;
    m_pending[point.buildingType][point.level].push_back(id);
  }
}

void GameFuncModel::updateCurFuncOpenData(int buildingType, int level, bool queue) {
  // Cleared before the lookups, so announcements not yet popped are dropped even when this level
  // has none.
  m_queue.clear();
  auto type = m_pending.find(buildingType);
  if (type == m_pending.end()) return;
  auto rows = type->second.find(level);
  if (rows == type->second.end()) return;
  if (queue) m_queue.insert(m_queue.end(), rows->second.begin(), rows->second.end());
  // The ids were copied above because this destroys their list. Without queue they are discarded
  // unannounced.
  type->second.erase(rows);
  if (type->second.empty()) m_pending.erase(type);
}

const GameFuncOpenTemplate* GameFuncModel::popCurOpenData() {
  const auto* table = GameFuncOpenTemplate::Instance();
  while (!m_queue.empty()) {
    const int id = m_queue.front();
    // Taken off before the lookup, so an id without a row is passed over and the loop still ends.
    // With no table the whole queue drains and the result is null.
    m_queue.pop_front();
    if (const GameFuncOpenTemplate* row = table ? table->get(id) : nullptr) return row;
  }
  return nullptr;
}

// Looks only at rows still queued; popped and pending ones do not count.
bool GameFuncModel::isCurDataContainsId(const std::string& id) const {
  const auto* table = GameFuncOpenTemplate::Instance();
  if (!table) return false;
  for (int rowId : m_queue) {
    const GameFuncOpenTemplate* row = table->get(rowId);
    if (row && row->param3 == id) return true;
  }
  return false;
}

// The pointer leads into m_pending and dies when updateCurFuncOpenData() takes that level or
// initFuncOpenData() rebuilds the map.
const std::vector<int>* GameFuncModel::getPendingIds(int buildingType, int level) const {
  auto type = m_pending.find(buildingType);
  if (type == m_pending.end()) return nullptr;
  auto rows = type->second.find(level);
  return rows == type->second.end() ? nullptr : &rows->second;
}

}  // namespace zarn
