/*
 * Carries SDK calls from C++ to static Java methods and brings Java's native callbacks back into
 * C++. An outgoing AndroidSDKBridge_ call replaces null texts with "" and picks a host by whether
 * g_vm is set; the JNI host then gets this thread's JNIEnv, looks up the method, converts the
 * texts and makes the call. Nothing looked up is kept between calls, and a failed lookup or a Java
 * exception is not reported to the caller. Callbacks turn their jstrings into UTF-8 and hand them
 * to MolvexSDKBridge. The VM has to be set before a call that should reach Java.
 */
#include "app/AndroidSDKBridge.h"

#include <atomic>
#include <cstdint>
#include <vector>

#include "app/MolvexSDKBridge.h"
#include "app/SdkHost.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// Six of these between parentheses make the signature shared by callLogin and setDeviceInfo.
const char* const kString = "Ljava/lang/String;";

// activeHost() reads this afresh on every call, so setting or clearing it switches hosts from the
// next call on.
std::atomic<JavaVM*> g_vm{nullptr};
// Empty means no override. Only outgoing calls look here; registerNatives binds to
// kActivityClassPath whatever this holds.
std::string g_activityClassForTests;

// The pointer is good until the override is next changed, so it is used within one call and not
// kept.
const char* activityClass() {
  return g_activityClassForTests.empty() ? kActivityClassPath : g_activityClassForTests.c_str();
}

// Clears a pending Java exception; true when there was one.
bool thrown(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  // JNI allows very few calls while an exception is pending, so it has to be cleared before the
  // next one. What the exception said is dropped.
  env->ExceptionClear();
  return true;
}

// A JNIEnv belongs to one thread, so it is asked for on every call and not stored beside g_vm.
// Null means there is no VM or no environment could be had; callers then return without doing
// anything.
JNIEnv* currentEnv() {
  JavaVM* vm = g_vm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_EDETACHED) {
    // The engine's main thread stays attached from here on.
#if defined(__ANDROID__)
    got = vm->AttachCurrentThread(&env, nullptr);
#else
    // The desktop JDK declares this parameter as void**, Android's jni.h as JNIEnv**, hence the
    // two forms.
    got = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
  }
  // got holds the attach result if an attach was tried, else that of GetEnv, so a refused JNI
  // version ends here too and its code is logged.
  if (got != JNI_OK || !env) {
    plat::log("[AndroidSDKBridge] no Java environment on this thread (%d)", static_cast<int>(got));
    return nullptr;
  }
  return env;
}

// A text made into a Java string for one call, released with it.
class JavaText {
public:
  // newString gives null when Java threw; value() then passes a Java null and the call still goes
  // ahead.
  JavaText(JNIEnv* env, const char* text) : m_env(env), m_value(AndroidSDKBridge_newString(env, text)) {}
  ~JavaText() {
    // A thread attached from native code has no Java frame to return to, so undeleted local
    // references would pile up until it detaches.
    if (m_value) m_env->DeleteLocalRef(m_value);
  }
  JavaText(const JavaText&) = delete;
  JavaText& operator=(const JavaText&) = delete;
  // The jvalue only borrows the reference, so this object has to outlive the call that uses it.
  jvalue value() const {
    jvalue v;
    v.l = m_value;
    return v;
  }

private:
  JNIEnv* m_env;
  jstring m_value;
};

// A static void method looked up for one call; the class reference goes with
// it. A class or method that cannot be resolved leaves it empty, and calling
// it then does nothing.
class StaticMethod {
public:
  StaticMethod(JNIEnv* env, const char* classPath, const char* name, const char* signature)
      : m_env(env), m_name(name) {
    m_class = env->FindClass(classPath);
    if (thrown(env) || !m_class) {
      // With m_class null the destructor has nothing to release, and call() stops because m_method
      // was never set.
      m_class = nullptr;
      return;
    }
    m_method = env->GetStaticMethodID(m_class, name, signature);
    // The class was found, so its reference stays and the destructor still releases it.
    if (thrown(env)) m_method = nullptr;
  }
  ~StaticMethod() {
    if (m_class) m_env->DeleteLocalRef(m_class);
  }
  StaticMethod(const StaticMethod&) = delete;
  StaticMethod& operator=(const StaticMethod&) = delete;

