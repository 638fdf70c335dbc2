package com.zarn.game;

import com.zarn.test.CallLog;

/**
 * Stand-in for the app's activity: records every call the native side makes
 * and answers with the callbacks a test has scripted.
 *
 * <p>The real app hands each SDK callback to the engine's main thread before
 * calling the native side. This stand-in answers at once, on the thread that
 * called it, which is the engine's main thread; so do the real callbacks run.
 */
public final class AppActivity {
  private static String[] loginAnswer;
  private static boolean failLogin;
  private static boolean answerLogout;
  private static boolean throwNext;

  private AppActivity() {}

  // Called by the native side.

  public static void doLogin() {
    CallLog.record("doLogin");
    maybeThrow();
    if (loginAnswer != null) {
      String[] a = loginAnswer;
      callLogin(a[0], a[1], a[2], a[3], a[4], a[5]);
    } else if (failLogin) {
      callLoginFailed();
    }
  }

  public static void doLogout() {
    CallLog.record("doLogout");
    maybeThrow();
    if (answerLogout) callLogout();
  }

  public static void bindGameUserInfo(String a, String b, String c, String d, int n) {
    CallLog.record("bindGameUserInfo", a, b, c, d, n);
    maybeThrow();
  }

  public static void updateGameUserInfo(String a, String b, String c, String d, int n) {
    CallLog.record("updateGameUserInfo", a, b, c, d, n);
    maybeThrow();
  }

  public static void doPay(String a, String b, String c, float price, int n, String d, String sdkUserId, String e) {
    CallLog.record("doPay", a, b, c, price, n, d, sdkUserId, e);
    maybeThrow();
  }

  public static void setJPushAlias(String alias) {
    CallLog.record("setJPushAlias", alias);
    maybeThrow();
  }

  public static void setLocalNotice(String time, String title, String content) {
    CallLog.record("setLocalNotice", time, title, content);
    maybeThrow();
  }

  // Scripted by the test.

  /** The next doLogin answers with callLogin(token, sdkUserId, nickname, ...). */
  public static void answerLoginWith(String token, String sdkUserId, String nickname, String channelId,
      String platformName, String platformUserId) {
    loginAnswer = new String[] {token, sdkUserId, nickname, channelId, platformName, platformUserId};
    failLogin = false;
  }

  public static void answerLoginFailure() {
    loginAnswer = null;
    failLogin = true;
  }

  public static void answerLogoutWithCallback() { answerLogout = true; }

  public static void throwOnNextCall() { throwNext = true; }

  /** The publisher reports that the player switched accounts. */
  public static void reportAccountChange() { callAccountChange(); }

  public static void reset() {
    loginAnswer = null;
    failLogin = false;
    answerLogout = false;
    throwNext = false;
  }

  private static void maybeThrow() {
    if (throwNext) {
      throwNext = false;
      throw new IllegalStateException("scripted failure");
    }
  }

  // Implemented by the native side.

  public static native void callLogin(String token, String sdkUserId, String nickname, String channelId,
      String platformName, String platformUserId);

  public static native void callLoginFailed();

  public static native void callLogout();

  public static native void callAccountChange();
}
