-- Main script of the sample data: builds the globals the client reads once
-- at start-up. Lang holds every visible text by key; CSB_NODE_LANG says, per
-- layout file, which child shows which text key; TemplateData holds the
-- configuration tables, one per class ({ size = n, [1] = row, ... }).

Lang = {
  tip_title = "Notice",
  confirm = "OK",
  cancel = "Cancel",
  free = "Free",
  load_maincity = "Entering the city... %d%%",
  load_fight = "Preparing the battle... %d%%",
  net_connectting = "Connecting...",
  net_connect_success = "Connected",
  net_connect_failed = "Could not connect to the server",
  net_handshake_success = "Handshake done",
  default_notify_exception = "Something went wrong (code %d). Please log in again.",
  role_name_format = "%s %s",
  please_enter_player_name = "Please enter a name",
  role_name_null_tip = "The name cannot be empty",
  login_username_place = "Account",
  queue_cur_max_t = "%d/%d",
  defense_repair_success = "Defences repaired",
  defense_repair_fail = "The defences could not be repaired",
  pet_not_max_level_tip = "The officer must reach the level needed first",
  res_not_enough_tip_pet_hire = "Not enough resources to hire this officer",
  res_not_enough_tip_pet_upgrade = "Not enough resources to promote this officer",
  chat_mini_format = "[%s]%s: %s",
  chat_scope_private = "Private",
  chat_scope_guild = "Guild",
  chat_scope_alliance = "Alliance",
  chat_scope_world = "World",
  vip_level = "VIP %d",
  quest_finish_tip = "Quest complete: %s",
  buy_token = "Buy",
  -- guild and store
  guild_search_not_exist = "No guild by that name",
  guild_modify_flag_failed = "The flag could not be changed",
  guild_modify_apply_level_limit_failed = "The level limit could not be changed",
  guild_dismiss_you_tip = "You were dismissed from the guild",
  guild_dismiss_member_tip = "%s left the guild",
  guild_quit_failed = "You could not leave the guild",
  shop_buy_suc = "Bought %s",
  vip_buy_suc = "VIP goods %d bought",
}

-- Items: counts on icons, requirement captions, the compound banner.
Lang.num_with_x = "x%d"
Lang.item_compound_tip = "%s is ready"
Lang.pre_item_level_s_type_1 = "Officer level"
Lang.pre_item_level_s_type_3 = "Soldier level"
Lang.pre_item_level_s_type_5 = "Factory level"

-- The buy-token dialog.
Lang.buy_atoken = "Buy attack tokens"
Lang.buy_token_time_interval = "One token every %d min"
Lang.buy_token_times_limit = "Bought today: %d/%d"

CSB_NODE_LANG = {
  ["csd/login/Login.csb"] = {
    ["node_1.btn_login"] = "confirm",
  },
}

TemplateData = TemplateData or {}

-- The configuration tables, one file per theme; each adds its tables.
for _, theme in ipairs({ "army", "world", "economy", "guide", "role" }) do
  require("script.data." .. theme)
end
require("script.lang.battle")

-- Texts by area.
require("script.lang.guild")
require("script.lang.login")
require("script.lang.social")
require("script.lang.battle")
require("script.lang.building")
require("script.lang.city")
require("script.lang.store")
require("script.lang.campaign")
require("script.lang.army")
require("script.lang.world")

require("script.lang.activity")
require("script.lang.airforce")
require("script.lang.fightscreen")
require("script.lang.tutorial")
require("script.lang.officer")
