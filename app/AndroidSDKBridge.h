// The JNI side of the SDK seam. Each AndroidSDKBridge_ call runs a static
// method of the app's activity or of the maker's API bridge class; while no
// Java VM is set it goes to the in-process host instead (app/SdkHost.h).
// Below are also the native methods the Java side calls back.
#pragma once

#include <jni.h>

#include <string>

namespace zarn {

// The app's activity class. The native callbacks carry the same path in their
// symbol names (ZARN_ACTIVITY_NATIVE below): change both together.
inline constexpr const char* kActivityClassPath = "com/zarn/game/AppActivity";
#define ZARN_ACTIVITY_NATIVE(method) Java_com_zarn_game_AppActivity_##method
inline constexpr const char* kApiBridgeClassPath = "com/brindlo/lib/ApiBridge";

// The process-wide VM, set by JNI_OnLoad or by whoever created the VM; null
// sends every call to the in-process host.
void AndroidSDKBridge_setJavaVM(JavaVM* vm);
JavaVM* AndroidSDKBridge_getJavaVM();
// Binds the native callbacks to both classes by pointer. Needed when the
// library is linked into the program instead of loaded by System.loadLibrary;
// false when a class or method is missing.
bool AndroidSDKBridge_registerNatives(JNIEnv* env);
// Tests: resolve the activity's methods on another class; null restores.
void AndroidSDKBridge_setActivityClassForTests(const char* classPath);

// Texts between the two sides: UTF-8 here, UTF-16 in Java. Broken UTF-8
// becomes U+FFFD rather than an invalid Java string. Null text is "".
jstring AndroidSDKBridge_newString(JNIEnv* env, const char* text);
std::string AndroidSDKBridge_toText(JNIEnv* env, jstring value);

void AndroidSDKBridge_GetDeviceInfo();
void AndroidSDKBridge_Login();
void AndroidSDKBridge_Logout();
void AndroidSDKBridge_bindGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n);
void AndroidSDKBridge_updateGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n);
// Java's doPay takes the SDK user id seventh and e last.
void AndroidSDKBridge_Pay(const char* a, const char* b, const char* c, float price, int n, const char* d,
                          const char* e, const char* sdkUserId);
void AndroidSDKBridge_setAlias(const char* alias);
void AndroidSDKBridge_setLocalNotice(const char* time, const char* title, const char* content);

}  // namespace zarn

// Called by the Java side on the engine's main thread.
extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
// Java hands over token, SDK user id, nickname, ... (user id before nickname).
JNIEXPORT void JNICALL ZARN_ACTIVITY_NATIVE(callLogin)(JNIEnv* env, jclass cls, jstring token,
                                                       jstring sdkUserId, jstring nickname, jstring channelId,
                                                       jstring platformName, jstring platformUserId);
JNIEXPORT void JNICALL ZARN_ACTIVITY_NATIVE(callLoginFailed)(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL ZARN_ACTIVITY_NATIVE(callLogout)(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL ZARN_ACTIVITY_NATIVE(callAccountChange)(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_brindlo_lib_ApiBridge_setDeviceInfo(JNIEnv* env, jclass cls, jstring type,
                                                                    jstring systemVersion, jstring mac,
                                                                    jstring imei, jstring connectionType,
                                                                    jstring guid);
}
