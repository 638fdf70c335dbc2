/*
 * Turns decoded scene replies into world-model state and screen events. Handlers that store
 * something write to WorldModel first and dispatch afterwards, so a listener that reads the model
 * during the event finds the new values. A missing model skips only the storing: the event still
 * goes out, so an event alone does not prove that anything was saved. Scouting results take
 * another path: they are not stored here and travel only as event arguments.
 */
#include "net/protocol/SceneHandler.h"

#include <cstdint>

#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/Time.h"
#include "data/RankModel.h"
#include "data/WorldModel.h"
#include "platform/Log.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

// 64-bit, so that multiplying an int of seconds by it is done in 64 bits: 2592000 seconds (30
// days) give 2592000000 ms, more than a 32-bit int holds.
constexpr int64_t kMsPerSecond = 1000;

// Pages of a world-war ranking at the shared ranking page size.
int pageCountOf(int total) {
  // Without a rank model the page size is unknown, so the ranking counts as a single page whatever
  // the total is.
  const RankModel* ranks = RankModel::Instance();
  if (ranks) return ranks->pageCountOf(total);
  plat::log("[SceneHandler] no rank model for the page size");
  return 1;
}

// Serves both the human and the guild ranking, which differ in row type. Rows are replaced, not
// appended, so a ranking holds one page at a time.
template <typename Row>
void saveRankPage(WorldWarRankPage<Row>& ranking, short page, int total, const std::vector<Row>& rows) {
  ranking.page = page;
  ranking.total = total;
  ranking.pageCount = pageCountOf(total);
  ranking.rows = rows;
}

}  // namespace

void SceneHandler::GC_WORLD_INFO(const WorldSelfInfoData& self, const std::vector<WorldCityInfoData>& cities,
                                 const std::vector<WorldWeakAllianceInfoData>& weakAlliances,
                                 const std::vector<WorldOutputUpCityInfoData>& outputUpCities,
                                 const std::vector<SelfMineInfoData>& selfMines) {
  if (WorldModel* world = WorldModel::Instance()) {
    // Counts replies, not changes: one with empty lists raises it too.
    ++world->worldInfoCount;
    world->saveSelfData(self);
    world->saveCityList(cities);
    world->saveWeakAlliances(weakAlliances);
    world->saveOutputUpCity(outputUpCities);
    world->saveSelfMineDatas(selfMines);
  }
  ResponderManager::dispatch<kEventWorldInfo>();
}

void SceneHandler::GC_CITY_MOVE_IN() {
  // Listeners run before the toast is requested.
  ResponderManager::dispatch<kEventCityMoveIn>();
  TipsPopupNotice::ShowNotice(LangManager::getStr("world_move_success_tip"));
}

// The event carries neither city nor page, so a listener has to take both from the model.
void SceneHandler::GC_CITY_PLAYER_LIST(int cityId, short page, short total,
                                       const std::vector<CityHumanData>& players) {
  if (WorldModel* world = WorldModel::Instance()) world->savePlayerList(cityId, page, total, players);
  ResponderManager::dispatch<kEventCityPlayerList>();
}

void SceneHandler::GC_CITY_MINE_LIST(int key, short page, short total,
                                     const std::vector<CityMineInfoData>& mines) {
  if (WorldModel* world = WorldModel::Instance()) world->saveMineList(key, page, total, mines);
  ResponderManager::dispatch<kEventCityMineList>();
}

void SceneHandler::GC_REVENGE_LIST(short value, const std::vector<CityHumanData>& list) {
  if (WorldModel* world = WorldModel::Instance()) world->saveRevengeList(value, list);
  ResponderManager::dispatch<kEventRevengeList>();
}

// The empty body has to exist because ZARN_SCENE_GC_MESSAGES lists this name for id 1160.
void SceneHandler::GC_WM_BONUS_LIST(const std::vector<WorldMapBonusData>&) {}