  // args must match the signature in count, order and type: a jvalue carries no type of its own
  // and is read as the signature says. Null fits only a method without parameters.
  void call(const jvalue* args) {
    if (!m_method) return;
    m_env->CallStaticVoidMethodA(m_class, m_method, args);
    // The exception ends here, so the next JNI call starts with none pending and the C++ caller
    // goes on as after a normal return.
    if (thrown(m_env)) plat::log("[AndroidSDKBridge] Java method %s threw", m_name);
  }

private:
  JNIEnv* m_env;
  const char* m_name;
  jclass m_class = nullptr;
  jmethodID m_method = nullptr;
};

jvalue intValue(int n) {
  jvalue v;
  v.i = static_cast<jint>(n);
  return v;
}

// The union keeps a jfloat as it is; the A form of the call reads it back without the promotion to
// double that variadic arguments get.
jvalue floatValue(float f) {
  jvalue v;
  v.f = static_cast<jfloat>(f);
  return v;
}

void callNoArguments(const char* classPath, const char* name) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  StaticMethod method(env, classPath, name, "()V");
  method.call(nullptr);
}

// Works for both user info calls because their Java methods differ only in name: four strings,
// then an int.
void callUserInfo(const char* name, const char* a, const char* b, const char* c, const char* d, int n) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  StaticMethod method(env, activityClass(), name,
                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
  // Declared after method, so these references are released first, and not before the Java call
  // has returned.
  JavaText ja(env, a), jb(env, b), jc(env, c), jd(env, d);
  const jvalue args[] = {ja.value(), jb.value(), jc.value(), jd.value(), intValue(n)};
  method.call(args);
}

// The Java side reached through JNI.
class JniSdkHost : public SdkHost {
public:
  // The device question goes to the API bridge class, so the test override of the activity class
  // does not affect it.
  void getDeviceInfo() override { callNoArguments(kApiBridgeClassPath, "GetDeviceInfo"); }
  void login() override { callNoArguments(activityClass(), "doLogin"); }
  void logout() override { callNoArguments(activityClass(), "doLogout"); }
  void bindGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) override {
    callUserInfo("bindGameUserInfo", a, b, c, d, n);
  }
  void updateGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) override {
    callUserInfo("updateGameUserInfo", a, b, c, d, n);
  }
  void pay(const char* a, const char* b, const char* c, float price, int n, const char* d, const char* e,
           const char* sdkUserId) override {
    JNIEnv* env = currentEnv();
    if (!env) return;
    StaticMethod method(
        env, activityClass(), "doPay",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;FILjava/lang/String;Ljava/lang/String;"
        "Ljava/lang/String;)V");
    JavaText ja(env, a), jb(env, b), jc(env, c), jd(env, d), je(env, e), juser(env, sdkUserId);
    // This is Java's order, not that of the C++ parameters: juser comes before je. Both are
    // strings, so a swap would still fit the signature and go unnoticed. price and n sit fourth
    // and fifth, matching F and I.
    const jvalue args[] = {ja.value(),  jb.value(), jc.value(),    floatValue(price),
                           intValue(n), jd.value(), juser.value(), je.value()};
    method.call(args);
  }
  void setAlias(const char* alias) override {
    JNIEnv* env = currentEnv();
    if (!env) return;
    StaticMethod method(env, activityClass(), "setJPushAlias", "(Ljava/lang/String;)V");
    JavaText jalias(env, alias);
    const jvalue args[] = {jalias.value()};
    method.call(args);
  }
  void setLocalNotice(const char* time, const char* title, const char* content) override {
    JNIEnv* env = currentEnv();
    if (!env) return;
    StaticMethod method(env, activityClass(), "setLocalNotice",
                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    JavaText jtime(env, time), jtitle(env, title), jcontent(env, content);
    const jvalue args[] = {jtime.value(), jtitle.value(), jcontent.value()};
    method.call(args);
  }
};

