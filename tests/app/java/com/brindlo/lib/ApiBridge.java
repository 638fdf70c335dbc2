package com.brindlo.lib;

import com.zarn.test.CallLog;

/**
 * Stand-in for the maker's API bridge: records the device question and, when
 * scripted, answers it at once on the calling thread (the engine's main
 * thread), as the real bridge's answer also arrives there.
 */
public final class ApiBridge {
  private static String[] deviceAnswer;

  private ApiBridge() {}

  public static void GetDeviceInfo() {
    CallLog.record("GetDeviceInfo");
    if (deviceAnswer != null) {
      String[] a = deviceAnswer;
      setDeviceInfo(a[0], a[1], a[2], a[3], a[4], a[5]);
    }
  }

  public static void answerDeviceInfoWith(String type, String systemVersion, String mac, String imei,
      String connectionType, String guid) {
    deviceAnswer = new String[] {type, systemVersion, mac, imei, connectionType, guid};
  }

  /** Sends a device description without being asked. */
  public static void reportDeviceInfo(String type, String systemVersion, String mac, String imei,
      String connectionType, String guid) {
    setDeviceInfo(type, systemVersion, mac, imei, connectionType, guid);
  }

  public static void reset() { deviceAnswer = null; }

  public static native void setDeviceInfo(String type, String systemVersion, String mac, String imei,
      String connectionType, String guid);
}
