// The bridge in a real JVM against the Java stand-ins of tests/app/java.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/AndroidSDKBridge.h"
#include "app/MolvexSDKBridge.h"
#include "core/Game.h"
#include "core/GameConfig.h"
#include "core/ResponderManager.h"
#include "data/ChargeModel.h"
#include "net/MsgManager.h"
#include "net/protocol/ChargeHandler.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// The JNI signature of a void method with six strings. Callers must pass exactly six texts with
// it, since callJava does not compare the count.
const char* const kSix =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;)V";

// Created once by the environment below and shared by every test; tests detach the bridge from it
// but leave the VM running.
JavaVM* g_vm = nullptr;

class JvmEnvironment : public testing::Environment {
public:
  void SetUp() override {
    // The options keep only pointers to their texts, so this string needs a name that lives until
    // the VM has been created.
    std::string classPath = std::string("-Djava.class.path=") + ZARN_JNI_TEST_CLASSES;
    std::vector<JavaVMOption> options;
    // -Xcheck:jni makes the VM check how the native code uses JNI, and -Xrs reduces its use of
    // signals, which it would otherwise share with the test program.
    for (const char* text :
         {classPath.c_str(), "-Xcheck:jni", "-Xshare:off", "-Xmx64m", "-XX:+UseSerialGC", "-Xrs"}) {
      JavaVMOption option;
      option.optionString = const_cast<char*>(text);
      option.extraInfo = nullptr;
      options.push_back(option);
    }
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes its creation fail, so a misspelt one is noticed rather
    // than dropped.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    // Creating the VM also attaches the calling thread, which is why env() works in the tests
    // without attaching.
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    // As when the app loads the library.
    ASSERT_EQ(JNI_OnLoad(g_vm, nullptr), JNI_VERSION_1_6);
  }
  void TearDown() override {
    // The bridge forgets the VM before it is destroyed, so nothing can call into it afterwards.
    AndroidSDKBridge_setJavaVM(nullptr);
    if (g_vm) g_vm->DestroyJavaVM();
    g_vm = nullptr;
  }
};

// Registered while globals are initialised, before the tests run. GoogleTest takes ownership of
// the environment and deletes it.
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new JvmEnvironment);

JNIEnv* env() {
  JNIEnv* e = nullptr;
  // Gives an environment only for a thread attached to the VM; on another thread e stays null.
  g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
  return e;
}

// Runs a static method of a stand-in class; strings are made for the call.
void callJava(const char* classPath, const char* name, const char* signature,
              std::vector<std::string> texts = {}) {
  JNIEnv* e = env();
  jclass cls = e->FindClass(classPath);
  ASSERT_NE(cls, nullptr) << classPath;
  jmethodID method = e->GetStaticMethodID(cls, name, signature);
  ASSERT_NE(method, nullptr) << name;
  std::vector<jvalue> args;
  for (const std::string& text : texts) {
    jvalue v;
    v.l = AndroidSDKBridge_newString(e, text.c_str());
    args.push_back(v);
  }
  // The array form takes any number of arguments, so one helper serves both "()V" and the
  // six-string methods. With no texts the array is empty and is not read.
  e->CallStaticVoidMethodA(cls, method, args.data());
  EXPECT_FALSE(e->ExceptionCheck()) << name;
  // Few JNI calls are allowed while an exception is pending, so it is cleared before the
  // references are deleted.
  e->ExceptionClear();
  // The tests' native code was not called from Java, so no return to Java would free these local
  // references; they would pile up over the run.
  for (jvalue& v : args) e->DeleteLocalRef(v.l);
  e->DeleteLocalRef(cls);
}

// The stand-ins' call records since the last take, one line each.
std::string takeCalls() {
  JNIEnv* e = env();
  jclass cls = e->FindClass("com/zarn/test/CallLog");
  jmethodID take = e->GetStaticMethodID(cls, "take", "()Ljava/lang/String;");
  auto value = static_cast<jstring>(e->CallStaticObjectMethod(cls, take));
  EXPECT_FALSE(e->ExceptionCheck());
  // Copied into a C++ string before the Java reference goes.
  std::string out = AndroidSDKBridge_toText(e, value);
  e->DeleteLocalRef(value);
  e->DeleteLocalRef(cls);
  return out;
}

void expectLogged(const plat::LogCapture& log, std::initializer_list<const char*> lines) {
  for (const char* line : lines) EXPECT_TRUE(log.contains(line)) << line;
}

