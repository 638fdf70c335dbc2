#include "net/protocol/PlayerCGMessage.h"

#include "core/GameConfig.h"
#include "net/protocol/CGMessage.h"
#include "platform/Log.h"

namespace zarn {

void PlayerCGMessage::CG_PLAYER_LOGIN(const std::string& loginText, const std::string& languageCode,
                                      const std::string& version, const std::string& platform,
                                      const std::string& deviceType, const std::string& deviceVersion,
                                      const std::string& deviceGuid, const std::string& deviceMac,
                                      const std::string& deviceImei, const std::string& deviceSpare,
                                      const std::string& connectType, int configNumber,
                                      const std::string& configText1, const std::string& configText2,
                                      const std::string& configText3, const std::string& versionText1,
                                      const std::string& versionText2, const std::string& appId,
                                      int language) {
  sendRequest(601, loginText, languageCode, version, platform, deviceType, deviceVersion, deviceGuid,
              deviceMac, deviceImei, deviceSpare, connectType, configNumber, configText1, configText2,
              configText3, versionText1, versionText2, appId, language);
}

void PlayerCGMessage::sendPlayerLogin(const std::string& loginText) {
  const GameConfig* found = GameConfig::Instance();
  if (!found) {
    plat::log("[PlayerCGMessage] no GameConfig, login sent without the device fields");
    const std::string none;
    CG_PLAYER_LOGIN(loginText, none, none, none, none, none, none, none, none, none, none, 0, none, none,
                    none, "1.0.0.0", "1.0.0.0", none, 0);
    return;
  }
  const GameConfig& c = *found;
  CG_PLAYER_LOGIN(loginText, c.languageCode(), c.version(), c.platform(), c.deviceType(), c.deviceVersion(),
                  c.deviceGuid(), c.deviceMac(), c.deviceImei(), c.deviceSpare(), c.deviceConnectType(),
                  c.configNumber(), c.configText1(), c.configText2(), c.configText3(), c.versionText1(),
                  c.versionText2(), c.appId(), c.language());
}

void PlayerCGMessage::CG_PLAYER_REGISTER(const std::string& text1, const std::string& text2) {
  sendRequest(603, text1, text2);
}

void PlayerCGMessage::CG_ROLE_LIST() { sendRequest(604); }

void PlayerCGMessage::CG_CREATE_ROLE(const std::string& name, int camp, int flag) {
  sendRequest(606, name, camp, flag);
}

void PlayerCGMessage::CG_SELECT_ROLE(long long roleId) { sendRequest(608, roleId); }

void PlayerCGMessage::CG_ENTER_GAME() { sendRequest(612); }

void PlayerCGMessage::CG_ENTER_SCENE() { sendRequest(615); }

void PlayerCGMessage::CG_CS_REPORT(int kind, const std::string& text) { sendRequest(619, kind, text); }

}  // namespace zarn
