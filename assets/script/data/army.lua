-- Army and battle configuration tables of the sample data: unit types with
-- their skills, effects and sounds, accessories, the air force, defence
-- buildings and the formation and crew openings. Adds to TemplateData;
-- every row carries every column its table reads.

TemplateData = TemplateData or {}

TemplateData.SoldierTemplate = {
  size = 6,
  {id = 10101, nextLevelId = 10102, name = "Light Tank", baseTempId = 10101,
    soldierDesc = "Fast tank that hunts armoured cars.", category = 1, soldierType = 1, quality = 2,
    combatImageId = 101, turretImageId = 1101, showImageId = 101, camp = 1, population = 2, attackType = 1,
    effectType = 1, firstAttcCategory = 2, firstAttcType = 0, damageRadius = 0, damage = 120, damageGrow = 12,
    hp = 900, hpGrow = 90, armor = 40, armorGrow = 4, attackSpeed = 1.2, attackRange = 220, moveSpeed = 90,
    accuracy = 85, crit = 5, turnBack = 120, srCategory1 = 2, srType1 = 0, srRatio1 = 20, srCategory2 = 0,
    srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0, skillId1 = 1001, priority1 = 1,
    rate1 = 30, openNeedBodyLevel1 = 1, skillId2 = 0, priority2 = 0, rate2 = 0, openNeedBodyLevel2 = 0,
    skillId3 = 0, priority3 = 0, rate3 = 0, openNeedBodyLevel3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0,
    openNeedBodyLevel4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0, openNeedBodyLevel5 = 0,
    researchNeedLevel = 1, needDiamond = 0, needGold = 2000, needIronmine = 1500, needFood = 1000,
    needFueloil = 800, researchThroughNeedRsType = 0, researchThroughNeedRsNum = 0, itemId1 = 0, itemNum1 = 0,
    itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0, makeneedDiamond = 0, makeneedGold = 60,
    makeneedIronmine = 40, makeneedFood = 30, makeneedFueloil = 20, makeNeedTime = 40, star = 1
  },
  {id = 10102, nextLevelId = 0, name = "Light Tank", baseTempId = 10101,
    soldierDesc = "Fast tank that hunts armoured cars.", category = 1, soldierType = 1, quality = 2,
    combatImageId = 101, turretImageId = 1101, showImageId = 101, camp = 1, population = 2, attackType = 1,
    effectType = 1, firstAttcCategory = 2, firstAttcType = 0, damageRadius = 0, damage = 132, damageGrow = 12,
    hp = 990, hpGrow = 90, armor = 44, armorGrow = 4, attackSpeed = 1.2, attackRange = 220, moveSpeed = 90,
    accuracy = 86, crit = 5, turnBack = 120, srCategory1 = 2, srType1 = 0, srRatio1 = 20, srCategory2 = 0,
    srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0, skillId1 = 1002, priority1 = 1,
    rate1 = 32, openNeedBodyLevel1 = 1, skillId2 = 0, priority2 = 0, rate2 = 0, openNeedBodyLevel2 = 0,
    skillId3 = 0, priority3 = 0, rate3 = 0, openNeedBodyLevel3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0,
    openNeedBodyLevel4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0, openNeedBodyLevel5 = 0,
    researchNeedLevel = 1, needDiamond = 0, needGold = 4000, needIronmine = 3000, needFood = 2000,
    needFueloil = 1600, researchThroughNeedRsType = 0, researchThroughNeedRsNum = 0, itemId1 = 30001,
    itemNum1 = 2, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0, makeneedDiamond = 0,
    makeneedGold = 66, makeneedIronmine = 44, makeneedFood = 33, makeneedFueloil = 22, makeNeedTime = 32,
    star = 2
  },
  {id = 10201, nextLevelId = 0, name = "Armoured Car", baseTempId = 10201,
    soldierDesc = "Light and quick; strong against artillery.", category = 2, soldierType = 1, quality = 2,
    combatImageId = 102, turretImageId = 0, showImageId = 102, camp = 1, population = 1, attackType = 1,
    effectType = 2, firstAttcCategory = 3, firstAttcType = 0, damageRadius = 0, damage = 80, damageGrow = 8,
    hp = 600, hpGrow = 60, armor = 20, armorGrow = 2, attackSpeed = 1.5, attackRange = 200, moveSpeed = 120,
    accuracy = 90, crit = 8, turnBack = 180, srCategory1 = 3, srType1 = 0, srRatio1 = 25, srCategory2 = 0,
    srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0, skillId1 = 1101, priority1 = 2,
    rate1 = 20, openNeedBodyLevel1 = 3, skillId2 = 0, priority2 = 0, rate2 = 0, openNeedBodyLevel2 = 0,
    skillId3 = 0, priority3 = 0, rate3 = 0, openNeedBodyLevel3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0,
    openNeedBodyLevel4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0, openNeedBodyLevel5 = 0,
    researchNeedLevel = 2, needDiamond = 0, needGold = 1500, needIronmine = 1000, needFood = 800,
    needFueloil = 1000, researchThroughNeedRsType = 0, researchThroughNeedRsNum = 0, itemId1 = 0,
    itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0, makeneedDiamond = 0,
    makeneedGold = 40, makeneedIronmine = 20, makeneedFood = 20, makeneedFueloil = 30, makeNeedTime = 20,
    star = 1
  },
  {id = 10301, nextLevelId = 0, name = "Field Howitzer", baseTempId = 10301,
    soldierDesc = "Long-range gun that shells tanks from afar.", category = 3, soldierType = 1, quality = 3,
    combatImageId = 103, turretImageId = 0, showImageId = 103, camp = 1, population = 3, attackType = 2,
    effectType = 3, firstAttcCategory = 1, firstAttcType = 0, damageRadius = 60, damage = 200,
    damageGrow = 20, hp = 500, hpGrow = 50, armor = 15, armorGrow = 1, attackSpeed = 0.5, attackRange = 450,
    moveSpeed = 60, accuracy = 75, crit = 10, turnBack = 60, srCategory1 = 1, srType1 = 0, srRatio1 = 30,
    srCategory2 = 0, srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0, skillId1 = 1201,
    priority1 = 1, rate1 = 25, openNeedBodyLevel1 = 1, skillId2 = 0, priority2 = 0, rate2 = 0,
    openNeedBodyLevel2 = 0, skillId3 = 0, priority3 = 0, rate3 = 0, openNeedBodyLevel3 = 0, skillId4 = 0,
    priority4 = 0, rate4 = 0, openNeedBodyLevel4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0,
    openNeedBodyLevel5 = 0, researchNeedLevel = 3, needDiamond = 50, needGold = 1000, needIronmine = 1000,
    needFood = 1500, needFueloil = 1200, researchThroughNeedRsType = 0, researchThroughNeedRsNum = 0,
    itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0, makeneedDiamond = 0,
    makeneedGold = 90, makeneedIronmine = 70, makeneedFood = 40, makeneedFueloil = 30, makeNeedTime = 45,
    star = 2
  },
  {id = 20101, nextLevelId = 0, name = "Assault Tank", baseTempId = 20101,
    soldierDesc = "Heavy tank with thick frontal armour.", category = 1, soldierType = 2, quality = 3,
    combatImageId = 201, turretImageId = 1201, showImageId = 201, camp = 2, population = 3, attackType = 1,
    effectType = 1, firstAttcCategory = 1, firstAttcType = 2, damageRadius = 0, damage = 150, damageGrow = 15,
    hp = 1300, hpGrow = 130, armor = 70, armorGrow = 7, attackSpeed = 1, attackRange = 230, moveSpeed = 70,
    accuracy = 80, crit = 5, turnBack = 90, srCategory1 = 1, srType1 = 2, srRatio1 = 15, srCategory2 = 0,
    srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0, skillId1 = 1001, priority1 = 1,
    rate1 = 30, openNeedBodyLevel1 = 1, skillId2 = 0, priority2 = 0, rate2 = 0, openNeedBodyLevel2 = 0,
    skillId3 = 0, priority3 = 0, rate3 = 0, openNeedBodyLevel3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0,
    openNeedBodyLevel4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0, openNeedBodyLevel5 = 0,
    researchNeedLevel = 4, needDiamond = 0, needGold = 3500, needIronmine = 3000, needFood = 1500,
    needFueloil = 1500, researchThroughNeedRsType = 0, researchThroughNeedRsNum = 0, itemId1 = 0,
    itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0, makeneedDiamond = 0,
    makeneedGold = 100, makeneedIronmine = 80, makeneedFood = 40, makeneedFueloil = 40, makeNeedTime = 50,
    star = 2
  },
  {id = 40101, nextLevelId = 0, name = "Rocket Truck", baseTempId = 40101,
    soldierDesc = "Fires rocket salvos over a wide area.", category = 3, soldierType = 2, quality = 4,
    combatImageId = 401, turretImageId = 0, showImageId = 401, camp = 4, population = 3, attackType = 2,
    effectType = 4, firstAttcCategory = 1, firstAttcType = 0, damageRadius = 80, damage = 170,
    damageGrow = 17, hp = 550, hpGrow = 55, armor = 18, armorGrow = 2, attackSpeed = 0.4, attackRange = 420,
    moveSpeed = 80, accuracy = 70, crit = 12, turnBack = 70, srCategory1 = 1, srType1 = 0, srRatio1 = 20,
    srCategory2 = 2, srType2 = 0, srRatio2 = 10, srCategory3 = 0, srType3 = 0, srRatio3 = 0, skillId1 = 1201,
    priority1 = 1, rate1 = 30, openNeedBodyLevel1 = 1, skillId2 = 1101, priority2 = 2, rate2 = 15,
    openNeedBodyLevel2 = 5, skillId3 = 0, priority3 = 0, rate3 = 0, openNeedBodyLevel3 = 0, skillId4 = 0,
    priority4 = 0, rate4 = 0, openNeedBodyLevel4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0,
    openNeedBodyLevel5 = 0, researchNeedLevel = 6, needDiamond = 100, needGold = 5000, needIronmine = 4000,
    needFood = 2500, needFueloil = 2500, researchThroughNeedRsType = 0, researchThroughNeedRsNum = 0,
    itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0, makeneedDiamond = 0,
    makeneedGold = 120, makeneedIronmine = 90, makeneedFood = 50, makeneedFueloil = 60, makeNeedTime = 60,
    star = 3
  },
}

