/*
 * Binds the columns of the world map and campaign tables to their row members. Each macro use
 * defines one row type's columns(), whose list is built on the first call; TemplateTable::Create
 * then walks it to fill a new row before moving that row into the store under its id. ZCOL takes
 * the Lua key and the member from the same name, so renaming a member also changes the key that is
 * looked up.
 */
#include "data/template/WorldTemplates.h"

namespace zarn {

// The member's type selects the column kind: cityX becomes an Int column, cityName a String,
// opened a Bool and distanceRatio a Float. A member left out of the list silently keeps its
// default. The id must be listed, because the store files rows by it: without it they would all
// have id 0 and replace one another.
ZARN_TEMPLATE_COLUMNS(CityTemplate, ZCOL(id), ZCOL(cityName), ZCOL(cityDesc), ZCOL(cityX), ZCOL(cityY),
                      ZCOL(regionImg), ZCOL(regionImgX), ZCOL(regionImgY), ZCOL(arrowImg), ZCOL(arrowImgX),
                      ZCOL(arrowImgY), ZCOL(rotate), ZCOL(allianceId), ZCOL(cityType), ZCOL(opened),
                      ZCOL(enterLevelLimit), ZCOL(distanceRatio))

ZARN_TEMPLATE_COLUMNS(ResourcePointTemplate, ZCOL(id), ZCOL(name), ZCOL(desc), ZCOL(resourceX),
                      ZCOL(resourceY), ZCOL(image), ZCOL(cityId), ZCOL(currencyId))

ZARN_TEMPLATE_COLUMNS(MissionMapTemplate, ZCOL(id), ZCOL(mapName), ZCOL(desc), ZCOL(camp), ZCOL(nextMapId),
                      ZCOL(nextMap2Id), ZCOL(nextMap3Id), ZCOL(bgimg), ZCOL(anchorPosX), ZCOL(anchorPosY),
                      ZCOL(rwItemId), ZCOL(rwItemNum), ZCOL(mapType), ZCOL(missionIcon), ZCOL(missionDate),
                      ZCOL(openLevel))

ZARN_TEMPLATE_COLUMNS(MissionCityTemplate, ZCOL(id), ZCOL(type), ZCOL(psrwItemId1), ZCOL(psrwItemNum1),
                      ZCOL(psrwItemId2), ZCOL(psrwItemNum2), ZCOL(psrwItemId3), ZCOL(psrwItemNum3),
                      ZCOL(psrwItemId4), ZCOL(psrwItemNum4), ZCOL(openLevel))

ZARN_TEMPLATE_COLUMNS(MissionNpcTemplate, ZCOL(id), ZCOL(npcName), ZCOL(npcLevel), ZCOL(nextId),
                      ZCOL(aboutMapId), ZCOL(aboutCityId), ZCOL(attackLimit), ZCOL(passType), ZCOL(mapImgId),
                      ZCOL(photo), ZCOL(tagIsOver), ZCOL(dropItem1id), ZCOL(dropItem1Num),
                      ZCOL(dropItem1Rate), ZCOL(dropItem2id), ZCOL(dropItem2Num), ZCOL(dropItem2Rate),
                      ZCOL(dropItem3id), ZCOL(dropItem3Num), ZCOL(dropItem3Rate), ZCOL(dropDesc))

ZARN_TEMPLATE_COLUMNS(MissionDropTemplate, ZCOL(id), ZCOL(itemId), ZCOL(npcLevel), ZCOL(missionId),
                      ZCOL(missionName), ZCOL(cityId), ZCOL(npcId), ZCOL(npcName))

ZARN_TEMPLATE_COLUMNS(BuildingTemplate, ZCOL(id), ZCOL(name), ZCOL(desc), ZCOL(x), ZCOL(y), ZCOL(tongmengImg),
                      ZCOL(zhouxinImg), ZCOL(sulianImg), ZCOL(buildingClass), ZCOL(buildingType),
                      ZCOL(buildingShowType), ZCOL(needTownHallLevel), ZCOL(needBuildingId),
                      ZCOL(needBuildingLevel), ZCOL(masterBuildingId), ZCOL(slaveBuildingIdx),
                      ZCOL(buyCostDiamond), ZCOL(buyCostGold), ZCOL(buyNeedCurrencyId),
                      ZCOL(buyNeedCurrencyAmount))

}  // namespace zarn
