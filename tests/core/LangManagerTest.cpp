/*
 * Runs the text manager against Lua tables loaded by the script fixture, and once against the
 * sample main script. Each fixture test starts after init() has read the Lang and CSB_NODE_LANG
 * tables, then looks texts up by key, formats them with typed arguments or fetches one layout's
 * text map. A text that does not fit its arguments comes back unformatted, so those tests compare
 * captured log lines as well as results.
 */
#include "support/TestPaths.h"
#include "core/LangManager.h"
#include "core/ResManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ScriptFixture.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// The string key "7" and the number key 7 become the same text key. The loop stores in FirstSeven
// whichever one pairs visits first, because Lua does not specify that order. The long text is 5000
// characters before its conversion, which puts it past the 4095-byte limit.
const char* const kTexts = R"(
Lang = {
  hello = "Hello",
  soldiers = "%d soldiers",
  battle = "%s won %d of %.1f",
  percent = "%d%%",
  pair = "%d/%d",
  id = "id %lld",
  reorder = "%2$s, then %1$s",
  mismatched = "%d won by %s",
  writes = "%n",
  long = string.rep("x", 5000) .. "%d",
  ["7"] = "text seven", [7] = "number seven",
}
for k, v in pairs(Lang) do if tostring(k) == "7" then FirstSeven = FirstSeven or v end end
CSB_NODE_LANG = { ["csd/login/Login.csb"] = { ["node_1.btn_login"] = "hello" } }
)";

class LangManagerTest : public test::ScriptFixture {
protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    // The script has to run before init(), which takes the texts out of the Lua tables.
    load(kTexts);
    m_lang.init();
  }
  LangManager m_lang;
};

TEST_F(LangManagerTest, TextsByKeyAndTheKeyWhenMissing) {
  EXPECT_EQ(LangManager::Instance(), &m_lang);
  EXPECT_EQ(m_lang.getStr("hello"), "Hello");
  EXPECT_EQ(m_lang.getStr("no_such_key"), "no_such_key");
  EXPECT_EQ(m_lang.getStr(""), "");
}

TEST_F(LangManagerTest, DuplicateKeysKeepTheFirstText) {
  lua_getglobal(state(), "FirstSeven");
  // Copied into a string before the stack is cleared, since Lua guarantees the pointer only while
  // the value is on the stack.
  const std::string first = lua_tostring(state(), -1);
  lua_settop(state(), 0);
  EXPECT_EQ(m_lang.getStr("7"), first);
  // Loading again keeps what the first load gave.
  run("Lang = { hello = 'Changed', added = 'Added' }");
  m_lang.init();
  EXPECT_EQ(m_lang.getStr("hello"), "Hello");
  EXPECT_EQ(m_lang.getStr("added"), "Added");
}

TEST_F(LangManagerTest, FormatsWhenTheTextFitsItsArguments) {
  const std::string name = "Ann";
  EXPECT_EQ(m_lang.getFormatStr("soldiers", 12), "12 soldiers");
  EXPECT_EQ(m_lang.getFormatStr("battle", name, 3, 2.5), "Ann won 3 of 2.5");
  EXPECT_EQ(m_lang.getFormatStr(std::string("percent"), 50), "50%");
  // 1 << 40 does not fit in 32 bits, so this text needs both %lld and a 64-bit argument.
  EXPECT_EQ(m_lang.getFormatStr("id", int64_t{1} << 40), "id 1099511627776");
  EXPECT_EQ(m_lang.getFormatStr("reorder", "first", "second"), "second, then first");
  EXPECT_EQ(m_lang.getFormatStr("hello"), "Hello");
  // A missing key is shown as it is, whatever follows.
  EXPECT_EQ(m_lang.getFormatStr("missing_%d", "not", 1.5), "missing_%d");
}

