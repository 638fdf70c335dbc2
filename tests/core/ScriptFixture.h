// A scratch resource root with a main script of the test's own, a
// ScriptManager that ran it, and teardown of the Lua host.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/ResManager.h"
#include "core/ScriptManager.h"
#include "platform/FileUtils.h"
#include "platform/LuaEngine.h"

namespace zarn {
namespace test {

class ScriptFixture : public testing::Test {
protected:
  void SetUp() override {
    m_root = std::filesystem::temp_directory_path() /
             ("zarn-script-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_root / "script");
    plat::FileUtils::getInstance()->setResourceRoot(m_root.string());
  }
  void TearDown() override {
    delete m_script;
    delete m_resources;
    plat::LuaEngine::destroyInstance();
    plat::FileUtils::destroyInstance();
    std::filesystem::remove_all(m_root);
  }

  // Writes script/main.lua and runs ScriptManager::init on it.
  void load(const std::string& mainLua) {
    std::ofstream(m_root / "script" / "main.lua") << mainLua;
    if (!m_script) m_script = new ScriptManager();
    m_script->init(plat::LuaEngine::getInstance());
    ASSERT_NE(state(), nullptr);
  }
  lua_State* state() const { return m_script ? m_script->getLuaState() : nullptr; }
  void run(const std::string& code) {
    ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(code)) << code;
  }

  std::filesystem::path m_root;
  // The main script's path takes the script directory prefix from it.
  ResManager* m_resources = new ResManager();
  ScriptManager* m_script = nullptr;
};

}  // namespace test
}  // namespace zarn
