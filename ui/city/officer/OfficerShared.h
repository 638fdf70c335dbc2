// Pieces the officer windows share: the officer row of a template id, the
// head picture, the kind text, the experience bar, the formation mark, and
// opening the detail and manager windows.
#pragma once

#include <cstdint>
#include <string>

namespace plat {
class Node;
}

namespace zarn {

struct PetData;
struct PetTemplate;

namespace officer {

// The row, or null (also without the table).
const PetTemplate* petRow(int templateId);
// "officer_head_%s.png" of the photo on the sprite at the path.
void setHead(plat::Node* root, const std::string& path, const std::string& photo);
// The text of "pet_type_%d".
std::string typeText(int catalogId);
// A black shadow at (1, -3), blur 1.
void setNameShadow(plat::Node* root, const std::string& path);
// Experience x 100 / needed, in 64 bits; a need of 0 or below is a full bar.
float expPercent(int32_t exp, int32_t expNeed);
void setExpBar(plat::Node* root, const std::string& path, int32_t exp, int32_t expNeed);
// "array_index_is_in" with the formation the officer serves in, else hidden.
void setFormationMark(plat::Node* root, const std::string& path, int64_t officerId);
// a before b among owned officers: a known template first (two unknown
// ones are equal), higher rarity, higher level, the lower template id.
bool strongerFirst(const PetData& a, const PetData& b);
// Window 41 in the module layer showing that line at that rank.
void showPetDetail(const PetTemplate& row);
// Window 116 with that officer selected.
void showPetManager(int64_t officerId);
// Window 54 in the panel layer for that officer.
void showAllocateExp(int64_t officerId);

}  // namespace officer
}  // namespace zarn
