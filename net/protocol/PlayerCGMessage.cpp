/*
 * Generates the player requests from their table and adds a login helper that fills the device and
 * version fields from GameConfig.
 */
#include "net/protocol/PlayerCGMessage.h"

#include "core/GameConfig.h"
#include "net/protocol/CGMessage.h"
#include "platform/Log.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(PlayerCGMessage, PlayerRequests, ZARN_PLAYER_CG_MESSAGES)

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
  // The arguments are matched by position and most are strings, so two swapped ones would still
  // compile and reach the server in the wrong fields.
  CG_PLAYER_LOGIN(loginText, c.languageCode(), c.version(), c.platform(), c.deviceType(), c.deviceVersion(),
                  c.deviceGuid(), c.deviceMac(), c.deviceImei(), c.deviceSpare(), c.deviceConnectType(),
                  c.configNumber(), c.configText1(), c.configText2(), c.configText3(), c.versionText1(),
                  c.versionText2(), c.appId(), c.language());
}

}  // namespace zarn
