// Slow work off the main thread, one step at a time, highest priority first:
// the game data, then the images of the login screen, the background groups,
// the main city, the battle, the world and the missions. Decoded images come
// back through each step's queue and reach the texture cache at most one per
// frame; a loading view covers the screen while the main city or the battle
// wait for theirs.
#pragma once

#include <pthread.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/PreloadItem.h"
#include "core/Singleton.h"

namespace zarn {

class PreloadView;

class PreloadManager : public Singleton<PreloadManager> {
public:
  enum State { kStart = 0, kBusy = 2, kIdle = 5 };
  enum Group { kGameData, kEnter, kBack, kMainCity, kMission, kWorld, kFight, kGroupCount };
  enum GroupState { kNotRequested = 0, kRequested = 1, kInBackground = 2, kLoaded = 5 };
  // Background groups are cut into steps of this many resources, so a group
  // asked for later waits at most for that many images.
  static constexpr int kBackStepSize = 2;
  static constexpr int kFirstBackPriority = 99;
  // The loading view while the main city or the battle load.
  static constexpr float kLoadingSeconds = 6.0f;

  PreloadManager() = default;
  // Waits for a running worker first.
  ~PreloadManager() override;

  // Queues the game-data step (200) at the back.
  void gameDataInit();
  // After the game data: the loading view, the enter step (199) and the
  // background groups in pairs (99 downward).
  void gameResInit();
  // Shows the loading view and queues the main city (180) at the front,
  // then the mission and world groups.
  void loadMainCityRes();
  void loadMissionRes();
  void loadWorldRes();
  // Shows the loading view and queues the battle's images (170) at the front.
  void loadFightRes();

  void setLoadingViewVisible(bool visible);
  bool isLoadingViewVisible() const { return m_loadingViewVisible; }
  // Null until the game data are loaded.
  PreloadView* getLoadingView() const { return m_loadingView; }

  // The per-frame driver; main thread.
  void process(float dt);

  // Main thread: the image into the texture cache under its path and, for a
  // sprite sheet, the list's frames with that texture.
  void addImageToEngineCache(SPreloadImageData const& data);
  // The decoding loop of every image step's worker.
  void loadImages(SResList const& list, PreloadImageQueue& queue);
  // Any thread.
  bool isFileLoaded(std::string const& path) const;
  void addLoadedFile(std::string const& path);

  // 0 not requested, 1 requested, 2 queued in the background, 5 loaded.
  int getGroupState(Group group) const { return m_groupStates[group]; }
  void setGroupState(Group group, int state) { m_groupStates[group] = state; }
  int getMainCityState() const { return m_groupStates[kMainCity]; }
  int getFightState() const { return m_groupStates[kFight]; }

  int getState() const { return m_state; }
  // The running step, valid until the next process(); null when none.
  const PreloadItem* currentStep() const { return m_current.get(); }
  int currentPriority() const { return m_current ? m_current->getPriority() : -1; }
  // The waiting steps' priorities, in queue order.
  std::vector<int> waitingPriorities() const;
  // Images decoded by the workers so far.
  int decodedCount() const { return m_decoded.load(); }

  // Ends the loader for good: image workers stop after their current image,
  // a game-data worker is waited for, and process() does nothing after. The
  // game calls it before it deletes the managers a worker may be using.
  void shutdown();

private:
  void nextLoad();
  void startWorker();
  void joinWorker();
  void showLoadingView(std::string const& textKey);
  void queueFront(std::unique_ptr<PreloadItem> item);

  float m_timer = 0;  // nothing reads it
  int m_state = kStart;
  std::unique_ptr<PreloadItem> m_current;
  std::deque<std::unique_ptr<PreloadItem>> m_queue;
  bool m_loadingViewVisible = false;
  // Retained: the layers may be cleared under it.
  PreloadView* m_loadingView = nullptr;
  mutable std::mutex m_loadedMutex;
  std::set<std::string> m_loadedPaths;
  int m_groupStates[kGroupCount] = {};

  pthread_t m_worker{};
  bool m_workerRunning = false;
  std::atomic<bool> m_stopping{false};
  bool m_shutDown = false;
  std::atomic<int> m_decoded{0};
};

}  // namespace zarn
