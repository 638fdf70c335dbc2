/*
 * Turns PNG or JPEG bytes into pixels held in memory, and takes from such an image the size, alpha
 * flag and path a texture keeps. Loading by path reads the whole file within a size cap and then
 * goes through the same decoder as bytes already in memory. A texture copies no pixels, so the
 * image may be released as soon as initWithImage returns.
 */
#include "platform/Texture.h"

#include <cstdio>
#include <limits>

#include "platform/Log.h"

// Only the two formats the game ships; files come from our own data, but a
// damaged one must fail cleanly rather than allocate without bound.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// The decoder refuses an image wider or higher than this, which bounds its 8-bit result: 16384 x
// 16384 x 4 channels is 1 GiB.
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace plat {
namespace {

// 64 MiB, compared with the file's size before any buffer is made for it.
constexpr long kMaxImageFileSize = 64L * 1024L * 1024L;

bool readImageFile(const std::string& fullPath, std::vector<unsigned char>& out) {
  std::FILE* file = std::fopen(fullPath.c_str(), "rb");
  if (!file) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  // ftell gives -1 on failure, the same value used when the seek failed, so the one size >= 0 test
  // below catches both. An empty file passes with 0 bytes and is then turned down by
  // initWithImageData.
  long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && size <= kMaxImageFileSize && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    out.resize(static_cast<std::size_t>(size));
    ok = std::fread(out.data(), 1, out.size(), file) == out.size();
  }
  std::fclose(file);
  return ok;
}

}  // namespace

bool Image::initWithImageFile(const std::string& fullPath) {
  std::vector<unsigned char> bytes;
  if (!readImageFile(fullPath, bytes)) {
    plat::log("[Image] cannot read %s", fullPath.c_str());
    return false;
  }
  if (!initWithImageData(bytes.data(), bytes.size())) {
    plat::log("[Image] cannot decode %s", fullPath.c_str());
    return false;
  }
  m_filePath = fullPath;
  return true;
}

bool Image::initWithImageData(const unsigned char* data, std::size_t size) {
  // The decoder takes its length as an int, so a larger size has to be refused before the cast
  // below.
  if (!data || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  int width = 0;
  int height = 0;
  int channels = 0;
  // Kept in the file's own layout: grey, grey+alpha, RGB or RGBA.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 0);
  if (!pixels) return false;
  m_width = width;
  m_height = height;
  m_channels = channels;
  // The first cast makes the whole product a size_t, so it is not computed in int. The copy lets
  // the decoder's own buffer be freed right after.
  m_pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * channels);
  stbi_image_free(pixels);
  return true;
}

bool Texture2D::initWithImage(const Image* image) {
  if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
    plat::log("[Texture2D] no image to make a texture of");
    return false;
  }
  m_width = image->getWidth();
  m_height = image->getHeight();
  // Two channels are grey+alpha and four are RGBA; one and three carry no alpha.
  m_hasAlpha = image->getChannels() == 2 || image->getChannels() == 4;
  m_path = image->getFilePath();
  return true;
}

}  // namespace plat
