// Records of the quest lists as the server sends them. Fields keep the
// server's order; the activity quests' strings, which no window reads, are
// numbered (text1, text2, ...) in that order.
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
  std::string iconKey;  // "quest_<key>.jpg"
  int16_t questType = 0;
  std::string groupTitle;  // the title row above the quests of its type
  int16_t sortOrder = 0;
  std::string jump;   // the go button's jump string; empty: no button
  std::string arrow;  // where the jumped-to screen points its arrow
  std::string name;   // the finish banner shows it
  std::vector<QuestDestData> dests;
  std::vector<QuestBonusData> bonuses;
  bool finished = false;
};

struct DailyQuestData : BaseData {
  int32_t questId = 0;
  std::string iconKey;
  int16_t sortOrder = 0;
  std::string jump;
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
