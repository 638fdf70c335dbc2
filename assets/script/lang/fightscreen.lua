-- Texts of the battle screen: the speed button and the air-support hints.
Lang.battle_speedup_tip = "4x speed is not available in this battle"
Lang.airplane_tgt_tip = "Tap an enemy unit to send the aircraft"
Lang.airplane_range_tip = "Tap the area the aircraft should strike"
Lang.airborne_tip = "Tap where the paratroops should land"
