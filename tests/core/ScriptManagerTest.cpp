/*
 * Runs small Lua scripts through ScriptManager and checks what its loaders return, what they log
 * and how they leave the Lua stack. The fixture's load writes main.lua and initialises the
 * manager, and the static loaders then read the globals which that script defined.
 * readTemplateData hands each row to a callback that receives only the Lua state, so the callbacks
 * report through file globals that SetUp clears. Log captures are mostly opened after load, so
 * that comparing the whole log sees only the lines of the call under test.
 */
#include "core/ScriptManager.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <thread>
#include <vector>

#include "ScriptFixture.h"
#include "core/ScriptUtil.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// What a configuration table's row reader makes of a row.
struct Row {
  int id;
  std::string name;
  bool flag;
  float rate;
};
std::vector<Row> g_rows;
// Stack depth at the start of each row callback, which shows what the loader leaves beneath the
// row.
std::vector<int> g_stackAtRow;

void readRow(lua_State* L) {
  g_stackAtRow.push_back(lua_gettop(L));
  // A braced list is evaluated left to right, so columns are read as id, name, flag, rate. The
  // expected order of log lines and the script error test both depend on that.
  g_rows.push_back({ScriptUtil::getInt(L, "id"), ScriptUtil::getString(L, "name"),
                    ScriptUtil::getBool(L, "flag"), ScriptUtil::getFloat(L, "rate")});
}

// Leaves a mess: pops the row and pushes junk.
void messyRow(lua_State* L) {
  g_rows.push_back({ScriptUtil::getInt(L, "id"), "", false, 0});
  // Clears everything the callback can see, not just the row, so the loader cannot count on its
  // tables still being on the stack for the next row.
  lua_settop(L, 0);
  lua_pushstring(L, "junk");
}

// The item table claims three rows but has no second one, and its third has a number for name, 1
// for flag and no rate. Scalar exists at both levels, to test a non-table as first and as later
// path segment.
const char* const kTables = R"(
TemplateData = {
  ItemTemplate = {
    size = 3,
    [1] = { id = 10, name = "sword", flag = true, rate = 0.5 },
    [3] = { id = 30, name = 77, flag = 1 },
  },
  Empty = { size = 0 },
  NoSize = { [1] = { id = 1 } },
  Scalar = 5,
}
Scalar = 5
)";

class ScriptManagerTest : public test::ScriptFixture {
protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    // The globals outlive a test, so rows from an earlier one would otherwise be counted again.
    g_rows.clear();
    g_stackAtRow.clear();
  }
};

TEST_F(ScriptManagerTest, InitRunsTheMainScriptWithTheEngineBindings) {
  // Opened before load here, because the line under test is written while the main script runs.
  plat::LogCapture log;
  load("plat.log('main ran'); Flag = 1");
  EXPECT_TRUE(log.contains("main ran"));
  EXPECT_EQ(lua_gettop(state()), 0);
  EXPECT_EQ(m_script->getEngine(), plat::LuaEngine::getInstance());
  EXPECT_EQ(ScriptManager::Instance(), m_script);
}

TEST_F(ScriptManagerTest, InitWithoutEngineOrScriptLogsAndGoesOn) {
  ScriptManager manager;
  plat::LogCapture log;
  // The same manager is initialised again below, so a refused init must leave it usable.
  manager.init(nullptr);
  EXPECT_EQ(manager.getLuaState(), nullptr);
  EXPECT_TRUE(log.contains("[ScriptManager] init without a Lua engine"));
  // No main script in the fresh root.
  manager.init(plat::LuaEngine::getInstance());
  // A missing main script is logged but does not cost the manager its state.
  EXPECT_NE(manager.getLuaState(), nullptr);
  EXPECT_TRUE(log.contains("[LuaEngine] script not found: script/main.lua"));
}

