/*
 * Drives a login by typed user name and server address. The login button only starts the connect;
 * the account message goes out later, when the handshake event reaches handleResponder() and that
 * calls login(). Each step reports through updateView(), which sets the status text and shows or
 * hides the login button. The address used for the connect is kept in m_serverIp, so that it can
 * be saved to the config once the server answers with a missing role or with the scene.
 */
#include "ui/shell/PCLoginModule.h"

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/GameConfig.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "net/protocol/PlayerCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/CreateRoleModule.h"

namespace zarn {


PCLoginModule::PCLoginModule() : LoginScreen(module::kPCLogin) {}

PCLoginModule::~PCLoginModule() {
  // Both boxes were given this screen as their delegate in makeBox(). They are still null when
  // init() failed before creating them.
  if (m_pNameBox) m_pNameBox->setDelegate(nullptr);
  if (m_pAddressBox) m_pAddressBox->setDelegate(nullptr);
}

bool PCLoginModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDPCLoginModule);
  if (!m_pContentNode) {
    plat::log("[PCLoginModule] create csd node of %s failed!!!", CSDPCLoginModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_login", [this](plat::Ref*) { onLoginBtn(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_ip1", [this](plat::Ref*) { onBtnIP1(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_ip2", [this](plat::Ref*) { onBtnIP2(); });
  const GameConfig* config = GameConfig::Instance();
  m_pNameBox = makeBox(config ? config->userName() : std::string(), 16, 500);
  m_pNameBox->setName("box_name");
  m_pNameBox->setPlaceHolder(LangManager::getStr("login_username_place"));
  // 15 characters hold the longest dotted IPv4 text: four groups of three digits and three dots, 4
  // * 3 + 3.
  m_pAddressBox = makeBox(config ? config->serverAddress() : std::string(), 15, 388);
  m_pAddressBox->setName("box_ip");
  return true;
}

plat::ui::EditBox* PCLoginModule::makeBox(const std::string& text, int maxLength, float y) {
  plat::ui::EditBox* box = plat::ui::EditBox::create(plat::Size(500, 80), "tt");
  box->setFontSize(32);
  box->setFontColor(plat::Color3B(255, 255, 255));
  box->setReturnType(plat::ui::EditBox::KeyboardReturnType::DONE);
  box->setDelegate(this);
  box->setText(text);
  box->setMaxLength(maxLength);
  box->setPosition(320, y);
  m_pContentNode->addChild(box);
  return box;
}

void PCLoginModule::listResponder() {
  m_responderIds = {kEventHandshake, kEventConnectFailed, kEventConnected, kEventNoRole,
                    kEventDisconnected, kEventEnterScene, kEventFilmEnded};
}

void PCLoginModule::show() {
  ResponderManager::add(this);
  updateView(kIdle);
  AudioManager::playLoginBGMusic();
}

void PCLoginModule::remove() { removeFromParent(); }

void PCLoginModule::updateView(int state) {
  std::string text;
  bool button = true;
  switch (state) {
    case kIdle: break;
    case kConnecting: text = LangManager::getStr("net_connectting"); button = false; break;
    case kConnectFailed: text = LangManager::getStr("net_connect_failed"); break;
    case kConnected: text = LangManager::getStr("net_connect_success"); break;
    case kHandshakeDone: text = LangManager::getStr("net_handshake_success"); button = false; break;
    case kLoggedIn: text = "login success, check data..."; break;
    case kCreatingRole: text = "crate role..."; break;
    // The button stays hidden until editBoxEditingDidEnd() finds both boxes filled and the address
    // in an accepted form, and goes back to kIdle.
    case kInputEmpty: text = "user name or ip is null..."; button = false; break;
    case kAddressWrong: text = "ip is wrong ..."; button = false; break;
    // An unknown state returns before m_state, the text or the button is touched, so the last
    // valid view stays.
    default: return;
  }
  m_state = state;
  DisplayUtil::SetTextString(m_pContentNode, "txt_info", text);
  DisplayUtil::SetButtonVisible(m_pContentNode, "btn_login", button);
}

std::string PCLoginModule::trimmedText(const plat::ui::EditBox* box) const {
  // A missing box reads as empty text, which the callers treat like a box left blank.
  std::string text = box ? box->getText() : std::string();
  StringUtil::Trim(text);
  return text;
}

void PCLoginModule::editBoxEditingDidEnd(plat::ui::EditBox*) {
  const std::string name = trimmedText(m_pNameBox);
  const std::string address = trimmedText(m_pAddressBox);
  if (name.empty() || address.empty()) {
    updateView(kInputEmpty);
    return;
  }
  // Only the number of dot-separated parts decides, not their values. A lone "57" is one part and
  // is put behind kLanPrefix, a full address has four and is kept as typed, and "10.0" has two and
  // ends in kAddressWrong.
  const std::size_t parts = StringUtil::Split(address, ".").size();
  if (parts == 1) {
    m_pAddressBox->setText(kLanPrefix + address);
    updateView(kIdle);
  } else if (parts == 4) {
    updateView(kIdle);
  } else {
    updateView(kAddressWrong);
  }
}

// The presets only fill the box; connecting still waits for the login button.
void PCLoginModule::onBtnIP1() { m_pAddressBox->setText(kLanAddress); }

void PCLoginModule::onBtnIP2() { m_pAddressBox->setText(kDefaultAddress); }

void PCLoginModule::onLoginBtn() {
  AudioManager::playConfirmBtn();
  const std::string name = trimmedText(m_pNameBox);
  const std::string address = trimmedText(m_pAddressBox);
  if (name.empty() || address.empty()) {
    updateView(kInputEmpty);
    return;
  }
  // The state and the address are set before the connect: an event handled inside connectServer()
  // sets its own state, which a later kConnecting would overwrite.
  updateView(kConnecting);
  m_serverIp = address;
  // The connect's events may reach this screen before it returns.
  plat::RefGuard keep(this);
  connectServer(m_serverIp, s_port);
}

void PCLoginModule::login() {
  // The name is read from the box again at the handshake, so an edit made while connecting counts.
  // With an empty name nothing is sent.
  const std::string name = trimmedText(m_pNameBox);
  if (name.empty()) return;
  m_userName = name;
  const GameConfig* config = GameConfig::Instance();
  const std::string password = config ? config->testPassword() : std::string();
  PlayerCGMessage::sendPlayerLogin(config ? config->getLoginStr(m_userName, password) : std::string());
}

void PCLoginModule::handleResponder(int id, ...) {
  // handleRoadEvent() sees each event first; when it returns true, the switch below is skipped.
  if (handleRoadEvent(id)) return;
  switch (id) {
    case kEventHandshake:
      updateView(kHandshakeDone);
      login();
      break;
    case kEventDisconnected:
      updateView(kIdle);
      break;
    case kEventNoRole: {
      // Remembered until the scene is entered, where it makes enterAfterScene() receive true
      // whatever the battle test setting says.
      m_newRole = true;
      updateView(kCreatingRole);
      // Read before buildRoleCreation(), so that it tells whether the creation screen was already
      // there and not whether it is there now.
      const bool existed = m_pCreateRole != nullptr;
      if (!buildRoleCreation()) break;
      if (existed) {
        if (GameConfig* config = GameConfig::Instance()) config->saveIpAndUsername(m_serverIp, m_userName);
      }
      showRoleCreation();
      break;
    }
    case kEventEnterScene: {
      GameConfig* config = GameConfig::Instance();
      if (config) config->saveIpAndUsername(m_serverIp, m_pNameBox->getText());
      enterAfterScene(m_newRole || (config && config->inBattleTest()));
      break;
    }
    default:
      break;
  }
}

}  // namespace zarn
