-- Items and growth: items and their fragments, officers and their training,
-- technology levels and VIP levels. Adds to TemplateData and leaves the
-- other tables alone.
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

-- Bags: identityTypeId 1 main, 2 sub-bags (typeId 21, 22, 23), 3 fragments.
TemplateData.ItemTemplate = rows({
  id = 0, name = "", desc = "", iconId = "", identityTypeId = 1, typeId = 0, fragmentTypeId = 0,
  fragmentPngImg = 0, fragmentNumber = 0, rarityId = 1, sort = 0, sellCurrencyId = 3, sellPrice = 0,
  canSell = false, requiredLevel = 1, alliance = 0, maxOverlap = 999, functionId = 0, autoOpen = false,
  tagId = "", jump1 = "", jump2 = "", jump3 = "", jump4 = "", relatedId = 0,
}, {
  { id = 10001, name = "Gold Crate", desc = "Opens into 5,000 gold.", iconId = "1001", typeId = 11, sort = 1,
    sellPrice = 500, canSell = true, functionId = 3, jump1 = "25" },
  { id = 10101, name = "Campaign Token", desc = "One more attack on a campaign city.", iconId = "101",
    rarityId = 2, sort = 2, functionId = 31, jump1 = "32" },
  { id = 10102, name = "World Token", desc = "One more march on the world map.", iconId = "102", rarityId = 2,
    sort = 3, functionId = 32, jump1 = "32" },
  { id = 20001, name = "Speed-up (5 min)", desc = "Shortens a queue by five minutes.", iconId = "2001",
    identityTypeId = 2, typeId = 21, sort = 10, sellPrice = 50, canSell = true, functionId = 21,
    jump1 = "24;1102", jump2 = "32" },
  { id = 20002, name = "Peace Shield (8 h)", desc = "No one can attack your city for eight hours.",
    iconId = "2002", identityTypeId = 2, typeId = 22, rarityId = 3, sort = 11, functionId = 22, jump1 = "29" },
  { id = 20003, name = "Panther Card", desc = "Unlocks the Panther tank.", iconId = "2003", identityTypeId = 2,
    typeId = 23, rarityId = 4, sort = 12, alliance = 2, maxOverlap = 1, functionId = 23, relatedId = 2101 },
  { id = 30001, name = "Officer Dossier Fragment", desc = "Ten make an officer's dossier.", iconId = "3001",
    identityTypeId = 3, typeId = 30, fragmentTypeId = 22, fragmentPngImg = 101, fragmentNumber = 10,
    rarityId = 3, sort = 20, functionId = 30, jump1 = "24;2101", jump2 = "43" },
  { id = 30002, name = "Tank Blueprint Fragment", desc = "Twenty make a tank blueprint.", iconId = "3002",
    identityTypeId = 3, typeId = 30, fragmentTypeId = 23, fragmentPngImg = 1001, fragmentNumber = 20,
    rarityId = 2, sort = 21, functionId = 30, jump1 = "24;1102", jump2 = "24;1201", jump3 = "42" },
  { id = 30003, name = "Tank Blueprint", desc = "Builds a tank of its type.", iconId = "3003",
    identityTypeId = 3, typeId = 23, fragmentTypeId = 21, fragmentPngImg = 1001, rarityId = 3, sort = 22,
    maxOverlap = 99, functionId = 23, relatedId = 1001 },
  { id = 40001, name = "Training Manual", desc = "Gives an officer 1,000 experience.", iconId = "4001",
    rarityId = 2, sort = 30, sellPrice = 200, canSell = true, requiredLevel = 5, functionId = 40,
    autoOpen = false, tagId = "exp", jump1 = "24;2201", jump2 = "13" },
  { id = 40002, name = "Supply Drop", desc = "Opens at once into food and oil.", iconId = "4002", sort = 31,
    functionId = 41, autoOpen = true, tagId = "supply" },
})

TemplateData.FragmentMappingTemplate = rows({ id = 0, itemId = 0, fragmentId = 0, count = 0 }, {
  { id = 1, itemId = 30003, fragmentId = 30002, count = 20 },
  { id = 2, itemId = 20003, fragmentId = 30001, count = 10 },
})

