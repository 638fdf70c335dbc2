// What the battle family's replies do: hand the battle's documents to the
// battle manager and open the battle screen. Reading the documents is the
// battle's work.
#pragma once

#include <string>

namespace zarn {

class BattleHandler {
public:
  // 4051: the battle description and the two sides' troops; the battle
  // screen opens (or stays) even when a battle already runs.
  static void GC_BATTLE_START(const std::string& info, const std::string& attackTroop,
                              const std::string& defendTroop);
  // 4054: the result, then 100010.
  static void GC_BATTLE_RESULT(const std::string& result);
};

}  // namespace zarn
