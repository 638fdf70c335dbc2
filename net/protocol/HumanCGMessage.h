// Requests of the human family: the player's own and other players' data,
// tutorial progress, tokens and the consume-confirmation setting.
#pragma once

#include <string>

namespace zarn {

class HumanCGMessage {
public:
  // 703; no caller.
  static void CG_QUERY_HUMAN_INFO();
  // 713; no caller.
  static void CG_CHECK_FUNC_ID(short funcId);
  // 717: the chat player card.
  static void CG_QUERY_OTHER_ROLE_INFO(long long playerId);
  // 719; no caller.
  static void CG_COLLECT_SALARY();
  // 721: when the tutorial starts after login.
  static void CG_LOAD_NEWBIE_GUIDE_DATA();
  // 723: the progress JSON; GuideModel::saveData sends it.
  static void CG_SAVE_NEWBIE_GUIDE_DATA(const std::string& progress);
  // 727: buy mission tokens.
  static void CG_BUY_TOKEN();
  // 728: buy attack tokens.
  static void CG_BUY_ATOKEN();
  // 729: SettingModel::switchConsumeConfirm with the new value.
  static void CG_SET_CONSUME_CONFIRM(bool on);
  // 730: the resource overview tab.
  static void CG_RESOURCE_OVERALL_INFO();
};

}  // namespace zarn
