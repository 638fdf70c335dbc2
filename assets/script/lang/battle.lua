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

-- The tutorial battle's guide.
Lang.guide_battle_name = "Major Hale"
Lang.guide_battle_1 = "Commander, the enemy is at the gate. Our tanks hold the line."
Lang.guide_battle_2 = "Watch them fire. Every hit counts."
Lang.guide_battle_3 = "That gun is the biggest threat. Tap it and our support will strike."
Lang.guide_battle_4 = "Well aimed. Once more, on the same target."
Lang.guide_battle_5 = "Now let the troops finish the job."
Lang.guide_battle_end = "Victory! The city is yours, Commander. Let us see it."
Lang.guide_battle_slot = "Our paratroopers are ready. Tap their badge to call them in."