// Holds no state, so one object serves all calls.
JniSdkHost g_jniHost;

// The VM alone decides. With a VM set but no JNIEnv to be had, the call is dropped and not passed
// on to the local host.
SdkHost* activeHost() { return g_vm.load() ? static_cast<SdkHost*>(&g_jniHost) : localSdkHost(); }

// Lets hosts build strings from their text arguments without a null check, as
// DesktopSdkHost::orderForm does.
const char* safe(const char* text) { return text ? text : ""; }

// --- UTF-8 <-> UTF-16 -------------------------------------------------------

constexpr char16_t kReplacement = 0xFFFD;

// Code points from 0x10000 up need a surrogate pair. For 0x1F600 the rest is 0xF600: its upper
// bits give 0xD800 + 0x3D = 0xD83D, its low ten bits 0xDC00 + 0x200 = 0xDE00.
void appendUtf16(std::vector<jchar>& out, std::uint32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<jchar>(cp));
  }
}

// One code point from the bytes at i, or U+FFFD for a broken sequence (which
// then consumes one byte).
std::uint32_t decodeUtf8(const unsigned char* s, std::size_t size, std::size_t& i) {
  const unsigned char lead = s[i];
  std::size_t extra = 0;
  std::uint32_t cp = 0;
  // The smallest code point that needs this many bytes; a lower result means the sequence was
  // longer than allowed.
  std::uint32_t min = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    // A continuation byte without a lead, or a lead of 0xF8 and above.
    ++i;
    return kReplacement;
  }
  // i + extra is the index of the last byte needed, so a sequence cut off by the end of the text
  // is refused before anything past it is read.
  if (i + extra >= size) {
    ++i;
    return kReplacement;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    // Each continuation byte adds six bits. E2 82 AC starts with 0x2, becomes 0x82 and then
    // 0x20AC, the euro sign.
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  // Refuses overlong forms, values past the Unicode range and encoded surrogates. C0 80 decodes to
  // 0, below its min of 0x80, so it gives one U+FFFD, and the 80 left over gives a second.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}

// The reverse of decodeUtf8 for one code point: 0x20AC falls in the three-byte range and becomes
// E2 82 AC. Callers pass no surrogates; toText has joined or replaced them by then.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

void AndroidSDKBridge_setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* AndroidSDKBridge_getJavaVM() { return g_vm.load(); }

void AndroidSDKBridge_setActivityClassForTests(const char* classPath) {
  g_activityClassForTests = classPath ? classPath : "";
}

bool AndroidSDKBridge_registerNatives(JNIEnv* env) {
  if (!env) return false;
  // The method tables below point into this string, so it has to live until the last
  // RegisterNatives call.
  const std::string sixStrings =
      std::string("(") + kString + kString + kString + kString + kString + kString + ")V";
  JNINativeMethod activityMethods[] = {
      {const_cast<char*>("callLogin"), const_cast<char*>(sixStrings.c_str()),
       reinterpret_cast<void*>(&ZARN_ACTIVITY_NATIVE(callLogin))},
      {const_cast<char*>("callLoginFailed"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&ZARN_ACTIVITY_NATIVE(callLoginFailed))},
      {const_cast<char*>("callLogout"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&ZARN_ACTIVITY_NATIVE(callLogout))},
      {const_cast<char*>("callAccountChange"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&ZARN_ACTIVITY_NATIVE(callAccountChange))},
  };
  JNINativeMethod bridgeMethods[] = {
      {const_cast<char*>("setDeviceInfo"), const_cast<char*>(sixStrings.c_str()),
       reinterpret_cast<void*>(&Java_com_brindlo_lib_ApiBridge_setDeviceInfo)},
  };
  struct Binding {
    const char* classPath;
    JNINativeMethod* methods;
    jint count;
  };
  // The counts must follow the tables above: an entry added there without raising its count would
  // not be bound.
  const Binding bindings[] = {{kActivityClassPath, activityMethods, 4},
                              {kApiBridgeClassPath, bridgeMethods, 1}};
  bool ok = true;
  for (const Binding& binding : bindings) {
    jclass cls = env->FindClass(binding.classPath);
    if (thrown(env) || !cls) {
      plat::log("[AndroidSDKBridge] class %s not found, its callbacks are not bound", binding.classPath);
      ok = false;
      // The other class is still tried, so a missing class costs only its own callbacks.
      continue;
    }
    if (env->RegisterNatives(cls, binding.methods, binding.count) != JNI_OK || thrown(env)) {
      plat::log("[AndroidSDKBridge] binding the callbacks of %s failed", binding.classPath);
      ok = false;
    }
    env->DeleteLocalRef(cls);
  }
  return ok;
}

// NewStringUTF is not used because it expects Java's modified UTF-8, which writes characters above
// 0xFFFF differently. The units are built here and passed with their length. Null comes back when
// Java threw, for instance when out of memory.
jstring AndroidSDKBridge_newString(JNIEnv* env, const char* text) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(safe(text));
  const std::size_t size = std::char_traits<char>::length(reinterpret_cast<const char*>(bytes));
  std::vector<jchar> units;
  // Enough for any text: no sequence gives more units than it has bytes, and a broken byte gives
  // one.
  units.reserve(size);
  std::size_t i = 0;
  while (i < size) appendUtf16(units, decodeUtf8(bytes, size, i));
  jstring value = env->NewString(units.data(), static_cast<jsize>(units.size()));
  if (thrown(env)) return nullptr;
  return value;
}

