// The client's view of the world map: the player's own world values, the
// world cities, weak alliances, output-boost cities, own mines, the revenge
// list, the world war, and the players and mines of the city being looked
// at, which the model asks for page by page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/WorldRecords.h"

namespace zarn {

struct CityTemplate;

// A list that arrives in pages: its key (the city of a players list, the
// mine group of a mines list), the last page asked for (-1 before the
// first), the total the server gave and the entries received so far.
template <typename Record>
struct CityPagedList {
  int key = 0;
  int16_t page = -1;
  int16_t total = 0;
  bool loading = false;
  std::vector<Record> entries;
};

// The ranking pages of the world war.
template <typename Row>
struct WorldWarRankPage {
  int16_t page = 0;
  int32_t total = 0;
  int32_t pageCount = 1;
  std::vector<Row> rows;
};

// What the world-war replies store; the world-war windows read it.
struct WorldWarState {
  std::string text;
  int16_t openTipValue1 = 0;  // both shown by "world_war_rank_open_tip"
  int16_t openTipValue2 = 0;
  // Milliseconds left in the phase when it arrived, and the client clock
  // then; 64 bits, as seconds times 1000 overflow 32.
  int64_t phaseLeftMs = 0;
  uint32_t phaseArrival = 0;
  int32_t score = 0;
  int32_t rank = 0;  // below 0: unranked
  std::vector<WorldWarHumanBonusData> humanBonus;
  int32_t guildScore = 0;
  int32_t guildRank = 0;
  std::vector<WorldWarGuildBonusData> guildBonus;
  WorldWarRankPage<WorldWarHumanRankData> humanRanking;
  WorldWarRankPage<WorldWarGuildRankData> guildRanking;
};

class WorldModel : public Singleton<WorldModel> {
public:
  // Entries per page of a city's players or mines.
  static constexpr int kPageSize = 20;

  WorldModel() = default;
  ~WorldModel() override = default;

  // The world-info reply; each replaces its member with copies.
  void saveSelfData(const WorldSelfInfoData& self);
  void saveCityList(const std::vector<WorldCityInfoData>& cities);
  void saveWeakAlliances(const std::vector<WorldWeakAllianceInfoData>& alliances);
  void saveOutputUpCity(const std::vector<WorldOutputUpCityInfoData>& cities);
  void saveSelfMineDatas(const std::vector<SelfMineInfoData>& mines);
  // The first argument is the server's and not used.
  void saveRevengeList(short, const std::vector<CityHumanData>& list);

  // The first world city with that id, or null; valid until the next list.
  const WorldCityInfoData* getCityInfoById(int cityId) const;
  bool isCityOutputUpCity(int cityId) const;
  // maxLevel: the highest enterLevelLimit of the war cities (cityType 3)
  // not above level, 0 when none; then appends every war city of exactly
  // that limit to out, in table order. out is not cleared.
  void getWarCities(int level, int& maxLevel, std::vector<CityTemplate*>& out) const;

  // City players. True before the first page, or when nothing is loading
  // and the pages so far fall short of the total.
  bool hasPlayerInfo() const;
  // A new city forgets the old one's players; asks for the next page when
  // there is one.
  void requestPlayerList(int cityId);
  // A page of another city than the current one is dropped; page is not used.
  void savePlayerList(int cityId, short page, short total, const std::vector<CityHumanData>& players);
  void clearPlayerList();
  // Null when not listed; valid until the list changes.
  CityHumanData* getCityPlayerById(int64_t playerId);
  void updateCityPlayer(int64_t playerId, int time);

  // The mines of one mine group (the key), as the players: each sub-tab of
  // a city's mines has its own list.
  bool hasMineInfo() const;
  void requestMineList(int key);
  void saveMineList(int key, short page, short total, const std::vector<CityMineInfoData>& mines);
  void clearMineList();
  CityMineInfoData* getCityMineById(const std::string& mineId);
  void updateCityMine(const std::string& mineId, int time);

  // On disconnection: the lists and the four world-war scores and ranks go;
  // the own world values and the world-war lists stay until the next reply.
  void reset();

  const WorldSelfInfoData& getSelfData() const { return m_self; }
  const std::vector<WorldCityInfoData>& getCityList() const { return m_cities; }
  const std::vector<WorldWeakAllianceInfoData>& getWeakAlliances() const { return m_weakAlliances; }
  const std::vector<WorldOutputUpCityInfoData>& getOutputUpCities() const { return m_outputUpCities; }
  const std::vector<SelfMineInfoData>& getSelfMines() const { return m_selfMines; }
  const std::vector<CityHumanData>& getRevengeList() const { return m_revenge; }
  const CityPagedList<CityHumanData>& getCityPlayers() const { return m_players; }
  const CityPagedList<CityMineInfoData>& getCityMines() const { return m_mines; }

  // Milliseconds left in the world-war phase now; may go below 0.
  int64_t getWorldWarLeftMs() const;

  // World-info replies received so far.
  int worldInfoCount = 0;
  // Written by the world-war replies.
  WorldWarState worldWar;

  // Guide notes: a city to select when the world map opens (-1 own city,
  // 0 none), the city the guide arrow points at, and the revenge button.
  int32_t m_showCityId = 0;
  int32_t m_arrowCityId = 0;
  bool m_arrowAtRevenge = false;

private:
  WorldSelfInfoData m_self;
  std::vector<WorldCityInfoData> m_cities;
  std::vector<WorldWeakAllianceInfoData> m_weakAlliances;
  std::vector<WorldOutputUpCityInfoData> m_outputUpCities;
  std::vector<SelfMineInfoData> m_selfMines;
  std::vector<CityHumanData> m_revenge;
  CityPagedList<CityHumanData> m_players;
  CityPagedList<CityMineInfoData> m_mines;
};

}  // namespace zarn