class EventRecorder : public IResponder {
public:
  void listResponder() override { m_responderIds = {kEventLoginSucceeded, kEventLoginFailed, kEventLogout}; }
  void handleResponder(int id, ...) override {
    ids.push_back(id);
    if (onEvent) onEvent(id);
  }
  std::vector<int> ids;
  std::function<void(int)> onEvent;
};

class JniBridgeTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(g_vm, nullptr);
    callJava("com/zarn/game/AppActivity", "reset", "()V");
    callJava("com/brindlo/lib/ApiBridge", "reset", "()V");
    // Throws away records left by an earlier test, so each test's first take holds only its own
    // calls.
    takeCalls();
    ResponderManager::add(&events);
  }
  void TearDown() override {
    // Tests may swap the activity class or take the VM away. Both are put back here, where it
    // happens even after a failed assertion in the test body.
    AndroidSDKBridge_setActivityClassForTests(nullptr);
    AndroidSDKBridge_setJavaVM(g_vm);
    // An exception left pending would disturb the JNI calls of the next test, so it is charged to
    // the test that caused it.
    EXPECT_FALSE(env()->ExceptionCheck()) << "a Java exception was left pending";
  }

  Game game;
  ResponderManager bus;
  std::unique_ptr<GameConfig> config = std::make_unique<GameConfig>();
  EventRecorder events;
};

TEST_F(JniBridgeTest, NativeMethodsCarryTheirJniNames) {
  // The VM finds a native method by a symbol built from its class path and name: callLogin of
  // com/zarn/game/AppActivity becomes Java_com_zarn_game_AppActivity_callLogin. A renamed or
  // hidden symbol gives null here.
  for (const char* symbol :
       {"Java_com_zarn_game_AppActivity_callLogin", "Java_com_zarn_game_AppActivity_callLoginFailed",
        "Java_com_zarn_game_AppActivity_callLogout", "Java_com_zarn_game_AppActivity_callAccountChange",
        "Java_com_brindlo_lib_ApiBridge_setDeviceInfo", "JNI_OnLoad"}) {
    EXPECT_NE(dlsym(RTLD_DEFAULT, symbol), nullptr) << symbol;
  }
  EXPECT_STREQ(kActivityClassPath, "com/zarn/game/AppActivity");
  // Binding again is harmless and finds every method of both classes.
  EXPECT_TRUE(AndroidSDKBridge_registerNatives(env()));
}

TEST_F(JniBridgeTest, EveryCallReachesItsJavaMethodWithTheArgumentsInOrder) {
  config->saveSDKLoginInfo("tok", "nick", "U7", "ch", "pf", "pfu");
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* expected;
  };
  const Case cases[] = {
      {"device info", [] { MolvexSDKBridge::getDeviceInfo(); }, "GetDeviceInfo()"},
      {"login", [] { MolvexSDKBridge::sdkLogin(); }, "doLogin()"},
      {"logout", [] { MolvexSDKBridge::sdkLogout(); }, "doLogout()"},
      {"bind", [] { MolvexSDKBridge::bindGameUserInfo("U7", "Rex", "10.0.0.1", "S1", 12); },
       "bindGameUserInfo(U7|Rex|10.0.0.1|S1|12)"},
      {"update", [] { MolvexSDKBridge::updateGameUserInfo("U7", "Rex", "10.0.0.2", "S2", -3); },
       "updateGameUserInfo(U7|Rex|10.0.0.2|S2|-3)"},
      // The SDK user id goes seventh and e last.
      {"pay", [] { MolvexSDKBridge::sdkPay("a", "b", "c", 6.5f, 3, "d", "e"); }, "doPay(a|b|c|6.5|3|d|U7|e)"},
      {"alias", [] { MolvexSDKBridge::setAlias("-9223372036854775808"); },
       "setJPushAlias(-9223372036854775808)"},
      {"notice", [] { MolvexSDKBridge::setLocalNotice(1700000000123LL, "title", "body"); },
       "setLocalNotice(1700000000123|title|body)"},
  };
  for (const Case& c : cases) {
    c.call();
    // Compares the whole record and empties it, so an extra call fails its own case and does not
    // spill into the next one.
    EXPECT_EQ(takeCalls(), c.expected) << c.name;
  }
}

