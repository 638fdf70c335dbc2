-- Texts of the battle: what floats over an army when an effect speaks.
Lang.immunity_debuff = "Immune (%d)"
Lang.hp_to_dmg = "Fury +%d%%"
Lang.crt_to_dmg = "Critical +%d"
Lang.dispel_debuff = "Cleansed %d"
Lang.delay_buff = "%d buffs +%ds"
Lang.dispel_buff = "Dispelled %d"
Lang.delay_debuff = "%d debuffs +%ds"
Lang.common_lv_format = Lang.common_lv_format or "Lv.%d"