TEST_F(ScriptManagerTest, DottedPathsLeaveTheReachedTableOnTopOrTheStackAsItWas) {
  load(kTables);
  lua_State* L = state();
  ASSERT_TRUE(ScriptManager::gotoTableFromRoot(L, "TemplateData.ItemTemplate"));
  // Every step of a path leaves its table on the stack: the global table and the item table make
  // 2.
  EXPECT_EQ(lua_gettop(L), 2);
  EXPECT_EQ(ScriptUtil::getInt(L, "size"), 3);
  ASSERT_TRUE(ScriptManager::gotoTableOfIndex(L, 1));
  EXPECT_EQ(ScriptUtil::getInt(L, "id"), 10);
  // Cuts back to the global table alone, so that the next call can start from a table already on
  // top.
  lua_settop(L, 1);
  ASSERT_TRUE(ScriptManager::gotoTableFromTable(L, "ItemTemplate"));
  EXPECT_EQ(lua_gettop(L), 2);
  lua_settop(L, 0);

  struct Case {
    const char* path;
    const char* logged;
  };
  // A bad first segment is logged by itself, a later one by the full path: Nope.ItemTemplate gives
  // only Nope, but an empty middle segment gives the whole of TemplateData..ItemTemplate.
  const Case failures[] = {
      {"Nope.ItemTemplate", "Nope is not a exist global table!!!"},
      {"Scalar", "Scalar is not a exist global table!!!"},
      {"", " is not a exist global table!!!"},
      {"TemplateData.Nope", "TemplateData.Nope is not a sub table!!!"},
      {"TemplateData..ItemTemplate", "TemplateData..ItemTemplate is not a sub table!!!"},
      {"TemplateData.Scalar", "TemplateData.Scalar is not a sub table!!!"},
      {"TemplateData.ItemTemplate.size", "TemplateData.ItemTemplate.size is not a sub table!!!"},
  };
  // A value beneath the walk shows that a failure pops just what it pushed; a full clear would
  // give 0 instead of 1.
  lua_pushstring(L, "below");
  for (const Case& c : failures) {
    plat::LogCapture log;
    EXPECT_FALSE(ScriptManager::gotoTableFromRoot(L, c.path)) << c.path;
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged});
    EXPECT_EQ(lua_gettop(L), 1) << c.path;
  }
  plat::LogCapture log;
  EXPECT_FALSE(ScriptManager::gotoTableFromTable(L, "ItemTemplate"));  // a text on top
  EXPECT_FALSE(ScriptManager::gotoTableOfIndex(L, 1));
  ASSERT_TRUE(ScriptManager::gotoTableFromRoot(L, "TemplateData.ItemTemplate"));
  EXPECT_FALSE(ScriptManager::gotoTableOfIndex(L, 2));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"ItemTemplate is not a sub table!!!",
                                                   "Index 1 of current table is not a table!!!",
                                                   "Index 2 of current table is not a table!!!"}));
  // The text pushed earlier plus the two tables of the successful path; the three failed calls
  // left nothing behind.
  EXPECT_EQ(lua_gettop(L), 3);
}

TEST_F(ScriptManagerTest, TemplateRowsInOrderWithMissingRowsAndColumnsLogged) {
  load(kTables);
  plat::LogCapture log;
  ScriptManager::readTemplateData(&readRow, "TemplateData.ItemTemplate");
  // Three rows are claimed and the missing second is skipped with a log line; it neither ends the
  // walk nor yields an empty row.
  ASSERT_EQ(g_rows.size(), 2u);
  EXPECT_EQ(g_rows[0].id, 10);
  EXPECT_EQ(g_rows[0].name, "sword");
  EXPECT_TRUE(g_rows[0].flag);
  EXPECT_FLOAT_EQ(g_rows[0].rate, 0.5f);
  // A number in a text column is its text; 1 in a bool column is false;
  // a missing column is 0. Each refusal names its column.
  EXPECT_EQ(g_rows[1].id, 30);
  EXPECT_EQ(g_rows[1].name, "77");
  EXPECT_FALSE(g_rows[1].flag);
  EXPECT_EQ(g_rows[1].rate, 0.f);
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"TemplateData.ItemTemplate does not have data of index 2!!!",
                                      "[ScriptUtil::getBool] key flag error!!!",
                                      "[ScriptUtil::getNumber] key rate error!!!"}));
  // The reader sees the walked tables and its row; afterwards the stack is empty.
  EXPECT_EQ(g_stackAtRow, (std::vector<int>{3, 3}));
  EXPECT_EQ(lua_gettop(state()), 0);
}

