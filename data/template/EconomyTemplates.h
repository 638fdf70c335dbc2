// Configuration tables of items and what grows the player: items and their
// fragments, officers (pets) and their training, technology levels, VIP
// levels (loaded, read by nobody) and titles (kept in shape, never loaded).
#pragma once

#include <string>

#include "data/template/TemplateTable.h"

namespace zarn {

// Every item; the most read table.
struct ItemTemplate : TemplateTable<ItemTemplate> {
  static constexpr const char* kName = "ItemTemplate";
  int id = 0;
  std::string name;
  std::string desc;
  std::string iconId;      // image "item_%s.jpg"; "101" and "102" are the token items
  int identityTypeId = 0;  // bag: 1 main, 2 sub-bags, 3 third bag
  int typeId = 0;          // sub-bag of bag 2 (21, 22, 23); 23 soldier card, 30 fragment
  int fragmentTypeId = 0;
  int fragmentPngImg = 0;  // soldier whose portrait a long icon shows
  int fragmentNumber = 0;  // fragments needed
  int rarityId = 0;
  int sort = 0;
  int sellCurrencyId = 0;
  int sellPrice = 0;
  bool canSell = false;
  int requiredLevel = 0;
  int alliance = 0;
  int maxOverlap = 0;
  int functionId = 0;
  bool autoOpen = false;
  std::string tagId;
  std::string jump1;  // non-empty jumps are the item's sources
  std::string jump2;
  std::string jump3;
  std::string jump4;
  int relatedId = 0;
  static const ColumnList<ItemTemplate>& columns();
};

// Fragments and the items they make.
struct FragmentMappingTemplate : TemplateTable<FragmentMappingTemplate> {
  static constexpr const char* kName = "FragmentMappingTemplate";
  int id = 0;
  int itemId = 0;
  int fragmentId = 0;
  int count = 0;
  static const ColumnList<FragmentMappingTemplate>& columns();
};

// Officers, one row per officer and step. A ratio column followed by its
// "Upgrade" column grows by the officer's level times the latter.
struct PetTemplate : TemplateTable<PetTemplate> {
  static constexpr const char* kName = "PetTemplate";
  int id = 0;
  int rootTmplId = 0;  // first row of the chain; equals id on a root row
  std::string name;
  std::string desc;
  std::string photo;
  int allianceId = 0;
  int rarityId = 0;
  float tankAttackRatio = 0;
  float tankAttackRatioUpgrade = 0;
  float artilleryAttackRatio = 0;
  float artilleryAttackRatioUpgrade = 0;
  float armorcarAttackRatio = 0;
  float armorcarAttackRatioUpgrade = 0;
  float tankDefenceRatio = 0;
  float tankDefenceRatioUpgrade = 0;
  float artilleryDefenceRatio = 0;
  float artilleryDefenceRatioUpgrade = 0;
  float armorcarDefenceRatio = 0;
  float armorcarDefenceRatioUpgrade = 0;
  float soldierHpRatio = 0;
  float soldierHpRatioUpgrade = 0;
  float soldierAmount = 0;
  float soldierAmountUpgrade = 0;
  int rebornNeedLevel = 0;
  int rebornPetTmplId = 0;  // row of the next step
  int rebornNeedDiamond = 0;
  int rebornNeedGold = 0;
  int rebornNeedIron = 0;
  int rebornNeedFood = 0;
  int rebornNeedOil = 0;
  int rebornNeedItem1Id = 0;
  int rebornNeedItem1Count = 0;
  int rebornNeedItem2Id = 0;
  int rebornNeedItem2Count = 0;
  int rebornNeedItem3Id = 0;
  int rebornNeedItem3Count = 0;
  int petCatalogId = 0;
  static const ColumnList<PetTemplate>& columns();
};

// Officer training modes.
struct TrainingModelTemplate : TemplateTable<TrainingModelTemplate> {
  static constexpr const char* kName = "TrainingModelTemplate";
  int id = 0;
  std::string name;
  int expRatio = 0;
  int costType = 0;
  float costRatio = 0;
  int trainingTime = 0;
  static const ColumnList<TrainingModelTemplate>& columns();
};

// Officer training by level.
struct TrainingLevelTemplate : TemplateTable<TrainingLevelTemplate> {
  static constexpr const char* kName = "TrainingLevelTemplate";
  int id = 0;
  int goldCost = 0;
  int foodCost = 0;
  int expPerMin = 0;
  static const ColumnList<TrainingLevelTemplate>& columns();
};

// One row per technology and level; found by (techTypeId, level).
struct TechLevelTemplate : TemplateTable<TechLevelTemplate> {
  static constexpr const char* kName = "TechLevelTemplate";
  int id = 0;
  int techTypeId = 0;
  int level = 0;
  std::string techName;
  std::string techDescLangFormula;
  std::string techDesc;
  int needRcLevel = 0;  // research institute level needed
  int honorCost = 0;
  int goldCost = 0;
  int ironCost = 0;
  int oilCost = 0;
  int foodCost = 0;
  int needCdTime = 0;
  int affectValue = 0;
  std::string techImg;
  static const ColumnList<TechLevelTemplate>& columns();
};

// VIP levels: loaded, read by nobody.
struct VipLevelTemplate : TemplateTable<VipLevelTemplate> {
  static constexpr const char* kName = "VipLevelTemplate";
  int id = 0;
  int levelUpNeedGrade = 0;
  int vipDailyReduce = 0;
  int allianceTypeId = 0;
  int vipLevel = 0;
  int firstBonusItemId = 0;
  int dailyBonusItemId = 0;
  int dailyBonusCost = 0;
  static const ColumnList<VipLevelTemplate>& columns();
};

// Titles. Complete, but nothing loads or reads it.
struct TitleTemplate : TemplateTable<TitleTemplate> {
  static constexpr const char* kName = "TitleTemplate";
  int id = 0;
  int nameLangId = 0;
  std::string name;
  int rarity = 0;
  static const ColumnList<TitleTemplate>& columns();
};

}  // namespace zarn
