// Pieces the soldier upgrade windows share: table lookups, the nine
// accessory bonuses by code, number formats and the headquarters' level.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

namespace plat {
class Node;
}

namespace zarn {

struct AccessoriesTemplate;
struct SoldierDetailInfoData;
struct SoldierSkillTemplate;
struct SoldierTemplate;

namespace soldier {

// The accessory that raises the unit's level: its values grow with it.
constexpr int kUnitLevelAccessory = 1;
constexpr int kAccessoryCodes = 9;

const SoldierTemplate* templateRow(int id);
const AccessoriesTemplate* accessoryRow(int id);
const SoldierSkillTemplate* skillRow(int id);

// Codes 1..9: damage, armour, hp, accuracy, crit, attack speed rate, move
// speed, attack range, damage radius; 0 for others.
float accessoryBonus(const AccessoriesTemplate& row, int code);
// Damage, attack speed rate and damage radius.
bool accessoryOneDecimal(int code);
// "%1.1f", or "%d" of the value truncated toward zero.
std::string valueText(float value, bool oneDecimal);

// -1 without a headquarters record.
int headquartersLevel();

// The model's record of a 3273's unit when it is the shown one, else null.
const SoldierDetailInfoData* updatedUnit(va_list& args, int64_t shownUuid);
// Shows the node at the path and plays the level-up burst on it once.
void playLevelUp(plat::Node* root, const char* path);

}  // namespace soldier
}  // namespace zarn
