/*
 * Gives each item, officer, training, technology, VIP and title table its column list, the link
 * between the keys in the data and the struct members of the same names. The lists hold no values
 * or defaults: those sit in the header, where a member's initialiser shows what a fresh row starts
 * with. A new column therefore takes two edits, a member in the struct and its entry here. The
 * tables refer to one another only by plain ids, and nothing here checks that such an id has a
 * row.
 */
#include "data/template/EconomyTemplates.h"

namespace zarn {

// canSell and autoOpen are bool members listed with plain ZCOL, while bMove in DefenseShowData
// needs ZCOL_NUMBER_AS_BOOL because its data holds a number; choose the macro by how the data
// stores the flag. relatedId is the column that TemplateDataUtil::getAirforceItemStatus compares
// with its list of ids.
ZARN_TEMPLATE_COLUMNS(ItemTemplate, ZCOL(id), ZCOL(name), ZCOL(desc), ZCOL(iconId), ZCOL(identityTypeId),
                      ZCOL(typeId), ZCOL(fragmentTypeId), ZCOL(fragmentPngImg), ZCOL(fragmentNumber),
                      ZCOL(rarityId), ZCOL(sort), ZCOL(sellCurrencyId), ZCOL(sellPrice), ZCOL(canSell),
                      ZCOL(requiredLevel), ZCOL(alliance), ZCOL(maxOverlap), ZCOL(functionId), ZCOL(autoOpen),
                      ZCOL(tagId), ZCOL(jump1), ZCOL(jump2), ZCOL(jump3), ZCOL(jump4), ZCOL(relatedId))

ZARN_TEMPLATE_COLUMNS(FragmentMappingTemplate, ZCOL(id), ZCOL(itemId), ZCOL(fragmentId), ZCOL(count))

ZARN_TEMPLATE_COLUMNS(PetTemplate, ZCOL(id), ZCOL(rootTmplId), ZCOL(name), ZCOL(desc), ZCOL(photo),
                      ZCOL(allianceId), ZCOL(rarityId), ZCOL(tankAttackRatio), ZCOL(tankAttackRatioUpgrade),
                      ZCOL(artilleryAttackRatio), ZCOL(artilleryAttackRatioUpgrade),
                      ZCOL(armorcarAttackRatio), ZCOL(armorcarAttackRatioUpgrade), ZCOL(tankDefenceRatio),
                      ZCOL(tankDefenceRatioUpgrade), ZCOL(artilleryDefenceRatio),
                      ZCOL(artilleryDefenceRatioUpgrade), ZCOL(armorcarDefenceRatio),
                      ZCOL(armorcarDefenceRatioUpgrade), ZCOL(soldierHpRatio), ZCOL(soldierHpRatioUpgrade),
                      ZCOL(soldierAmount), ZCOL(soldierAmountUpgrade), ZCOL(rebornNeedLevel),
                      ZCOL(rebornPetTmplId), ZCOL(rebornNeedDiamond), ZCOL(rebornNeedGold),
                      ZCOL(rebornNeedIron), ZCOL(rebornNeedFood), ZCOL(rebornNeedOil),
                      ZCOL(rebornNeedItem1Id), ZCOL(rebornNeedItem1Count), ZCOL(rebornNeedItem2Id),
                      ZCOL(rebornNeedItem2Count), ZCOL(rebornNeedItem3Id), ZCOL(rebornNeedItem3Count),
                      ZCOL(petCatalogId))

ZARN_TEMPLATE_COLUMNS(TrainingModelTemplate, ZCOL(id), ZCOL(name), ZCOL(expRatio), ZCOL(costType),
                      ZCOL(costRatio), ZCOL(trainingTime))

ZARN_TEMPLATE_COLUMNS(TrainingLevelTemplate, ZCOL(id), ZCOL(goldCost), ZCOL(foodCost), ZCOL(expPerMin))

ZARN_TEMPLATE_COLUMNS(TechLevelTemplate, ZCOL(id), ZCOL(techTypeId), ZCOL(level), ZCOL(techName),
                      ZCOL(techDescLangFormula), ZCOL(techDesc), ZCOL(needRcLevel), ZCOL(honorCost),
                      ZCOL(goldCost), ZCOL(ironCost), ZCOL(oilCost), ZCOL(foodCost), ZCOL(needCdTime),
                      ZCOL(affectValue), ZCOL(techImg))

ZARN_TEMPLATE_COLUMNS(VipLevelTemplate, ZCOL(id), ZCOL(levelUpNeedGrade), ZCOL(vipDailyReduce),
                      ZCOL(allianceTypeId), ZCOL(vipLevel), ZCOL(firstBonusItemId), ZCOL(dailyBonusItemId),
                      ZCOL(dailyBonusCost))

ZARN_TEMPLATE_COLUMNS(TitleTemplate, ZCOL(id), ZCOL(nameLangId), ZCOL(name), ZCOL(rarity))

}  // namespace zarn
