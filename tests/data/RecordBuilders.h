// Small records with only the fields the model, family and end-to-end
// tests look at, so each test file need not build its own.
#pragma once

#include <string>
#include <vector>

#include "data/BuildingRecords.h"
#include "data/ItemRecords.h"
#include "data/PetRecords.h"
#include "data/QuestRecords.h"
#include "data/SoldierRecords.h"

namespace zarn::test {

inline CommonItem item(short bag, const std::string& uuid, int templateId, short count, short subBag = 0) {
  CommonItem it;
  it.bag = bag;
  it.uuid = uuid;
  it.templateId = templateId;
  it.count = count;
  it.subBag = subBag;
  return it;
}

inline BuildingInfoData building(int type, int level) {
  BuildingInfoData b;
  b.buildingType = static_cast<int16_t>(type);
  b.level = static_cast<int16_t>(level);
  return b;
}

inline PetData officer(int64_t id, int templateId, int level) {
  PetData p;
  p.id = id;
  p.templateId = templateId;
  p.level = static_cast<int16_t>(level);
  return p;
}

// An owned soldier with its accessories open from level 1.
inline SoldierDetailInfoData soldier(int64_t uuid, int templateId, int level,
                                     std::vector<int> accessories = {}) {
  SoldierDetailInfoData s;
  s.uuid = uuid;
  s.templateId = templateId;
  s.level = level;
  for (int id : accessories) {
    s.accessories.emplace_back();
    s.accessories.back().templateId = id;
    s.accessories.back().openLevel = 1;
  }
  return s;
}

// Named "Q<id>" unless a name is given.
inline GrowUpQuestData growUp(int id, int type, bool finished = false, const std::string& name = "") {
  GrowUpQuestData quest;
  quest.questId = id;
  quest.questType = static_cast<int16_t>(type);
  quest.finished = finished;
  quest.name = name.empty() ? "Q" + std::to_string(id) : name;
  return quest;
}

template <typename Record>
Record withId(int id) {
  Record quest;
  quest.questId = id;
  return quest;
}

template <typename List>
std::vector<int> idsOf(const List& list) {
  std::vector<int> ids;
  for (const auto& quest : list) ids.push_back(quest.questId);
  return ids;
}

}  // namespace zarn::test
