/*
 * Loads images into textures kept by key, either at once or through a loader thread that starts
 * with the first queued load. The loader only decodes; it posts each result to the main thread,
 * where the texture is made and the callback runs, so the texture map needs no lock. The mutex
 * covers the job queue and the stop flag. A posted result is dropped if the cache has been
 * destroyed or its loads cancelled in the meantime.
 */
#include "platform/TextureCache.h"

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/MainThread.h"

namespace plat {
namespace {

TextureCache* g_instance = nullptr;

// Images cross threads outside the autorelease pool, which is main-thread
// only; the shared pointer gives the one reference back wherever it ends.
std::shared_ptr<Image> adoptImage(Image* image) {
  return std::shared_ptr<Image>(image, [](Image* i) { i->release(); });
}

// Used by both the main and the loader thread. The caller owns the one reference returned, and
// does the logging when the result is null.
Image* decodeFile(const std::string& path) {
  std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
  if (bytes.empty()) return nullptr;
  Image* image = new Image();
  if (!image->initWithImageData(bytes.data(), bytes.size())) {
    image->release();
    return nullptr;
  }
  return image;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
  if (!g_instance) g_instance = new TextureCache();
  return g_instance;
}

void TextureCache::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

TextureCache::~TextureCache() {
  {
    std::lock_guard<std::mutex> lock(m_jobMutex);
    // Set under the lock so that the loader cannot test its wait condition, miss the change and
    // then sleep through the notify.
    m_stopping = true;
    m_jobs.clear();
  }
  m_jobReady.notify_all();
  // Waits out a decode in progress. Without any queued load there is no thread to join.
  if (m_loader.joinable()) m_loader.join();
  // Only after the join, because the loader copies m_alive for each delivery. Deliveries still
  // waiting on the main thread now find it expired.
  m_alive.reset();
  removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path) {
  if (Texture2D* existing = getTextureForKey(path)) return existing;
  Image* image = decodeFile(path);
  if (!image) {
    plat::log("[TextureCache] cannot load %s", path.c_str());
    return nullptr;
  }
  Texture2D* texture = addImage(image, path);
  // Gives back the reference from decodeFile; the texture took only the image's size, alpha and
  // path.
  image->release();
  return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
  if (Texture2D* existing = getTextureForKey(key)) return existing;
  Texture2D* texture = new Texture2D();
  if (!texture->initWithImage(image)) {
    texture->release();
    plat::log("[TextureCache] cannot make a texture for %s", key.c_str());
    return nullptr;
  }
  // The decoded image may have no file path, so the key becomes the texture's path, in time for
  // the hook to see it.
  texture->setPath(key);
  // The cache keeps the creation reference.
  m_textures[key] = texture;
  if (m_createHook) m_createHook(texture);
  return texture;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
  if (Texture2D* existing = getTextureForKey(path)) {
    // Already there: still answer in a later frame, as for a real load.
    existing->retain();
    // Holds the texture until the callback has run, even if it is removed from the cache before
    // then.
    std::shared_ptr<Texture2D> held(existing, [](Texture2D* t) { t->release(); });
    std::weak_ptr<int> alive = m_alive;
    runOnMainThread([this, alive, held, callback, generation = m_generation]() {
      if (alive.expired() || generation != m_generation) return;
      if (callback) callback(held.get());
    });
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_jobMutex);
    m_jobs.push_back(Job{path, std::move(callback), m_generation});
    // Started under the lock, so the new thread waits for this scope to end and then finds the job
    // queued.
    if (!m_loader.joinable()) m_loader = std::thread([this]() { loaderLoop(); });
  }
  m_jobReady.notify_one();
}

void TextureCache::loaderLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(m_jobMutex);
      m_jobReady.wait(lock, [this]() { return m_stopping || !m_jobs.empty(); });
      // Tested before the queue, so a stop wins over jobs still waiting.
      if (m_stopping) return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    // Decoded with the mutex free, so the main thread can go on queueing or cancelling meanwhile.
    Image* decoded = decodeFile(job.path);
    std::shared_ptr<Image> image = decoded ? adoptImage(decoded) : nullptr;
    std::weak_ptr<int> alive = m_alive;
    runOnMainThread([this, alive, path = std::move(job.path), image, callback = std::move(job.callback),
                     generation = job.generation]() {
      // The order matters: m_generation may be read only once the cache is known to exist. A job
      // queued in generation 3 is dropped here if a cancel has since made it 4.
      if (alive.expired() || generation != m_generation) return;
      deliver(path, image, callback);
    });
  }
}

void TextureCache::deliver(const std::string& path, const std::shared_ptr<Image>& image,
                           const std::function<void(Texture2D*)>& callback) {
  // A synchronous load of the same path may have won the race.
  Texture2D* texture = getTextureForKey(path);
  // Two queued loads of one path are both decoded, but the second finds the first's texture and
  // its image is let go.
  if (!texture && image) texture = addImage(image.get(), path);
  if (!texture) plat::log("[TextureCache] cannot load %s", path.c_str());
  if (callback) callback(texture);
}

void TextureCache::cancelAsyncLoads() {
  // Stops the loads that have already left the queue, being decoded or waiting for delivery; the
  // swap below takes those still in it.
  ++m_generation;
  std::deque<Job> dropped;  // destroyed unlocked: a callback's captures may load again
  // Declared after the local queue, so it unlocks before that queue is destroyed.
  std::lock_guard<std::mutex> lock(m_jobMutex);
  dropped.swap(m_jobs);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = m_textures.find(key);
  return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = m_textures.find(key);
  if (it == m_textures.end()) return;
  Texture2D* texture = it->second;
  // Taken out of the map before the release, so a lookup cannot return a texture the cache no
  // longer holds.
  m_textures.erase(it);
  texture->release();
}

void TextureCache::removeAllTextures() {
  std::map<std::string, Texture2D*> textures;
  textures.swap(m_textures);
  for (auto& entry : textures) entry.second->release();
}

}  // namespace plat
