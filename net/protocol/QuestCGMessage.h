// Requests of the quest family, sent by the quest window.
#pragma once

namespace zarn {

class QuestCGMessage {
public:
  // 1451: the growth quests (first and third tab).
  static void CG_GROWUP_QUEST_LIST();
  // 1455: claims a finished growth quest.
  static void CG_FINISH_QUEST(int questId);
  // 1456; no caller.
  static void CG_QUEST_LOOK(int questId);
  // 1457: the daily quests (second tab).
  static void CG_DAILY_QUEST_LIST();
  // 1460: claims a finished daily quest.
  static void CG_FINISH_DAILY_QUEST(int questId);
  // 1461; no caller.
  static void CG_ACTIVITY_QUEST_LIST();
  // 1464: claims a finished activity quest.
  static void CG_FINISH_ACTIVITY_QUEST(int questId);
};

}  // namespace zarn
