/*
 * Overwrites the battle's built-in tuning values with those found in an XML file, and scores
 * candidate targets with the resulting weights. Two tables tie element names to member pointers
 * and init() walks them, so a new value needs a field and a table row but no parsing code. Until a
 * load succeeds the field initialisers stand, and the scoring reads whichever values its object
 * holds.
 */
#include "battle/FightConfig.h"

#include <tinyxml2.h>

#include <string>

#include "core/ResManager.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace zarn {

namespace {

struct ConstantEntry {
  const char* name;
  float SFightConstants::*value;
};

// The strings are the exact element names looked up in the file, odd spellings included; a name
// that matches nothing leaves its field at the default without a message.
const ConstantEntry kConstants[] = {
    {"BULLET_SPEED", &SFightConstants::BULLET_SPEED},
    {"FIRE_ROTATION_THRESHOLD", &SFightConstants::FIRE_ROTATION_THRESHOLD},
    {"MOVE_ROTATION_THRESHOLD", &SFightConstants::MOVE_ROTATION_THRESHOLD},
    {"SLIENCE_TIME", &SFightConstants::SLIENCE_TIME},
    {"COLLISION_DISTANCE", &SFightConstants::COLLISION_DISTANCE},
    {"COLLISTION_THRESHOLD", &SFightConstants::COLLISTION_THRESHOLD},
    {"MIN_ATTACK_RANGE", &SFightConstants::MIN_ATTACK_RANGE},
    {"COOPERATION_MOVE_TIME", &SFightConstants::COOPERATION_MOVE_TIME},
    {"COOPERATION_REQUEST_TIME", &SFightConstants::COOPERATION_REQUEST_TIME},
    {"MOVE_ATTACK_CHECK_TIME", &SFightConstants::MOVE_ATTACK_CHECK_TIME},
    {"FIGHT_ATTACK_INIT_ROTATION", &SFightConstants::FIGHT_ATTACK_INIT_ROTATION},
    {"FIGHT_DEFENSE_INIT_ROTATION", &SFightConstants::FIGHT_DEFENSE_INIT_ROTATION},
    {"FIGHT_ATTACK_FIRST_MOVE_DIS", &SFightConstants::FIGHT_ATTACK_FIRST_MOVE_DIS},
    {"FIGHT_DEFENSE_FIRST_MOVE_DIS", &SFightConstants::FIGHT_DEFENSE_FIRST_MOVE_DIS},
    {"FIGHT_FIRST_MOVE_TIME", &SFightConstants::FIGHT_FIRST_MOVE_TIME},
    {"MIN_SPEED_RATE", &SFightConstants::MIN_SPEED_RATE},
    {"SPEED_UP_RATE", &SFightConstants::SPEED_UP_RATE},
    {"RECHECK_TIME", &SFightConstants::RECHECK_TIME},
};

struct WeightEntry {
  const char* name;
  SEvaluteArg SFightConstants::*weight;
};

const WeightEntry kWeights[] = {
    {"forward", &SFightConstants::forward},
    {"distance", &SFightConstants::distance},
    {"inRange", &SFightConstants::inRange},
    {"inTargetRange", &SFightConstants::inTargetRange},
    {"isTargetTarget", &SFightConstants::isTargetTarget},
};

// A present element without the attribute reads 0.
float attributeOf(const tinyxml2::XMLElement* element, const char* name) {
  return element->FloatAttribute(name, 0.0f);
}

}  // namespace

void FightConfig::init() {
  plat::FileUtils* files = plat::FileUtils::getInstance();
  std::string text;
  const std::string path = ResManager::ResPath(3, kFile);
  if (!files->getContents(path, text)) return;
  tinyxml2::XMLDocument doc;
  // Parse() has to succeed before the root is asked for, and doc must outlive root, since elements
  // belong to their document.
  const tinyxml2::XMLElement* root =
      doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS ? doc.RootElement() : nullptr;
  if (!root) {
    plat::log("[FightConfig] %s is damaged, defaults used", path.c_str());
    return;
  }
  if (const tinyxml2::XMLElement* data = root->FirstChildElement("DataConfig")) {
    for (const ConstantEntry& c : kConstants)
      if (const tinyxml2::XMLElement* element = data->FirstChildElement(c.name))
        this->*c.value = attributeOf(element, "value");
  }
  if (const tinyxml2::XMLElement* weights = root->FirstChildElement("EvaluteConfig")) {
    // Both halves of a weight are replaced together: a forward element with only arg1 turns its
    // default arg2 of 500 into 0.
    for (const WeightEntry& w : kWeights)
      if (const tinyxml2::XMLElement* element = weights->FirstChildElement(w.name))
        this->*w.weight = SEvaluteArg{attributeOf(element, "arg1"), attributeOf(element, "arg2")};
  }
}

const SFightConstants& FightConfig::defaults() {
  static const SFightConstants kDefaults;
  return kDefaults;
}

float SFightConstants::evaluteNormal(const SAttackTargetEstimate& e) const {
  // With the default weights, forward 30 and distance 400 give -30 + 500 - 400 + 1000 = 1070, and
  // inRange lifts that to 2070. Smaller measures score higher there; a flag adds its arg1 only
  // when set.
  float score = forward.arg1 * e.forward + forward.arg2 + distance.arg1 * e.distance + distance.arg2;
  if (e.inRange) score += inRange.arg1;
  if (e.inTargetRange) score += inTargetRange.arg1;
  if (e.isTargetTarget) score += isTargetTarget.arg1;
  return score;
}

}  // namespace zarn
