/*
 * Runs queued load steps one after another, each on its own worker thread. process is called per
 * frame: when idle it lets nextLoad start the highest priority, when busy it feeds the current
 * step until that is done, then joins the worker and calls end. The game-data step's end calls
 * gameResInit, which queues the enter and background steps. Queue, group states and loading view
 * belong to the main thread; workers share the mutex-guarded path set and two atomics.
 */
#include "core/PreloadManager.h"

#include <algorithm>

#include "core/LangManager.h"
#include "core/LayerManager.h"
#include "core/PreloadView.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"

namespace zarn {

namespace {

void* runStep(void* step) {
  // The pointer was passed as PreloadItem*, and a void* must be cast back to that same type before
  // the virtual call.
  static_cast<PreloadItem*>(step)->start();
  return nullptr;
}

// The image beside a frame list: its name without the extension, plus
// ".png" when that exists, else ".jpg"; empty when neither does.
std::string sheetImageOf(const std::string& listName) {
  // A dot before the last slash belongs to a folder: "ui.v2/icons" is kept whole, while
  // "ui/icons.plist" becomes "ui/icons".
  const std::size_t slash = listName.find_last_of('/');
  const std::size_t dot = listName.find_last_of('.');
  const std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                               ? listName
                               : listName.substr(0, dot);
  plat::FileUtils* files = plat::FileUtils::getInstance();
  for (const char* extension : {".png", ".jpg"}) {
    if (files->isFileExist(stem + extension)) return stem + extension;
  }
  return std::string();
}

}  // namespace

PreloadManager::~PreloadManager() {
  // The worker runs on m_current, so it has to be joined before the step is destroyed.
  shutdown();
  m_current.reset();
  m_queue.clear();
  if (m_loadingView) m_loadingView->release();
}

void PreloadManager::shutdown() {
  // Set before the join, so an image worker leaves its loop early; the other way round the join
  // would wait for the whole list. A second call finds no worker to join.
  m_stopping = true;
  joinWorker();
  m_shutDown = true;
}

void PreloadManager::gameDataInit() { m_queue.push_back(std::make_unique<PreloadGameDatasItem>(*this)); }

void PreloadManager::gameResInit() {
  if (!m_loadingView) {
    m_loadingView = PreloadView::create();
    if (m_loadingView) {
      m_loadingView->retain();
      if (plat::Layer* top = LayerManager::TopLayer()) top->addChild(m_loadingView);
      // Applies a visibility that was asked for before the view existed.
      m_loadingView->setVisible(m_loadingViewVisible);
    }
  }

  ResManager* res = ResManager::Instance();
  auto enter = std::make_unique<PreloadEnterResItem>(*this, PreloadEnterResItem::kPriority);
  if (res) {
    for (const SResItem& item : res->getEnterList()) enter->addEnterRes(&item);
  }
  // Queued even when empty, because its end is what marks the enter group as loaded.
  m_queue.push_back(std::move(enter));

  if (res) {
    int priority = kFirstBackPriority;
    // World, missions and battle also have steps of their own. Whichever runs first decodes an
    // image, and loadImages skips it in the other.
    const SResList groups[] = {res->getBackList(), res->getWorldList(), res->getMissionList(),
                               res->getFightList()};
    for (const SResList& group : groups) {
      // Five resources make steps of 2, 2 and 1 with priorities 99, 98 and 97, and the next group
      // goes on at 96. The falling numbers keep the groups in this order.
      for (std::size_t i = 0; i < group.size(); i += kBackStepSize) {
        auto step = std::make_unique<PreloadEnterResItem>(*this, priority--);
        for (std::size_t j = i; j < group.size() && j < i + kBackStepSize; ++j) step->addEnterRes(&group[j]);
        m_queue.push_back(std::move(step));
      }
    }
  }
  // Tells nextLoad that an empty queue now means the background groups are through.
  m_groupStates[kBack] = kInBackground;
}

void PreloadManager::showLoadingView(std::string const& textKey) {
  if (m_loadingView) m_loadingView->reset(kLoadingSeconds, LangManager::getStr(textKey));
  setLoadingViewVisible(true);
}

// The front place only decides between equal priorities, since nextLoad sorts before it picks.
void PreloadManager::queueFront(std::unique_ptr<PreloadItem> item) { m_queue.push_front(std::move(item)); }

void PreloadManager::loadMainCityRes() {
  // Once loaded no step is left to hide the view again, so it is not shown;
  // the caller opens the main city at once.
  if (m_groupStates[kMainCity] != kLoaded) showLoadingView("load_maincity");
  // A repeated request shows the view again but adds no second step.
  if (m_groupStates[kMainCity] == kNotRequested) {
    m_groupStates[kMainCity] = kRequested;
    queueFront(std::make_unique<PreloadMainCityResItem>(*this));
  }
  // At 150 and 160 these run after the main city but ahead of the background steps. The world goes
  // first although it is queued last.
  loadMissionRes();
  loadWorldRes();
}

void PreloadManager::loadMissionRes() {
  if (m_groupStates[kMission] != kNotRequested) return;
  m_groupStates[kMission] = kRequested;
  queueFront(std::make_unique<PreloadMissionResItem>(*this));
}

void PreloadManager::loadWorldRes() {
  if (m_groupStates[kWorld] != kNotRequested) return;
  m_groupStates[kWorld] = kRequested;
  queueFront(std::make_unique<PreloadWorldResItem>(*this));
}

void PreloadManager::loadFightRes() {
  // The view is hidden by the battle step's end, so it is shown only while that step is still to
  // come or running.
  if (m_groupStates[kFight] != kLoaded) showLoadingView("load_fight");
  if (m_groupStates[kFight] == kNotRequested) {
    m_groupStates[kFight] = kRequested;
    queueFront(std::make_unique<PreloadFightResItem>(*this));
  }
}

void PreloadManager::setLoadingViewVisible(bool visible) {
  m_loadingViewVisible = visible;
  if (m_loadingView) m_loadingView->setVisible(visible);
}

void PreloadManager::process(float dt) {
  if (m_shutDown) return;
  // kStart and kIdle both mean that nothing is running.
  if (m_state != kBusy) {
    nextLoad();
    return;
  }
  if (!m_current) return;
  m_timer += dt;
  m_current->process(dt);
  if (!m_current->isDone()) return;
  m_state = kIdle;
  // The worker has made its last touch; let its thread finish before the
  // step goes.
  joinWorker();
  // Held locally so the step outlives its own end, while m_current is already null. Steps that end
  // queues are started by a later process call.
  std::unique_ptr<PreloadItem> finished = std::move(m_current);
  plat::log("[PreloadManager] step of priority %d done", finished->getPriority());
  finished->end();
}

void PreloadManager::nextLoad() {
  if (!m_queue.empty()) {
    // Sorted at each pick because requests arrive in between: 180 added to 99 and 98 runs next,
    // but a running step is not interrupted. Stability keeps equal priorities in queue order.
    std::stable_sort(m_queue.begin(), m_queue.end(),
                     [](const std::unique_ptr<PreloadItem>& a, const std::unique_ptr<PreloadItem>& b) {
                       return a->getPriority() > b->getPriority();
                     });
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    m_state = kBusy;
    startWorker();
    return;
  }
  // Reached once, on the first idle frame with nothing waiting, since kBack then leaves this
  // state.
  if (m_groupStates[kBack] == kInBackground) {
    // Every background group has been decoded.
    plat::log("[PreloadManager] background groups loaded");
    m_groupStates[kBack] = kLoaded;
    m_groupStates[kMission] = kLoaded;
    m_groupStates[kWorld] = kLoaded;
    m_groupStates[kFight] = kLoaded;
  }
}

void PreloadManager::startWorker() {
  // Closes the step's list before the worker begins to read it.
  m_current->markStarted();
  // The raw pointer stays valid because m_current is given up only after the join.
  if (pthread_create(&m_worker, nullptr, &runStep, m_current.get()) == 0) {
    m_workerRunning = true;
    return;
  }
  // Without a thread the work still has to happen; the frame just takes longer.
  plat::log("[PreloadManager] cannot start a worker, loading on the main thread");
  // start has set the state when it returns, so later frames drain the queue as usual, and
  // joinWorker has nothing to wait for.
  m_current->start();
}

void PreloadManager::joinWorker() {
  // Joining a thread twice, or one that never started, is undefined, so the flag guards the call.
  if (!m_workerRunning) return;
  pthread_join(m_worker, nullptr);
  m_workerRunning = false;
}

std::vector<int> PreloadManager::waitingPriorities() const {
  std::vector<int> priorities;
  // Between picks this order need not be by priority, as sorting happens only in nextLoad.
  for (const auto& item : m_queue) priorities.push_back(item->getPriority());
  return priorities;
}

void PreloadManager::addImageToEngineCache(SPreloadImageData const& data) {
  if (!data.image) return;
  // Cached under the full path, the same key PreloadItem::process looks up before it calls here.
  plat::Texture2D* texture = plat::TextureCache::getInstance()->addImage(data.image.get(), data.path);
  if (texture && data.type == SResItem::kSpriteSheet) {
    plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(data.name, texture);
  }
}

void PreloadManager::loadImages(SResList const& list, PreloadImageQueue& queue) {
  plat::FileUtils* files = plat::FileUtils::getInstance();
  for (const SResItem& item : list) {
    // Checked between images, so a shutdown waits for at most one decode.
    if (m_stopping) return;
    // Unusable entries are skipped one by one, so a missing file does not cost the rest of the
    // list.
    if (item.name.empty()) continue;
    if (item.type == SResItem::kSpriteSheet && !files->isFileExist(item.name)) continue;
    const std::string imageName = item.type == SResItem::kSpriteSheet ? sheetImageOf(item.name) : item.name;
    if (imageName.empty()) continue;
    const std::string path = files->fullPathForFilename(imageName);
    if (path.empty()) continue;
    {
      std::lock_guard<std::mutex> lock(m_loadedMutex);
      // insert tests and claims the path in one step, so two entries with the same image decode it
      // once. The lock ends before the decoding, and isFileLoaded need not wait for that.
      if (!m_loadedPaths.insert(path).second) continue;
    }
    // Owned from the start, so the continue after a failed decode gives the reference back.
    ImagePtr image(new plat::Image());
    if (!image->initWithImageFile(path)) continue;
    m_decoded.fetch_add(1);
    queue.push(SPreloadImageData{item.type, item.name, path, std::move(image)});
  }
}

bool PreloadManager::isFileLoaded(std::string const& path) const {
  std::lock_guard<std::mutex> lock(m_loadedMutex);
  return m_loadedPaths.count(path) != 0;
}

void PreloadManager::addLoadedFile(std::string const& path) {
  std::lock_guard<std::mutex> lock(m_loadedMutex);
  // A path added here counts as claimed, and loadImages will not decode it.
  m_loadedPaths.insert(path);
}

}  // namespace zarn
