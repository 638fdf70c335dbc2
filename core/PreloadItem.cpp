/*
 * Implements the load steps that the preload manager runs one at a time. start does the heavy
 * work, normally on a worker, and changes the state as its last act. process then runs on the main
 * thread, moves one image per frame to the texture cache and marks the step done. end records the
 * group as loaded and may open a window or queue further steps. The two threads meet only in the
 * locked queue and the atomic state.
 */
#include "core/PreloadItem.h"

#include "core/Game.h"
#include "core/PlayerFaction.h"
#include "core/PreloadManager.h"
#include "core/StringUtil.h"
#include "net/MsgManager.h"
#include "platform/Log.h"
#include "platform/TextureCache.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

constexpr int kMainCityModule = module::kMainCity;

// The connection a step was asked on; 0 when there is none.
unsigned currentConnection() {
  // No manager and no connection both give 0. stillConnected refuses 0 outright, since two
  // disconnected moments would otherwise compare as equal.
  MsgManager* msg = MsgManager::Instance();
  return msg && msg->isConnected() ? msg->connectionGeneration() : 0;
}

// After a dropped connection the player is back at a login or error screen,
// and may have logged in again: opening the main city or the battle of the
// old connection there would cover it.
bool stillConnected(unsigned askedOn) { return askedOn != 0 && currentConnection() == askedOn; }

// Without a resource manager the list is empty; the step then decodes nothing and still finishes,
// so its group does not stay pending.
SResList listOrEmpty(SResList (ResManager::*getter)() const) {
  ResManager* res = ResManager::Instance();
  return res ? (res->*getter)() : SResList();
}

}  // namespace

void PreloadImageQueue::push(SPreloadImageData data) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_items.push_back(std::move(data));
}

// The emptiness test and the removal share one lock, and the image's ownership moves to the
// caller.
bool PreloadImageQueue::pop(SPreloadImageData& out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_items.empty()) return false;
  out = std::move(m_items.front());
  m_items.pop_front();
  return true;
}

bool PreloadImageQueue::empty() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_items.empty();
}

std::size_t PreloadImageQueue::size() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_items.size();
}

void PreloadItem::process(float dt) {
  m_timer += dt;
  const int state = getState();
  // kNew means start is still working. As start changes the state last, no image leaves the queue
  // before the whole list has been gone through.
  if (state == kNew || state == kFinished) return;
  // Owns the popped image, so its reference is given back when this call ends, whether or not the
  // image was cached.
  SPreloadImageData data;
  if (!m_queue.pop(data)) return;
  // A texture already there (loaded some other way) wins; the image is dropped.
  if (!plat::TextureCache::getInstance()->getTextureForKey(data.path)) m_owner.addImageToEngineCache(data);
}

void PreloadGameDatasItem::start() {
  if (Game* game = Game::Instance()) game->initDatas();
  // Set even without a game object, otherwise the step would never finish and would block those
  // behind it.
  setState(kDataReady);
}

void PreloadGameDatasItem::process(float dt) {
  PreloadItem::process(dt);
  if (getState() == kDataReady) {
    setState(kFinished);
    m_done = true;
  }
}

void PreloadGameDatasItem::end() {
  m_owner.setGroupState(PreloadManager::kGameData, PreloadManager::kLoaded);
  // Queues the image steps and creates the loading view before the game hears that its data are
  // loaded.
  m_owner.gameResInit();
  if (Game* game = Game::Instance()) game->onDataLoaded();
}

void PreloadBaseResItem::start() {
  m_owner.loadImages(m_list, m_queue);
  setState(kDecoded);
}

void PreloadBaseResItem::process(float dt) {
  PreloadItem::process(dt);
  // The state is read first: after kDecoded the worker adds nothing, so an empty queue is final.
  // Three images take three frames, and the third one also marks the step done.
  if (getState() == kDecoded && m_queue.empty()) {
    setState(kFinished);
    m_done = true;
  }
}

void PreloadEnterResItem::addEnterRes(const SResItem* item) {
  // The worker reads the list without a lock, so it must not grow after the start.
  if (!item || m_started) return;
  m_list.push_back(*item);
}

// The background pairs are of this type too, so each of them sets the enter group to loaded again.
void PreloadEnterResItem::end() { m_owner.setGroupState(PreloadManager::kEnter, PreloadManager::kLoaded); }

PreloadMainCityResItem::PreloadMainCityResItem(PreloadManager& owner)
    : PreloadBaseResItem(owner, kPriority, listOrEmpty(&ResManager::getMainCityList)),
      m_connection(currentConnection()) {
  // The names come from data: only their one "%d" is replaced, nothing is
  // run through a formatter.
  const std::string faction = std::to_string(PlayerFaction::get());
  // The faction is fixed when the step is made: with faction 2 the "%d" becomes "2", and a later
  // change does not alter the names.
  for (SResItem& item : m_list) StringUtil::ReplaceRet(item.name, "%d", faction);
}

void PreloadMainCityResItem::end() {
  // Hiding the view and recording the group come before the connection test, so a dropped
  // connection neither leaves the view up nor loses the loaded state.
  m_owner.setLoadingViewVisible(false);
  m_owner.setGroupState(PreloadManager::kMainCity, PreloadManager::kLoaded);
  // Asked on connection 3 and now on 4, the window stays closed; the same holds if there was no
  // connection when asked.
  if (!stillConnected(m_connection)) {
    plat::log("[PreloadMainCityResItem] connection dropped, main city not opened");
    return;
  }
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(kMainCityModule);
}

PreloadFightResItem::PreloadFightResItem(PreloadManager& owner)
    : PreloadBaseResItem(owner, kPriority, listOrEmpty(&ResManager::getFightList)),
      m_connection(currentConnection()) {}

void PreloadFightResItem::end() {
  // Same order as for the main city: the view goes away even if the battle is not opened.
  m_owner.setLoadingViewVisible(false);
  m_owner.setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
  if (!stillConnected(m_connection)) {
    plat::log("[PreloadFightResItem] connection dropped, battle not opened");
    return;
  }
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showFightModule();
}

PreloadWorldResItem::PreloadWorldResItem(PreloadManager& owner)
    : PreloadBaseResItem(owner, kPriority, listOrEmpty(&ResManager::getWorldList)) {}

void PreloadWorldResItem::end() { m_owner.setGroupState(PreloadManager::kWorld, PreloadManager::kLoaded); }

PreloadMissionResItem::PreloadMissionResItem(PreloadManager& owner)
    : PreloadBaseResItem(owner, kPriority, listOrEmpty(&ResManager::getMissionList)) {}

void PreloadMissionResItem::end() {
  m_owner.setGroupState(PreloadManager::kMission, PreloadManager::kLoaded);
}

}  // namespace zarn
