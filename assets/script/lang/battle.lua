-- Texts of the battle: what floats over an army when an effect speaks.
Lang.immunity_debuff = "Immune (%d)"
Lang.hp_to_dmg = "Fury +%d%%"
Lang.crt_to_dmg = "Critical +%d"
Lang.dispel_debuff = "Cleansed %d"
Lang.delay_buff = "%d buffs +%ds"
Lang.dispel_buff = "Dispelled %d"
Lang.delay_debuff = "%d debuffs +%ds"

-- The battle result window.
Lang.battle_result_exp_full = "Experience at its limit"
Lang.battle_result_exp_add = "EXP +%d"
