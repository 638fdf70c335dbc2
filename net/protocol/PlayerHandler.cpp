/*
 * Drives the login chain, each reply sending the next request: an accepted login asks for the
 * roles, the role list selects one, and an accepted selection enters the game. An empty role list
 * leaves the chain with an event, and a create-role reply rejoins it by asking for the list again.
 * For login and selection, a result of 0 or less means success and a positive one shows the
 * server's text. Scene replies update PlayerModel before their events.
 */
#include "net/protocol/PlayerHandler.h"

#include "core/Game.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "data/GameFuncModel.h"
#include "data/PlayerModel.h"
#include "net/MsgManager.h"
#include "net/protocol/PlayerCGMessage.h"
#include "platform/Log.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPanelInfoModule.h"

namespace zarn {
namespace {

void showServerText(const std::string& message) {
  if (ModuleManager* windows = ModuleManager::Instance())
    windows->showTipInfoModule(LangManager::getStr("tip_title"), message, LangManager::getStr("confirm"));
}

// Only records the code in Game; it closes no connection itself.
void setDisconnectCode(int code) {
  if (Game* game = Game::Instance()) game->disconnectCode = code;
}

}  // namespace

void PlayerHandler::GC_PLAYER_LOGIN(int result, const std::string& message) {
  if (result <= 0) {
    PlayerCGMessage::CG_ROLE_LIST();
    return;
  }
  // The text is shown first, then the connection is dropped, and the event is raised last, even
  // when there is no MsgManager.
  showServerText(message);
  if (MsgManager* transport = MsgManager::Instance()) transport->disconnect();
  ResponderManager::dispatch<kEventDisconnected>();
}

void PlayerHandler::GC_ROLE_LIST(const std::vector<RoleInfoData>& roles, int index) {
  if (roles.empty()) {
    ResponderManager::dispatch<kEventNoRole>();
    return;
  }
  // With two roles, index 1 picks the second, while 2 or -1 is logged and becomes 0. Index 0
  // exists because the empty list has already returned.
  if (index < 0 || static_cast<std::size_t>(index) >= roles.size()) {
    plat::log("[PlayerHandler::GC_ROLE_LIST] index %d outside %d roles, the first chosen", index,
              static_cast<int>(roles.size()));
    index = 0;
  }
  PlayerCGMessage::CG_SELECT_ROLE(roles[static_cast<std::size_t>(index)].roleId);
}

// The result is not looked at: if no role was made and the list is still empty, GC_ROLE_LIST
// raises kEventNoRole again.
void PlayerHandler::GC_CREATE_ROLE(int, const std::string&) { PlayerCGMessage::CG_ROLE_LIST(); }

void PlayerHandler::GC_SELECT_ROLE(int result, const std::string& message) {
  if (result <= 0) {
    PlayerCGMessage::CG_ENTER_GAME();
    return;
  }
  showServerText(message);
  setDisconnectCode(Game::kToNetError);
}

void PlayerHandler::GC_SCENE_INFO(const std::vector<SceneInfoData>& scenes) {
  if (PlayerModel* player = PlayerModel::Instance()) player->saveSceneInfos(scenes);
  ResponderManager::dispatch<kEventSceneInfo>();
}

void PlayerHandler::GC_SCENE_INFO_UPDATE(const SceneInfoData& scene) {
  if (PlayerModel* player = PlayerModel::Instance()) player->updateSceneInfo(scene);
  ResponderManager::dispatch<kEventSceneInfoUpdate>(static_cast<int>(scene.sceneId));
}

void PlayerHandler::GC_ENTER_SCENE() {
  // The function data is set up before the event, so receivers entering the scene can rely on that
  // call having been made.
  if (GameFuncModel* funcs = GameFuncModel::Instance()) funcs->initFuncOpenData();
  ResponderManager::dispatch<kEventEnterScene>();
}

void PlayerHandler::GC_FAILED_MSG(short, const std::string& message) { showServerText(message); }

void PlayerHandler::GC_NOTIFY_EXCEPTION(int code, const std::string& message) {
  std::string text = message;
  if (text.empty()) {
    const LangManager* texts = LangManager::Instance();
    // Without a LangManager the key itself is shown with the code, so code 7 reads
    // "default_notify_exception 7".
    text = texts ? LangManager::getFormatStr("default_notify_exception", code)
                 : "default_notify_exception " + std::to_string(code);
  }
  ModuleManager* windows = ModuleManager::Instance();
  BaseUIModule* dialog = windows ? windows->showTipInfoModule(LangManager::getStr("tip_title"), text, LangManager::getStr("confirm")) : nullptr;
  // The cast of a null dialog gives null, so this one test covers both a missing ModuleManager and
  // a dialog of another type. The code is set only when the player confirms, and the callback
  // captures nothing from this call.
  if (auto* info = dynamic_cast<TipsPanelInfoModule*>(dialog))
    info->setConfirmCallback([] { setDisconnectCode(Game::kToLogin); });
}

}  // namespace zarn