TEST_F(JniBridgeTest, TextsCrossAsJavaStringsWhateverTheyHold) {
  // Non-ASCII (with a character outside the BMP), an empty and a null text,
  // and broken UTF-8, which must not become an invalid Java string.
  MolvexSDKBridge::bindGameUserInfo("Zo\xC3\xAB", "\xE5\x90\x8D\xF0\x9F\x98\x80", "", nullptr, 0);
  // The call log writes non-ASCII characters as code points: the bytes C3 AB arrive as eb, E5 90
  // 8D as 540d and F0 9F 98 80 as 1f600. The empty and the null text both leave an empty field.
  EXPECT_EQ(takeCalls(), "bindGameUserInfo(Zo\\u{eb}|\\u{540d}\\u{1f600}|||0)");
  // The literal is split because a hex escape takes every hex digit after it, and "\xFFb" would
  // swallow the b. The text ends inside a three-byte character.
  MolvexSDKBridge::setAlias(
      "a\xFF"
      "b\xE5\x90");
  // Each broken byte becomes its own U+FFFD: one for FF, then two for the unfinished E5 90. The
  // good letters between them stay.
  EXPECT_EQ(takeCalls(), "setJPushAlias(a\\u{fffd}b\\u{fffd}\\u{fffd})");
}

TEST_F(JniBridgeTest, LoginCallbackStoresTheLoginBeforeEvent800000) {
  std::string userIdAtEvent, nicknameAtEvent, loginTextAtEvent;
  // The values are copied while the event is delivered, which proves that they were stored before
  // it and not merely by the end of the call.
  events.onEvent = [&](int id) {
    if (id != kEventLoginSucceeded) return;
    userIdAtEvent = config->sdkUserId();
    nicknameAtEvent = config->sdkNickname();
    loginTextAtEvent = config->getSdkLoginStr();
  };
  // Java delivers token, SDK user id, nickname, channel, platform, platform user id.
  callJava("com/zarn/game/AppActivity", "answerLoginWith", kSix,
           {"secret-token-42", "uid-981", "Zo\xC3\xAB \"Q\"", "chan-3", "molvex", "pu-77"});
  plat::LogCapture log;
  // Java answers from within doLogin, so the native callback and its event are over when this
  // returns.
  MolvexSDKBridge::sdkLogin();

  EXPECT_EQ(takeCalls(), "doLogin()");
  ASSERT_EQ(events.ids, std::vector<int>{800000});
  EXPECT_EQ(userIdAtEvent, "uid-981");
  EXPECT_EQ(nicknameAtEvent, "Zo\xC3\xAB \"Q\"");
  // Compared as exact text, so the key order, the single space after the token's comma and the
  // escaped quotes in the nickname all count.
  EXPECT_EQ(loginTextAtEvent,
            "{\"channel\":\"chan-3\",\"molvex_user_id\":\"uid-981\",\"token\":\"secret-token-42\", "
            "\"nickname\":\"Zo\xC3\xAB \\\"Q\\\"\"}");
  EXPECT_TRUE(config->sdkLoginSaved());
  EXPECT_EQ(config->sdkChannel(), "chan-3");
  EXPECT_EQ(config->sdkPlatformName(), "molvex");
  EXPECT_EQ(config->sdkPlatformUserId(), "pu-77");

  expectLogged(log, {"cUserId:*****************[<hidden>]", "cName:*****************[<hidden>]",
                     "cChannelId:*****************[chan-3]", "cPlatformName:*****************[molvex]",
                     "cPlatformUserId:*****************[<hidden>]"});
  // Goes through every captured line, because the token is in none of the lines expected above and
  // could still slip out in another one.
  for (const std::string& line : log.lines()) {
    for (const char* secret : {"secret-token-42", "uid-981", "Zo\xC3\xAB", "pu-77"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

TEST_F(JniBridgeTest, FailureLogoutAndAccountChangeCallbacks) {
  // Only prepares the answer; the failure arrives during the sdkLogin call that follows.
  callJava("com/zarn/game/AppActivity", "answerLoginFailure", "()V");
  MolvexSDKBridge::sdkLogin();
  EXPECT_EQ(events.ids, std::vector<int>{800001});
  EXPECT_FALSE(config->sdkLoginSaved());

  // The disconnect code is set before Java is asked to log out.
  int codeAtLogout = -1;
  // Java answers the logout at once, so this runs inside sdkLogout and sees the code as it was
  // when the callback came in.
  events.onEvent = [&](int id) {
    if (id == kEventLogout) codeAtLogout = game.disconnectCode;
  };
  callJava("com/zarn/game/AppActivity", "answerLogoutWithCallback", "()V");
  MolvexSDKBridge::sdkLogout();
  EXPECT_EQ(codeAtLogout, Game::kToLogin);
  EXPECT_EQ(events.ids, (std::vector<int>{800001, 800002}));

  // The logout above left kToLogin behind. Without this reset the account change would pass the
  // check without doing anything.
  game.disconnectCode = Game::kNoDisconnect;
  callJava("com/zarn/game/AppActivity", "reportAccountChange", "()V");
  EXPECT_EQ(game.disconnectCode, Game::kToLogin);
  EXPECT_EQ(events.ids.size(), 2u) << "an account change raises no event";
  takeCalls();
}

TEST_F(JniBridgeTest, DeviceInfoArrivesInTheConfigurationByName) {
  // The six values all differ, so two swapped fields can't go unnoticed.
  callJava("com/brindlo/lib/ApiBridge", "answerDeviceInfoWith", kSix,
           {"Pixel 7", "14", "02:00:00:00:00:01", "350000000000001", "wifi", "guid-5"});
  plat::LogCapture log;
  MolvexSDKBridge::getDeviceInfo();
  EXPECT_EQ(takeCalls(), "GetDeviceInfo()");
  EXPECT_EQ(config->deviceType(), "Pixel 7");
  EXPECT_EQ(config->deviceVersion(), "14");
  EXPECT_EQ(config->deviceMac(), "02:00:00:00:00:01");
  EXPECT_EQ(config->deviceImei(), "350000000000001");
  EXPECT_EQ(config->deviceConnectType(), "wifi");
  EXPECT_EQ(config->deviceGuid(), "guid-5");
  // Java sends six values, and none of them may land in the spare field.
  EXPECT_EQ(config->deviceSpare(), "");
  expectLogged(log,
               {"cdeviceType:*****************[Pixel 7]", "cdeviceVersion:*****************[14]",
                "cdeviceMac:*****************[<hidden>]", "cdeviceImei:*****************[<hidden>]",
                "cdeviceConnectType:*****************[wifi]", "cdeviceGuid:*****************[<hidden>]"});
  for (const std::string& line : log.lines()) {
    for (const char* id : {"02:00:00:00:00:01", "350000000000001", "guid-5"})
      EXPECT_EQ(line.find(id), std::string::npos) << line;
  }
}

TEST_F(JniBridgeTest, DeviceInfoBeforeTheConfigurationExistsIsIgnored) {
  config.reset();
  // Makes sure that the configuration is really gone, as the rest of the test would otherwise
  // prove nothing.
  ASSERT_EQ(GameConfig::Instance(), nullptr);
  plat::LogCapture log;
  callJava("com/brindlo/lib/ApiBridge", "reportDeviceInfo", kSix, {"t", "v", "m", "i", "c", "g"});
  // The callback came in and made no configuration to hold what it brought.
  EXPECT_TRUE(log.contains("cdeviceType:*****************[t]"));
  // A callback that created a configuration on demand would show up here as a non-null instance.
  EXPECT_EQ(GameConfig::Instance(), nullptr);
  // The next configuration gets what comes after it, nothing from before.
  config = std::make_unique<GameConfig>();
  EXPECT_EQ(config->deviceType(), "");
  callJava("com/brindlo/lib/ApiBridge", "reportDeviceInfo", kSix, {"t2", "v2", "m2", "i2", "c2", "g2"});
  EXPECT_EQ(config->deviceType(), "t2");
  EXPECT_EQ(config->deviceGuid(), "g2");
}

TEST_F(JniBridgeTest, UnresolvableMethodsMakeTheCallsNoOps) {
  config->saveSDKLoginInfo("tok", "nick", "U7", "ch", "pf", "pfu");
  auto callEverything = [] {
    MolvexSDKBridge::sdkLogin();
    MolvexSDKBridge::sdkLogout();
    MolvexSDKBridge::bindGameUserInfo("a", "b", "c", "d", 1);
    MolvexSDKBridge::updateGameUserInfo("a", "b", "c", "d", 1);
    MolvexSDKBridge::sdkPay("a", "b", "c", 1.f, 1, "d", "e");
    MolvexSDKBridge::setAlias("1");
    MolvexSDKBridge::setLocalNotice(1, "t", "c");
  };
  // Same names, other signatures (one an instance method); then no class at all.
  for (const char* activity : {"com/zarn/test/WrongActivity", "com/zarn/test/NoSuchActivity"}) {
    AndroidSDKBridge_setActivityClassForTests(activity);
    // Set back in each round, so the second class can't pass on the code left by the first.
    game.disconnectCode = Game::kNoDisconnect;
    plat::LogCapture log;
    callEverything();
    EXPECT_EQ(takeCalls(), "") << activity;
    // GoogleTest evaluates the streamed message only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << activity << ": " << log.lines().front();
    EXPECT_FALSE(env()->ExceptionCheck()) << activity;
    EXPECT_EQ(game.disconnectCode, Game::kToLogin) << "a logout goes back to login without Java";
  }
  AndroidSDKBridge_setActivityClassForTests(nullptr);
  // A failed lookup must not be remembered: with the usual class back, the same call reaches Java
  // again.
  MolvexSDKBridge::sdkLogin();
  EXPECT_EQ(takeCalls(), "doLogin()");
}

TEST_F(JniBridgeTest, AJavaExceptionIsClearedAndLogged) {
  callJava("com/zarn/game/AppActivity", "throwOnNextCall", "()V");
  plat::LogCapture log;
  MolvexSDKBridge::setAlias("5");
  EXPECT_TRUE(log.contains("[AndroidSDKBridge] Java method setJPushAlias threw"));
  // The bridge has to clear the exception itself, as the JNI calls after it depend on that.
  EXPECT_FALSE(env()->ExceptionCheck());
  // The next call works as usual.
  MolvexSDKBridge::setAlias("6");
  // The call that threw was recorded before it did, so both calls appear, in order and one to a
  // line.
  EXPECT_EQ(takeCalls(), "setJPushAlias(5)\nsetJPushAlias(6)");
}

TEST_F(JniBridgeTest, WithoutAJavaVmTheCallsGoToTheInProcessHost) {
  // Only the bridge loses the VM. It runs on behind g_vm, so takeCalls can still show that Java
  // was not called.
  AndroidSDKBridge_setJavaVM(nullptr);
  plat::LogCapture log;
  MolvexSDKBridge::setAlias("77");
  EXPECT_TRUE(log.contains("[DesktopSdkHost] push alias set"));
  // The log tells that an alias was set but not which one.
  EXPECT_FALSE(log.contains("77"));
  EXPECT_EQ(takeCalls(), "");
  AndroidSDKBridge_setJavaVM(g_vm);
  MolvexSDKBridge::setAlias("78");
  EXPECT_EQ(takeCalls(), "setJPushAlias(78)");
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

// Follows a purchase from the request through the server's answer to the Java call, with the
// answer delivered twice.
TEST_F(JniBridgeTest, APurchasesOrderReachesTheJavaPayMethodOnce) {
  // A purchase waits only once its request went out: a link to a listener
  // that takes the bytes.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays zero, so the system picks a free one, and loopback keeps the traffic on this
  // machine.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  // Reads back the port the system chose. It is in network byte order, hence the ntohs when it is
  // handed to the transport.
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  MsgManager transport;
  transport.setIP("127.0.0.1");
  transport.setPort(ntohs(address.sin_port));
  // The system completes the connection from the listen queue, so no accept call or second thread
  // is needed.
  ASSERT_TRUE(transport.connect());
  ChargeModel charge;
  config->saveSDKLoginInfo("tok", "nick", "U7", "ch", "p", "pu");
  ASSERT_TRUE(charge.requestCharge("com.game.d60"));
  // The first request is still waiting for its order, so another product is refused.
  EXPECT_FALSE(charge.requestCharge("com.game.d300")) << "one purchase waits at a time";
  ChargeHandler::GC_CHARGE_REQUEST("o-1", "60 Diamonds", "s-1", 0.99f, 60, "n-1", "com.game.d60");
  // The same answer again, as if the server had repeated it. The first one ended the wait, so this
  // must not pay a second time.
  ChargeHandler::GC_CHARGE_REQUEST("o-1", "60 Diamonds", "s-1", 0.99f, 60, "n-1", "com.game.d60");
  // One line means one payment. The user id saved above goes seventh and the product id last.
  EXPECT_EQ(takeCalls(), "doPay(o-1|60 Diamonds|s-1|0.99|60|n-1|U7|com.game.d60)");
  transport.disconnect();
  ::close(listener);
}

}  // namespace
}  // namespace zarn
