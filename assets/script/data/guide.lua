-- Tutorial steps (one table per faction: TM 1, ZX 2, SL 4), help topics,
-- special help popups, game-function gates and the announcements of new
-- functions. Adds to TemplateData and leaves the other tables alone.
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

local step = {
  id = 0, nextStepId = 0, reverseStepId = 0, loginPanel = "", guildType = 1, paramA = 0, paramB = 0,
  paramC = 0, dialogBoxPosX = 320, dialogBoxPosY = 300, text = "", targetA = "", targetB = "", targetC = "",
  arrowDirection = 1, arrowFixPosX = 0, arrowFixPosY = 0, autoPass = 0, guideGirlPhoto = "", guideGirlName = "",
}

-- The same road for every faction, told by the faction's own guide. Steps
-- 1001-1004 are the first tutorial line (kind 1): a greeting any tap ends,
-- the headquarters in the city (finder 4 on building 1), its popup's close
-- button (57) and the HUD's campaign button (6). 1099 is where the skip
-- button leads (kind 5, shown from step 1003 on). 2001-2002 start when the
-- headquarters reaches level 3 (kind 2); 3001 after the second campaign
-- enemy (kind 3); 4001 when the campaign holds 6 stars (kind 4).
local function factionSteps(photo, name, greeting)
  return rows(step, {
    { id = 1001, nextStepId = 1002, reverseStepId = 1001, loginPanel = "maincity", text = greeting,
      autoPass = 1, guideGirlPhoto = photo, guideGirlName = name },
    { id = 1002, nextStepId = 1003, reverseStepId = 1002, text = "Tap your headquarters to see what it offers.",
      targetA = "4;1", guideGirlPhoto = photo, guideGirlName = name },
    { id = 1003, nextStepId = 1004, reverseStepId = 1002, text = "Close the panel; we have a war to win.",
      targetA = "57;1", arrowDirection = 2, arrowFixPosX = -30, guideGirlPhoto = photo, guideGirlName = name },
    { id = 1004, reverseStepId = 1004, text = "Now lead your troops into the campaign.", targetA = "6",
      dialogBoxPosY = 500, arrowFixPosY = 40, guideGirlPhoto = photo, guideGirlName = name },
    { id = 1099, reverseStepId = 1099, guildType = 5, paramA = 1003,
      text = "Whenever you need advice, the help button on the HUD has it.", autoPass = 1,
      guideGirlPhoto = photo, guideGirlName = name },
    { id = 2001, nextStepId = 2002, reverseStepId = 2001, guildType = 2, paramA = 1, paramB = 3,
      text = "Your headquarters has grown. Train troops at the military factory.", targetA = "4;2",
      guideGirlPhoto = photo, guideGirlName = name },
    { id = 2002, reverseStepId = 2001, guildType = 2, targetA = "9", targetB = "10" },
    { id = 3001, reverseStepId = 3001, guildType = 3, paramA = 1102,
      text = "The raiders are beaten. Claim your reward in the quests.", targetA = "2", targetB = "7;1",
      guideGirlPhoto = photo, guideGirlName = name },
    { id = 4001, reverseStepId = 4001, guildType = 4, paramA = 6, text = "Six stars! Open the map chest.",
      targetA = "16", guideGirlPhoto = photo, guideGirlName = name },
  })
end

TemplateData.GuideConfigTemplateTM =
  factionSteps("guide_girl_1.png", "Lt. Ada Marsh", "Welcome, Commander. The Allied Command is counting on you.")
TemplateData.GuideConfigTemplateZX =
  factionSteps("guide_girl_2.png", "Lt. Greta Holm", "Welcome, Commander. The Axis Pact expects results.")
TemplateData.GuideConfigTemplateSL =
  factionSteps("guide_girl_4.png", "Lt. Nadia Orlov", "Welcome, Comrade Commander. The Red Front stands ready.")

