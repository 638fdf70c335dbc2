// A scratch resource root and writable folder per test, for game code that
// reads files and the settings store; teardown drops the platform singletons
// and the folders.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace zarn::test {

class ScratchFolderTest : public testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "zarn-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    m_base = std::string(name.data()) + "/";
    fs::create_directories(resRoot());
    plat::FileUtils::getInstance()->setResourceRoot(resRoot());
    plat::FileUtils::getInstance()->setWritablePath(writable());
  }

  void TearDown() override {
    plat::UserDefault::destroyInstance();
    plat::FileUtils::destroyInstance();
    plat::Device::resetForTests();
    std::error_code ec;
    if (!m_base.empty()) std::filesystem::remove_all(m_base, ec);
  }

  std::string resRoot() const { return m_base + "res/"; }
  std::string writable() const { return m_base + "writable/"; }

  // A file under the resource root.
  void writeResource(const std::string& relativePath, const std::string& bytes) {
    const std::string path = resRoot() + relativePath;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
  }

  // The settings store as the next run finds it.
  plat::UserDefault* reloadedStore() {
    plat::UserDefault::destroyInstance();
    return plat::UserDefault::getInstance();
  }

private:
  std::string m_base;
};

}  // namespace zarn::test
