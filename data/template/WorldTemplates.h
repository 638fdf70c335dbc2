// Configuration tables of the world map and the campaign: world cities and
// resource points, campaign maps, cities, enemies and item drops, and the
// building table (kept in shape, never loaded).
#pragma once

#include <string>

#include "data/template/TemplateTable.h"

namespace zarn {

// Cities of the world map.
struct CityTemplate : TemplateTable<CityTemplate> {
  static constexpr const char* kName = "CityTemplate";
  int id = 0;
  std::string cityName;
  std::string cityDesc;
  int cityX = 0;  // the world view centres on it
  int cityY = 0;
  std::string regionImg;
  int regionImgX = 0;
  int regionImgY = 0;
  std::string arrowImg;
  int arrowImgX = 0;
  int arrowImgY = 0;
  std::string rotate;
  int allianceId = 0;
  int cityType = 0;  // 3: a war city
  bool opened = false;
  int enterLevelLimit = 0;  // player level needed to enter
  float distanceRatio = 0;
  static const ColumnList<CityTemplate>& columns();
};

// Resource points of the world map.
struct ResourcePointTemplate : TemplateTable<ResourcePointTemplate> {
  static constexpr const char* kName = "ResourcePointTemplate";
  int id = 0;
  std::string name;
  std::string desc;
  int resourceX = 0;
  int resourceY = 0;
  std::string image;
  int cityId = 0;
  int currencyId = 0;  // a resource id
  static const ColumnList<ResourcePointTemplate>& columns();
};

// Campaign maps.
struct MissionMapTemplate : TemplateTable<MissionMapTemplate> {
  static constexpr const char* kName = "MissionMapTemplate";
  int id = 0;
  std::string mapName;
  std::string desc;
  int camp = 0;
  int nextMapId = 0;
  int nextMap2Id = 0;
  int nextMap3Id = 0;
  std::string bgimg;
  int anchorPosX = 0;  // map anchor in the campaign view
  int anchorPosY = 0;
  int rwItemId = 0;  // reward item and its count
  int rwItemNum = 0;
  int mapType = 0;
  std::string missionIcon;
  std::string missionDate;
  int openLevel = 0;  // player level from which the map shows open
  static const ColumnList<MissionMapTemplate>& columns();
};

// Campaign cities, with up to four reward items.
struct MissionCityTemplate : TemplateTable<MissionCityTemplate> {
  static constexpr const char* kName = "MissionCityTemplate";
  int id = 0;
  int type = 0;
  int psrwItemId1 = 0;
  int psrwItemNum1 = 0;
  int psrwItemId2 = 0;
  int psrwItemNum2 = 0;
  int psrwItemId3 = 0;
  int psrwItemNum3 = 0;
  int psrwItemId4 = 0;
  int psrwItemNum4 = 0;
  int openLevel = 0;
  static const ColumnList<MissionCityTemplate>& columns();
};

// Campaign enemies, with up to three drops (item, count, rate).
struct MissionNpcTemplate : TemplateTable<MissionNpcTemplate> {
  static constexpr const char* kName = "MissionNpcTemplate";
  int id = 0;
  std::string npcName;
  int npcLevel = 0;
  int nextId = 0;
  int aboutMapId = 0;   // the map it stands on
  int aboutCityId = 0;  // the campaign city it belongs to
  int attackLimit = 0;
  int passType = 0;
  int mapImgId = 0;
  int photo = 0;
  int tagIsOver = 0;
  int dropItem1id = 0;
  int dropItem1Num = 0;
  int dropItem1Rate = 0;
  int dropItem2id = 0;
  int dropItem2Num = 0;
  int dropItem2Rate = 0;
  int dropItem3id = 0;
  int dropItem3Num = 0;
  int dropItem3Rate = 0;
  std::string dropDesc;
  static const ColumnList<MissionNpcTemplate>& columns();
};

// Where an item can be won: the item tip lists these as its sources.
struct MissionDropTemplate : TemplateTable<MissionDropTemplate> {
  static constexpr const char* kName = "MissionDropTemplate";
  int id = 0;
  int itemId = 0;
  int npcLevel = 0;
  int missionId = 0;
  std::string missionName;
  int cityId = 0;
  int npcId = 0;
  std::string npcName;
  static const ColumnList<MissionDropTemplate>& columns();
};

// City buildings. Complete, but nothing loads or reads it.
struct BuildingTemplate : TemplateTable<BuildingTemplate> {
  static constexpr const char* kName = "BuildingTemplate";
  int id = 0;
  std::string name;
  std::string desc;
  int x = 0;
  int y = 0;
  std::string tongmengImg;
  std::string zhouxinImg;
  std::string sulianImg;
  int buildingClass = 0;
  int buildingType = 0;
  int buildingShowType = 0;
  int needTownHallLevel = 0;
  int needBuildingId = 0;
  int needBuildingLevel = 0;
  int masterBuildingId = 0;
  int slaveBuildingIdx = 0;
  int buyCostDiamond = 0;
  int buyCostGold = 0;
  int buyNeedCurrencyId = 0;
  int buyNeedCurrencyAmount = 0;
  static const ColumnList<BuildingTemplate>& columns();
};

}  // namespace zarn
