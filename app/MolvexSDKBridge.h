// The facade the client calls for the publisher SDK and the app's Java side,
// and where the Java side's callbacks land (as stored data, disconnect codes
// and events). Main thread only: the Java side delivers its callbacks there.
#pragma once

namespace zarn {

class MolvexSDKBridge {
public:
  static void sdkLogin();
  // Back to the login screen in the next frame, whether or not the SDK answers.
  static void sdkLogout();
  static void bindGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n);
  static void updateGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n);
  // Adds the SDK user id of the saved login.
  static void sdkPay(const char* a, const char* b, const char* c, float price, int n, const char* d,
                     const char* e);
  static void setAlias(const char* alias);
  static void setLocalNotice(long long time, const char* title, const char* content);
  static void getDeviceInfo();

  // Callbacks from the Java side.
  static void setDeviceInfo(const char* type, const char* systemVersion, const char* mac, const char* imei,
                            const char* connectionType, const char* guid);
  // Stores the login in GameConfig before raising 800000, so a receiver can
  // send the login request at once.
  static void sdkLoginCallback(const char* token, const char* nickname, const char* sdkUserId,
                               const char* channel, const char* platformName, const char* platformUserId);
  static void sdkLoginFailed();
  static void sdkLogoutCallback();
  static void onAccountChange();
  static void sdkPayCallback() {}
};

}  // namespace zarn
