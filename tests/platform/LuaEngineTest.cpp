/*
 * Runs Lua code through the script engine and reads the results back as globals, with script files
 * written under a resource root that the base fixture supplies. Code enters as strings, as script
 * files, or through Lua's own require, dofile and loadfile, and the file routes share two rules:
 * paths stay under the root, and signed files are deciphered with the current key. A failed run
 * returns false and is logged, which LogCapture lets the tests inspect. The engine is a singleton
 * that the script engine registry can also own, so destroying either side must leave the other
 * consistent.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <thread>

#include "ResourceTestSupport.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"
#include "platform/ScriptCipher.h"
#include "platform/ScriptEngine.h"

namespace {

using plat::LuaEngine;
using plat::ScriptCipher;

// Test keys only; the game's key is a build setting.
const std::string kKey = "unit-test-key";
// Marks a file as enciphered. useKey passes the same sign each time, so only the key varies
// between tests.
const std::string kSign = "TESTSIG";

class LuaEngineTest : public restest::ResourceTest {
protected:
  LuaEngine* lua() { return LuaEngine::getInstance(); }

  // Pops what it pushed, so the stack checks in the tests still hold. lua_tostring gives null for
  // anything but strings and numbers, so a table or a function also reads as "<nil>".
  std::string global(const char* name) {
    lua_State* L = lua()->getLuaState();
    lua_getglobal(L, name);
    const char* text = lua_tostring(L, -1);
    std::string value = text ? text : "<nil>";
    lua_pop(L, 1);
    return value;
  }

  void useKey(const std::string& key) {
    lua()->setXXTEAKeyAndSign(key.data(), static_cast<int>(key.size()), kSign.data(),
                              static_cast<int>(kSign.size()));
  }
};

TEST_F(LuaEngineTest, RunsStringsAndLogsErrorsAsOneLine) {
  ASSERT_NE(lua()->getLuaState(), nullptr);
  // Arithmetic binds tighter than the .. operator, so this is (6 * 7) .. '', the string 42. The
  // two type calls show that the string and math libraries are open.
  EXPECT_TRUE(lua()->executeString("answer = 6 * 7 .. '' ; lib = type(string.format) .. type(math.floor)"));
  EXPECT_EQ(global("answer"), "42");
  EXPECT_EQ(global("lib"), "functionfunction");

  // One failure while loading, one raised by the script and one fault at run time.
  const struct {
    const char* code;
    const char* logged;
  } failures[] = {
      {"this is not lua", "[LuaEngine] cannot load string:"},
      {"error('boom\\nsecond line')", "[LuaEngine] error running string:"},
      {"local t = nil; return t.x", "attempt to index"},
  };
  for (const auto& f : failures) {
    plat::LogCapture log;
    EXPECT_FALSE(lua()->executeString(f.code)) << f.code;
    ASSERT_EQ(log.lines().size(), 1u) << f.code;
    EXPECT_TRUE(log.contains(f.logged)) << log.lines()[0];
    // Lua turns the escape in the error call into a real line break, which the log line must not
    // contain.
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
  }
  // A value left behind by each failed run would pile up on the stack for the life of the state.
  EXPECT_EQ(lua_gettop(lua()->getLuaState()), 0);
}

TEST_F(LuaEngineTest, ScriptFilesAndModulesAreFoundUnderTheResourceRoot) {
  writeResource("script/main.lua", "local util = require('game.util')\nresult = util.twice(21)\n");
  writeResource("script/game/util.lua", "return { twice = function(x) return tostring(x * 2) end }");
  lua()->addSearchPath("script");
  EXPECT_EQ(lua()->getSearchPaths(), (std::vector<std::string>{"script"}));
  EXPECT_TRUE(lua()->executeScriptFile("script/main.lua"));
  EXPECT_EQ(global("result"), "42");

  // Leaves Lua's stock searchers no place to look, and the missing module must still be reported
  // by name.
  ASSERT_TRUE(lua()->executeString("package.path = ''; package.cpath = ''"));
  plat::LogCapture log;
  EXPECT_FALSE(lua()->executeString("require('game.absent')"));
  EXPECT_TRUE(log.contains("module 'game.absent' not found"));
  EXPECT_FALSE(lua()->executeScriptFile("script/absent.lua"));
  EXPECT_TRUE(log.contains("[LuaEngine] script not found: script/absent.lua"));
  // A climbing path is refused for its form, before the question whether such a file exists.
  EXPECT_FALSE(lua()->executeScriptFile("../script/main.lua"));
  EXPECT_TRUE(log.contains("[LuaEngine] refused script path"));
  EXPECT_EQ(lua_gettop(lua()->getLuaState()), 0);
}

TEST_F(LuaEngineTest, SearchPathsArePrependedToPackagePath) {
  // This path leaves the root and is dropped, while "src/" below is kept without its slash.
  lua()->addSearchPath("../outside");
  lua()->addSearchPath("src/");
  EXPECT_EQ(lua()->getSearchPaths(), (std::vector<std::string>{"src"}));
  // The pattern takes everything up to the first semicolon, which is the first template of
  // package.path.
  ASSERT_TRUE(lua()->executeString("first = package.path:match('^[^;]*')"));
  EXPECT_EQ(global("first"), resRoot() + "src/?.lua");
}

TEST_F(LuaEngineTest, ModulesOutsideTheResourceRootDoNotLoad) {
  // Reachable by package.path and package.cpath, but not under the root.
  restest::writeFile(base() + "/outside/stray.lua", "stray = 'loaded'; return {}");
  // The content does not matter: a stock search through package.cpath would find the file and
  // report a loading error instead of "not found".
  restest::writeFile(base() + "/outside/native.so", "not a library");
  writeResource("script/inside.lua", "return { where = 'inside' }");
  lua()->addSearchPath("script");
  const std::string outside = base() + "/outside/?.lua";
  // Puts the outside template first, so a stock search would reach stray before anything under the
  // root.
  ASSERT_TRUE(lua()->executeString("package.path = '" + outside + ";' .. package.path; package.cpath = '" +
                                   base() + "/outside/?.so'"));
  plat::LogCapture log;
  EXPECT_FALSE(lua()->executeString("require('stray')"));
  // The module's first act is to set this global, so nil proves that no part of it ran.
  EXPECT_EQ(global("stray"), "<nil>");
  EXPECT_TRUE(log.contains("module 'stray' not found"));
  EXPECT_FALSE(lua()->executeString("require('native')"));
  EXPECT_TRUE(log.contains("module 'native' not found"));

  // The game's own modules and preloaded ones still load, and the standard
  // libraries stay as opened.
  ASSERT_TRUE(lua()->executeString("package.preload.pre = function() return { where = 'preload' } end"));
  // One module is a file under the root, the other a function in package.preload that needs no
  // file.
  EXPECT_TRUE(lua()->executeString("where = require('inside').where .. ',' .. require('pre').where"));
  EXPECT_EQ(global("where"), "inside,preload");
  // package.loadlib has to be nil, because with it a script could load a native library from any
  // path.
  EXPECT_TRUE(lua()->executeString("libs = type(io.open) .. type(os.time) .. type(loadstring) .. type(package.loadlib)"));
  EXPECT_EQ(global("libs"), "functionfunctionfunctionnil");
  // LuaJIT's ffi module would give scripts direct use of C functions and memory.
  EXPECT_FALSE(lua()->executeString("require('ffi')"));
}

TEST_F(LuaEngineTest, DofileAndLoadfileReadOnlyResourcesThroughTheCipher) {
  const std::string outside = base() + "/outside/plain.lua";
  restest::writeFile(outside, "ran = 'outside'; return 'outside'");
  // The second return value shows below whether dofile passes on more than one result.
  writeResource("script/plain.lua", "ran = 'plain'; return 'plain', 2");
  writeResource("script/sealed.lua", ScriptCipher::encipherScript("ran = 'sealed'; return 'sealed'", kKey, kSign));
  // With a key set, the unsigned plain.lua must still run, so the sign decides for each file
  // whether it is deciphered.
  useKey(kKey);
  struct Case {
    const char* code;
    bool runs;
    const char* result;  // the global "got" after the code
  };
  const std::string outsideArg = "'" + outside + "'";
  // A missing file makes dofile raise an error, so the code fails and got stays nil. loadfile
  // returns nil and a message instead, so the code succeeds and select(2, ...) picks out the
  // message. Stock loadfile without an argument would read standard input; here it is turned down.
  const Case cases[] = {
      {"got = table.concat({dofile('script/plain.lua')}, ',')", true, "plain,2"},
      {"got = dofile('script/sealed.lua')", true, "sealed"},
      {"got = loadfile('script/sealed.lua')()", true, "sealed"},
      {"got = select(2, loadfile('script/absent.lua'))", true, "script not found: script/absent.lua"},
      {"got = dofile('script/absent.lua')", false, "<nil>"},
      {"got = select(2, loadfile())", true, "a script is loaded by its resource path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Cleared for each case, or a value left by the last one could pass for a result.
    ASSERT_TRUE(lua()->executeString("got = nil; ran = nil"));
    EXPECT_EQ(lua()->executeString(c.code), c.runs);
    EXPECT_EQ(global("got"), c.result);
  }
  // Absolute and climbing paths are refused, whatever the cipher says.
  for (const std::string& path : {outsideArg, std::string("'../outside/plain.lua'")}) {
    SCOPED_TRACE(path);
    plat::LogCapture log;
    ASSERT_TRUE(lua()->executeString("got = nil; ran = nil"));
    EXPECT_FALSE(lua()->executeString("got = dofile(" + path + ")"));
    EXPECT_TRUE(lua()->executeString("got = select(2, loadfile(" + path + "))"));
    EXPECT_EQ(global("ran"), "<nil>");
    // rfind from position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(global("got").rfind("refused script path", 0), 0u) << global("got");
    EXPECT_TRUE(log.contains("[LuaEngine] refused script path"));
  }
  EXPECT_EQ(lua_gettop(lua()->getLuaState()), 0);
}

TEST_F(LuaEngineTest, EncipheredScriptRunsWithTheRightKeyOnly) {
  writeResource("script/secret.lua", ScriptCipher::encipherScript("secret = 'opened'", kKey, kSign));
  useKey(kKey);
  EXPECT_TRUE(lua()->isXXTEAEnabled());
  EXPECT_TRUE(lua()->executeScriptFile("script/secret.lua"));
  EXPECT_EQ(global("secret"), "opened");

  ASSERT_TRUE(lua()->executeString("secret = nil"));
  // The sign is unchanged, so the file is still known as enciphered and only the deciphering
  // fails.
  useKey("another-key");
  plat::LogCapture log;
  EXPECT_FALSE(lua()->executeScriptFile("script/secret.lua"));
  EXPECT_EQ(global("secret"), "<nil>");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("wrong key or damaged file"));
  // Neither the right key nor the one just tried may leak into the log.
  EXPECT_EQ(log.lines()[0].find(kKey), std::string::npos);
  EXPECT_EQ(log.lines()[0].find("another-key"), std::string::npos);
}

TEST_F(LuaEngineTest, EncipheredModulesAndLuacFallbackDecipherToo) {
  // The game ships compiled/enciphered "main.luac" where "main.lua" is asked for.
  writeResource("script/main.luac",
                ScriptCipher::encipherScript("local m = require('lib.mod') ; loaded = m.name", kKey, kSign));
  writeResource("script/lib/mod.lua", ScriptCipher::encipherScript("return { name = 'mod' }", kKey, kSign));
  lua()->addSearchPath("script");
  useKey(kKey);
  // Only main.luac exists, so the engine has to fall back to it, and the script inside then
  // requires a module that is enciphered too.
  EXPECT_TRUE(lua()->executeScriptFile("script/main.lua"));
  EXPECT_EQ(global("loaded"), "mod");

  // Lua keeps a module once it is loaded, so without this require would return the old table and
  // not meet the wrong key.
  ASSERT_TRUE(lua()->executeString("package.loaded['lib.mod'] = nil; loaded = nil"));
  useKey("wrong");
  plat::LogCapture log;
  EXPECT_FALSE(lua()->executeString("loaded = require('lib.mod').name"));
  EXPECT_EQ(global("loaded"), "<nil>");
  EXPECT_TRUE(log.contains("wrong key or damaged file"));

  // Without a key the signed bytes are not Lua and never run.
  lua()->cleanupXXTEAKeyAndSign();
  EXPECT_FALSE(lua()->isXXTEAEnabled());
  EXPECT_FALSE(lua()->executeScriptFile("script/main.lua"));
  EXPECT_EQ(global("loaded"), "<nil>");
}

TEST_F(LuaEngineTest, ExtensionsSendPrintToThePlatformLog) {
  lua()->registerExtensions();
  plat::LogCapture log;
  // print joins its arguments with tabs and writes nil as a word, as stock Lua does. Its line is
  // tagged lua, and that of plat.log is tagged zarn.
  EXPECT_TRUE(lua()->executeString("print('hello', 3, nil) ; plat.log('[Script] loaded')"));
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.tags()[0], "lua");
  EXPECT_EQ(log.lines()[0], "hello\t3\tnil");
  EXPECT_EQ(log.tags()[1], "zarn");
  EXPECT_EQ(log.lines()[1], "[Script] loaded");
}

TEST_F(LuaEngineTest, StateServesAWorkerWhileTheMainThreadWaits) {
  writeResource("script/data.lua", "Lang = { hello = 'Hello' }");
  lua_State* L = lua()->getLuaState();
  bool ok = false;
  // A Lua state has no lock of its own, so the main thread stays out of it until join returns. The
  // join also makes ok and the new globals visible here.
  std::thread worker([&] { ok = lua()->executeScriptFile("script/data.lua"); });
  worker.join();
  EXPECT_TRUE(ok);
  lua_getglobal(L, "Lang");
  lua_getfield(L, -1, "hello");
  EXPECT_STREQ(lua_tostring(L, -1), "Hello");
  lua_settop(L, 0);
}

TEST_F(LuaEngineTest, RegistryOwnsTheEngineUntilRemoved) {
  plat::ScriptEngineManager* registry = plat::ScriptEngineManager::getInstance();
  EXPECT_EQ(registry->getScriptEngine(), nullptr);
  registry->setScriptEngine(lua());
  EXPECT_EQ(registry->getScriptEngine(), lua());
  // Sets a global in this state, which tells the old state from a new one further down.
  ASSERT_TRUE(registry->getScriptEngine()->executeString("mark = 'set'"));
  registry->removeScriptEngine();
  EXPECT_EQ(registry->getScriptEngine(), nullptr);
  // The removed engine took its state with it: a new one starts clean.
  EXPECT_EQ(global("mark"), "<nil>");

  registry->setScriptEngine(lua());
  // Destroying the engine directly must also clear the registry's entry, or the registry would
  // hand out a freed engine.
  LuaEngine::destroyInstance();
  EXPECT_EQ(registry->getScriptEngine(), nullptr);
  registry->setScriptEngine(lua());
  // The other way round: the registry goes while it holds an engine, and the next registry starts
  // empty.
  plat::ScriptEngineManager::destroyInstance();
  EXPECT_EQ(plat::ScriptEngineManager::getInstance()->getScriptEngine(), nullptr);
}

}  // namespace
