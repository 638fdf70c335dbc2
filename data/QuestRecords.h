// Records of the quest lists as the server sends them. Fields keep the
// server's order; strings whose role the quest window decides are numbered
// (text1, text2, ...) in that order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

// One goal of a quest; its progress line shows text, value2, then value1.
struct QuestDestData : BaseData {
  int16_t kind = 0;
  std::string text;
  int32_t value1 = 0;
  int32_t value2 = 0;
};

// One reward of a quest.
struct QuestBonusData : BaseData {
  uint8_t kind = 0;  // 1: a currency, whose icon the id selects
  int32_t id = 0;
  int32_t count = 0;
};

// A growth quest; types 1 and 10 to 13 belong to the first tab.
struct GrowUpQuestData : BaseData {
  int32_t questId = 0;
  std::string text1;  // jump target or icon key, as the window reads it
  int16_t questType = 0;
  std::string text2;
  int16_t sortOrder = 0;
  std::string text3;
  std::string text4;  // jump argument or arrow string, as the window reads it
  std::string name;   // the finish banner shows it
  std::vector<QuestDestData> dests;
  std::vector<QuestBonusData> bonuses;
  bool finished = false;
};

struct DailyQuestData : BaseData {
  int32_t questId = 0;
  std::string text1;  // jump target or icon key, as the window reads it
  int16_t questType = 0;
  std::string text2;
  std::string name;
  std::vector<QuestDestData> dests;
  std::vector<QuestBonusData> bonuses;
  bool finished = false;
};

struct ActivityQuestData : BaseData {
  int32_t questId = 0;
  std::string text1;
  std::string text2;
  std::string text3;
  std::string text4;
  std::string text5;
  std::string text6;
  std::vector<QuestBonusData> bonuses;
  uint8_t value1 = 0;
  uint8_t value2 = 0;
};

}  // namespace zarn
