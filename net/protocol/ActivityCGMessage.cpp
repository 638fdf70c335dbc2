#include "net/protocol/ActivityCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void ActivityCGMessage::CG_ACTIVITY_LIST() { sendRequest(3851); }

void ActivityCGMessage::CG_TOKEN_ACTIVITY_INFO(int value) { sendRequest(3854, value); }

void ActivityCGMessage::CG_DRAW_ACTIVITY_TOKEN() { sendRequest(3856); }

void ActivityCGMessage::CG_ACTIVITY_INFO(int activityId) { sendRequest(3858, activityId); }

void ActivityCGMessage::CG_GET_ACTIVITY_REWARD(int activityId, int stepId) {
  sendRequest(3860, activityId, stepId);
}

void ActivityCGMessage::CG_SIGN_DAILY() { sendRequest(3861); }

void ActivityCGMessage::CG_FIRST_CHARGE_INFO() { sendRequest(3863); }

void ActivityCGMessage::CG_GET_FIRST_CHARGE_REWARD() { sendRequest(3865); }

void ActivityCGMessage::CG_DRAW_ONLINE_BOX_BONUS() { sendRequest(3866); }

void ActivityCGMessage::CG_MONTH_CARD_INFO() { sendRequest(3868); }

void ActivityCGMessage::CG_GET_MONTH_CARD_REWARD() { sendRequest(3870); }

void ActivityCGMessage::CG_GUILD_MONTH_CARD_INFO() { sendRequest(3871); }

void ActivityCGMessage::CG_GET_GUILD_MONTH_CARD_REWARD() { sendRequest(3873); }

void ActivityCGMessage::CG_MERIT_ACTIVITY_INFO() { sendRequest(3874); }

void ActivityCGMessage::CG_BEGIN_MERIT_ACTIVITY(short choice) { sendRequest(3876, choice); }

void ActivityCGMessage::CG_DRAW_MERIT_ACTIVITY_BONUS() { sendRequest(3877); }

void ActivityCGMessage::CG_COMMON_GIFT_CARD(std::string code) { sendRequest(3878, code); }

void ActivityCGMessage::CG_LIFE_LONG_CARD_INFO() { sendRequest(3879); }

void ActivityCGMessage::CG_GET_LIFE_LONG_CARD_REWARD() { sendRequest(3881); }

void ActivityCGMessage::CG_INVEST_LEVELUP_INFO() { sendRequest(3882); }

void ActivityCGMessage::CG_INVEST_POWERUP_INFO() { sendRequest(3884); }

void ActivityCGMessage::CG_MISSION_STAR_RANK_INFO() { sendRequest(3886); }

void ActivityCGMessage::CG_MISSION_STAR_RANK_LIST(short page) { sendRequest(3888, page); }

void ActivityCGMessage::CG_LIMITED_EXPEND_INFO() { sendRequest(3890); }

void ActivityCGMessage::CG_LIMITED_CHARGE_INFO() { sendRequest(3892); }

void ActivityCGMessage::CG_GET_LIMITED_CHARGE_REWARD() { sendRequest(3894); }

}  // namespace zarn
