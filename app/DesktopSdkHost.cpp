/*
 * Plays the publisher SDK without Java: device, login and logout requests are answered through
 * MolvexSDKBridge's callbacks before the call returns, so callers must be ready for the answer
 * inside their own call. Login and payment each read the account file again, with built-in values
 * as fallback. A payment is an HTTP POST sent only when the account has a notify address, and its
 * answer is merely logged. The remaining calls only write to the log.
 */
#include "app/DesktopSdkHost.h"

#include <tinyxml2.h>

#include <cctype>
#include <cstdio>
#include <random>

#include "app/MolvexSDKBridge.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace zarn {
namespace {

void readAttribute(const tinyxml2::XMLElement* element, const char* name, std::string& out) {
  // Only a missing attribute keeps the default; one that is present but empty overwrites it with
  // an empty text.
  if (const char* value = element->Attribute(name)) out = value;
}

// A token for one login, made up here and kept only in memory: a desktop
// test account has no publisher to issue one.
std::string freshToken() {
  std::random_device device;
  std::string token;
  // Eight hex digits and the closing zero. %08x pads small numbers, so four rounds give exactly 32
  // characters.
  char part[9];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(part, sizeof(part), "%08x", static_cast<unsigned>(device()));
    token += part;
  }
  return token;
}

}  // namespace

// A missing file, broken XML or another root element gives the built-in account, so login has an
// account in each case.
DesktopSdkHost::Account DesktopSdkHost::readAccount() {
  Account account;
  std::string content;
  if (!plat::FileUtils::getInstance()->getContents(accountFileName(), content)) {
    plat::log("[DesktopSdkHost] %s not found, built-in test account used", accountFileName());
    return account;
  }
  tinyxml2::XMLDocument doc;
  const tinyxml2::XMLElement* root = nullptr;
  if (doc.Parse(content.data(), content.size()) == tinyxml2::XML_SUCCESS)
    root = doc.FirstChildElement("account");
  if (!root) {
    plat::log("[DesktopSdkHost] %s has no account element, built-in test account used", accountFileName());
    return account;
  }
  readAttribute(root, "userId", account.userId);
  readAttribute(root, "nickname", account.nickname);
  readAttribute(root, "channel", account.channel);
  readAttribute(root, "platformName", account.platformName);
  readAttribute(root, "platformUserId", account.platformUserId);
  readAttribute(root, "notifyUrl", account.notifyUrl);
  return account;
}

void DesktopSdkHost::getDeviceInfo() { MolvexSDKBridge::setDeviceInfo("desktop", "1.0", "", "", "lan", ""); }

void DesktopSdkHost::login() {
  const Account account = readAccount();
  const std::string token = freshToken();
  plat::log("[DesktopSdkHost] logged in the test account %s", maskedForLog(account.nickname));
  // The pointers lead into the local account and token, which last until the callback returns.
  MolvexSDKBridge::sdkLoginCallback(token.c_str(), account.nickname.c_str(), account.userId.c_str(),
                                    account.channel.c_str(), account.platformName.c_str(),
                                    account.platformUserId.c_str());
}

void DesktopSdkHost::logout() {
  plat::log("[DesktopSdkHost] logged out");
  MolvexSDKBridge::sdkLogoutCallback();
}

// No identifier is logged: not the SDK user id, the role name or the player.
void DesktopSdkHost::bindGameUserInfo(const char*, const char*, const char*, const char* d, int n) {
  plat::log("[DesktopSdkHost] new role on %s, %d", d, n);
}

void DesktopSdkHost::updateGameUserInfo(const char*, const char*, const char*, const char* d, int n) {
  plat::log("[DesktopSdkHost] role on %s, %d", d, n);
}

namespace {

// Percent-encodes UTF-8 byte by byte: "a b&c" becomes "a%20b%26c", with %20 and not + for a space.
std::string formEscaped(const std::string& text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // unsigned char keeps bytes from 0x80 up positive, as isalnum and the two kHex indexes require.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out += '%';
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace

// The texts are escaped, so an & or = inside one cannot split a field; they must not be null. The
// numbers need no escaping: price 6.5 and n 1 give "&price=6.50&count=1".
std::string DesktopSdkHost::orderForm(const char* a, const char* b, const char* c, float price, int n, const char* d,
                                      const char* e) {
  char amount[32];
  std::snprintf(amount, sizeof(amount), "%.2f", static_cast<double>(price));
  return "order=" + formEscaped(a) + "&name=" + formEscaped(b) + "&sign=" + formEscaped(c) + "&price=" + amount +
         "&count=" + std::to_string(n) + "&notify=" + formEscaped(d) + "&product=" + formEscaped(e);
}

// Payment data stay out of the log, the amount and the address too.
void DesktopSdkHost::pay(const char* a, const char* b, const char* c, float price, int n, const char* d,
                         const char* e, const char*) {
  const Account account = readAccount();
  // The default account has no notify address, so without a file that names one this is as far as
  // a payment goes.
  if (account.notifyUrl.empty()) {
    plat::log("[DesktopSdkHost] no payment on the desktop");
    return;
  }
  plat::HttpRequest request;
  request.type = plat::HttpRequest::Type::Post;
  request.url = account.notifyUrl;
  request.tag = "pay";
  request.headers = {"Content-Type: application/x-www-form-urlencoded"};
  request.body = orderForm(a, b, c, price, n, d, e);
  plat::log("[DesktopSdkHost] order paid, posted to the notify address");
  // The answer changes nothing in the game: no callback to MolvexSDKBridge follows, whatever the
  // status.
  plat::HttpClient::getInstance()->send(std::move(request), [](const plat::HttpResponse& response) {
    plat::log("[DesktopSdkHost] the notify address answered %ld", response.statusCode);
  });
}

// The alias is the player id: not logged.
void DesktopSdkHost::setAlias(const char*) { plat::log("[DesktopSdkHost] push alias set"); }

void DesktopSdkHost::setLocalNotice(const char* time, const char* title, const char*) {
  plat::log("[DesktopSdkHost] local notice at %s: %s", time, title);
}

}  // namespace zarn