// Null, empty and unreadable Java strings all come back as "", so the caller cannot tell them
// apart.
std::string AndroidSDKBridge_toText(JNIEnv* env, jstring value) {
  if (!value) return std::string();
  const jsize length = env->GetStringLength(value);
  if (thrown(env) || length <= 0) return std::string();
  // The length counts UTF-16 units, not characters; GetStringRegion copies them, so there is no
  // buffer to hand back to Java.
  std::vector<jchar> units(static_cast<std::size_t>(length));
  env->GetStringRegion(value, 0, length, units.data());
  if (thrown(env)) return std::string();
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::uint32_t unit = units[i];
    // A high half counts only with a low half right after it. D83D DE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600, and the extra step of i skips the low half.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      // Half a pair on its own has no valid UTF-8 form.
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

void AndroidSDKBridge_GetDeviceInfo() { activeHost()->getDeviceInfo(); }

void AndroidSDKBridge_Login() { activeHost()->login(); }

void AndroidSDKBridge_Logout() { activeHost()->logout(); }

void AndroidSDKBridge_bindGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) {
  activeHost()->bindGameUserInfo(safe(a), safe(b), safe(c), safe(d), n);
}

void AndroidSDKBridge_updateGameUserInfo(const char* a, const char* b, const char* c, const char* d, int n) {
  activeHost()->updateGameUserInfo(safe(a), safe(b), safe(c), safe(d), n);
}

void AndroidSDKBridge_Pay(const char* a, const char* b, const char* c, float price, int n, const char* d,
                          const char* e, const char* sdkUserId) {
  activeHost()->pay(safe(a), safe(b), safe(c), price, n, safe(d), safe(e), safe(sdkUserId));
}

void AndroidSDKBridge_setAlias(const char* alias) { activeHost()->setAlias(safe(alias)); }

void AndroidSDKBridge_setLocalNotice(const char* time, const char* title, const char* content) {
  activeHost()->setLocalNotice(safe(time), safe(title), safe(content));
}

}  // namespace zarn

