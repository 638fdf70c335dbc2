// Shared by the resource tests: a scratch resource root and writable folder
// per test, tiny generated images, and teardown of every resource singleton.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace restest {

// Creates parent folders.
void writeFile(const std::string& fullPath, const std::string& bytes);
std::string readFile(const std::string& fullPath);
bool fileExists(const std::string& fullPath);

// Encoded in memory with stb_image_write.
std::string makePng(int width, int height, int channels);
// The bytes of a file in tests/platform/fixtures/ ("photo_8x6.jpg": an 8x6
// RGB JPEG; the JPEG writer is not clean under UBSan, so it was made once).
std::string fixture(const std::string& name);

// Each test gets "<tmp>/res/" as resource root and "<tmp>/writable/" as
// writable folder; teardown destroys the caches, the settings store, the Lua
// host and the file utilities, drains queues and pool, and removes the folder.
class ResourceTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Under the resource root.
  void writeResource(const std::string& relativePath, const std::string& bytes);
  const std::string& base() const { return m_base; }
  const std::string& resRoot() const { return m_resRoot; }
  const std::string& writable() const { return m_writable; }

private:
  std::string m_base;
  std::string m_resRoot;
  std::string m_writable;
};

}  // namespace restest
