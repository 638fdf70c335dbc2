/*
 * Gives each resource test its own scratch folder and points the file utilities at it. Files are
 * written and read back as raw bytes, and small images are encoded straight into a string.
 * Teardown destroys the singletons before it removes the folder, so that no state reaches the next
 * test.
 */
#include "support/TestPaths.h"
#include "ResourceTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/FileUtils.h"
#include "platform/LuaEngine.h"
#include "platform/MainThread.h"
#include "platform/Ref.h"
#include "platform/ScriptEngine.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"
#include "platform/UserDefault.h"

namespace fs = std::filesystem;

namespace restest {
namespace {

// Called by the PNG writer, possibly several times for one image, so it appends to the string
// behind context.
void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::vector<unsigned char> pattern(int width, int height, int channels) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * channels));
  // Repeatable bytes that wrap at 256: index 6 gives 222 and index 7 gives 259 - 256 = 3.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 37) & 0xff);
  return pixels;
}

}  // namespace

void writeFile(const std::string& fullPath, const std::string& bytes) {
  fs::create_directories(fs::path(fullPath).parent_path());
  std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << fullPath;
}

// A file that cannot be opened gives an empty string, not a failure.
std::string readFile(const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool fileExists(const std::string& fullPath) { return fs::exists(fullPath); }

std::string makePng(int width, int height, int channels) {
  std::vector<unsigned char> pixels = pattern(width, height, channels);
  std::string out;
  // The last argument is the length of a row in bytes; rows are packed without padding.
  stbi_write_png_to_func(&appendBytes, &out, width, height, channels, pixels.data(), width * channels);
  return out;
}

std::string fixture(const std::string& name) {
  return readFile((fs::path(ZARN_TESTS_DIR) / "platform" / "fixtures" / name).string());
}

void ResourceTest::SetUp() {
  std::string templ = (fs::temp_directory_path() / "zarn-res-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a zero
  // byte.
  std::vector<char> buffer(templ.begin(), templ.end());
  buffer.push_back('\0');
  ASSERT_NE(mkdtemp(buffer.data()), nullptr);
  m_base = std::string(buffer.data()) + "/";
  m_resRoot = m_base + "res/";
  m_writable = m_base + "writable/";
  fs::create_directories(m_resRoot);
  plat::FileUtils::getInstance()->setResourceRoot(m_resRoot);
  plat::FileUtils::getInstance()->setWritablePath(m_writable);
}

void ResourceTest::TearDown() {
  plat::SpriteFrameCache::destroyInstance();
  plat::TextureCache::destroyInstance();
  plat::UserDefault::destroyInstance();
  plat::ScriptEngineManager::destroyInstance();
  plat::LuaEngine::destroyInstance();
  // Queued calls run before the pool is drained, so whatever they autorelease is freed here too.
  plat::drainMainThreadQueue();
  plat::AutoreleasePool::getInstance().drain();
  plat::FileUtils::destroyInstance();
  std::error_code ec;
  // The base is empty when no folder could be made in SetUp, as TearDown runs even then. The error
  // code keeps a failed removal from throwing.
  if (!m_base.empty()) fs::remove_all(m_base, ec);
}

void ResourceTest::writeResource(const std::string& relativePath, const std::string& bytes) {
  writeFile(m_resRoot + relativePath, bytes);
}

}  // namespace restest