TEST_F(ScriptManagerTest, TablesThatGiveNoRows) {
  load(kTables);
  struct Case {
    const char* path;
    const char* logged;  // null: nothing
  };
  const Case cases[] = {
      {"TemplateData.Empty", nullptr},
      {"TemplateData.NoSize", "[ScriptUtil::getNumber] key size error!!!"},
      {"TemplateData.Missing", "TemplateData.Missing is not a sub table!!!"},
      {"Missing.ItemTemplate", "Missing is not a exist global table!!!"},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    // Unlike the path functions, the loader empties the whole stack, including values it did not
    // put there, whether it finds rows or fails.
    lua_pushstring(state(), "left over");
    ScriptManager::readTemplateData(&readRow, c.path);
    EXPECT_TRUE(g_rows.empty()) << c.path;
    EXPECT_EQ(log.lines(), c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
    EXPECT_EQ(lua_gettop(state()), 0) << c.path;
  }
}

TEST_F(ScriptManagerTest, AReaderThatLeavesAMessDoesNotDisturbTheNextRow) {
  // Entries without keys take indices 1 to 3, next to the named size.
  load("T = { size = 3, { id = 1 }, { id = 2 }, { id = 3 } }");
  plat::LogCapture log;
  ScriptManager::readTemplateData(&messyRow, "T");
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(g_rows.size(), 3u);
  EXPECT_EQ(g_rows[2].id, 3);
  EXPECT_EQ(lua_gettop(state()), 0);
}

TEST_F(ScriptManagerTest, AScriptErrorStopsTheWalkWithOneLineNotTheProcess) {
  load(R"(
    -- Raises after a long text has been read, so the unwinding passes live C++ objects.
    local columns = { id = 2, name = string.rep("n", 100) }
    local raising = setmetatable({}, { __index = function(_, key) return columns[key] or error("no column " .. key) end })
    T = { size = 3, { id = 1, name = "a", flag = false, rate = 1 }, raising, { id = 3 } }
  )");
  plat::LogCapture log;
  ScriptManager::readTemplateData(&readRow, "T");
  // The second row has id and name, then raises on flag. A row is stored only once all its columns
  // are read, so that one leaves no partial entry, and the third is not reached.
  ASSERT_EQ(g_rows.size(), 1u);
  EXPECT_EQ(g_rows[0].id, 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("[ScriptManager] T stopped by a script error:"), std::string::npos);
  EXPECT_NE(log.lines()[0].find("no column flag"), std::string::npos);
  EXPECT_EQ(lua_gettop(state()), 0);

  // A strict-globals guard raises on any unknown global.
  run("setmetatable(_G, { __index = function(_, key) error('undeclared ' .. key, 2) end })");
  log.clear();
  // With the guard in place, looking up an unknown global raises instead of giving nil, so both
  // loaders must do even that first lookup under protection.
  ScriptManager::readTemplateData(&readRow, "Undeclared.T");
  ScriptManager::LangMap texts;
  ScriptManager::readLangData(texts);
  EXPECT_EQ(log.count("stopped by a script error"), 2u);
  EXPECT_EQ(lua_gettop(state()), 0);
}

TEST_F(ScriptManagerTest, HugeSizeIsCapped) {
  load("T = { size = 1e300, { id = 1, name = 'a', flag = false, rate = 1 } }");
  plat::LogCapture log;
  ScriptManager::readTemplateData(&readRow, "T");
  // The size is first clamped to the largest int and then cut to the row cap, so a wild value
  // costs a bounded walk and the one real row still arrives.
  EXPECT_EQ(g_rows.size(), 1u);
  ASSERT_GE(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0], "[ScriptUtil::getInt] key size out of range!!!");
  EXPECT_EQ(log.lines()[1], "[ScriptManager] T claims 2147483647 rows, reading the first 1000000");
  // Then one line per missing row up to the cap.
  EXPECT_EQ(log.lines().size(), 2u + ScriptManager::kMaxRows - 1);
  // Row 1 exists, so rows 2 to 1000000 are missing and give 999999 lines after the first two.
  EXPECT_EQ(log.lines().back(), "T does not have data of index 1000000!!!");
}

TEST_F(ScriptManagerTest, LoadersWithoutAStateLogAndReadNothing) {
  plat::LogCapture log;
  // No manager exists at all yet, and each of the three loaders logs one line.
  ScriptManager::readTemplateData(&readRow, "T");
  ScriptManager::LangMap texts;
  ScriptManager::readLangData(texts);
  ScriptManager::CSBLangMap layouts;
  ScriptManager::readCSBLangData(layouts);
  EXPECT_EQ(log.lines().size(), 3u);
  // From here an instance exists but has no Lua state, which must be refused in the same way:
  // three more calls, three more lines.
  ScriptManager idle;  // never initialised
  EXPECT_EQ(idle.beginCreateGlobalTable(), nullptr);
  EXPECT_FALSE(idle.endCreateGlobalTable("G"));
  ScriptManager::readTemplateData(&readRow, "T");
  EXPECT_EQ(log.lines().size(), 6u);
  EXPECT_TRUE(g_rows.empty());
}