TemplateData.SoldierSkillTemplate = {
  size = 6,
  {id = 1001, name = "Armour Piercing", group = 1, skillDescLangFormula = "skill_desc_1001",
    skillDesc = "Shells that ignore %d%% of armour.", skillLevel = 1, effectType = 1, artisticFontId = 11,
    iconId = 1001, isParticiCrit = 1, func1BuffIcon = 0, func1Type = 3, func1ParamA = 20, func1ParamB = 0,
    func1ParamC = 0, func1ParamD = 0, func1ParamE = 0, func2BuffIcon = 0, func2Type = 0, func2ParamA = 0,
    func2ParamB = 0, func2ParamC = 0, func2ParamD = 0, func2ParamE = 0, func3BuffIcon = 0, func3Type = 0,
    func3ParamA = 0, func3ParamB = 0, func3ParamC = 0, func3ParamD = 0, func3ParamE = 0, nextLevelId = 1002,
    nextNeedLevel = 5, needDiamond = 0, needGold = 1000, needIronmine = 800, needFood = 0, needFueloil = 0,
    itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
  {id = 1002, name = "Armour Piercing", group = 1, skillDescLangFormula = "skill_desc_1001",
    skillDesc = "Shells that ignore %d%% of armour.", skillLevel = 2, effectType = 1, artisticFontId = 11,
    iconId = 1001, isParticiCrit = 1, func1BuffIcon = 0, func1Type = 3, func1ParamA = 30, func1ParamB = 0,
    func1ParamC = 0, func1ParamD = 0, func1ParamE = 0, func2BuffIcon = 0, func2Type = 0, func2ParamA = 0,
    func2ParamB = 0, func2ParamC = 0, func2ParamD = 0, func2ParamE = 0, func3BuffIcon = 0, func3Type = 0,
    func3ParamA = 0, func3ParamB = 0, func3ParamC = 0, func3ParamD = 0, func3ParamE = 0, nextLevelId = 0,
    nextNeedLevel = 0, needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0, needFueloil = 0,
    itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
  {id = 1101, name = "Smoke Screen", group = 2, skillDescLangFormula = "skill_desc_1101",
    skillDesc = "Lowers enemy accuracy by %d%% for %d s.", skillLevel = 1, effectType = 2,
    artisticFontId = 12, iconId = 1101, isParticiCrit = 0, func1BuffIcon = 2, func1Type = 7, func1ParamA = 15,
    func1ParamB = 5000, func1ParamC = 0, func1ParamD = 0, func1ParamE = 0, func2BuffIcon = 0, func2Type = 0,
    func2ParamA = 0, func2ParamB = 0, func2ParamC = 0, func2ParamD = 0, func2ParamE = 0, func3BuffIcon = 0,
    func3Type = 0, func3ParamA = 0, func3ParamB = 0, func3ParamC = 0, func3ParamD = 0, func3ParamE = 0,
    nextLevelId = 0, nextNeedLevel = 0, needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0,
    needFueloil = 0, itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
  {id = 1201, name = "Barrage", group = 3, skillDescLangFormula = "skill_desc_1201",
    skillDesc = "Shells an area for %d%% damage.", skillLevel = 1, effectType = 3, artisticFontId = 13,
    iconId = 1201, isParticiCrit = 1, func1BuffIcon = 0, func1Type = 2, func1ParamA = 150, func1ParamB = 80,
    func1ParamC = 0, func1ParamD = 0, func1ParamE = 0, func2BuffIcon = 0, func2Type = 0, func2ParamA = 0,
    func2ParamB = 0, func2ParamC = 0, func2ParamD = 0, func2ParamE = 0, func3BuffIcon = 0, func3Type = 0,
    func3ParamA = 0, func3ParamB = 0, func3ParamC = 0, func3ParamD = 0, func3ParamE = 0, nextLevelId = 0,
    nextNeedLevel = 0, needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0, needFueloil = 0,
    itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
  {id = 1301, name = "Paradrop Rush", group = 4, skillDescLangFormula = "skill_desc_1301",
    skillDesc = "Landed troops gain %d%% attack speed.", skillLevel = 1, effectType = 4, artisticFontId = 14,
    iconId = 1301, isParticiCrit = 0, func1BuffIcon = 1, func1Type = 5, func1ParamA = 20, func1ParamB = 6000,
    func1ParamC = 0, func1ParamD = 0, func1ParamE = 0, func2BuffIcon = 0, func2Type = 0, func2ParamA = 0,
    func2ParamB = 0, func2ParamC = 0, func2ParamD = 0, func2ParamE = 0, func3BuffIcon = 0, func3Type = 0,
    func3ParamA = 0, func3ParamB = 0, func3ParamC = 0, func3ParamD = 0, func3ParamE = 0, nextLevelId = 0,
    nextNeedLevel = 0, needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0, needFueloil = 0,
    itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
  {id = 1401, name = "Carpet Bombing", group = 5, skillDescLangFormula = "skill_desc_1401",
    skillDesc = "Bombs a strip for %d%% damage.", skillLevel = 1, effectType = 5, artisticFontId = 15,
    iconId = 1401, isParticiCrit = 1, func1BuffIcon = 0, func1Type = 2, func1ParamA = 200, func1ParamB = 120,
    func1ParamC = 0, func1ParamD = 0, func1ParamE = 0, func2BuffIcon = 3, func2Type = 8, func2ParamA = 10,
    func2ParamB = 3000, func2ParamC = 0, func2ParamD = 0, func2ParamE = 0, func3BuffIcon = 0, func3Type = 0,
    func3ParamA = 0, func3ParamB = 0, func3ParamC = 0, func3ParamD = 0, func3ParamE = 0, nextLevelId = 0,
    nextNeedLevel = 0, needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0, needFueloil = 0,
    itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
}

TemplateData.SoldierSkillEffectTemplate = {
  size = 5,
  {id = 1, buffEffect = 0, debuffEffect = 0, effectType1 = 1, attackEffect1 = 2101, hurtEffect1 = 2102,
    effectType2 = 2, attackEffect2 = 2111, hurtEffect2 = 2112, effectType3 = 0, attackEffect3 = 0,
    hurtEffect3 = 0, effectType4 = 0, attackEffect4 = 0, hurtEffect4 = 0, effectType5 = 0, attackEffect5 = 0,
    hurtEffect5 = 0, buffId = 0, debuffId = 0
  },
  {id = 2, buffEffect = 0, debuffEffect = 2201, effectType1 = 2, attackEffect1 = 2203, hurtEffect1 = 2204,
    effectType2 = 0, attackEffect2 = 0, hurtEffect2 = 0, effectType3 = 0, attackEffect3 = 0, hurtEffect3 = 0,
    effectType4 = 0, attackEffect4 = 0, hurtEffect4 = 0, effectType5 = 0, attackEffect5 = 0, hurtEffect5 = 0,
    buffId = 0, debuffId = 2
  },
  {id = 3, buffEffect = 0, debuffEffect = 0, effectType1 = 3, attackEffect1 = 2301, hurtEffect1 = 2302,
    effectType2 = 4, attackEffect2 = 2311, hurtEffect2 = 2312, effectType3 = 0, attackEffect3 = 0,
    hurtEffect3 = 0, effectType4 = 0, attackEffect4 = 0, hurtEffect4 = 0, effectType5 = 0, attackEffect5 = 0,
    hurtEffect5 = 0, buffId = 0, debuffId = 0
  },
  {id = 4, buffEffect = 2401, debuffEffect = 0, effectType1 = 2, attackEffect1 = 2403, hurtEffect1 = 2404,
    effectType2 = 0, attackEffect2 = 0, hurtEffect2 = 0, effectType3 = 0, attackEffect3 = 0, hurtEffect3 = 0,
    effectType4 = 0, attackEffect4 = 0, hurtEffect4 = 0, effectType5 = 0, attackEffect5 = 0, hurtEffect5 = 0,
    buffId = 1, debuffId = 0
  },
  {id = 5, buffEffect = 0, debuffEffect = 2501, effectType1 = 5, attackEffect1 = 2503, hurtEffect1 = 2504,
    effectType2 = 0, attackEffect2 = 0, hurtEffect2 = 0, effectType3 = 0, attackEffect3 = 0, hurtEffect3 = 0,
    effectType4 = 0, attackEffect4 = 0, hurtEffect4 = 0, effectType5 = 0, attackEffect5 = 0, hurtEffect5 = 0,
    buffId = 0, debuffId = 3
  },
}

TemplateData.SoldierEffectTemplate = {
  size = 6,
  {id = 1, attackEffectId = 3101, hurtEffectId = 3102, bulletEffectId = 3103
  },
  {id = 2, attackEffectId = 3201, hurtEffectId = 3202, bulletEffectId = 3203
  },
  {id = 3, attackEffectId = 3301, hurtEffectId = 3302, bulletEffectId = 3303
  },
  {id = 4, attackEffectId = 3401, hurtEffectId = 3402, bulletEffectId = 3403
  },
  {id = 5, attackEffectId = 3501, hurtEffectId = 3502, bulletEffectId = 3503
  },
  {id = 6, attackEffectId = 3601, hurtEffectId = 3602, bulletEffectId = 3603
  },
}

TemplateData.SkillBuffTemplate = {
  size = 3,
  {id = 1, buffIcon = 101
  },
  {id = 2, buffIcon = 201
  },
  {id = 3, buffIcon = 202
  },
}

TemplateData.SoundTemplate = {
  size = 10,
  {id = 1, category = 1, type = 1, attackSound = "tank_light_fire", dieSound = "tank_explode"
  },
  {id = 2, category = 1, type = 2, attackSound = "tank_heavy_fire", dieSound = "tank_explode"
  },
  {id = 3, category = 2, type = 1, attackSound = "car_gun_fire", dieSound = "car_explode"
  },
  {id = 4, category = 3, type = 1, attackSound = "howitzer_fire", dieSound = "gun_explode"
  },
  {id = 5, category = 3, type = 2, attackSound = "rocket_salvo", dieSound = "truck_explode"
  },
  {id = 6, category = 4, type = 1, attackSound = "rifle_burst", dieSound = "soldier_die"
  },
  {id = 7, category = 5, type = 1, attackSound = "plane_cannon", dieSound = "plane_crash"
  },
  {id = 8, category = 5, type = 2, attackSound = "bomb_drop", dieSound = "plane_crash"
  },
  {id = 9, category = 7, type = 1, attackSound = "pillbox_fire", dieSound = "building_collapse"
  },
  {id = 10, category = 7, type = 2, attackSound = "flak_fire", dieSound = "building_collapse"
  },
}

TemplateData.AccessoriesTemplate = {
  size = 5,
  {id = 1101, type = 1, AccessoriesId = 11, name = "Reinforced Tracks",
    accessoriesDescLangFormula = "acc_desc_11", accessoriesDesc = "Move speed +%d.", nextLevel = 1102,
    level = 1, iconId = 5011, needSoldierCategory = 1, needSoldierType = 0, quality = 2, needBodyLevel = 1,
    takeSoldierLevelTo = 2, addDamage = 0, addArmor = 0, addHp = 0, addAccuracy = 0, addCrit = 0,
    addAttackSpeedRate = 0, addMoveSpeed = 5, attackRange = 0, addDamageRadius = 0, needDiamond = 0,
    needGold = 800, needIronmine = 600, needFood = 0, needFueloil = 200, itemId1 = 0, itemNum1 = 0,
    itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
  {id = 1102, type = 1, AccessoriesId = 11, name = "Reinforced Tracks",
    accessoriesDescLangFormula = "acc_desc_11", accessoriesDesc = "Move speed +%d.", nextLevel = 0, level = 2,
    iconId = 5011, needSoldierCategory = 1, needSoldierType = 0, quality = 2, needBodyLevel = 2,
    takeSoldierLevelTo = 3, addDamage = 0, addArmor = 0, addHp = 0, addAccuracy = 0, addCrit = 0,
    addAttackSpeedRate = 0, addMoveSpeed = 10, attackRange = 0, addDamageRadius = 0, needDiamond = 0,
    needGold = 1600, needIronmine = 1200, needFood = 0, needFueloil = 400, itemId1 = 0, itemNum1 = 0,
    itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
  {id = 1201, type = 2, AccessoriesId = 12, name = "Targeting Optics",
    accessoriesDescLangFormula = "acc_desc_12", accessoriesDesc = "Accuracy +%d, critical rate +%d.",
    nextLevel = 1202, level = 1, iconId = 5012, needSoldierCategory = 1, needSoldierType = 0, quality = 3,
    needBodyLevel = 1, takeSoldierLevelTo = 2, addDamage = 0, addArmor = 0, addHp = 0, addAccuracy = 3,
    addCrit = 1, addAttackSpeedRate = 0, addMoveSpeed = 0, attackRange = 0, addDamageRadius = 0,
    needDiamond = 0, needGold = 1000, needIronmine = 500, needFood = 300, needFueloil = 0, itemId1 = 0,
    itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
  {id = 1202, type = 2, AccessoriesId = 12, name = "Targeting Optics",
    accessoriesDescLangFormula = "acc_desc_12", accessoriesDesc = "Accuracy +%d, critical rate +%d.",
    nextLevel = 0, level = 2, iconId = 5012, needSoldierCategory = 1, needSoldierType = 0, quality = 3,
    needBodyLevel = 3, takeSoldierLevelTo = 4, addDamage = 0, addArmor = 0, addHp = 0, addAccuracy = 6,
    addCrit = 2, addAttackSpeedRate = 0, addMoveSpeed = 0, attackRange = 0, addDamageRadius = 0,
    needDiamond = 0, needGold = 2000, needIronmine = 1000, needFood = 600, needFueloil = 0, itemId1 = 0,
    itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
  {id = 3201, type = 2, AccessoriesId = 32, name = "Extended Barrel",
    accessoriesDescLangFormula = "acc_desc_32", accessoriesDesc = "Damage +%d, range +%d.", nextLevel = 0,
    level = 1, iconId = 5032, needSoldierCategory = 3, needSoldierType = 0, quality = 3, needBodyLevel = 1,
    takeSoldierLevelTo = 2, addDamage = 8, addArmor = 0, addHp = 0, addAccuracy = 0, addCrit = 0,
    addAttackSpeedRate = 0, addMoveSpeed = 0, attackRange = 20, addDamageRadius = 5, needDiamond = 0,
    needGold = 1200, needIronmine = 900, needFood = 0, needFueloil = 300, itemId1 = 0, itemNum1 = 0,
    itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0
  },
}

TemplateData.AirBorneTemplate = {
  size = 3,
  {id = 50101, name = "Paratrooper Squad", desc = "Drops behind the enemy line and harasses artillery.",
    baseTmplId = 50101, category = 4, soldierType = 1, level = 1, maxLevel = 3, nextLevelId = 50102,
    combatImageId = 501, showImageId = 501, camp = 7, attackType = 1, effectType = 6, firstAttcCategory = 3,
    firstAttcType = 0, damageRadius = 0, damage = 40, num = 6, hp = 300, armor = 10, attackSpeed = 1.5,
    attackRange = 150, moveSpeed = 80, accuracy = 85, crit = 5, turnBack = 200, srCategory1 = 3, srType1 = 0,
    srRatio1 = 30, srCategory2 = 0, srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0,
    skillId1 = 1301, priority1 = 1, rate1 = 40, skillId2 = 0, priority2 = 0, rate2 = 0, skillId3 = 0,
    priority3 = 0, rate3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0,
    researchNeedLevel = 1, needDiamond = 0, needGold = 2000, needIronmine = 1000, needFood = 1500,
    needFueloil = 500, needHonor = 100, itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0,
    itemNum3 = 0, useCostGold = 200, useCostIronmine = 0, useCostFood = 300, useCostFueloil = 100
  },
  {id = 50102, name = "Paratrooper Squad", desc = "Drops behind the enemy line and harasses artillery.",
    baseTmplId = 50101, category = 4, soldierType = 1, level = 2, maxLevel = 3, nextLevelId = 50103,
    combatImageId = 501, showImageId = 501, camp = 7, attackType = 1, effectType = 6, firstAttcCategory = 3,
    firstAttcType = 0, damageRadius = 0, damage = 46, num = 6, hp = 340, armor = 12, attackSpeed = 1.5,
    attackRange = 150, moveSpeed = 80, accuracy = 86, crit = 5, turnBack = 200, srCategory1 = 3, srType1 = 0,
    srRatio1 = 30, srCategory2 = 0, srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0,
    skillId1 = 1301, priority1 = 1, rate1 = 45, skillId2 = 0, priority2 = 0, rate2 = 0, skillId3 = 0,
    priority3 = 0, rate3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0,
    researchNeedLevel = 3, needDiamond = 0, needGold = 4000, needIronmine = 2000, needFood = 3000,
    needFueloil = 1000, needHonor = 200, itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0,
    itemNum3 = 0, useCostGold = 250, useCostIronmine = 0, useCostFood = 350, useCostFueloil = 120
  },
  {id = 50103, name = "Paratrooper Squad", desc = "Drops behind the enemy line and harasses artillery.",
    baseTmplId = 50101, category = 4, soldierType = 1, level = 3, maxLevel = 3, nextLevelId = 0,
    combatImageId = 501, showImageId = 501, camp = 7, attackType = 1, effectType = 6, firstAttcCategory = 3,
    firstAttcType = 0, damageRadius = 0, damage = 52, num = 8, hp = 380, armor = 14, attackSpeed = 1.6,
    attackRange = 150, moveSpeed = 85, accuracy = 87, crit = 6, turnBack = 200, srCategory1 = 3, srType1 = 0,
    srRatio1 = 35, srCategory2 = 0, srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0,
    skillId1 = 1301, priority1 = 1, rate1 = 50, skillId2 = 0, priority2 = 0, rate2 = 0, skillId3 = 0,
    priority3 = 0, rate3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0,
    researchNeedLevel = 6, needDiamond = 0, needGold = 8000, needIronmine = 4000, needFood = 6000,
    needFueloil = 2000, needHonor = 400, itemId1 = 30002, itemNum1 = 1, itemId2 = 0, itemNum2 = 0,
    itemId3 = 0, itemNum3 = 0, useCostGold = 300, useCostIronmine = 0, useCostFood = 400,
    useCostFueloil = 150
  },
}

TemplateData.AirPlaneTemplate = {
  size = 3,
  {id = 60101, name = "Interceptor", desc = "Strafes a column of vehicles several times.", baseTmplId = 60101,
    category = 5, soldierType = 1, level = 1, maxLevel = 2, nextLevelId = 60102, combatImageId = 601,
    showImageId = 601, camp = 7, attackType = 1, effectType = 5, firstAttcCategory = 2, firstAttcType = 0,
    damageRadius = 30, damage = 90, num = 2, accuracy = 90, crit = 8, srCategory1 = 2, srType1 = 0,
    srRatio1 = 20, srCategory2 = 0, srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0,
    skillId1 = 0, priority1 = 0, rate1 = 0, skillId2 = 0, priority2 = 0, rate2 = 0, skillId3 = 0,
    priority3 = 0, rate3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0,
    researchNeedLevel = 2, needDiamond = 0, needGold = 3000, needIronmine = 2500, needFood = 0,
    needFueloil = 2000, needHonor = 150, itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0,
    itemNum3 = 0, useCostGold = 0, useCostIronmine = 200, useCostFood = 0, useCostFueloil = 400, useTimes = 2,
    attackTurns = 3, attackInterval = 1.5
  },
  {id = 60102, name = "Interceptor", desc = "Strafes a column of vehicles several times.", baseTmplId = 60101,
    category = 5, soldierType = 1, level = 2, maxLevel = 2, nextLevelId = 0, combatImageId = 601,
    showImageId = 601, camp = 7, attackType = 1, effectType = 5, firstAttcCategory = 2, firstAttcType = 0,
    damageRadius = 30, damage = 105, num = 2, accuracy = 91, crit = 9, srCategory1 = 2, srType1 = 0,
    srRatio1 = 25, srCategory2 = 0, srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0,
    skillId1 = 0, priority1 = 0, rate1 = 0, skillId2 = 0, priority2 = 0, rate2 = 0, skillId3 = 0,
    priority3 = 0, rate3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0,
    researchNeedLevel = 4, needDiamond = 0, needGold = 6000, needIronmine = 5000, needFood = 0,
    needFueloil = 4000, needHonor = 300, itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0,
    itemNum3 = 0, useCostGold = 0, useCostIronmine = 250, useCostFood = 0, useCostFueloil = 500, useTimes = 2,
    attackTurns = 3, attackInterval = 1.4
  },
  {id = 60201, name = "Heavy Bomber", desc = "One pass over the enemy with a heavy bomb load.",
    baseTmplId = 60201, category = 5, soldierType = 2, level = 1, maxLevel = 1, nextLevelId = 0,
    combatImageId = 602, showImageId = 602, camp = 7, attackType = 2, effectType = 5, firstAttcCategory = 1,
    firstAttcType = 0, damageRadius = 120, damage = 400, num = 1, accuracy = 80, crit = 10, srCategory1 = 1,
    srType1 = 0, srRatio1 = 30, srCategory2 = 3, srType2 = 0, srRatio2 = 30, srCategory3 = 0, srType3 = 0,
    srRatio3 = 0, skillId1 = 1401, priority1 = 1, rate1 = 100, skillId2 = 0, priority2 = 0, rate2 = 0,
    skillId3 = 0, priority3 = 0, rate3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0, skillId5 = 0,
    priority5 = 0, rate5 = 0, researchNeedLevel = 5, needDiamond = 100, needGold = 8000, needIronmine = 6000,
    needFood = 0, needFueloil = 6000, needHonor = 500, itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0,
    itemId3 = 0, itemNum3 = 0, useCostGold = 0, useCostIronmine = 400, useCostFood = 0, useCostFueloil = 800,
    useTimes = 1, attackTurns = 1, attackInterval = 0
  },
}

TemplateData.AirforceOpenLevelTemplate = {
  size = 5,
  {id = 1, borneCount = 0, planeCount = 1
  },
  {id = 3, borneCount = 1, planeCount = 1
  },
  {id = 5, borneCount = 1, planeCount = 2
  },
  {id = 8, borneCount = 2, planeCount = 2
  },
  {id = 10, borneCount = 2, planeCount = 3
  },
}

-- A building's accuracy and crit count 2500 as certain in battle.
TemplateData.DefenseTemplate = {
  size = 4,
  {id = 2001, name = "Pillbox", desc = "Machine-gun nest covering the city gate.", buildingId = 20, level = 1,
    maxLevel = 2, nextLevelId = 2002, category = 7, type = 1, combatImageIdA = 7001, turretImageIdA = 0,
    combatImageIdZ = 7002, turretImageIdZ = 0, combatImageIdS = 7003, turretImageIdS = 0, attackType = 1,
    effectType = 1, damageRadius = 0, damage = 60, attackSpeed = 1.5, hp = 2000, totalHp = 2000, armor = 30,
    attackRange = 250, accuracy = 2125, crit = 125, srCategory1 = 2, srType1 = 0, srRatio1 = 20, srCategory2 = 0,
    srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0, skillId1 = 0, priority1 = 0,
    rate1 = 0, skillId2 = 0, priority2 = 0, rate2 = 0, skillId3 = 0, priority3 = 0, rate3 = 0, skillId4 = 0,
    priority4 = 0, rate4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0, repairCostGold = 300,
    repairCostIron = 200, repairCostOil = 0, repairCostFood = 100, repairCostResourceType = 0,
    repairCostResourceNum = 0
  },
  {id = 2002, name = "Pillbox", desc = "Machine-gun nest covering the city gate.", buildingId = 20, level = 2,
    maxLevel = 2, nextLevelId = 0, category = 7, type = 1, combatImageIdA = 7001, turretImageIdA = 0,
    combatImageIdZ = 7002, turretImageIdZ = 0, combatImageIdS = 7003, turretImageIdS = 0, attackType = 1,
    effectType = 1, damageRadius = 0, damage = 75, attackSpeed = 1.5, hp = 2600, totalHp = 2600, armor = 36,
    attackRange = 260, accuracy = 2150, crit = 125, srCategory1 = 2, srType1 = 0, srRatio1 = 25, srCategory2 = 0,
    srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0, skillId1 = 0, priority1 = 0,
    rate1 = 0, skillId2 = 0, priority2 = 0, rate2 = 0, skillId3 = 0, priority3 = 0, rate3 = 0, skillId4 = 0,
    priority4 = 0, rate4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0, repairCostGold = 450,
    repairCostIron = 300, repairCostOil = 0, repairCostFood = 150, repairCostResourceType = 0,
    repairCostResourceNum = 0
  },
  {id = 2101, name = "Flak Battery", desc = "Anti-aircraft guns that shoot down planes.", buildingId = 21,
    level = 1, maxLevel = 1, nextLevelId = 0, category = 7, type = 2, combatImageIdA = 7011,
    turretImageIdA = 7111, combatImageIdZ = 7012, turretImageIdZ = 7112, combatImageIdS = 7013,
    turretImageIdS = 7113, attackType = 2, effectType = 6, damageRadius = 20, damage = 90, attackSpeed = 1,
    hp = 1800, totalHp = 1800, armor = 20, attackRange = 380, accuracy = 2000, crit = 200, srCategory1 = 6,
    srType1 = 0, srRatio1 = 50, srCategory2 = 0, srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0,
    srRatio3 = 0, skillId1 = 1201, priority1 = 1, rate1 = 20, skillId2 = 0, priority2 = 0, rate2 = 0,
    skillId3 = 0, priority3 = 0, rate3 = 0, skillId4 = 0, priority4 = 0, rate4 = 0, skillId5 = 0,
    priority5 = 0, rate5 = 0, repairCostGold = 400, repairCostIron = 300, repairCostOil = 200,
    repairCostFood = 0, repairCostResourceType = 7, repairCostResourceNum = 50
  },
  -- The machine-gun bunker of the sample city (building 29), to repair.
  {id = 2901, name = "MG Bunker", desc = "Machine-gun bunker guarding the walls.", buildingId = 29, level = 1,
    maxLevel = 1, nextLevelId = 0, category = 7, type = 1, combatImageIdA = 7001, turretImageIdA = 0,
    combatImageIdZ = 7002, turretImageIdZ = 0, combatImageIdS = 7003, turretImageIdS = 0, attackType = 1,
    effectType = 1, damageRadius = 0, damage = 60, attackSpeed = 1.5, hp = 2000, totalHp = 2000, armor = 30,
    attackRange = 250, accuracy = 2125, crit = 125, srCategory1 = 2, srType1 = 0, srRatio1 = 20, srCategory2 = 0,
    srType2 = 0, srRatio2 = 0, srCategory3 = 0, srType3 = 0, srRatio3 = 0, skillId1 = 0, priority1 = 0,
    rate1 = 0, skillId2 = 0, priority2 = 0, rate2 = 0, skillId3 = 0, priority3 = 0, rate3 = 0, skillId4 = 0,
    priority4 = 0, rate4 = 0, skillId5 = 0, priority5 = 0, rate5 = 0, repairCostGold = 1,
    repairCostIron = 1, repairCostOil = 0, repairCostFood = 0, repairCostResourceType = 0,
    repairCostResourceNum = 0
  },
}

-- Where the buildings stand in a siege: behind the defending armies, at the
-- top of the field.
TemplateData.DefenseShowData = {
  size = 6,
  {id = 7001, combatImageId = 7001, turretImageId = 0, rotation = 90, bMove = 0, fromX = 520, fromY = 1900,
    toX = 520, toY = 1900, deadEffect = 13001, dispearEffect = 14001
  },
  {id = 7002, combatImageId = 7002, turretImageId = 0, rotation = 90, bMove = 0, fromX = 520, fromY = 1900,
    toX = 520, toY = 1900, deadEffect = 13001, dispearEffect = 14001
  },
  {id = 7003, combatImageId = 7003, turretImageId = 0, rotation = 90, bMove = 0, fromX = 520, fromY = 1900,
    toX = 520, toY = 1900, deadEffect = 13001, dispearEffect = 14001
  },
  {id = 7011, combatImageId = 7011, turretImageId = 7111, rotation = 90, bMove = 1, fromX = 200, fromY = 2000,
    toX = 250, toY = 1880, deadEffect = 13001, dispearEffect = 14001
  },
  {id = 7012, combatImageId = 7012, turretImageId = 7112, rotation = 90, bMove = 1, fromX = 200, fromY = 2000,
    toX = 250, toY = 1880, deadEffect = 13001, dispearEffect = 14001
  },
  {id = 7013, combatImageId = 7013, turretImageId = 7113, rotation = 90, bMove = 1, fromX = 200, fromY = 2000,
    toX = 250, toY = 1880, deadEffect = 13001, dispearEffect = 14001
  },
}

TemplateData.HumanLevelArraysTemplate = {
  size = 4,
  {id = 1, openLevel = 1
  },
  {id = 2, openLevel = 6
  },
  {id = 3, openLevel = 12
  },
  {id = 4, openLevel = 18
  },
}

TemplateData.HumanLevelCrewsTemplate = {
  size = 5,
  {id = 1, openLevel = 1
  },
  {id = 2, openLevel = 3
  },
  {id = 3, openLevel = 7
  },
  {id = 4, openLevel = 11
  },
  {id = 5, openLevel = 15
  },
}
