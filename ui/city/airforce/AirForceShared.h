// Pieces the air-force windows share: the thirteen property lines of a unit
// with their decimals per window, its skill ids by index, the click throttle
// of the research buttons and the openers of the unit tip.
#pragma once

#include <cstdarg>
#include <string>

#include "data/SoldierRecords.h"

namespace plat {
class Layer;
class Node;
}

namespace zarn {

struct SoldierSkillTemplate;

namespace airforce {

constexpr short kAirForceBase = 14;
constexpr int kPropertyCount = 13;
constexpr int kDamageRadius = 13;
constexpr int kSkillIndexes = 5;
constexpr int kSkillSlots = 3;

// Where a property line is shown: its decimals differ per window.
enum class Shown { Tip, Confirm, Plus };

bool oneDecimal(int code, int category, Shown where);
// "army_property_%d"; damage of an aeroplane reads "army_property_1_plane".
std::string propertyKey(int code, int category);
// The language line of one property of the unit.
std::string propertyLine(const SAirForceDetailTmplData& unit, int code, Shown where);
// Lines 1..13 of propertyNode (".property_%d.txt"); for an aeroplane line 13
// is shown only with a damage radius.
void fillProperties(plat::Node* root, const std::string& propertyNode, const SAirForceDetailTmplData& unit,
                    Shown where);

int skillIdAt(const SAirForceDetailTmplData& unit, int index);
const SoldierSkillTemplate* skillRow(int id);

// The model's check without tips; false without a model.
bool canResearch(int templateId);
// The base's level, 0 without its record; hasBase says whether there is one.
int baseLevel(bool* hasBase = nullptr);

// 1000 ms between accepted clicks; a forced tutorial step lets every click by.
bool passResearchThrottle(unsigned long& stamp);

// A unit row's layout under the cell: the name shadowed, the size of its
// "size_node" (620 x 140 without one), hanging below the grid's origin.
// Null, logged with the class name, when it cannot be loaded.
plat::Node* loadUnitRow(plat::Layer* cell, const char* path, const char* className, float& width, float& height);
// The old and new template ids of a 160000.
void readChange(va_list& args, int& oldId, int& newId);

// Confirm sound, then the unit tip (77) on the panel layer.
void showUnitTip(int templateId);

}  // namespace airforce
}  // namespace zarn
