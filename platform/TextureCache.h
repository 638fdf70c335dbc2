// Textures by key (the image's path as given), with a hook on every creation.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Texture.h"

namespace plat {

// Main thread only, except that addImageAsync decodes on the cache's own
// loader thread. The cache holds one reference to each of its textures.
class TextureCache {
public:
  static TextureCache* getInstance();
  // Stops the loader thread (queued loads are dropped, their callbacks never
  // run) and releases every texture. Main thread.
  static void destroyInstance();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Main thread. Finds the file through FileUtils, decodes it, caches the
  // texture under the path as given; null (and a log line) when it cannot.
  Texture2D* addImage(const std::string& path);
  // Main thread. Caches a texture for an image decoded elsewhere (a worker);
  // an existing texture under the key is returned as it is.
  Texture2D* addImage(const Image* image, const std::string& key);
  // Decodes on the loader thread; the callback runs on the main thread in a
  // later frame (from drainMainThreadQueue) with the texture, or null.
  void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);

  // Drops every async load not answered yet: their callbacks never run and
  // their images stay out of the cache (the director's reset, which empties
  // the cache for a new world). Main thread.
  void cancelAsyncLoads();

  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  std::size_t count() const { return m_textures.size(); }

  // Called with every texture the cache creates, before it is returned.
  using CreateHook = std::function<void(Texture2D*)>;
  void setCreateHook(CreateHook hook) { m_createHook = std::move(hook); }

private:
  struct Job {
    std::string path;
    std::function<void(Texture2D*)> callback;
    unsigned generation = 0;
  };

  TextureCache() = default;
  void loaderLoop();
  void deliver(const std::string& path, const std::shared_ptr<Image>& image,
               const std::function<void(Texture2D*)>& callback);

  std::map<std::string, Texture2D*> m_textures;
  CreateHook m_createHook;
  // Deliveries posted to the main thread hold a weak copy: once the cache is
  // gone they do nothing.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  // Main thread only; a delivery of an older generation was cancelled.
  unsigned m_generation = 0;

  std::mutex m_jobMutex;
  std::condition_variable m_jobReady;
  std::deque<Job> m_jobs;
  bool m_stopping = false;
  std::thread m_loader;
};

}  // namespace plat