// The player id is dropped, so listeners cannot tell from the event alone whom the report is
// about. The name, resources, troop and defences go out as pointers to the caller's objects; a
// listener that needs them later must copy them.
void SceneHandler::GC_SCOUT_PLAYER(long long, const std::string& name, int level, int value, int power,
                                   std::vector<ResourceInfoData>& resources, TroopSimpleInfoData& troop,
                                   std::vector<DefenseSimpleInfoData>& defenses) {
  ResponderManager::dispatch<kEventScoutPlayer>(name.c_str(), level, value, power, &resources, &troop,
                                                &defenses);
}

// Unlike the player report, the fifth event argument points to one ResourceInfoData, not to a
// vector, and no defences follow the troop. A listener for one event cannot serve the other
// unchanged.
void SceneHandler::GC_SCOUT_MINE(const std::string&, const std::string& name, int level, int value, int power,
                                 ResourceInfoData& resource, int, TroopSimpleInfoData& troop) {
  ResponderManager::dispatch<kEventScoutMine>(name.c_str(), level, value, power, &resource, &troop);
}

void SceneHandler::GC_CITY_PLAYER_UPDATE(long long playerId, int protectTime) {
  if (WorldModel* world = WorldModel::Instance()) world->updateCityPlayer(playerId, protectTime);
  ResponderManager::dispatch<kEventCityPlayerUpdate>(playerId);
}

void SceneHandler::GC_CITY_MINE_UPDATE(const std::string& mineId, int protectTime) {
  if (WorldModel* world = WorldModel::Instance()) world->updateCityMine(mineId, protectTime);
  // The pointer refers to the buffer of mineId, so a listener that keeps the id must copy its
  // text.
  ResponderManager::dispatch<kEventCityMineUpdate>(mineId.c_str());
}

void SceneHandler::GC_ATTACK_MINE_SUCCESS(int, const std::string&) {
  ResponderManager::dispatch<kEventAttackMineSuccess>();
}

void SceneHandler::GC_WORLD_WAR_INFO(const std::string& text, short openTipValue1, short openTipValue2,
                                     int secondsLeft, int score, int rank,
                                     const std::vector<WorldWarHumanBonusData>& humanBonus, int guildScore,
                                     int guildRank, const std::vector<WorldWarGuildBonusData>& guildBonus) {
  if (WorldModel* world = WorldModel::Instance()) {
    WorldWarState& war = world->worldWar;
    war.text = text;
    war.openTipValue1 = openTipValue1;
    war.openTipValue2 = openTipValue2;
    // Time left and arrival time form a pair: 90 seconds are stored as 90000 ms, and the time
    // still left later is that minus what the clock has advanced since phaseArrival. Without a
    // clock the arrival is stored as 0.
    war.phaseLeftMs = secondsLeft * kMsPerSecond;
    const Time* clock = Time::Instance();
    war.phaseArrival = clock ? clock->getMilliseconds() : 0;
    war.score = score;
    war.rank = rank;
    war.humanBonus = humanBonus;
    war.guildScore = guildScore;
    war.guildRank = guildRank;
    war.guildBonus = guildBonus;
  }
  ResponderManager::dispatch<kEventWorldWarInfo>();
}

void SceneHandler::GC_WORLD_WAR_HUMAN_RANK(short page, int total,
                                           const std::vector<WorldWarHumanRankData>& rows) {
  if (WorldModel* world = WorldModel::Instance())
    saveRankPage(world->worldWar.humanRanking, page, total, rows);
  ResponderManager::dispatch<kEventWorldWarHumanRank>();
}

// Human and guild pages are stored separately, so a reply for one ranking leaves the other's page
// untouched.
void SceneHandler::GC_WORLD_WAR_GUILD_RANK(short page, int total,
                                           const std::vector<WorldWarGuildRankData>& rows) {
  if (WorldModel* world = WorldModel::Instance())
    saveRankPage(world->worldWar.guildRanking, page, total, rows);
  ResponderManager::dispatch<kEventWorldWarGuildRank>();
}

}  // namespace zarn
