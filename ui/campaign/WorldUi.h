// What the world windows share: layouts loaded with the window's own
// failure line, texts that survive a missing language table, the resource
// icons of the loot and output lines, and the guide arrow on a node.
#pragma once

#include <cstdarg>
#include <string>

#include "core/Events.h"

#include "ui/social/GuildUi.h"

namespace plat {
class Node;
}

namespace zarn::world_ui {

using guild_ui::loadInto;

// "icon_res_gold.png", "icon_res_food.png", "icon_res_oil.png" or
// "icon_res_iron.png" for resources 3 to 6; empty for any other id.
std::string resIconName(int resId);

// The guide arrow (module 93) on the node; nothing for a null node.
void pointArrow(plat::Node* target, float dx, float dy);

// The one int argument of an event (121000, 110000).
template <int Id>
int intArg(va_list& args) {
  int value = 0;
  readEvent<Id>(args, value);
  return value;
}

// "%d" of a number.
std::string num(long long value);

// The player's level, alliance and attack tokens; 0 without a player.
int playerLevel();
int playerAlliance();
int playerAttackTokens();
long long playerId();

// The game function is open; false shows its tip when asked to.
bool funcOpen(int funcId, bool showTip);

}  // namespace zarn::world_ui