using zarn::AndroidSDKBridge_toText;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  zarn::AndroidSDKBridge_setJavaVM(vm);
  JNIEnv* env = nullptr;
  // JNI_ERR makes the load fail on the Java side.
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  // Loaded as a shared library the symbol names would do; binding by pointer
  // also covers a program that links the library in.
  zarn::AndroidSDKBridge_registerNatives(env);
  // Returned even when binding failed, so a missing class does not stop the library from loading.
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL ZARN_ACTIVITY_NATIVE(callLogin)(JNIEnv* env, jclass, jstring token, jstring sdkUserId,
                                                       jstring nickname, jstring channelId,
                                                       jstring platformName, jstring platformUserId) {
  // The pointers passed on below come from these copies and end with this function, so a receiver
  // has to copy what it keeps.
  const std::string cToken = AndroidSDKBridge_toText(env, token);
  const std::string cUserId = AndroidSDKBridge_toText(env, sdkUserId);
  const std::string cName = AndroidSDKBridge_toText(env, nickname);
  const std::string cChannelId = AndroidSDKBridge_toText(env, channelId);
  const std::string cPlatformName = AndroidSDKBridge_toText(env, platformName);
  const std::string cPlatformUserId = AndroidSDKBridge_toText(env, platformUserId);
  // Ids and the nickname are masked in the log, and the token is left out altogether.
  plat::log("cUserId:*****************[%s]", zarn::maskedForLog(cUserId));
  plat::log("cName:*****************[%s]", zarn::maskedForLog(cName));
  plat::log("cChannelId:*****************[%s]", cChannelId.c_str());
  plat::log("cPlatformName:*****************[%s]", cPlatformName.c_str());
  plat::log("cPlatformUserId:*****************[%s]", zarn::maskedForLog(cPlatformUserId));
  // The nickname goes before the user id here, the other way round from Java's arguments. Both are
  // texts, so the compiler would not notice a mix-up.
  zarn::MolvexSDKBridge::sdkLoginCallback(cToken.c_str(), cName.c_str(), cUserId.c_str(), cChannelId.c_str(),
                                          cPlatformName.c_str(), cPlatformUserId.c_str());
}

JNIEXPORT void JNICALL ZARN_ACTIVITY_NATIVE(callLoginFailed)(JNIEnv*, jclass) {
  zarn::MolvexSDKBridge::sdkLoginFailed();
}

JNIEXPORT void JNICALL ZARN_ACTIVITY_NATIVE(callLogout)(JNIEnv*, jclass) {
  zarn::MolvexSDKBridge::sdkLogoutCallback();
}

JNIEXPORT void JNICALL ZARN_ACTIVITY_NATIVE(callAccountChange)(JNIEnv*, jclass) {
  zarn::MolvexSDKBridge::onAccountChange();
}

JNIEXPORT void JNICALL Java_com_brindlo_lib_ApiBridge_setDeviceInfo(JNIEnv* env, jclass, jstring type,
                                                                    jstring systemVersion, jstring mac,
                                                                    jstring imei, jstring connectionType,
                                                                    jstring guid) {
  const std::string cType = AndroidSDKBridge_toText(env, type);
  const std::string cVersion = AndroidSDKBridge_toText(env, systemVersion);
  const std::string cMac = AndroidSDKBridge_toText(env, mac);
  const std::string cImei = AndroidSDKBridge_toText(env, imei);
  const std::string cConnectType = AndroidSDKBridge_toText(env, connectionType);
  const std::string cGuid = AndroidSDKBridge_toText(env, guid);
  plat::log("cdeviceType:*****************[%s]", cType.c_str());
  plat::log("cdeviceVersion:*****************[%s]", cVersion.c_str());
  plat::log("cdeviceMac:*****************[%s]", zarn::maskedForLog(cMac));
  plat::log("cdeviceImei:*****************[%s]", zarn::maskedForLog(cImei));
  plat::log("cdeviceConnectType:*****************[%s]", cConnectType.c_str());
  plat::log("cdeviceGuid:*****************[%s]", zarn::maskedForLog(cGuid));
  // Unlike in callLogin, the order is the same on both sides.
  zarn::MolvexSDKBridge::setDeviceInfo(cType.c_str(), cVersion.c_str(), cMac.c_str(), cImei.c_str(),
                                       cConnectType.c_str(), cGuid.c_str());
}

}  // extern "C"
