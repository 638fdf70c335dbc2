// The client-side battle: what the server's battle messages and the screens
// rely on. It keeps the three texts a battle starts from, whether one is
// running, and the result; it answers with the scrambled report or a
// cancellation.
//
// Stand-in for the simulation that comes later: the texts are kept but not
// parsed into troops (only the description's "id" is read), no per-frame
// process is registered, and the report holds what the manager knows (id,
// outcome) with the unit lists empty. The test-recording mode is not here.
#pragma once

#include <string>

#include "core/Singleton.h"

namespace zarn {

class BattleManager : public Singleton<BattleManager> {
public:
  // Idle until a start; a finished battle waits for its screen to close.
  enum class State { Idle, Running, Finished };

  BattleManager() = default;
  ~BattleManager() override = default;

  // The three texts of the battle-start message. While a battle runs it
  // only logs; otherwise it keeps the texts, takes the battle id from the
  // description and raises 120001.
  void startBattle(const std::string& info, const std::string& attackTroop, const std::string& defendTroop);
  // The end of a fought battle: the report, scrambled with the battle id,
  // goes to the server once; the battle is then finished. Nothing when no
  // battle runs.
  void endBattle(bool win);
  // The player skipped the battle: the server is told and nothing runs any
  // more (the screen goes with it).
  void cancelBattle();
  // The battle screen closed: nothing runs any more; raises 120003.
  void closeBattle();
  // The server's result; raises 120002 when the text could be read.
  void doBattleResult(const std::string& text);
  // The tutorial battle of the player's faction from "guide/BATTLE_<id>.txt";
  // false (nothing started) when the file is missing or empty.
  bool beginGuidBattle();

  // A battle exists (running or finished): a new start is ignored.
  bool isRunning() const { return m_state != State::Idle; }
  State getState() const { return m_state; }
  const std::string& getBattleInfo() const { return m_info; }
  const std::string& getAttackTroop() const { return m_attackTroop; }
  const std::string& getDefendTroop() const { return m_defendTroop; }
  const std::string& getResult() const { return m_result; }
  // The last report as written, before it was scrambled.
  const std::string& getReport() const { return m_report; }

  // Id of the running battle, as the battle-start message gave it.
  int battleId = 0;
  int getBattleId() const { return battleId; }

private:
  State m_state = State::Idle;
  std::string m_info;
  std::string m_attackTroop;
  std::string m_defendTroop;
  std::string m_result;
  std::string m_report;
};

}  // namespace zarn