TEST_F(LangManagerTest, AMismatchedTranslationIsLoggedAndShownUnformatted) {
  struct Case {
    std::string result;
    const char* text;
    const char* why;
  };
  // The capture must exist before the array below, whose initialisers make the calls that log.
  plat::LogCapture log;
  const Case cases[] = {
      // The translator swapped the conversions; the code passes name, count.
      {m_lang.getFormatStr("mismatched", "Ann", 3), "%d won by %s", "argument 1 should be a 32-bit integer"},
      {m_lang.getFormatStr("pair", 1), "%d/%d", "argument 2 is missing (1 given)"},
      {m_lang.getFormatStr("soldiers", 1, 2), "%d soldiers", "argument 2 is not used"},
      {m_lang.getFormatStr("soldiers", int64_t{5}), "%d soldiers",
       "should be a 32-bit integer, it is a 64-bit"},
      {m_lang.getFormatStr("hello", 5), "Hello", "argument 1 is not used"},
      {m_lang.getFormatStr("writes", 5), "%n", "unsupported conversion '%n'"},
      {m_lang.getFormatStr("battle", static_cast<const char*>(nullptr), 1, 1.0), "%s won %d of %.1f",
       "null text"},
  };
  // Braced initialisers run in order, so line i belongs to case i as long as each case logged
  // exactly one line.
  ASSERT_EQ(log.lines().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].result, cases[i].text);
    // Searching backwards from position 0 can match only there, which makes this a starts-with
    // check.
    EXPECT_EQ(log.lines()[i].rfind("[LangManager] text of ", 0), 0u) << log.lines()[i];
    EXPECT_NE(log.lines()[i].find(cases[i].why), std::string::npos) << log.lines()[i];
  }
  log.clear();
  EXPECT_EQ(m_lang.getFormatStr(static_cast<const char*>(nullptr), 1), "");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[LangManager] getFormatStr of a null key"});
}

TEST_F(LangManagerTest, FormattedTextsAreCutAt4095Bytes) {
  // The 5000 x's fill the limit by themselves, so the number is never seen; below, the long name
  // likewise pushes out " won 1 of 1.0".
  EXPECT_EQ(m_lang.getFormatStr("long", 1), std::string(4095, 'x'));
  EXPECT_EQ(m_lang.getFormatStr("battle", std::string(5000, 'n'), 1, 1.0), std::string(4095, 'n'));
}

TEST_F(LangManagerTest, LayoutTextsByLayoutName) {
  const LangManager::TextMap* login = m_lang.getCSBLang("csd/login/Login.csb");
  ASSERT_NE(login, nullptr);
  // The map holds the text key "hello", not the text "Hello".
  EXPECT_EQ(*login, (LangManager::TextMap{{"node_1.btn_login", "hello"}}));
  EXPECT_EQ(m_lang.getCSBLang("csd/other.csb"), nullptr);
}

TEST(LangManagerSampleTest, TheSampleMainScriptLoadsCleanly) {
  // There is no fixture here, so the test sets the resource root itself and destroys both
  // singletons at the end. The inner block makes the managers go before the Lua engine they were
  // started on.
  plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
  {
    ResManager resources;
    ScriptManager script;
    LangManager lang;
    plat::LogCapture log;
    script.init(plat::LuaEngine::getInstance());
    lang.init();
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(lang.getStr("tip_title"), "Notice");
    EXPECT_EQ(lang.getFormatStr("load_maincity", 50), "Entering the city... 50%");
    EXPECT_EQ(lang.getFormatStr("default_notify_exception", 3),
              "Something went wrong (code 3). Please log in again.");
    EXPECT_EQ(lang.getFormatStr("role_name_format", "Ann", "Lee"), "Ann Lee");
    EXPECT_EQ(lang.getFormatStr("chat_mini_format", "World", "Ann", "hi"), "[World]Ann: hi");
    EXPECT_NE(lang.getCSBLang("csd/login/Login.csb"), nullptr);
    lua_State* L = script.getLuaState();
    EXPECT_TRUE(ScriptManager::gotoTableFromRoot(L, "TemplateData"));
    lua_settop(L, 0);
    EXPECT_TRUE(log.lines().empty());
  }
  plat::LuaEngine::destroyInstance();
  plat::FileUtils::destroyInstance();
}

}  // namespace
}  // namespace zarn
