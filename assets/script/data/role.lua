-- Role creation: faction panels, countries with their flags, and the given
-- and family names a random role name is drawn from. Adds to TemplateData
-- and leaves the other tables alone.
TemplateData = TemplateData or {}

local function list(rows)
  rows.size = #rows
  return rows
end

TemplateData.AllianceTemplate = list({
  { id = 1, allianceDesc = "The Allied Command: many nations, one front.",
    militaryDesc = "Strong armour and steady officers." },
  { id = 2, allianceDesc = "The Axis Pact: discipline and speed.",
    militaryDesc = "Fast tanks and precise artillery." },
  { id = 4, allianceDesc = "The Red Front: endless plains, endless resolve.",
    militaryDesc = "Numbers, armoured cars and hard winters." },
})

-- The id is also the number of the flag image.
TemplateData.CreateTemplate = list({
  { id = 1, country = "Albion", allianceId = 1, flag = "flag_1.png" },
  { id = 2, country = "Columbia", allianceId = 1, flag = "flag_2.png" },
  { id = 3, country = "Nordmark", allianceId = 2, flag = "flag_3.png" },
  { id = 4, country = "Tiberia", allianceId = 2, flag = "flag_4.png" },
  { id = 5, country = "Volgaria", allianceId = 4, flag = "flag_5.png" },
  { id = 6, country = "Karelia", allianceId = 4, flag = "flag_6.png" },
})

TemplateData.FirstNameTemplate = list({
  { id = 1, name = "Arthur" }, { id = 2, name = "Elena" }, { id = 3, name = "Viktor" },
  { id = 4, name = "Marta" }, { id = 5, name = "Henrik" }, { id = 6, name = "Sofia" },
  { id = 7, name = "Dmitri" }, { id = 8, name = "Clara" },
})

TemplateData.LastNameTemplate = list({
  { id = 1, name = "Hale" }, { id = 2, name = "Brandt" }, { id = 3, name = "Petrov" },
  { id = 4, name = "Moreau" }, { id = 5, name = "Lindqvist" }, { id = 6, name = "Novak" },
  { id = 7, name = "Ashworth" }, { id = 8, name = "Kessler" },
})
