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
#include "battle/actor/FightActorTypes.h"
#include "battle/skill/SkillData.h"
#include "core/IProcess.h"
#include "core/Singleton.h"
#include "platform/Geometry.h"

namespace zarn {

class BattleRecorder;
class FightActor;
class SkillMgr;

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

  enum class Start { kStarted, kBusy, kRefused };
  // The three texts of 4051. While a battle exists it only logs. Troops
  // that share an army id are refused with one line and the battle is
  // cancelled (4053): the registry would drop the second, and a side left
  // empty would read as a won fight.
  Start startBattle(const std::string& info, const std::string& attackTroop, const std::string& defendTroop);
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

  // Both ids set and either the same army or on the same side.
  bool isInSameTroop(int64_t a, int64_t b) const;

  // The rule side: ratios as fractions of the stored percents, summed over
  // the store of the id's side.
  float getBuffDmgRatio(int64_t id) const;
  float getBuffASpdRatio(int64_t id) const;
  float getBuffArmorRatio(int64_t id) const;
  float getBuffHitRatio(int64_t id) const;
  float getBuffCrtRatio(int64_t id) const;
  // Marks the reducing buffs active: from the first hit they also lower the
  // bearer's own damage.
  float getBuffReduceDmgRatio(int64_t id);
  int getBuffSkillRatio(int64_t id) const;
  bool isBuffImmunity(int64_t id) const;
  void triggerCrtBuff(int64_t id);
  void triggerHitBuff(int64_t id);
  float getDebuffDmgRatio(int64_t id) const;
  float getDebuffASpdRatio(int64_t id) const;
  float getDebuffArmorRatio(int64_t id) const;
  float getDebuffHitRatio(int64_t id) const;
  float getDebuffCrtRatio(int64_t id) const;
  float getDebuffTSpdRatio(int64_t id) const;
  float getDebuffMSpdRatio(int64_t id) const;
  bool hasDebuff(int64_t id) const;
  bool isDebuffSlient(int64_t id) const;
  bool isDebuffComa(int64_t id) const;
  float getHaloAmrRatio(int64_t id) const;
  float getHaloDmgRatio(int64_t id) const;
  float getHaloHitRatio(int64_t id) const;
  float getHaloCrtRatio(int64_t id) const;
  float getHaloReduceCityDmg(int64_t id) const;
  float getGlobalDmgRatio(bool attacker) const;
  float getGlobalAmrRatio(bool attacker) const;
  float getPassiveDmgRatio(int64_t id, int curHp, int totHp);
  int getCrtPassiveDmg(int64_t id, int damage);
  void getBuffIcons(int64_t id, std::vector<int>& icons) const;

  std::vector<SkillBuff>& getBuffArray(int64_t id);
  std::vector<SkillDebuff>& getDebuffArray(int64_t id);
  std::vector<SkillHalo>& getHaloArray(int64_t id);
  std::vector<SkillBuff>& getAgainstBuffArray(int64_t id);
  std::vector<SkillDebuff>& getAgainstDebuffArray(int64_t id);
  std::vector<SkillPassive>& getPassives() { return m_passives; }
  std::vector<SkillDebuff>& getDotQueue() { return m_dotQueue; }

  void addBuff(SkillBuff& buff);
  void addBuffs(std::vector<SkillBuff>& buffs);
  void addDebuff(SkillDebuff& debuff);
  void addDebuffs(std::vector<SkillDebuff>& debuffs);
  void doDispel(SkillDispel& dispel);
  void removeBuffOfArmy(int64_t id);
  void removeDebuffOfArmy(int64_t id);
  void removeHaloOfArmy(int64_t id);
  // The absorbed part of the hit, never more than it.
  int getBuffShield(int64_t id, int damage);
  // The absorbing army's id, or 0.
  int64_t getBuffAbsorbDmg(int64_t id, int damage);
  // The halo and passive records of every army of a troop, at the start.
  void initHalos(const BattleArrayData& troop, std::vector<SkillHalo>& store);
  void initPassives(const BattleArrayData& troop);
  // The same for a unit that enters during the fight: a paratroop's or an
  // aircraft's passives, and paratroops' halos, always the attacker's.
  void initPassives(FightActor* actor, const std::vector<SBattleSkillData>& skills);
  void initAirborneHalos(FightActor* actor, const std::vector<SBattleSkillData>& skills);
  void triggerPassiveSkill(int64_t id, int trigger);
  void triggerPassiveToTargets(int64_t id, const std::vector<int64_t>& targets, int trigger);

  // The damage of one hit, before the target's reductions; skills pass
  // their three values, a normal attack zeros.
  int damage(SHurtData& hurt, FightActor* attacker, FightActor* target, float addDmgRatio, float addDmg,
             float dmgRatio);
  // A hit arriving at its target: reduce, shield, absorb, in this order;
  // the final damage stays in hurt.
  void arriveHurt(SHurtData& hurt, FightActor* target);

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
  void addPassives(int64_t id, const std::vector<SBattleSkillData>& skills);
  void addHalos(std::vector<SkillHalo>& store, int64_t id, const std::vector<SBattleSkillData>& skills);
  // The first and last steps of both starts; false when a battle exists.
  bool beginStart();
  void finishStart();
  void initEffects();
  // Every record of the previous battle back to what a new manager holds.
  void resetBattleData();
  void clearBattle();
  void resetSceneData();
  void countHurts(const BattleArrayData& attacker, const BattleArrayData& defender,
                  const std::vector<SBattleAirForceData*>& paratroopUses,
                  const std::vector<SBattleAirForceData*>& aircraftUses);
  std::string writeReport(bool win, const BattleArrayData& attacker, const BattleArrayData& defender) const;

  void checkBuffs(std::vector<SkillBuff>& store);
  void checkDebuffs(std::vector<SkillDebuff>& store);
  void clearStores();
  void addDebuffToTargets(const SkillPassive& passive, int kind, const std::vector<int64_t>& targets, int trigger);
  void battleText(int64_t id, const std::string& text);

  State m_state = State::Idle;
  SFightSceneData m_scene;
  std::vector<SkillBuff> m_atkBuffs;
  std::vector<SkillBuff> m_defBuffs;
  std::vector<SkillDebuff> m_atkDebuffs;
  std::vector<SkillDebuff> m_defDebuffs;
  std::vector<SkillDebuff> m_dotQueue;
  std::vector<SkillHalo> m_atkHalos;
  std::vector<SkillHalo> m_defHalos;
  std::vector<SkillPassive> m_passives;
  std::unique_ptr<BattleArrayData> m_attacker;
  std::unique_ptr<BattleArrayData> m_defender;
  std::unique_ptr<SBattleResultData> m_result;
  std::unique_ptr<SkillMgr> m_skillMgr;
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
