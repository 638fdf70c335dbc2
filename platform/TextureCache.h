// Textures by key (the image's path as given), with a hook on every creation.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/Texture.h"

namespace plat {

class TextureCache {
public:
  static TextureCache* getInstance();

  // Main thread. Finds the file through FileUtils, decodes it, caches the
  // texture under the path as given; null (and a log line) when it cannot.
  Texture2D* addImage(const std::string& path);
  // Main thread. Caches a texture for an image decoded elsewhere (a worker).
  Texture2D* addImage(const Image* image, const std::string& key);
  // Decodes on a worker thread; the callback runs on the main thread in a
  // later frame with the texture, or null.
  void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);

  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  std::size_t count() const { return m_textures.size(); }

  // Called with every texture the cache creates, before it is returned.
  using CreateHook = std::function<void(Texture2D*)>;
  void setCreateHook(CreateHook hook) { m_createHook = std::move(hook); }

private:
  std::map<std::string, Texture2D*> m_textures;
  CreateHook m_createHook;
};

}  // namespace plat
