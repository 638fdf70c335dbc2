// The preloader's load steps: each runs its heavy part on a worker thread
// and hands its decoded images to the main thread through a locked queue.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "core/ResManager.h"
#include "platform/Texture.h"

namespace zarn {

class PreloadManager;

// Gives an engine object's reference back, on whichever thread it ends.
struct RefReleaser {
  void operator()(plat::Ref* ref) const {
    if (ref) ref->release();
  }
};
using ImagePtr = std::unique_ptr<plat::Image, RefReleaser>;

// One decoded image on its way to the texture cache.
struct SPreloadImageData {
  int type = 0;      // the resource's type (1 sprite sheet)
  std::string name;  // the resource's name in its group
  std::string path;  // full path of the decoded image file
  ImagePtr image;    // owned until handed to the cache
};

// First in, first out, between one worker and the main thread.
class PreloadImageQueue {
public:
  void push(SPreloadImageData data);
  // False when empty.
  bool pop(SPreloadImageData& out);
  bool empty() const;
  std::size_t size() const;

private:
  mutable std::mutex m_mutex;
  std::deque<SPreloadImageData> m_items;
};

class PreloadItem {
public:
  enum State { kNew = 0, kDataReady = 3, kDecoded = 4, kFinished = 5 };

  PreloadItem(PreloadManager& owner, int priority) : m_owner(owner), m_priority(priority) {}
  virtual ~PreloadItem() = default;
  PreloadItem(const PreloadItem&) = delete;
  PreloadItem& operator=(const PreloadItem&) = delete;

  // The step's work, on its worker thread. Its last touch of the step is the
  // state change.
  virtual void start() = 0;
  // On the main thread once the step is done.
  virtual void end() = 0;
  // Main thread, every frame while the step is current: hands at most one
  // decoded image to the texture cache once the worker's data are ready.
  virtual void process(float dt);

  // Main thread, right before the worker starts.
  void markStarted() { m_started = true; }
  bool isStarted() const { return m_started; }
  bool isDone() const { return m_done; }
  int getPriority() const { return m_priority; }
  int getState() const { return m_state.load(std::memory_order_acquire); }
  std::size_t queuedImages() const { return m_queue.size(); }

protected:
  // Released after the worker's last append, so a finished state is never
  // seen before the last image.
  void setState(int state) { m_state.store(state, std::memory_order_release); }

  PreloadManager& m_owner;
  bool m_started = false;
  bool m_done = false;
  float m_timer = 0;  // nothing reads it
  int m_priority;
  std::atomic<int> m_state{kNew};
  PreloadImageQueue m_queue;
};

// Runs the game-data step: scripts, configuration, texts, models.
class PreloadGameDatasItem : public PreloadItem {
public:
  static constexpr int kPriority = 200;
  explicit PreloadGameDatasItem(PreloadManager& owner) : PreloadItem(owner, kPriority) {}
  void start() override;
  void end() override;
  void process(float dt) override;
};

// An image step: decodes its list on the worker, done once the queue is empty.
class PreloadBaseResItem : public PreloadItem {
public:
  void start() override;
  void end() override {}
  void process(float dt) override;
  const SResList& resources() const { return m_list; }

protected:
  PreloadBaseResItem(PreloadManager& owner, int priority, SResList list = {})
      : PreloadItem(owner, priority), m_list(std::move(list)) {}
  SResList m_list;
};

// The enter group (199) and the background pairs (99 downward).
class PreloadEnterResItem : public PreloadBaseResItem {
public:
  static constexpr int kPriority = 199;
  PreloadEnterResItem(PreloadManager& owner, int priority) : PreloadBaseResItem(owner, priority) {}
  // Ignored for null and once the step has started.
  void addEnterRes(const SResItem* item);
  void end() override;
};

// The main city's images for the player's faction (read when the step is
// made). Its window opens only on the connection it was asked on.
class PreloadMainCityResItem : public PreloadBaseResItem {
public:
  static constexpr int kPriority = 180;
  explicit PreloadMainCityResItem(PreloadManager& owner);
  void end() override;

private:
  unsigned m_connection;
};

class PreloadFightResItem : public PreloadBaseResItem {
public:
  static constexpr int kPriority = 170;
  explicit PreloadFightResItem(PreloadManager& owner);
  void end() override;

private:
  unsigned m_connection;
};

class PreloadWorldResItem : public PreloadBaseResItem {
public:
  static constexpr int kPriority = 160;
  explicit PreloadWorldResItem(PreloadManager& owner);
  void end() override;
};

class PreloadMissionResItem : public PreloadBaseResItem {
public:
  static constexpr int kPriority = 150;
  explicit PreloadMissionResItem(PreloadManager& owner);
  void end() override;
};

}  // namespace zarn
