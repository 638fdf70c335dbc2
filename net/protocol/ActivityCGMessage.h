// Requests of the activity family, sent by the activity window and its tabs
// and by the HUD's online-reward button.
#pragma once

#include <string>

namespace zarn {

class ActivityCGMessage {
public:
  // 3851: the activity list.
  static void CG_ACTIVITY_LIST();
  // 3854: the timed-token tab.
  static void CG_TOKEN_ACTIVITY_INFO(int value);
  // 3856
  static void CG_DRAW_ACTIVITY_TOKEN();
  // 3858: the reward steps of one activity.
  static void CG_ACTIVITY_INFO(int activityId);
  // 3860: claims a step (the seven-day login cells send activity 1).
  static void CG_GET_ACTIVITY_REWARD(int activityId, int stepId);
  // 3861
  static void CG_SIGN_DAILY();
  // 3863
  static void CG_FIRST_CHARGE_INFO();
  // 3865
  static void CG_GET_FIRST_CHARGE_REWARD();
  // 3866: opens the online box.
  static void CG_DRAW_ONLINE_BOX_BONUS();
  // 3868
  static void CG_MONTH_CARD_INFO();
  // 3870
  static void CG_GET_MONTH_CARD_REWARD();
  // 3871
  static void CG_GUILD_MONTH_CARD_INFO();
  // 3873
  static void CG_GET_GUILD_MONTH_CARD_REWARD();
  // 3874
  static void CG_MERIT_ACTIVITY_INFO();
  // 3876: choice 1 or 2.
  static void CG_BEGIN_MERIT_ACTIVITY(short choice);
  // 3877
  static void CG_DRAW_MERIT_ACTIVITY_BONUS();
  // 3878: a gift code as the player typed it.
  static void CG_COMMON_GIFT_CARD(std::string code);
  // 3879
  static void CG_LIFE_LONG_CARD_INFO();
  // 3881
  static void CG_GET_LIFE_LONG_CARD_REWARD();
  // 3882: the growth fund.
  static void CG_INVEST_LEVELUP_INFO();
  // 3884: the power fund.
  static void CG_INVEST_POWERUP_INFO();
  // 3886
  static void CG_MISSION_STAR_RANK_INFO();
  // 3888: one page of the ranking, from 0.
  static void CG_MISSION_STAR_RANK_LIST(short page);
  // 3890
  static void CG_LIMITED_EXPEND_INFO();
  // 3892
  static void CG_LIMITED_CHARGE_INFO();
  // 3894
  static void CG_GET_LIMITED_CHARGE_REWARD();
};

}  // namespace zarn
