// The one battle that can exist at a time: it takes a battle in from the
// server's start message or the tutorial file, keeps its description, both
// troop snapshots, the field's deployment grid and the battle clock, and
// ends it with the scrambled report, a cancellation or the server's result.
// Lives for the process; ticks from a start until the report is sent or the
// battle is abandoned.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleData.h"
#include "core/IProcess.h"
#include "core/Singleton.h"
#include "platform/Geometry.h"

namespace zarn {

class BattleRecorder;

class BattleManager : public Singleton<BattleManager>, public IProcess {
public:
  // Idle until a start; a finished battle (report sent or abandoned) waits
  // for its screen to close.
  enum class State { Idle = 0, Running = 1, Finished = 2 };
  static constexpr const char* kBusyLine = "[BattleModel::GC_BATTLE_START] battle has began, msg ignored!!";
  static constexpr int kGridSide = 4;
  static constexpr float kCellWidth = 125;
  static constexpr float kCellHeight = 142;

  BattleManager();
  ~BattleManager() override;

  // The three texts of 4051. While a battle exists it only logs.
  void startBattle(const std::string& info, const std::string& attackTroop, const std::string& defendTroop);
  // The tutorial battle from "guide/BATTLE_<alliance id>.txt"; false (and
  // nothing started) when the file is missing or empty.
  bool beginGuidBattle();
  // The tutorial battle from one document holding info and both troops.
  void startGuideBattle(const std::string& text);
  void process(float dt) override;

  // The attack point whose touch box (scale times a half cell) holds pos, or -1.
  static int getAtkPointNum(const SFightSceneData& scene, const plat::Vec2& pos, float scale);

  // Writes the report of the fight's own copies of the troops and its air
  // support uses, scrambles it with the battle id and sends it; in test mode
  // writes it to the recorder's file instead. Nothing without a running
  // battle or without the scrambler.
  void endBattle(bool win, const BattleArrayData& attacker, const BattleArrayData& defender,
                 const std::vector<SBattleAirForceData*>& paratroopUses,
                 const std::vector<SBattleAirForceData*>& aircraftUses);
  // The report of the snapshots as they stand, without air support uses.
  void endBattle(bool win);
  // The player skipped the battle: the server is told.
  void cancelBattle();
  // The tutorial battle ends without a message.
  void cancelGuideBattle();
  // The battle screen closed; raises 120003.
  void closeBattle();
  // The server's result, read into a fresh result record; raises 120002.
  void doBattleResult(const std::string& text);

  bool isRunning() const { return m_state != State::Idle; }
  State getState() const { return m_state; }
  // The texts of the last start, as they arrived.
  const std::string& getBattleInfo() const { return m_info; }
  const std::string& getAttackTroop() const { return m_attackTroop; }
  const std::string& getDefendTroop() const { return m_defendTroop; }
  // The last result's text and what was read of it.
  const std::string& getResult() const { return m_resultText; }
  SBattleResultData& getResultData();
  // The last report as written, before it was scrambled.
  const std::string& getReport() const { return m_report; }

  BattleArrayData& getAttacker() { return *m_attacker; }
  BattleArrayData& getDefender() { return *m_defender; }
  const SFightSceneData& getScene() const { return m_scene; }
  const std::vector<SHurtCountData>& getAtkHurtCounts() const { return m_atkHurtCounts; }
  const std::vector<SHurtCountData>& getDefHurtCounts() const { return m_defHurtCounts; }
  float getBattleTime() const { return m_battleTime; }
  BattleRecorder* getRecorder() const { return m_recorder.get(); }
  bool isTestMode() const { return m_testMode; }
  void setTestMode(bool on) { m_testMode = on; }

  int getBattleId() const { return battleId; }
  int getBattleType() const { return battleType; }
  int getFieldType() const { return fieldType; }

  // The battle info's fields, as "type", "fld_type", "id", "fld_map",
  // "pre_time", "play_time" and "speed_up" gave them.
  int battleType = 0;
  int fieldType = 0;
  int battleId = 0;
  int mapNum = 1;
  int preTime = 30;
  int playTime = 30;
  bool speedUp = false;

private:
  // The first and last steps of both starts; false when a battle exists.
  bool beginStart();
  void finishStart();
  // Every record of the previous battle back to what a new manager holds.
  void resetBattleData();
  void clearBattle();
  void resetSceneData();
  void countHurts(const BattleArrayData& attacker, const BattleArrayData& defender,
                  const std::vector<SBattleAirForceData*>& paratroopUses,
                  const std::vector<SBattleAirForceData*>& aircraftUses);
  std::string writeReport(bool win, const BattleArrayData& attacker, const BattleArrayData& defender) const;

  State m_state = State::Idle;
  SFightSceneData m_scene;
  std::unique_ptr<BattleArrayData> m_attacker;
  std::unique_ptr<BattleArrayData> m_defender;
  std::unique_ptr<SBattleResultData> m_result;
  std::unique_ptr<BattleRecorder> m_recorder;
  std::vector<SHurtCountData> m_atkHurtCounts;
  std::vector<SHurtCountData> m_defHurtCounts;
  float m_battleTime = 0;
  bool m_testMode = false;
  std::string m_info;
  std::string m_attackTroop;
  std::string m_defendTroop;
  std::string m_resultText;
  std::string m_report;
};

}  // namespace zarn
