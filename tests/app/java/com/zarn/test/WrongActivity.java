package com.zarn.test;

/**
 * The activity's method names with other signatures: the native side must
 * find none of them and call nothing.
 */
public final class WrongActivity {
  private WrongActivity() {}

  public static void doLogin(String unexpected) { CallLog.record("WRONG doLogin", unexpected); }

  public static int doLogout() {
    CallLog.record("WRONG doLogout");
    return 0;
  }

  public static void bindGameUserInfo(String a, String b, String c, String d, long n) {
    CallLog.record("WRONG bindGameUserInfo", a, b, c, d, n);
  }

  public static void updateGameUserInfo(String a, String b, String c, String d) {
    CallLog.record("WRONG updateGameUserInfo", a, b, c, d);
  }

  public static void doPay(String a, String b, String c, double price, int n, String d, String e, String f) {
    CallLog.record("WRONG doPay", a, b, c, price, n, d, e, f);
  }

  public void setJPushAlias(String alias) { CallLog.record("WRONG setJPushAlias", alias); }

  public static void setLocalNotice(long time, String title, String content) {
    CallLog.record("WRONG setLocalNotice", time, title, content);
  }
}
