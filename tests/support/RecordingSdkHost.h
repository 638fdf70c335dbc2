// An in-process SDK host that records each call as "name(arg|arg|...)" and
// stands in for the desktop host while it lives.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/SdkHost.h"

namespace zarn::test {

// Constructing one installs it as the local SDK host, so calls made through localSdkHost() land
// here. Each override turns its arguments into strings for record(), which appends one line to
// calls and then runs onCall.
class RecordingSdkHost : public SdkHost {
public:
  RecordingSdkHost() { setLocalSdkHost(this); }
  ~RecordingSdkHost() override {
    // Clears the slot only if it still holds this object, so a recorder installed later stays in
    // place.
    if (localSdkHost() == this) setLocalSdkHost(nullptr);
  }

  void getDeviceInfo() override { record("getDeviceInfo", {}); }
  void login() override { record("login", {}); }
  void logout() override { record("logout", {}); }
  void bindGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) override {
    record("bindGameUserInfo", {a, b, c, d, std::to_string(n)});
  }
  void updateGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) override {
    record("updateGameUserInfo", {a, b, c, d, std::to_string(n)});
  }
  void pay(const char* a, const char* b, const char* c, float price, int n, const char* d, const char* e,
           const char* sdkUserId) override {
    std::ostringstream p;
    // Stream formatting keeps the price short: 0.99f is recorded as "0.99", where std::to_string
    // would give "0.990000".
    p << price;
    record("pay", {a, b, c, p.str(), std::to_string(n), d, e, sdkUserId});
  }
  void setAlias(const char* alias) override { record("setAlias", {alias}); }
  void setLocalNotice(const char* time, const char* title, const char* content) override {
    record("setLocalNotice", {time, title, content});
  }

  std::vector<std::string> calls;
  // Runs inside each call, after it was recorded.
  std::function<void(const std::string& name)> onCall;

private:
  void record(const char* name, const std::vector<std::string>& args) {
    std::string line = std::string(name) + "(";
    // The bar goes before each argument but the first, so an empty list gives "login()" and an
    // empty string still keeps its place between bars.
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "|" : "") + args[i];
    calls.push_back(line + ")");
    if (onCall) onCall(name);
  }
};

}  // namespace zarn::test
