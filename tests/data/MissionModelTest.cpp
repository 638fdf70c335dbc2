// The campaign model: map lists per tab, the newly opened map, cities with
// their enemies and the look-ups the mission windows make.
#include <gtest/gtest.h>

#include <vector>

#include "data/MissionModel.h"

namespace zarn {
namespace {

MapSimpleInfoData summary(int mapId, bool open, int difficulty = MissionModel::kNormalMap) {
  MapSimpleInfoData map;
  map.mapId = mapId;
  map.open = open;
  map.difficulty = difficulty;
  return map;
}

CityInfoData city(int cityId, int stars = 0) {
  CityInfoData c;
  c.cityId = cityId;
  c.starsEarned = stars;
  return c;
}

NpcInfoData npc(int npcId, int stars = 0) {
  NpcInfoData n;
  n.npcId = npcId;
  n.stars = stars;
  return n;
}

std::vector<int> mapIds(const std::vector<MapSimpleInfoData>& maps) {
  std::vector<int> ids;
  for (const MapSimpleInfoData& map : maps) ids.push_back(map.mapId);
  return ids;
}

class MissionModelTest : public ::testing::Test {
protected:
  MissionModel m_model;
};

TEST_F(MissionModelTest, MapListSplitsTheTabsSortedByMapId) {
  m_model.saveMissionMapList({summary(7, true, 2), summary(3, true, 1), summary(5, false, 2),
                              summary(9, true, 3), summary(1, true, 1)});
  EXPECT_EQ(mapIds(m_model.getMapSimpleInfoDatasByKind(MissionModel::kNormalMap)), (std::vector<int>{1, 3}));
  EXPECT_EQ(mapIds(m_model.getMapSimpleInfoDatasByKind(MissionModel::kHardMap)), (std::vector<int>{5, 7}));
  EXPECT_TRUE(m_model.getMapSimpleInfoDatasByKind(3).empty());
  // Kind 3 is kept in the summaries, on no tab.
  EXPECT_EQ(m_model.getMapSimpleInfoDatas().size(), 5u);
  EXPECT_NE(m_model.getMapSimpleInfoData(9), nullptr);

  // A new list replaces the old one everywhere.
  m_model.saveMissionMapList({summary(2, true, 2)});
  EXPECT_TRUE(m_model.getMapSimpleInfoDatasByKind(MissionModel::kNormalMap).empty());
  EXPECT_EQ(mapIds(m_model.getMapSimpleInfoDatasByKind(MissionModel::kHardMap)), (std::vector<int>{2}));
  EXPECT_EQ(m_model.getMapSimpleInfoData(7), nullptr);
}

TEST_F(MissionModelTest, TheFirstSummaryOfAMapIdWins) {
  MapSimpleInfoData second = summary(4, false, 1);
  second.passed = true;
  m_model.saveMissionMapList({summary(4, true, 1), second});
  ASSERT_NE(m_model.getMapSimpleInfoData(4), nullptr);
  EXPECT_TRUE(m_model.getMapSimpleInfoData(4)->open);
  EXPECT_FALSE(m_model.getMapSimpleInfoData(4)->passed);
  // One card for the map, not two.
  EXPECT_EQ(mapIds(m_model.getMapSimpleInfoDatasByKind(1)), (std::vector<int>{4}));
}

TEST_F(MissionModelTest, AMapThatOpensIsNewUntilItsDetailsArrive) {
  m_model.saveMissionMapList({summary(2, true), summary(3, false)});
  EXPECT_EQ(m_model.getNewOpenMapId(), 0);  // no previous list to compare with
  m_model.saveMissionMapList({summary(2, true), summary(3, true)});
  EXPECT_EQ(m_model.getNewOpenMapId(), 3);
  // Still open in the next list: stays the newly opened map.
  m_model.saveMissionMapList({summary(2, true), summary(3, true)});
  EXPECT_EQ(m_model.getNewOpenMapId(), 3);

  MapInfoData other;
  other.mapId = 2;
  m_model.addMapInfoData(other);
  EXPECT_EQ(m_model.getNewOpenMapId(), 3);
  MapInfoData details;
  details.mapId = 3;
  m_model.addMapInfoData(details);
  EXPECT_EQ(m_model.getNewOpenMapId(), 0);
}

TEST_F(MissionModelTest, AMapFirstSeenOpenIsNotNew) {
  m_model.saveMissionMapList({summary(2, true)});
  m_model.saveMissionMapList({summary(2, true), summary(4, true)});
  EXPECT_EQ(m_model.getNewOpenMapId(), 0);
}

TEST_F(MissionModelTest, MapDetailsAreReplacedWithTheirCities) {
  MapInfoData map;
  map.mapId = 1;
  map.cities = {city(11), city(12)};
  m_model.addMapInfoData(map);
  ASSERT_EQ(m_model.getMapDataByCityId(12), m_model.getMapInfoData(1));

  map.cities = {city(13)};
  m_model.addMapInfoData(map);
  ASSERT_NE(m_model.getMapInfoData(1), nullptr);
  EXPECT_EQ(m_model.getMapInfoData(1)->cities.size(), 1u);
  EXPECT_EQ(m_model.getMapDataByCityId(12), nullptr);
  EXPECT_EQ(m_model.getMapDataByCityId(13), m_model.getMapInfoData(1));
}

TEST_F(MissionModelTest, EnemiesOfACityAndTheirUpdates) {
  // An unknown city: an empty list that outlives the call.
  const std::vector<NpcInfoData>& none = m_model.getNpcInfos(40);
  EXPECT_TRUE(none.empty());

  m_model.saveNpcList(city(20, 1), {npc(201), npc(202)});
  m_model.saveNpcList(city(10, 2), {npc(101), npc(202, 3)});
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(m_model.getNpcInfos(20).size(), 2u);
  ASSERT_NE(m_model.getCityInfoData(10), nullptr);
  EXPECT_EQ(m_model.getCityInfoData(10)->starsEarned, 2);
  // Cities in id order: city 10's copy comes first.
  ASSERT_NE(m_model.getNpcData(202), nullptr);
  EXPECT_EQ(m_model.getNpcData(202)->stars, 3);
  EXPECT_EQ(m_model.getNpcData(999), nullptr);

  EXPECT_TRUE(m_model.updateNpcData(npc(201, 2)));
  EXPECT_EQ(m_model.getNpcInfos(20)[0].stars, 2);
  EXPECT_FALSE(m_model.updateNpcData(npc(555, 1)));
  EXPECT_EQ(m_model.getNpcData(555), nullptr);

  // A new list for a city replaces both the city and its enemies.
  m_model.saveNpcList(city(20, 3), {npc(203)});
  EXPECT_EQ(m_model.getCityInfoData(20)->starsEarned, 3);
  ASSERT_EQ(m_model.getNpcInfos(20).size(), 1u);
  EXPECT_EQ(m_model.getNpcInfos(20)[0].npcId, 203);
}

TEST_F(MissionModelTest, ShowTargetAndNotesStartEmpty) {
  EXPECT_EQ(m_model.m_showDifficulty, 0);
  EXPECT_EQ(m_model.m_arrowNpcId, 0);
  m_model.setOnShowNpcId(2, 31, 312, 3121);
  EXPECT_EQ(m_model.m_showDifficulty, 2);
  EXPECT_EQ(m_model.m_showMapId, 31);
  EXPECT_EQ(m_model.m_showCityId, 312);
  EXPECT_EQ(m_model.m_showNpcId, 3121);
}

}  // namespace
}  // namespace zarn
