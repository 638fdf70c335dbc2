-- World map and campaign: world cities and resource points, campaign maps,
-- campaign cities, their enemies and where items drop. Adds to TemplateData
-- and leaves the other tables alone.
TemplateData = TemplateData or {}

-- Every row starts from its table's zero row, so each file names every column
-- once and a row names only what it sets.
local function rows(zero, list)
  local t = { size = #list }
  for i, values in ipairs(list) do
    local row = {}
    for k, v in pairs(zero) do row[k] = v end
    for k, v in pairs(values) do row[k] = v end
    t[i] = row
  end
  return t
end

TemplateData.CityTemplate = rows({
  id = 0, cityName = "", cityDesc = "", cityX = 0, cityY = 0, regionImg = "", regionImgX = 0, regionImgY = 0,
  arrowImg = "", arrowImgX = 0, arrowImgY = 0, rotate = "0", allianceId = 0, cityType = 0, opened = false,
  enterLevelLimit = 0, distanceRatio = 1.0,
}, {
  { id = 1, cityName = "Port Halden", cityDesc = "Capital of the Allied Command.", cityX = 420, cityY = 380,
    regionImg = "world_region_1.png", regionImgX = 400, regionImgY = 360, arrowImg = "world_arrow.png",
    arrowImgX = 420, arrowImgY = 450, allianceId = 1, cityType = 1, opened = true },
  { id = 2, cityName = "Kessel", cityDesc = "Capital of the Axis Pact.", cityX = 1480, cityY = 420,
    regionImg = "world_region_2.png", regionImgX = 1460, regionImgY = 400, arrowImg = "world_arrow.png",
    arrowImgX = 1480, arrowImgY = 490, rotate = "15", allianceId = 2, cityType = 1, opened = true },
  { id = 3, cityName = "Volgorsk", cityDesc = "Capital of the Red Front.", cityX = 960, cityY = 1320,
    regionImg = "world_region_4.png", regionImgX = 940, regionImgY = 1300, arrowImg = "world_arrow.png",
    arrowImgX = 960, arrowImgY = 1390, rotate = "-20", allianceId = 4, cityType = 1, opened = true },
  { id = 4, cityName = "Ashford Crossing", cityDesc = "A river town on the old trade road.", cityX = 700,
    cityY = 640, allianceId = 1, cityType = 2, opened = true, enterLevelLimit = 5, distanceRatio = 1.2 },
  { id = 5, cityName = "Iron Gate", cityDesc = "The pass every army wants.", cityX = 980, cityY = 780,
    regionImg = "world_region_war.png", regionImgX = 960, regionImgY = 760, arrowImg = "world_arrow_war.png",
    arrowImgX = 980, arrowImgY = 850, cityType = 3, opened = true, enterLevelLimit = 10, distanceRatio = 1.5 },
  { id = 6, cityName = "Redwater Fort", cityDesc = "A fortress on the southern front.", cityX = 1200,
    cityY = 980, regionImg = "world_region_war.png", regionImgX = 1180, regionImgY = 960,
    arrowImg = "world_arrow_war.png", arrowImgX = 1200, arrowImgY = 1050, cityType = 3, opened = true,
    enterLevelLimit = 10, distanceRatio = 1.5 },
  { id = 7, cityName = "Cinder Heights", cityDesc = "High ground over the capital roads.", cityX = 980,
    cityY = 560, regionImg = "world_region_war.png", regionImgX = 960, regionImgY = 540,
    arrowImg = "world_arrow_war.png", arrowImgX = 980, arrowImgY = 630, cityType = 3, opened = false,
    enterLevelLimit = 20, distanceRatio = 2.0 },
})

TemplateData.ResourcePointTemplate = rows({
  id = 0, name = "", desc = "", resourceX = 0, resourceY = 0, image = "", cityId = 0, currencyId = 0,
}, {
  { id = 1, name = "Gold Mine", desc = "Yields gold while occupied.", resourceX = 520, resourceY = 420,
    image = "world_mine_gold.png", cityId = 1, currencyId = 3 },
  { id = 2, name = "Farmland", desc = "Yields food while occupied.", resourceX = 1400, resourceY = 500,
    image = "world_mine_food.png", cityId = 2, currencyId = 4 },
  { id = 3, name = "Oil Well", desc = "Yields oil while occupied.", resourceX = 1020, resourceY = 1240,
    image = "world_mine_oil.png", cityId = 3, currencyId = 5 },
  { id = 4, name = "Iron Quarry", desc = "Yields iron ore while occupied.", resourceX = 1010, resourceY = 820,
    image = "world_mine_iron.png", cityId = 5, currencyId = 6 },
})

TemplateData.MissionMapTemplate = rows({
  id = 0, mapName = "", desc = "", camp = 0, nextMapId = 0, nextMap2Id = 0, nextMap3Id = 0, bgimg = "",
  anchorPosX = 0, anchorPosY = 0, rwItemId = 0, rwItemNum = 0, mapType = 1, missionIcon = "",
  missionDate = "", openLevel = 1,
}, {
  { id = 1, mapName = "Border Ridge", desc = "Drive the raiders off the ridge.", nextMapId = 2,
    bgimg = "mission_map_1.jpg", anchorPosX = 320, anchorPosY = 560, rwItemId = 20001, rwItemNum = 2,
    missionIcon = "mission_icon_1.png", missionDate = "Spring 1941" },
  { id = 2, mapName = "Grey Valley", desc = "Hold the valley until the rain stops.", bgimg = "mission_map_2.jpg",
    anchorPosX = 320, anchorPosY = 600, rwItemId = 30001, rwItemNum = 5, missionIcon = "mission_icon_2.png",
    missionDate = "Summer 1941", openLevel = 8 },
})

-- Campaign cities are numbered map * 10 + n.
TemplateData.MissionCityTemplate = rows({
  id = 0, type = 1, psrwItemId1 = 0, psrwItemNum1 = 0, psrwItemId2 = 0, psrwItemNum2 = 0, psrwItemId3 = 0,
  psrwItemNum3 = 0, psrwItemId4 = 0, psrwItemNum4 = 0, openLevel = 1,
}, {
  { id = 11, psrwItemId1 = 10001, psrwItemNum1 = 1, psrwItemId2 = 20001, psrwItemNum2 = 1 },
  { id = 12, psrwItemId1 = 10001, psrwItemNum1 = 2, psrwItemId2 = 30002, psrwItemNum2 = 3, openLevel = 3 },
  { id = 21, type = 2, psrwItemId1 = 20002, psrwItemNum1 = 1, psrwItemId2 = 30001, psrwItemNum2 = 2,
    psrwItemId3 = 10001, psrwItemNum3 = 3, openLevel = 8 },
  { id = 22, type = 2, psrwItemId1 = 20003, psrwItemNum1 = 1, psrwItemId2 = 30001, psrwItemNum2 = 4,
    psrwItemId3 = 10001, psrwItemNum3 = 4, psrwItemId4 = 40001, psrwItemNum4 = 1, openLevel = 10 },
})

-- Enemies are numbered city * 100 + n.
TemplateData.MissionNpcTemplate = rows({
  id = 0, npcName = "", npcLevel = 1, nextId = 0, aboutMapId = 0, aboutCityId = 0, attackLimit = 5,
  passType = 1, mapImgId = 1, photo = 1, tagIsOver = 0, dropItem1id = 0, dropItem1Num = 0, dropItem1Rate = 0,
  dropItem2id = 0, dropItem2Num = 0, dropItem2Rate = 0, dropItem3id = 0, dropItem3Num = 0, dropItem3Rate = 0,
  dropDesc = "",
}, {
  { id = 1101, npcName = "Raider Scouts", npcLevel = 1, nextId = 1102, aboutMapId = 1, aboutCityId = 11,
    dropItem1id = 10001, dropItem1Num = 1, dropItem1Rate = 100, dropDesc = "Gold" },
  { id = 1102, npcName = "Raider Column", npcLevel = 2, nextId = 1201, aboutMapId = 1, aboutCityId = 11,
    photo = 2, dropItem1id = 10001, dropItem1Num = 2, dropItem1Rate = 100, dropItem2id = 30002,
    dropItem2Num = 1, dropItem2Rate = 30, dropDesc = "Gold, tank fragments" },
  { id = 1201, npcName = "Ridge Battery", npcLevel = 4, nextId = 1202, aboutMapId = 1, aboutCityId = 12,
    passType = 2, mapImgId = 2, photo = 3, dropItem1id = 30002, dropItem1Num = 2, dropItem1Rate = 50,
    dropDesc = "Tank fragments" },
  { id = 1202, npcName = "Ridge Commander", npcLevel = 6, nextId = 2101, aboutMapId = 1, aboutCityId = 12,
    attackLimit = 3, passType = 3, mapImgId = 2, photo = 4, tagIsOver = 1, dropItem1id = 30002,
    dropItem1Num = 3, dropItem1Rate = 60, dropItem2id = 20001, dropItem2Num = 1, dropItem2Rate = 40,
    dropItem3id = 10101, dropItem3Num = 1, dropItem3Rate = 10, dropDesc = "Fragments, speed-ups, tokens" },
  { id = 2101, npcName = "Valley Guard", npcLevel = 8, nextId = 2201, aboutMapId = 2, aboutCityId = 21,
    mapImgId = 3, photo = 5, dropItem1id = 30001, dropItem1Num = 1, dropItem1Rate = 40,
    dropDesc = "Officer fragments" },
  { id = 2201, npcName = "Valley Armour", npcLevel = 10, aboutMapId = 2, aboutCityId = 22, attackLimit = 3,
    passType = 3, mapImgId = 3, photo = 6, tagIsOver = 1, dropItem1id = 30001, dropItem1Num = 2,
    dropItem1Rate = 50, dropItem2id = 40001, dropItem2Num = 1, dropItem2Rate = 20,
    dropDesc = "Officer fragments, training manuals" },
})

TemplateData.MissionDropTemplate = rows({
  id = 0, itemId = 0, npcLevel = 0, missionId = 0, missionName = "", cityId = 0, npcId = 0, npcName = "",
}, {
  { id = 1, itemId = 30002, npcLevel = 2, missionId = 1, missionName = "Border Ridge", cityId = 11,
    npcId = 1102, npcName = "Raider Column" },
  { id = 2, itemId = 30002, npcLevel = 4, missionId = 1, missionName = "Border Ridge", cityId = 12,
    npcId = 1201, npcName = "Ridge Battery" },
  { id = 3, itemId = 30001, npcLevel = 8, missionId = 2, missionName = "Grey Valley", cityId = 21,
    npcId = 2101, npcName = "Valley Guard" },
  { id = 4, itemId = 40001, npcLevel = 10, missionId = 2, missionName = "Grey Valley", cityId = 22,
    npcId = 2201, npcName = "Valley Armour" },
})
