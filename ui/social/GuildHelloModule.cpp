/*
 * Offers a player two ways into a guild, and each button opens its window only if the game
 * function behind it is open. The window holds no guild data and listens to no events: init loads
 * the layout and wires the buttons, and the clicks do the rest. Opening another window does not
 * close this one here.
 */
#include "ui/social/GuildHelloModule.h"

#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/GameFuncModel.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

// A locked function shows the model's own tip and opens nothing; without
// function data nothing is locked, as for a function the table lacks.
void openIfFuncOpened(int func, ModuleType type) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  if (funcs && !funcs->isFuncOpened(func, true)) return;
  if (ModuleManager* windows = ModuleManager::Instance()) windows->showModuleInLayer(type, LayerManager::PanelLayer());
}

}  // namespace

GuildHelloModule::GuildHelloModule() : BaseUIModule(module::kGuildHello) {}

bool GuildHelloModule::init() {
  if (!BaseUIModule::init()) return false;
  // The call fills m_pBgNode and m_pContentNode, so the buttons can be looked up only after it
  // succeeds.
  if (!guild_ui::loadMainPop(this, "GuildHelloModule", CSDGuildHelloModule, "node_content_tl", nullptr, m_pBgNode,
                             m_pContentNode))
    return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_find", [this](plat::Ref* s) { onFind(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_creat", [this](plat::Ref* s) { onCreate(s); });
  return true;
}

// listResponder leaves the id list empty, so this registration asks for no events.
void GuildHelloModule::show() { ResponderManager::add(this); }

void GuildHelloModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

void GuildHelloModule::onFind(plat::Ref*) {
  AudioManager::playConfirmBtn();
  openIfFuncOpened(kFindFunc, module::kGuildList);
}

void GuildHelloModule::onCreate(plat::Ref*) {
  AudioManager::playConfirmBtn();
  openIfFuncOpened(kCreateFunc, module::kGuildCreate);
}

}  // namespace zarn
