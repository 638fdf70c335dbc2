// Decoded images and the textures made from them (no GPU: a texture keeps the
// pixels' size and format and where they came from).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace plat {

// Pixels decoded from a PNG or JPEG file; usable on any thread.
class Image : public Ref {
public:
  Image() = default;
  // Decodes the file at a full path; false (and logs) when it cannot.
  bool initWithImageFile(const std::string& fullPath);
  bool initWithImageData(const unsigned char* data, std::size_t size);
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  int getChannels() const { return m_channels; }
  const std::vector<unsigned char>& getData() const { return m_pixels; }
  const std::string& getFilePath() const { return m_filePath; }

private:
  int m_width = 0;
  int m_height = 0;
  int m_channels = 0;
  std::vector<unsigned char> m_pixels;
  std::string m_filePath;
};

enum class TextureFilter { Linear, Nearest };

class Texture2D : public Ref {
public:
  Texture2D() = default;
  bool initWithImage(const Image* image);
  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  bool hasAlpha() const { return m_hasAlpha; }
  // ETC-compressed textures need an extra alpha pass on a device; kept as a flag.
  bool isETC() const { return m_etc; }
  void setETC(bool etc) { m_etc = etc; }
  void setFilter(TextureFilter filter) { m_filter = filter; }
  TextureFilter getFilter() const { return m_filter; }
  const std::string& getPath() const { return m_path; }
  void setPath(const std::string& path) { m_path = path; }

private:
  int m_width = 0;
  int m_height = 0;
  bool m_hasAlpha = false;
  bool m_etc = false;
  TextureFilter m_filter = TextureFilter::Linear;
  std::string m_path;
};

}  // namespace plat
