-- Texts of the world map, its bars and city markers.

Lang.world_level_tip = "Reach level %d to enter this city"
Lang.world_weak_tip = "Your faction holds few cities: its output and attacks are raised"
Lang.world_honor_tip = "Honour raises your output by %d%%"
Lang.world_output_tip = "Your cities yield %d an hour"
Lang.alliance_1 = "Allied Command"
Lang.alliance_2 = "Axis Pact"
Lang.alliance_4 = "Red Front"

-- The city popup.
Lang.world_city_type_txt = "Type: %s"
Lang.world_city_type_1 = "Capital"
Lang.world_city_type_2 = "Town"
Lang.world_city_type_3 = "War city"
Lang.world_city_ali_txt = "Held by: %s"
Lang.world_city_reset_txt_hour = "Reset in %02d:%02d:%02d"
Lang.world_city_reset_txt_day = "Reset in %d days"
Lang.world_city_occupancy_1 = "Allied %.2f"
Lang.world_city_occupancy_2 = "Axis %.2f"
Lang.world_city_occupancy_4 = "Red %.2f"
Lang.world_city_move_camp_tip = "This city belongs to another faction"
Lang.world_city_move_cd = "Move again in %02d:%02d:%02d"
Lang.world_move_success_tip = "Your base moved"

-- The players and revenge lists.
Lang.world_loading_data = "Loading..."
Lang.world_player_name = "%s Lv.%d"
Lang.world_player_power = "Power: %d"
Lang.world_player_protect = "Protected %02d:%02d:%02d"
Lang.world_revenge_title = "Revenge"
Lang.world_revenge_tips = "These players attacked you"
Lang.world_revenge_flee = "Gone in %02d:%02d:%02d"

-- The world war.
Lang.world_war_title = "World war"
Lang.world_war_rank_open_tip = "Rankings open from level %d for %d days"
Lang.world_war_not_in_guild_tip = "Your guild does not take part in this war"
Lang.world_war_rank_your_no = "You are not ranked"
Lang.world_war_rank_your_rank = "Your rank: %d"
Lang.world_war_rank_guild_your_no = "Your guild is not ranked"
Lang.world_war_rank_guild_your_rank = "Your guild's rank: %d"
Lang.left_time_1 = "Time left: %s"
Lang.rank_no = "Unranked"
