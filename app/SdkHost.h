// The app's Java side as the native code sees it: the publisher SDK's
// account and payment calls, push alias, local notices and device info.
// With a Java VM set, the calls go through JNI; otherwise to an in-process
// host (the desktop stand-in unless a test puts its own in place).
#pragma once

#include <string>

namespace zarn {

class SdkHost {
public:
  virtual ~SdkHost() = default;

  // Texts are never null here.
  virtual void getDeviceInfo() = 0;
  virtual void login() = 0;
  virtual void logout() = 0;
  virtual void bindGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) = 0;
  virtual void updateGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) = 0;
  virtual void pay(const char* a, const char* b, const char* c, float price, int n, const char* d,
                   const char* e, const char* sdkUserId) = 0;
  virtual void setAlias(const char* alias) = 0;
  virtual void setLocalNotice(const char* time, const char* title, const char* content) = 0;
};

// What names a person or a device (user ids, nickname, MAC, IMEI, GUID)
// goes to the log as "<hidden>"; an empty text stays empty, so the log
// still tells whether it came.
const char* maskedForLog(const std::string& text);

// The host used while no Java VM is set.
SdkHost* localSdkHost();
// Tests put a recorder in place; null brings back the desktop stand-in. The
// caller keeps ownership and resets it before the host goes away.
void setLocalSdkHost(SdkHost* host);

}  // namespace zarn
