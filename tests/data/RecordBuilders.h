// Small records with only the fields the model, family and end-to-end
// tests look at, so each test file need not build its own.
#pragma once

#include <string>
#include <vector>

#include "data/ItemRecords.h"
#include "data/QuestRecords.h"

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
