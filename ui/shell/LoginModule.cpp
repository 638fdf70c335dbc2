/*
 * Takes the player from the server list through the SDK login to the connection and the login
 * request. The login button works in two steps: the first press starts the SDK login, and once
 * m_sdkLoggedIn is set a press connects to m_curServer. From there events drive the screen: the
 * handshake sends the login request, a missing role opens role creation, and the entered scene
 * leads to the film or the city. show must run first, because it registers for those events and
 * for the ticks that finish the SDK login.
 */
#include "ui/shell/LoginModule.h"

#include <cstdarg>
#include <vector>

#include "app/MolvexSDKBridge.h"
#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/GameConfig.h"
#include "core/LangManager.h"
#include "core/LocalStorage.h"
#include "core/ProcessManager.h"
#include "core/ResponderManager.h"
#include "net/protocol/PlayerCGMessage.h"
#include "platform/ActionInterval.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/shell/CreateRoleModule.h"

namespace zarn {

namespace {

// Both grid types have the same layout fields but are separate classes, so a template sets them up
// alike as one column of 100 rows.
template <typename Grid>
Grid* makeColumnGrid() {
  Grid* grid = Grid::create();
  grid->m_rowMode = true;
  grid->m_columns = 1;
  grid->m_rows = 100;
  return grid;
}

}  // namespace

LoginModule::LoginModule() : LoginScreen(module::kLogin) {}

// show added this screen to the ticks and remove does not take it out, so the destructor must, or
// process would be called on a freed object.
LoginModule::~LoginModule() { ProcessManager::remove(this); }

bool LoginModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDLoginModule);
  if (!m_pContentNode) {
    plat::log("[LoginModule] create csd node of %s failed!!!", CSDLoginModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_1.btn_login", [this](plat::Ref*) { onLoginBtn(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_1.btn_serverlist",
                                     [this](plat::Ref*) { onGoServerList(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_2.node_server_current.btn_1",
                                     [this](plat::Ref*) { onGoLoginFace(); });
  m_pServerGrid = makeColumnGrid<LoginServerGrid>();
  DisplayUtil::AddChildToNode(m_pContentNode, "node_2.node_server", m_pServerGrid);
  m_pZoneGrid = makeColumnGrid<LoginZoneGrid>();
  DisplayUtil::AddChildToNode(m_pContentNode, "node_2.node_zone", m_pZoneGrid);
  // Clears the flag from an earlier login; kEventNoRole sets it again.
  if (GameConfig* config = GameConfig::Instance()) config->setNewRole(false);
  return true;
}

void LoginModule::listResponder() {
  m_responderIds = {kEventHandshake,    kEventConnectFailed, kEventConnected,    kEventLoginSucceeded,
                    kEventLoginFailed,  kEventNoRole,        kEventEnterScene,   kEventZoneSelected,
                    kEventServerChosen, kEventDisconnected,  kEventFilmEnded};
}

void LoginModule::show() {
  // Registration comes before the list is used, because updateServerList selects a zone through an
  // event that this screen itself answers.
  ResponderManager::add(this);
  ProcessManager::add(this);
  updateView(kIdle);
  const ServerListModel* servers = ServerListModel::Instance();
  if (servers && servers->isLoaded()) {
    updateServerList();
  } else {
    requestServerList();
  }
}

void LoginModule::remove() { removeFromParent(); }

// Finishes an SDK login on the next tick after kEventLoginSucceeded. The pending flag is cleared
// at once, so each success is handled one time. The list is asked for again if it has not loaded
// by then.
void LoginModule::process(float) {
  if (!m_sdkPending) return;
  m_sdkPending = false;
  if (!m_sdkLoggedIn) return;
  updateView(kSdkLoggedIn);
  AudioManager::playLoginBGMusic();
  const ServerListModel* servers = ServerListModel::Instance();
  if (!servers || !servers->isLoaded()) requestServerList();
}

// Each state sets the status text and whether the login button shows. The button's title changes
// in two states only and otherwise stays, so after kSdkLoggedIn it still reads as the enter title
// through connecting and a failed connect. An unknown state returns before m_state is touched.
void LoginModule::updateView(int state) {
  std::string text;
  bool button = true;
  const char* title = nullptr;
  switch (state) {
    case kIdle: case kLoggedIn: case kCreatingRole: break;
    case kConnecting: text = LangManager::getStr("net_connectting"); button = false; break;
    case kConnectFailed: text = LangManager::getStr("net_connect_failed"); break;
    case kConnected: text = LangManager::getStr("net_connect_success"); break;
    case kHandshakeDone: text = LangManager::getStr("net_handshake_success"); button = false; break;
    case kInputEmpty: case kAddressWrong: button = false; break;
    case kLoggingIn: text = LangManager::getStr("net_logining"); button = false; break;
    case kSdkLoggedIn: title = "login_btn_enter"; break;
    case kSdkFailed: title = "login_btn_login"; break;
    default: return;
  }
  m_state = state;
  DisplayUtil::SetTextString(m_pContentNode, "node_1.txt_info", text);
  DisplayUtil::SetButtonVisible(m_pContentNode, "node_1.btn_login", button);
  if (title) DisplayUtil::SetButtonTxt(m_pContentNode, "node_1.btn_login", LangManager::getStr(title));
}

void LoginModule::requestServerList() {
  ServerListModel* servers = ServerListModel::Instance();
  const GameConfig* config = GameConfig::Instance();
  if (!servers || !config) return;
  // The callback uses this, so m_alive goes along to tell whether the screen still exists. A
  // failed load leaves the view as it is.
  servers->requestServerList(
      config->serverListUrl(),
      [this](bool loaded) {
        if (loaded) updateServerList();
      },
      m_alive);
}

void LoginModule::updateServerList() {
  const ServerListModel* servers = ServerListModel::Instance();
  if (!servers) return;
  std::vector<int> zones;
  servers->getServerZoneList(zones);
  m_pZoneGrid->setDatas(zones);
  // Selects the first zone through the event, the same way as a choice in the zone list, and
  // onZoneSelect then fills the server grid.
  if (!zones.empty()) ResponderManager::dispatch<kEventZoneSelected>(zones.front());
  const LocalStorage* storage = LocalStorage::Instance();
  // The stored server id from an earlier connect is offered as the preference; without storage an
  // empty id is passed. A null result leaves the current server unchanged.
  if (const SServerInfo* chosen = servers->chooseCurrentServer(storage ? storage->serverId() : std::string()))
    updateCurServer(*chosen);
}

void LoginModule::updateCurServer(const SServerInfo& server) {
  if (server.id != m_curServer.id) m_curServer = server;
  // Both pages show the current server, so its name and state are written twice.
  DisplayUtil::SetTextString(m_pContentNode, "node_1.txt_name", m_curServer.serverName);
  DisplayUtil::SetTextString(m_pContentNode, "node_2.node_server_current.txt_name", m_curServer.serverName);
  showServerState(m_pContentNode, "node_1.txt_ping", m_curServer.serverState);
  showServerState(m_pContentNode, "node_2.node_server_current.txt_ping", m_curServer.serverState);
}

void LoginModule::onZoneSelect(int zone) {
  const ServerListModel* servers = ServerListModel::Instance();
  if (!servers) return;
  std::vector<SServerInfo> list;
  servers->getServerListById(zone, list);
  // A zone without servers leaves the grid with the servers it showed before.
  if (!list.empty()) m_pServerGrid->setDatas(list);
}

void LoginModule::slide(plat::Node* page, float x) {
  if (!page) return;
  // Stops a slide still under way, so that a quick change of direction does not leave two moves
  // pulling at the page.
  page->stopAllActions();
  page->runAction(plat::MoveTo::create(kPageSlide, plat::Vec2(x, 0)));
}

void LoginModule::onGoServerList() {
  // The pages lie side by side, 640 apart, and move together: the login page goes from 0 to -640
  // while the server page goes from 640 to 0. onGoLoginFace reverses this.
  slide(DisplayUtil::GetChildByName(m_pContentNode, "node_1"), -kPageWidth);
  slide(DisplayUtil::GetChildByName(m_pContentNode, "node_2"), 0);
}

void LoginModule::onGoLoginFace() {
  slide(DisplayUtil::GetChildByName(m_pContentNode, "node_1"), 0);
  slide(DisplayUtil::GetChildByName(m_pContentNode, "node_2"), kPageWidth);
}

void LoginModule::onLoginBtn() {
  AudioManager::playConfirmBtn();
  if (m_sdkLoggedIn) {
    sdkConnectServer();
    return;
  }
  // This state hides the button, so the SDK login cannot be started twice while it waits for its
  // result.
  updateView(kLoggingIn);
  MolvexSDKBridge::sdkLogin();
}

void LoginModule::sdkConnectServer() {
  if (m_curServer.id.empty() || m_curServer.serverIp.empty()) {
    // No server to go to (the list did not come): ask again.
    TipsPopupNotice::ShowNotice(LangManager::getStr("login_no_server"));
    requestServerList();
    return;
  }
  // Set before the connect, because the connect's own events set the later states and would
  // otherwise be overwritten.
  updateView(kConnecting);
  // The connect's events may reach this screen before it returns.
  plat::RefGuard keep(this);
  connectServer(m_curServer.serverIp, static_cast<unsigned>(m_curServer.serverPort));
  // Remembered for the next start, where updateServerList offers it as the preferred server.
  if (LocalStorage* storage = LocalStorage::Instance()) storage->storeServerId(m_curServer.id);
  if (GameConfig* config = GameConfig::Instance())
    config->setChosenServer(m_curServer.serverIp, m_curServer.serverName);
}

// Sent on the handshake event and not straight after the connect, so the server has answered
// before the login string goes out.
void LoginModule::sdkLogin() {
  const GameConfig* config = GameConfig::Instance();
  PlayerCGMessage::sendPlayerLogin(config ? config->getSdkLoginStr() : std::string());
}

void LoginModule::handleResponder(int id, ...) {
  // The events shared with the other login screen are answered first; they need no arguments, so
  // this comes before va_start.
  if (handleRoadEvent(id)) return;
  va_list args;
  va_start(args, id);
  switch (id) {
    case kEventHandshake:
      updateView(kHandshakeDone);
      sdkLogin();
      break;
    case kEventDisconnected:
      // After a lost connection the SDK login still counts, so the player can connect again
      // without repeating it.
      updateView(m_sdkLoggedIn ? kSdkLoggedIn : kIdle);
      break;
    case kEventLoginSucceeded:
      m_sdkLoggedIn = true;
      // Only marks the success; process updates the view on the next tick.
      m_sdkPending = true;
      break;
    case kEventLoginFailed:
      updateView(kSdkFailed);
      break;
    case kEventNoRole:
      // Kept until the scene is entered, where it decides that the film plays before the city.
      m_newRole = true;
      if (GameConfig* config = GameConfig::Instance()) config->setNewRole(true);
      updateView(kCreatingRole);
      if (buildRoleCreation()) showRoleCreation();
      break;
    case kEventEnterScene: {
      const GameConfig* config = GameConfig::Instance();
      enterAfterScene(m_newRole || (config && config->inBattleTest()));
      break;
    }
    case kEventZoneSelected: {
      int zone = 0;
      readEvent<kEventZoneSelected>(args, zone);
      onZoneSelect(zone);
      break;
    }
    case kEventServerChosen: {
      const SServerInfo* server = nullptr;
      readEvent<kEventServerChosen>(args, server);
      // updateCurServer copies the record, so the pointer is needed just for this call. The page
      // slides back even when no server came.
      if (server) updateCurServer(*server);
      onGoLoginFace();
      break;
    }
    default:
      break;
  }
  va_end(args);
}

}  // namespace zarn
