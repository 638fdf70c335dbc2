/*
 * Passes the client's SDK requests on to the AndroidSDKBridge_ functions and turns the answers
 * into game state. A login is stored in GameConfig and then announced as an event, a failure or
 * logout is only announced, and an account change sets the game's disconnect code. Callbacks work
 * on Game and GameConfig through their instances and skip what needs one that does not exist yet.
 */
#include "app/MolvexSDKBridge.h"

#include <cstdio>

#include "app/AndroidSDKBridge.h"
#include "core/Game.h"
#include "core/GameConfig.h"
#include "core/ResponderManager.h"
#include "platform/Log.h"

namespace zarn {
namespace {

void toLoginScreen() {
  // Only leaves the code in the game; without a game there is no screen to go back to and nothing
  // happens.
  if (Game* game = Game::Instance()) game->disconnectCode = Game::kToLogin;
}

}  // namespace

void MolvexSDKBridge::sdkLogin() { AndroidSDKBridge_Login(); }

void MolvexSDKBridge::sdkLogout() {
  // Set before the SDK is asked, because a host may answer inside the call, as DesktopSdkHost
  // does; receivers of the logout event then find the code in place.
  toLoginScreen();
  AndroidSDKBridge_Logout();
}

void MolvexSDKBridge::bindGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) {
  AndroidSDKBridge_bindGameUserInfo(a, b, c, d, n);
}

void MolvexSDKBridge::updateGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) {
  AndroidSDKBridge_updateGameUserInfo(a, b, c, d, n);
}

void MolvexSDKBridge::sdkPay(const char* a, const char* b, const char* c, float price, int n, const char* d,
                             const char* e) {
  GameConfig* config = GameConfig::Instance();
  // Without a configuration the user id goes out as "". The text is used within this one
  // expression, so it stays valid for the whole call.
  AndroidSDKBridge_Pay(a, b, c, price, n, d, e, config ? config->sdkUserId().c_str() : "");
}

void MolvexSDKBridge::setAlias(const char* alias) { AndroidSDKBridge_setAlias(alias); }

void MolvexSDKBridge::setLocalNotice(long long time, const char* title, const char* content) {
  char text[32];
  // The host takes the time as text; 32 characters hold any 64-bit number with its sign.
  std::snprintf(text, sizeof(text), "%lld", time);
  AndroidSDKBridge_setLocalNotice(text, title, content);
}

void MolvexSDKBridge::getDeviceInfo() { AndroidSDKBridge_GetDeviceInfo(); }

void MolvexSDKBridge::setDeviceInfo(const char* type, const char* systemVersion, const char* mac,
                                    const char* imei, const char* connectionType, const char* guid) {
  // Device data arriving before the configuration exists are dropped, not kept for later.
  if (GameConfig* config = GameConfig::Instance()) {
    config->setDeviceInfo(type, systemVersion, mac, imei, connectionType, guid);
  }
}

void MolvexSDKBridge::sdkLoginCallback(const char* token, const char* nickname, const char* sdkUserId,
                                       const char* channel, const char* platformName,
                                       const char* platformUserId) {
  GameConfig* config = GameConfig::Instance();
  if (!config) {
    // 800000 promises stored login data; without a configuration there are none.
    plat::log("[MolvexSDKBridge] login callback before the configuration exists, ignored");
    return;
  }
  config->saveSDKLoginInfo(token, nickname, sdkUserId, channel, platformName, platformUserId);
  ResponderManager::dispatch<kEventLoginSucceeded>();
}

void MolvexSDKBridge::sdkLoginFailed() { ResponderManager::dispatch<kEventLoginFailed>(); }

// Raises the event only; the disconnect code is set by sdkLogout, so a logout begun on the SDK's
// side leaves it alone.
void MolvexSDKBridge::sdkLogoutCallback() { ResponderManager::dispatch<kEventLogout>(); }

void MolvexSDKBridge::onAccountChange() { toLoginScreen(); }

}  // namespace zarn
