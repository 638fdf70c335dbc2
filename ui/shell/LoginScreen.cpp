/*
 * Holds the steps that follow a login button, shared by the login screens. A connect ends in a
 * handshake, and the events that come back move the screen on to role creation, the film, the
 * tutorial battle or the city. Role creation and the film are children of the screen, and their
 * pointers also tell whether they have been built.
 */
#include "ui/shell/LoginScreen.h"

#include "battle/BattleManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "net/MsgManager.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/CreateRoleModule.h"
#include "ui/shell/GuideBattleFilmModule.h"
#include "ui/shell/NetRequestModule.h"

namespace zarn {

// True means the event is dealt with, so the calling screen must not handle it again.
bool LoginScreen::handleRoadEvent(int id) {
  switch (id) {
    case kEventConnected:
      updateView(kConnected);
      return true;
    case kEventConnectFailed:
      updateView(kConnectFailed);
      return true;
    case kEventFilmEnded:
      startTutorialBattle();
      return true;
    default:
      return false;
  }
}

bool LoginScreen::connectServer(const std::string& ip, unsigned port) {
  MsgManager* transport = MsgManager::Instance();
  if (!transport) {
    plat::log("[LoginScreen] no transport to connect with");
    return false;
  }
  if (transport->isConnected()) transport->disconnect();
  transport->setIP(ip);
  transport->setPort(port);
  // The veil opens before the connect, which blocks until it has an outcome.
  NetRequestModule::showByType(kNetRequestConnect);
  if (!transport->connect()) return false;
  transport->setNonBlocking(true);
  // The parsers must be in place before the handshake goes out, or its reply would find none.
  transport->registerGCMessages();
  transport->handshake();
  return true;
}

// Only builds; showing is left to showRoleCreation. A second call keeps the existing child and
// returns true.
bool LoginScreen::buildRoleCreation() {
  if (m_pCreateRole) return true;
  m_pCreateRole = CreateRoleModule::create();
  if (!m_pCreateRole) return false;
  m_pCreateRole->setName(kCreateRoleName);
  addChild(m_pCreateRole, kCreateRoleZ);
  return true;
}

bool LoginScreen::showRoleCreation() {
  if (!m_pCreateRole) return false;
  m_pCreateRole->setVisible(true);
  m_pCreateRole->show();
  return true;
}

void LoginScreen::enterAfterScene(bool playFilm) {
  if (!playFilm) {
    ModuleManager::enterScene();
    return;
  }
  // A repeated scene event does not start a second film.
  if (m_pFilm) return;
  m_pFilm = GuideBattleFilmModule::create();
  if (!m_pFilm) {
    // Takes the same way as a film that has ended: the event reaches handleRoadEvent, which starts
    // the battle.
    ResponderManager::dispatch<kEventFilmEnded>();
    return;
  }
  if (m_pCreateRole) {
    m_pCreateRole->remove();
    // Cleared because the child has been removed, so buildRoleCreation would make a new one and
    // not return a dead pointer.
    m_pCreateRole = nullptr;
  }
  m_pFilm->setName(kFilmName);
  addChild(m_pFilm, kFilmZ);
  m_pFilm->show();
}

void LoginScreen::startTutorialBattle() {
  BattleManager* battle = BattleManager::Instance();
  if (!battle || !battle->beginGuidBattle()) {
    plat::log("[LoginScreen] no tutorial battle, entering the city");
    ModuleManager::enterScene();
    return;
  }
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  // Closing this screen frees it: nothing of it is touched after.
  const ModuleType type = m_moduleType;
  modules->showFightModule();
  modules->removeModule(type);
}

}  // namespace zarn
