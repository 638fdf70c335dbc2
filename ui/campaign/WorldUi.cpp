/*
 * Stateless helpers for the world windows, each reading a singleton afresh on every call and
 * falling back to 0, false, an empty string or no action when there is nothing to read.
 */
#include "ui/campaign/WorldUi.h"

#include "data/GameFuncModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/ModuleManager.h"

namespace zarn::world_ui {

std::string resIconName(int resId) {
  return resId >= 3 && resId <= 6 ? ItemModel::getCurrencyIconName(resId) : std::string();
}

void pointArrow(plat::Node* target, float dx, float dy) {
  ModuleManager* modules = ModuleManager::Instance();
  if (!target || !modules) return;
  // Opening the arrow window must not free the target under us.
  plat::RefGuard keep(target);
  // The cast yields null both for a window that did not open and for one of another type, so
  // setData runs on an ArrowModule or not at all.
  if (auto* arrow = dynamic_cast<ArrowModule*>(modules->showModule(module::kArrow))) arrow->setData(target, dx, dy, 0);
}

std::string num(long long value) { return std::to_string(value); }

int playerLevel() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().level : 0;
}

int playerAlliance() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().allianceId : 0;
}

int playerAttackTokens() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().attackTokens : 0;
}

long long playerId() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().playerId : 0;
}

// Without the model the function counts as closed, and then no tip appears even if showTip is
// true.
bool funcOpen(int funcId, bool showTip) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  return funcs && funcs->isFuncOpened(funcId, showTip);
}

}  // namespace zarn::world_ui