-- Officers: a root row ("rootTmplId" = "id") and the rows of its next steps.
local officer = {
  id = 0, rootTmplId = 0, name = "", desc = "", photo = "", allianceId = 0, rarityId = 1,
  tankAttackRatio = 0, tankAttackRatioUpgrade = 0, artilleryAttackRatio = 0, artilleryAttackRatioUpgrade = 0,
  armorcarAttackRatio = 0, armorcarAttackRatioUpgrade = 0, tankDefenceRatio = 0, tankDefenceRatioUpgrade = 0,
  artilleryDefenceRatio = 0, artilleryDefenceRatioUpgrade = 0, armorcarDefenceRatio = 0,
  armorcarDefenceRatioUpgrade = 0, soldierHpRatio = 0, soldierHpRatioUpgrade = 0, soldierAmount = 0,
  soldierAmountUpgrade = 0, rebornNeedLevel = 15, rebornPetTmplId = 0, rebornNeedDiamond = 0,
  rebornNeedGold = 0, rebornNeedIron = 0, rebornNeedFood = 0, rebornNeedOil = 0, rebornNeedItem1Id = 0,
  rebornNeedItem1Count = 0, rebornNeedItem2Id = 0, rebornNeedItem2Count = 0, rebornNeedItem3Id = 0,
  rebornNeedItem3Count = 0, petCatalogId = 0,
}
TemplateData.PetTemplate = rows(officer, {
  { id = 101, rootTmplId = 101, name = "Capt. Harlan Reed", desc = "Steady tank commander.",
    photo = "pet_101.png", allianceId = 1, rarityId = 2, tankAttackRatio = 0.05, tankAttackRatioUpgrade = 0.002,
    tankDefenceRatio = 0.03, tankDefenceRatioUpgrade = 0.001, soldierHpRatio = 0.02,
    soldierHpRatioUpgrade = 0.001, rebornNeedLevel = 15, rebornPetTmplId = 102, rebornNeedGold = 20000,
    rebornNeedIron = 8000, rebornNeedItem1Id = 30001, rebornNeedItem1Count = 10, petCatalogId = 1 },
  { id = 102, rootTmplId = 101, name = "Maj. Harlan Reed", desc = "Steady tank commander.",
    photo = "pet_101.png", allianceId = 1, rarityId = 3, tankAttackRatio = 0.08, tankAttackRatioUpgrade = 0.003,
    tankDefenceRatio = 0.05, tankDefenceRatioUpgrade = 0.002, soldierHpRatio = 0.04,
    soldierHpRatioUpgrade = 0.002, soldierAmount = 1, soldierAmountUpgrade = 0.05, rebornNeedLevel = 10,
    rebornNeedDiamond = 20, rebornNeedGold = 1000, rebornNeedIron = 1000, rebornNeedFood = 1000,
    rebornNeedOil = 1000, rebornNeedItem1Id = 30001, rebornNeedItem1Count = 10, rebornNeedItem2Id = 40001,
    rebornNeedItem2Count = 2, petCatalogId = 1 },
  { id = 201, rootTmplId = 201, name = "Hptm. Konrad Vell", desc = "Artillery spotter.", photo = "pet_201.png",
    allianceId = 2, rarityId = 2, artilleryAttackRatio = 0.06, artilleryAttackRatioUpgrade = 0.002,
    artilleryDefenceRatio = 0.02, artilleryDefenceRatioUpgrade = 0.001, rebornNeedLevel = 15,
    rebornNeedGold = 20000, rebornNeedOil = 8000, rebornNeedItem1Id = 30001, rebornNeedItem1Count = 10,
    petCatalogId = 2 },
  { id = 401, rootTmplId = 401, name = "Lt. Mira Sokol", desc = "Armoured-car raider.", photo = "pet_401.png",
    allianceId = 4, rarityId = 3, armorcarAttackRatio = 0.07, armorcarAttackRatioUpgrade = 0.003,
    armorcarDefenceRatio = 0.04, armorcarDefenceRatioUpgrade = 0.002, soldierAmount = 1,
    soldierAmountUpgrade = 0.04, rebornNeedLevel = 20, rebornNeedGold = 30000, rebornNeedFood = 12000,
    rebornNeedItem1Id = 30001, rebornNeedItem1Count = 15, rebornNeedItem2Id = 40001,
    rebornNeedItem2Count = 2, petCatalogId = 3 },
  -- An officer of the first alliance to hire with dossier fragments (academy level 3).
  { id = 111, rootTmplId = 111, name = "Lt. Ada Brand", desc = "Gun-line officer.", photo = "pet_201.png",
    allianceId = 1, rarityId = 2, artilleryAttackRatio = 0.05, artilleryAttackRatioUpgrade = 0.002,
    artilleryDefenceRatio = 0.02, artilleryDefenceRatioUpgrade = 0.001, rebornNeedLevel = 3,
    rebornNeedGold = 1000, rebornNeedOil = 800, rebornNeedItem1Id = 30001, rebornNeedItem1Count = 10,
    petCatalogId = 2 },
})

