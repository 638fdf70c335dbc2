// Requests of the player family: login, the role and the entry into the
// game. The handlers send the next step of the login chain themselves.
#pragma once

#include <string>

namespace zarn {

class PlayerCGMessage {
public:
  // 601, the fields in wire order.
  static void CG_PLAYER_LOGIN(const std::string& loginText, const std::string& languageCode,
                              const std::string& version, const std::string& platform,
                              const std::string& deviceType, const std::string& deviceVersion,
                              const std::string& deviceGuid, const std::string& deviceMac,
                              const std::string& deviceImei, const std::string& deviceSpare,
                              const std::string& connectType, int configNumber,
                              const std::string& configText1, const std::string& configText2,
                              const std::string& configText3, const std::string& versionText1,
                              const std::string& versionText2, const std::string& appId, int language);
  // 601 with every field but the login text read from GameConfig now
  // (empty and 0 without one).
  static void sendPlayerLogin(const std::string& loginText);
  // 603; no caller.
  static void CG_PLAYER_REGISTER(const std::string& text1, const std::string& text2);
  // 604
  static void CG_ROLE_LIST();
  // 606: the name without newlines, the alliance (1, 2 or 4) and the flag.
  static void CG_CREATE_ROLE(const std::string& name, int camp, int flag);
  // 608
  static void CG_SELECT_ROLE(long long roleId);
  // 612
  static void CG_ENTER_GAME();
  // 615; no caller.
  static void CG_ENTER_SCENE();
  // 619: feedback, kind 0 and the player's text.
  static void CG_CS_REPORT(int kind, const std::string& text);
};

}  // namespace zarn
