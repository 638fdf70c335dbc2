/*
 * Keeps copies of what the server sends about the world map and answers look-ups on them by linear
 * search. Players and mines of a city run through the same paged-list helpers: a request moves the
 * page on and marks the list as loading, the matching save appends the records and ends the
 * loading, and only then does the next request send anything. Records with a protection time are
 * stamped on arrival, so the time left can be worked out later. A disconnection goes through
 * reset().
 */
#include "data/WorldModel.h"

#include <algorithm>

#include "core/Time.h"
#include "data/BoundedList.h"
#include "data/StoredTime.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/SceneCGMessage.h"

namespace zarn {

namespace {

constexpr int kWarCityType = 3;

// With a total of 45, pages 0 and 1 leave more to ask for (20 and 40 are below 45), but page 2
// does not (60). Page -1 must pass first, as the total is still 0 then.
template <typename Record>
bool hasMore(const CityPagedList<Record>& list) {
  if (list.page == -1) return true;
  return !list.loading && (list.page + 1) * WorldModel::kPageSize < list.total;
}

template <typename Record>
void clearList(CityPagedList<Record>& list) {
  list = CityPagedList<Record>();
}

// Forgets another key's entries, then asks for the next page when there
// is one; the first request asks for page 0.
template <typename Record, typename Send>
void requestList(CityPagedList<Record>& list, int key, Send send) {
  // Clearing also resets the key to 0, so the new key is set afterwards.
  if (key != list.key) clearList(list);
  list.key = key;
  if (!hasMore(list)) return;
  // Marked before sending, so a repeated call for this key sends nothing until the reply is saved.
  list.loading = true;
  ++list.page;
  send(key, list.page);
}

template <typename Record>
void saveList(CityPagedList<Record>& list, int key, short total, const std::vector<Record>& page,
              const char* name) {
  // A late reply for an earlier key must not end the loading of the current one.
  if (key != list.key) return;
  list.total = total;
  list.loading = false;
  // One stamp serves the whole page, and it replaces whatever storedTime the records came with.
  const int32_t now = storedTimeNow();
  for (const Record& record : page) {
    list.entries.push_back(record);
    list.entries.back().storedTime = now;
  }
  // The pages together hold no more than the total the server states.
  dropOldest(list.entries, static_cast<std::size_t>(std::max<short>(total, 0)), name);
}

// Protection time left from now on.
template <typename Record>
void restamp(Record& record, int time) {
  record.protectTime = time;
  record.storedTime = storedTimeNow();
}

}  // namespace

void WorldModel::saveSelfData(const WorldSelfInfoData& self) { m_self = self; }

void WorldModel::saveCityList(const std::vector<WorldCityInfoData>& cities) { m_cities = cities; }

void WorldModel::saveWeakAlliances(const std::vector<WorldWeakAllianceInfoData>& alliances) {
  m_weakAlliances = alliances;
}

void WorldModel::saveOutputUpCity(const std::vector<WorldOutputUpCityInfoData>& cities) {
  m_outputUpCities = cities;
}

void WorldModel::saveSelfMineDatas(const std::vector<SelfMineInfoData>& mines) { m_selfMines = mines; }

void WorldModel::saveRevengeList(short, const std::vector<CityHumanData>& list) {
  m_revenge = list;
  // protectTime counts from storedTime, so the entries need the time of arrival.
  const int32_t now = storedTimeNow();
  for (CityHumanData& entry : m_revenge) entry.storedTime = now;
}

const WorldCityInfoData* WorldModel::getCityInfoById(int cityId) const {
  for (const WorldCityInfoData& city : m_cities)
    if (city.cityId == cityId) return &city;
  return nullptr;
}

bool WorldModel::isCityOutputUpCity(int cityId) const {
  return std::any_of(m_outputUpCities.begin(), m_outputUpCities.end(),
                     [cityId](const WorldOutputUpCityInfoData& city) { return city.cityId == cityId; });
}

// Two passes, because the limit to match is known only after all rows are seen. With war-city
// limits 10, 20, 20 and 30 and level 25, maxLevel becomes 20 and both cities of limit 20 are
// appended.
void WorldModel::getWarCities(int level, int& maxLevel, std::vector<CityTemplate*>& out) const {
  maxLevel = 0;
  CityTemplate::Store* cities = CityTemplate::Instance();
  if (!cities) return;
  for (const auto& [id, row] : cities->getAll()) {
    if (row.cityType == kWarCityType && row.enterLevelLimit <= level)
      maxLevel = std::max(maxLevel, row.enterLevelLimit);
  }
  // Without this, war cities with a limit of 0 would match in the second pass.
  if (maxLevel == 0) return;
  for (const auto& [id, row] : cities->getAll()) {
    if (row.cityType == kWarCityType && row.enterLevelLimit == maxLevel) out.push_back(cities->get(id));
  }
}

bool WorldModel::hasPlayerInfo() const { return hasMore(m_players); }

void WorldModel::requestPlayerList(int cityId) {
  requestList(m_players, cityId, &SceneCGMessage::CG_CITY_PLAYER_LIST);
}

void WorldModel::savePlayerList(int cityId, short, short total, const std::vector<CityHumanData>& players) {
  saveList(m_players, cityId, total, players, "WorldModel city players");
}

void WorldModel::clearPlayerList() { clearList(m_players); }

CityHumanData* WorldModel::getCityPlayerById(int64_t playerId) {
  for (CityHumanData& player : m_players.entries)
    if (player.playerId == playerId) return &player;
  return nullptr;
}

// An unlisted player is ignored.
void WorldModel::updateCityPlayer(int64_t playerId, int time) {
  if (CityHumanData* player = getCityPlayerById(playerId)) restamp(*player, time);
}

bool WorldModel::hasMineInfo() const { return hasMore(m_mines); }

void WorldModel::requestMineList(int key) { requestList(m_mines, key, &SceneCGMessage::CG_CITY_MINE_LIST); }

void WorldModel::saveMineList(int key, short, short total, const std::vector<CityMineInfoData>& mines) {
  saveList(m_mines, key, total, mines, "WorldModel city mines");
}

void WorldModel::clearMineList() { clearList(m_mines); }

CityMineInfoData* WorldModel::getCityMineById(const std::string& mineId) {
  for (CityMineInfoData& mine : m_mines.entries)
    if (mine.mineId == mineId) return &mine;
  return nullptr;
}

void WorldModel::updateCityMine(const std::string& mineId, int time) {
  if (CityMineInfoData* mine = getCityMineById(mineId)) restamp(*mine, time);
}

// Clearing the paged lists also drops their loading mark; otherwise a request whose reply was lost
// would block further pages of the same key.
void WorldModel::reset() {
  clearPlayerList();
  clearMineList();
  m_weakAlliances.clear();
  m_outputUpCities.clear();
  m_selfMines.clear();
  m_cities.clear();
  m_revenge.clear();
  worldWar.score = 0;
  worldWar.rank = 0;
  worldWar.guildScore = 0;
  worldWar.guildRank = 0;
}

// If the phase arrived at clock 4294967000 and the clock now reads 704, 1000 ms have passed, so
// 5000 ms become 4000. Without a clock the full phase time is returned.
int64_t WorldModel::getWorldWarLeftMs() const {
  const Time* clock = Time::Instance();
  // Unsigned difference: survives the clock's 32-bit wrap.
  const uint32_t passed = clock ? clock->getMilliseconds() - worldWar.phaseArrival : 0;
  return worldWar.phaseLeftMs - static_cast<int64_t>(passed);
}

}  // namespace zarn
