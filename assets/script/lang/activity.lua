-- Texts of the activity window and its pages.
local L = Lang

L.active_code = "Gift code"
L.active_timer = "Ends in %s"
L.active_timer_1 = "Time left %s"
L.active_timer_2 = "%d days left"
L.active_time_up = "Ended"
L.active_daily_need = "%d more to go"
L.active_sign_times = "Day %d"
L.vip_level_double = "VIP%d x2"
L.active_login_day = "Login day %d"
L.get = "Get"
L.already_get = "Got"
L.charge = "Top up"
