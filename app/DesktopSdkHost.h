// The publisher SDK on the desktop: logs in at once with the test account of
// "DesktopSdkAccount.xml", answers the device question with a desktop
// description, pays an order as a publisher would (it posts the order to
// the account's notify address, when it names one) and only logs notices.
#pragma once

#include <string>

#include "app/SdkHost.h"

namespace zarn {

class DesktopSdkHost : public SdkHost {
public:
  static const char* accountFileName() { return "DesktopSdkAccount.xml"; }

  // The test account; missing attributes keep these values.
  struct Account {
    std::string userId = "10001";
    std::string nickname = "Tester";
    std::string channel = "desktop";
    std::string platformName = "desktop";
    std::string platformUserId = "10001";
    // Where paid orders are posted ("http://127.0.0.1:port/..."); empty:
    // nothing is paid.
    std::string notifyUrl;
  };
  // The order as the notify address receives it, a form body.
  static std::string orderForm(const char* a, const char* b, const char* c, float price, int n, const char* d,
                               const char* e);
  // Read through the file utilities on every login, so an edited file counts.
  static Account readAccount();

  void getDeviceInfo() override;
  void login() override;
  void logout() override;
  void bindGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) override;
  void updateGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) override;
  void pay(const char* a, const char* b, const char* c, float price, int n, const char* d, const char* e,
           const char* sdkUserId) override;
  void setAlias(const char* alias) override;
  void setLocalNotice(const char* time, const char* title, const char* content) override;
};

}  // namespace zarn