-- Officer training modes; "trainingTime" in minutes, short in the sample data.
TemplateData.TrainingModelTemplate = rows({
  id = 0, name = "", expRatio = 100, costType = 3, costRatio = 1.0, trainingTime = 0,
}, {
  { id = 1, name = "Drill", expRatio = 100, costType = 3, costRatio = 1.0, trainingTime = 1 },
  { id = 2, name = "Field Exercise", expRatio = 150, costType = 3, costRatio = 1.8, trainingTime = 2 },
  { id = 3, name = "War College", expRatio = 200, costType = 1, costRatio = 0.05, trainingTime = 3 },
})

-- Training costs and gain by officer level.
TemplateData.TrainingLevelTemplate = rows({ id = 0, goldCost = 0, foodCost = 0, expPerMin = 0 }, {
  { id = 1, goldCost = 500, foodCost = 300, expPerMin = 10 },
  { id = 2, goldCost = 800, foodCost = 500, expPerMin = 14 },
  { id = 3, goldCost = 1200, foodCost = 800, expPerMin = 19 },
  { id = 4, goldCost = 1800, foodCost = 1200, expPerMin = 25 },
  { id = 5, goldCost = 2600, foodCost = 1700, expPerMin = 32 },
})

-- Row id = technology * 100 + level. "needCdTime": research seconds, short in the sample data.
TemplateData.TechLevelTemplate = rows({
  id = 0, techTypeId = 0, level = 0, techName = "", techDescLangFormula = "", techDesc = "", needRcLevel = 1,
  honorCost = 0, goldCost = 0, ironCost = 0, oilCost = 0, foodCost = 0, needCdTime = 0, affectValue = 0,
  techImg = "",
}, {
  { id = 101, techTypeId = 1, level = 1, techName = "Hardened Armour", techDescLangFormula = "tech_desc_armour",
    techDesc = "Tank armour +%d%%", needRcLevel = 1, goldCost = 1000, ironCost = 1000, needCdTime = 3,
    affectValue = 2, techImg = "tech_1.png" },
  { id = 102, techTypeId = 1, level = 2, techName = "Hardened Armour", techDescLangFormula = "tech_desc_armour",
    techDesc = "Tank armour +%d%%", needRcLevel = 3, goldCost = 2000, ironCost = 1000, oilCost = 500,
    needCdTime = 6, affectValue = 4, techImg = "tech_1.png" },
  { id = 201, techTypeId = 2, level = 1, techName = "Field Rations", techDescLangFormula = "tech_desc_food",
    techDesc = "Food output +%d%%", needRcLevel = 1, goldCost = 4000, foodCost = 4000, needCdTime = 3,
    affectValue = 5, techImg = "tech_2.png" },
  { id = 301, techTypeId = 3, level = 1, techName = "Battle Honours", techDescLangFormula = "tech_desc_honor",
    techDesc = "Officer experience +%d%%", needRcLevel = 5, honorCost = 500, goldCost = 20000,
    needCdTime = 10, affectValue = 10, techImg = "tech_3.png" },
})

TemplateData.VipLevelTemplate = rows({
  id = 0, levelUpNeedGrade = 0, vipDailyReduce = 0, allianceTypeId = 0, vipLevel = 0, firstBonusItemId = 0,
  dailyBonusItemId = 0, dailyBonusCost = 0,
}, {
  { id = 1, levelUpNeedGrade = 100, vipDailyReduce = 5, vipLevel = 1, firstBonusItemId = 20001,
    dailyBonusItemId = 10001, dailyBonusCost = 10 },
  { id = 2, levelUpNeedGrade = 500, vipDailyReduce = 10, vipLevel = 2, firstBonusItemId = 20002,
    dailyBonusItemId = 10001, dailyBonusCost = 20 },
  { id = 3, levelUpNeedGrade = 2000, vipDailyReduce = 20, vipLevel = 3, firstBonusItemId = 30003,
    dailyBonusItemId = 40002, dailyBonusCost = 40 },
  { id = 4, levelUpNeedGrade = 5000, vipDailyReduce = 30, vipLevel = 4, firstBonusItemId = 20003,
    dailyBonusItemId = 40002, dailyBonusCost = 60 },
})
