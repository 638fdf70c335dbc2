/*
 * Runs a tour of the game's windows one frame at a time and writes a PNG of each stop. After
 * start() has brought up the server and the road, afterFrame() steps the server, lets the road
 * walk into the city, then opens, pictures and closes the city windows in turn before handing over
 * to sceneFrame() for the scenes and the battle. No call waits in place: the position lives in
 * m_next and m_nextScene, the pauses in m_wait and m_sceneWait. A failed picture only marks the
 * status, while a failed road ends the run.
 */
#include "tools/host/SheetRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "battle/FightModule.h"
#include "platform/SceneSnapshot.h"
#include "tools/host/RoadPlayer.h"
#include "tools/host/WindowSweep.h"
#include "tools/loopback/AccountBook.h"
#include "tools/loopback/PlayableServer.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/PCLoginModule.h"

namespace zarn {
namespace {

// Frames a window has to settle (replies, opening animations) before its picture.
constexpr int kSettleFrames = 30;
// Also the point in a scene's countdown at which notices are answered, which leaves them three
// frames to go before the picture.
constexpr int kCloseFrames = 3;
// Frames the battle may take to start after the attack.
constexpr int kBattleFrames = 600;

}  // namespace

SheetRun::SheetRun(std::string dir, Print print) : m_dir(std::move(dir)), m_print(std::move(print)) {}

// A dialog is still held here if the run is dropped before its picture; afterFrame() clears the
// pointer when it releases one itself.
SheetRun::~SheetRun() {
  if (m_dialog) m_dialog->release();
}

bool SheetRun::start(const std::string& accountsPath) {
  loopback::AccountBook book;
  std::string error;
  if (!loopback::loadAccountBook(accountsPath, book, error)) {
    m_print("[sheet] " + error);
    return false;
  }
  // Done before the server is built from the book, so that it starts with the raised headquarters.
  sweep::openEveryScene(book);
  m_server = std::make_unique<loopback::PlayableServer>(book, [](const std::string&) {});
  if (!m_server->start(0, 0, error)) {
    m_print("[sheet] " + error);
    return false;
  }
  // Read after the server has started, because the login needs the port it really runs on.
  PCLoginModule::setServerPort(m_server->gamePort());
  std::vector<road::Step> steps;
  if (!road::parseRoad(sweep::kIntoTheCity, steps, error)) {
    m_print("[sheet] " + error);
    return false;
  }
  m_road = std::make_unique<road::RoadPlayer>("into-the-city", std::move(steps), m_print);
  return true;
}

bool SheetRun::sceneFrame() {
  // In the order a player goes: each scene from the city's HUD and the
  // windows it opens over itself; the mission map's enemies last, then the
  // battle an attack on one starts.
  if (m_shots.empty()) {
    // With the doors as listed this gives twelve pictures: the world and five windows, the
    // expedition and two, the mission map and one, then the battle.
    for (ModuleType scene : {module::kWorld, module::kExpedition, module::kMission}) {
      m_shots.push_back(scene);
      for (ModuleType over : sweep::overSceneTypes(scene)) m_shots.push_back(over);
    }
    m_shots.push_back(module::kFight);
  }
  if (m_nextScene >= m_shots.size()) return false;
  ModuleManager* modules = ModuleManager::Instance();
  const ModuleType type = m_shots[m_nextScene];
  const std::vector<ModuleType> fromHud = sweep::hudSceneTypes();
  const bool hudScene = std::find(fromHud.begin(), fromHud.end(), type) != fromHud.end();
  if (!m_sceneOpening) {
    m_sceneOpening = true;
    m_sceneWait = kSettleFrames;
    if (hudScene) {
      if (modules->getCureSceneModuleType() != module::kMainCity) {
        // Back in the city first, as the bottom bar's button brings the player.
        modules->showModule(module::kMainCity);
        // With the flag cleared, the call after the pause comes through this opening branch again
        // and finds the city in front.
        m_sceneOpening = false;
        m_wait = kCloseFrames;
        return true;
      }
      if (!sweep::openSceneFromHud(type)) m_print("[sheet] " + std::to_string(type) + " did not open from the HUD");
    } else if (type == module::kFight) {
      if (!sweep::attackLastEnemy()) m_print("[sheet] no enemy to attack");
      m_sceneWait = kBattleFrames;
    } else {
      bool byButton = true;
      if (!sweep::openOverScene(type, byButton))
        m_print("[sheet] " + std::to_string(type) + " did not open over its scene");
    }
    return true;
  }
  FightModule* fight = FightModule::Current();
  if (type == module::kFight && !m_battleShown) {
    // The deployment shows once the server's start came.
    if (fight && fight->getPhase() == FightModule::kArray) {
      m_battleShown = true;
      // The long countdown gives way to the settling one. If the deployment never shows, the 600
      // frames run out, the decrement below reaches -1 and whatever stands there is pictured.
      m_sceneWait = kSettleFrames;
    } else if (--m_sceneWait > 0) {
      return true;
    }
  }
  if (--m_sceneWait > 0) {
    // A notice the scene's replies brought is read and closed.
    if (m_sceneWait == kCloseFrames) sweep::answerDialogs();
    return true;
  }
  char label[16];
  std::snprintf(label, sizeof label, "%03d_", type);
  BaseUIModule* window = modules->getModule(type);
  // The battle is taken from FightModule::Current(), as in the check above, and not looked up by
  // its type.
  if (type == module::kFight) window = fight;
  capture(label + (window ? sweep::windowName(window) : std::string("closed")));
  m_sceneOpening = false;
  ++m_nextScene;
  // A window over its scene goes again, but the enemies stay for the attack.
  const bool attackNext = m_nextScene < m_shots.size() && m_shots[m_nextScene] == module::kFight;
  if (!hudScene && type != module::kFight && !attackNext) {
    modules->removeModule(type);
    m_wait = kCloseFrames;
  }
  return true;
}

void SheetRun::capture(const std::string& label) {
  const std::string path = (std::filesystem::path(m_dir) / (label + ".png")).string();
  if (plat::SceneSnapshot::captureRunningScene(path)) {
    m_print("[sheet] " + path);
  } else {
    m_print("[sheet] no picture " + path);
    // The tour continues without this picture, and nothing sets the status back to 0.
    m_status = 2;
  }
}

bool SheetRun::afterFrame(float dt) {
  if (m_server) m_server->step(0);
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return true;
  if (m_road && m_road->result() == road::RoadPlayer::kRunning) {
    // Checked before the road acts on this frame, so the login is pictured once, as soon as it is
    // registered.
    if (!m_loginShot && modules->getModule(module::kPCLogin)) {
      m_loginShot = true;
      capture("010_PCLoginModule");
    }
    if (m_road->afterFrame(dt) == road::RoadPlayer::kFailed) {
      m_status = 2;
      return false;
    }
    if (m_road->result() != road::RoadPlayer::kArrived) return true;
    capture("004_MainFaceModule");
    m_types = sweep::cityWindowTypes();
    return true;
  }
  // One pause serves both halves of the tour: settling after a city window opens, and closing
  // after a window or scene goes.
  if (m_wait > 0) {
    --m_wait;
    return true;
  }
  if (m_windowOpen) {
    const ModuleType type = m_types[m_next];
    char label[16];
    std::snprintf(label, sizeof label, "%03d_", type);
    BaseUIModule* window = modules->getModule(type);
    capture(label + (window ? sweep::windowName(window) : m_openName));
    // Goes through the whole list, so that a listed window which came up along with this one does
    // not stand in the next picture.
    for (ModuleType other : m_types)
      if (modules->getModule(other)) modules->removeModule(other);
    // A dialog is no registered window: it goes by itself.
    if (plat::Node* dialog = m_dialog) {
      m_dialog = nullptr;
      if (dialog->getParent()) dialog->removeFromParent();
      dialog->release();
    }
    m_windowOpen = false;
    ++m_next;
    m_wait = kCloseFrames;
    return true;
  }
  if (m_next >= m_types.size()) {
    if (sceneFrame()) return true;
    m_finished = true;
    // The 2 counts the login and main face pictures, which are in neither list.
    m_print("[sheet] done: " + std::to_string(m_types.size() + 2 + m_nextScene) + " windows");
    return false;
  }
  BaseUIModule* window = sweep::openInCity(m_types[m_next]);
  m_openName = window ? sweep::windowName(window) : std::string("closed");
  // The manager does not know this window under its type, so it could not be found again for
  // closing. The extra reference keeps the pointer valid until the picture is taken, even if the
  // dialog leaves its parent earlier.
  if (window && modules->getModule(m_types[m_next]) != window) {
    window->retain();
    m_dialog = window;
  }
  m_windowOpen = true;
  m_wait = kSettleFrames;
  return true;
}

}  // namespace zarn