TEST_F(ScriptManagerTest, LangPairsOfTextsAndNumbersFirstOneWins) {
  load(R"(
    Lang = { hello = "Hello", [7] = "seven", count = 5, flag = true, [true] = "x", sub = {},
             ["1"] = "text one", [1] = "number one" }
    -- Whichever of the two "1" keys the table walk meets first is kept.
    for k, v in pairs(Lang) do if tostring(k) == "1" then FirstOne = FirstOne or v end end
  )");
  // Filled in beforehand to show that an entry already in the map wins over the script's value.
  ScriptManager::LangMap texts{{"hello", "kept from before"}};
  plat::LogCapture log;
  ScriptManager::readLangData(texts);
  // Four keys remain: hello, 7, count and 1. The boolean value, the boolean key and the nested
  // table are the three refused pairs.
  EXPECT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts["hello"], "kept from before");
  EXPECT_EQ(texts["7"], "seven");
  EXPECT_EQ(texts["count"], "5");
  lua_getglobal(state(), "FirstOne");
  // The text key and the number key both become the text 1, and Lua promises no order between
  // them, so the script itself records which comes first.
  EXPECT_EQ(texts["1"], lua_tostring(state(), -1));
  lua_settop(state(), 0);
  EXPECT_EQ(log.count("ScriptManager::readLangData invalid data exist!!!"), 3u);
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(lua_gettop(state()), 0);

  log.clear();
  run("Lang = nil");
  ScriptManager::readLangData(texts);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Lang is not a exist global table!!!"});
}

TEST_F(ScriptManagerTest, LayoutTextsSkipWhatIsNotTextOrTable) {
  load(R"(
    CSB_NODE_LANG = {
      ["csd/a.csb"] = { ["node.txt_title"] = "title_key", [2] = 3, bad = true },
      ["csd/only_bad.csb"] = { bad = {} },
      ["csd/not_a_table.csb"] = "title_key",
      [true] = {},
    }
  )");
  ScriptManager::CSBLangMap layouts;
  // A text already present for a node is kept, also when its layout is read again.
  layouts["csd/a.csb"]["node.txt_title"] = "first";
  plat::LogCapture log;
  ScriptManager::readCSBLangData(layouts);
  ASSERT_EQ(layouts.size(), 2u);
  EXPECT_EQ(layouts["csd/a.csb"], (ScriptManager::LangMap{{"node.txt_title", "first"}, {"2", "3"}}));
  // A layout whose pairs are all refused still gets an entry, just an empty one.
  EXPECT_TRUE(layouts["csd/only_bad.csb"].empty());
  // The digit in the message is the nesting level, not a count. Level 2 refuses the two bad pairs
  // inside layouts; level 1 refuses the layout that is a text and the one with a boolean key.
  EXPECT_EQ(log.count("ScriptManager::readCSBLangData 2 invalid data exist!!!"), 2u);
  EXPECT_EQ(log.count("ScriptManager::readCSBLangData 1 invalid data exist!!!"), 2u);
  EXPECT_EQ(lua_gettop(state()), 0);
}

TEST_F(ScriptManagerTest, GlobalTablesFromNativeCode) {
  load("");
  // Leaves a new table on top for the caller to fill; endCreateGlobalTable then takes it off and
  // stores it under the given name.
  lua_State* L = m_script->beginCreateGlobalTable();
  ASSERT_EQ(L, state());
  ScriptUtil::insertToTable(L, "answer", 42);
  EXPECT_TRUE(m_script->endCreateGlobalTable("Built"));
  EXPECT_EQ(lua_gettop(L), 0);
  run("assert(Built.answer == 42)");
  lua_pushinteger(L, 1);
  plat::LogCapture log;
  // The top is a number, not a table, so nothing is stored, and the stack is emptied all the same.
  // The next call then meets an empty stack as well as a null name.
  EXPECT_FALSE(m_script->endCreateGlobalTable("Other"));
  EXPECT_FALSE(m_script->endCreateGlobalTable(nullptr));
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(lua_gettop(L), 0);
}

// The game-data step runs on the preloader's worker; the main thread reads
// the results only after it has ended.
TEST_F(ScriptManagerTest, RunsOnAWorkerThread) {
  // Written directly, because load would also run init on this thread.
  std::ofstream(m_root / "script" / "main.lua") << "Lang = { a = 'A' } T = { size = 1, { id = 4 } }";
  // Kept in the fixture's member so that TearDown deletes it before the Lua engine goes.
  m_script = new ScriptManager();
  ScriptManager::LangMap texts;
  plat::LogCapture log;
  std::thread worker([&] {
    m_script->init(plat::LuaEngine::getInstance());
    ScriptManager::readLangData(texts);
    ScriptManager::readTemplateData(&readRow, "T");
  });
  // The join is what makes the map and the global rows readable here: there is no lock, and this
  // thread leaves the Lua state alone while the worker runs.
  worker.join();
  EXPECT_EQ(texts["a"], "A");
  ASSERT_EQ(g_rows.size(), 1u);
  EXPECT_EQ(g_rows[0].id, 4);
}

}  // namespace
}  // namespace zarn
