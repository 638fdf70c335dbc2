-- Texts of the store windows: top-up, shop and buy dialog, gacha, bag, item
-- tip, items received and VIP.
local L = Lang

-- item tip and items received
L.had_count = "Owned: %d"
L.num_cur_max_t = "%d/%d"
L.get_item_title = "Items received"
L.get_pet_title = "New officer"
L.get_soldier_title = "New unit"
L.jump_type_name_25 = "Shop"
L.jump_type_name_32 = "Shop"
L.jump_type_name_29 = "Shop"
L.jump_type_name_43 = "Officer draw"
L.jump_type_name_42 = "Unit draw"
L.jump_type_name_13 = "Quests"

-- bag
L.bag_module_title = "Bag"
L.bag_tab_1 = "Items"
L.bag_tab_2 = "Materials"
L.bag_tab_3 = "Fragments"
L.bag_tab_2_1 = "Officers"
L.bag_tab_2_2 = "Units"
L.bag_tab_2_3 = "Others"
L.bag_count = "Count: %d"
L.bag_fg_count = "%d/%d"
L["item template %d not found"] = "Item %d unknown"

-- shop and buy dialog
L.shop_title = "Shop"
L.shop_tab_1 = "Mall"
L.shop_tab_2 = "Black market"
L.shop_shop_tab_1 = "Hot"
L.shop_shop_tab_2 = "Growth"
L.shop_shop_tab_3 = "Resources"
L.shop_shop_tab_4 = "Special"
L.shop_show_price = "Was %d"
L.shop_reserve_not_enough = "Sold out"
L.shop_buy_title = "Buy"
L.shop_txt_num = "%d"
L.left_count = "Left: %d"
L.shop_buy_limit = "Limit: %d/%d"
L.left_count_not_enough = "Not that many left"
L.limit_buy_tip = "Purchase limit reached"
L.shop_buy_status_false = "No longer for sale"

-- top-up
L.charge_type_1 = "$%.2f"
L.charge_give_num = "+%d free"
L.charge_had_count = "Held: %d"
L.charge_left_day = "%d days left"
L.charge_head_title1 = "First top-up"
L.charge_head_title2 = "Month card"
L.charge = "Top up"
L.get = "Collect"
L.already_get = "Collected"
L.buy = "Buy"
L.already_buy = "Bought"
L.charge_pending = "Your last purchase is still on its way"

-- gacha
L.gacha_btn_buy_free = "Free draw"
L.gacha_btn_buy = "Draw once"
L.gacha_btn_buy_ten = "Draw ten"

-- VIP
L.vip_title = "VIP"
L.vip_daily_grow = "+%d a day"
L.vip_daily_down = "-%d a day"
L.vip_over = "Until %s"
L.vip_over_tip = "VIP is not active"
L.vip_level_up_point = "VIP %d: %d"
L.vip_next_grow = "%d points to VIP %d"
L.vip_buy_shop_item = "VIP %d pack"
L.vip_buy_title = "Buy the pack"
L.vip_buy_content = "Spend %d diamonds on the VIP %d pack?"