TemplateData.HelpLv1FuncTemplate = rows({ id = 0, type = 0, name = "", requiredLevel = 1, suggestOption = 0 }, {
  { id = 1, type = 1, name = "Grow stronger", requiredLevel = 1, suggestOption = 1 },
  { id = 2, type = 2, name = "Get resources", requiredLevel = 1, suggestOption = 0 },
  { id = 3, type = 3, name = "Officers", requiredLevel = 5, suggestOption = 0 },
})

TemplateData.HelpLv2FuncTemplate = rows({
  id = 0, type = 0, location = 0, name = "", jumpGuild = "", requiredLevel = 1, suggestOption = 0,
}, {
  { id = 1, type = 1, location = 1, name = "Fight in the campaign", jumpGuild = "25", suggestOption = 1 },
  { id = 2, type = 1, location = 2, name = "Research technology", jumpGuild = "15", requiredLevel = 3 },
  { id = 3, type = 2, location = 1, name = "Occupy a mine", jumpGuild = "27;9", requiredLevel = 5 },
  { id = 4, type = 3, location = 1, name = "Hire an officer", jumpGuild = "43", requiredLevel = 5,
    suggestOption = 1 },
})

TemplateData.HelpSpecialFuncTemplate = rows({
  id = 0, desc = "", dialog = "", name1 = "", jump1 = "", suggestOption1 = 0, name2 = "", jump2 = "",
  suggestOption2 = 0, name3 = "", jump3 = "", suggestOption3 = 0,
}, {
  { id = 1, desc = "Not enough gold", dialog = "Gold runs short, Commander. Here is where to find more.",
    name1 = "Campaign", jump1 = "25", suggestOption1 = 1, name2 = "Shop", jump2 = "32", name3 = "Levy",
    jump3 = "45" },
  { id = 2, desc = "No free queue", dialog = "Every queue is busy. Speed one up or buy another.",
    name1 = "Queues", jump1 = "6", suggestOption1 = 1, name2 = "VIP", jump2 = "1" },
})

-- condition 2: open when building "param1" reaches level "param2".
TemplateData.GameFuncTemplate = rows({
  id = 0, funcId = 0, funcDesc = "", opened = true, reset = false, condition = 2, param1 = 1, param2 = 1,
}, {
  { id = 1, funcId = 101, funcDesc = "Research (research institute, level 1)", param1 = 12, param2 = 1 },
  { id = 2, funcId = 103, funcDesc = "Campaign", condition = 0 },
  { id = 3, funcId = 104, funcDesc = "Expedition (headquarters, level 5)", param1 = 1, param2 = 5 },
  { id = 4, funcId = 116, funcDesc = "Officer training (military academy, level 1)", param1 = 7, param2 = 1 },
  { id = 5, funcId = 119, funcDesc = "Repairs (repair factory, level 1)", param1 = 11, param2 = 1 },
  { id = 6, funcId = 120, funcDesc = "Air force (air-force base, level 1)", param1 = 14, param2 = 1 },
  { id = 7, funcId = 163, funcDesc = "Shop (headquarters, level 3)", param1 = 1, param2 = 3 },
  { id = 8, funcId = 180, funcDesc = "World map (headquarters, level 5)", param1 = 1, param2 = 5,
    reset = true },
  { id = 9, funcId = 189, funcDesc = "Officer draw (military academy, level 3)", param1 = 7, param2 = 3 },
})

-- conditionId 1 or 6: param1 faction (above 6: every one), param2 building, param3 level;
-- otherwise param1 building, param2 level.
TemplateData.GameFuncOpenTemplate = rows({
  id = 0, conditionId = 0, param1 = "", param2 = "", param3 = "", param4 = "", guide = "", iconId = "", desc = "",
}, {
  { id = 1, conditionId = 1, param1 = "7", param2 = "1", param3 = "5", guide = "27", iconId = "func_world",
    desc = "The world map is open: march on cities and mines." },
  { id = 2, conditionId = 2, param1 = "7", param2 = "3", guide = "43", iconId = "func_officer",
    desc = "Officer draws are open at the military academy." },
  { id = 3, conditionId = 6, param1 = "4", param2 = "14", param3 = "1", guide = "17", iconId = "func_air",
    desc = "The air-force base is ready for its first squadron." },
})
