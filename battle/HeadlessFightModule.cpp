/*
 * Fights a whole battle from the manager's snapshots without drawing it. begin copies both sides
 * into the tally and puts their actors on a bare layer, then step advances the registry frame by
 * frame until there is a result. Shots and air strikes come back through the IFightModule
 * overrides and are resolved within the same call. The callback set in begin books hurts into
 * m_tally, which step hands to BattleHits at the end. begin has to come before step, which
 * otherwise reports the fight as over.
 */
#include "battle/HeadlessFightModule.h"

#include "battle/BattleManager.h"
#include "battle/FightConfig.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/AirPlaneActor.h"
#include "battle/actor/AirPlaneEmitter.h"
#include "battle/actor/FightActor.h"
#include "platform/Scene.h"
#include "ui/framework/ModuleType.h"

namespace zarn {

namespace {

constexpr int kFieldSiege = 2;
constexpr int kWideColumns = 16;
constexpr float kWideColumn = 45;
constexpr float kWideRow = 60;

// Rows run away from the enemy: index 17 is column 1 of row 1, so x is 82.5 and y is 640 for an
// attacker or 1660 for a defender.
plat::Vec2 widePoint(int idx, bool attacker) {
  const float x = 37.5f + static_cast<float>(idx % kWideColumns) * kWideColumn;
  const float row = static_cast<float>(idx / kWideColumns) * kWideRow;
  return attacker ? plat::Vec2(x, 700 - row) : plat::Vec2(x, 1600 + row);
}

}  // namespace

HeadlessFightModule::HeadlessFightModule() : BaseUIModule(module::kFight) {}

// Members die in reverse order of declaration, which would destroy m_tally before m_actors; the
// reset drops the registry first, while the tally its hurt callback writes into still exists.
HeadlessFightModule::~HeadlessFightModule() { m_actors.reset(); }

bool HeadlessFightModule::init() {
  if (!BaseUIModule::init()) return false;
  m_map = plat::Layer::create();
  addChild(m_map);
  return true;
}

void HeadlessFightModule::begin(int speed, bool march) {
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return;
  m_speed = static_cast<float>(speed);
  m_tally.attacker = battle->getAttacker();
  m_tally.defender = battle->getDefender();
  m_actors = std::make_unique<ActorManager>();
  m_actors->registerHurtCallback([this](SHurtData& hit) { BattleHits::arrive(hit, &m_tally); });
  const SFightConstants& c = FightConfig::Get();
  place(m_tally.attacker, true, battle->getScene().atkPoints, c.FIGHT_ATTACK_INIT_ROTATION);
  place(m_tally.defender, false, battle->getScene().defPoints, c.FIGHT_DEFENSE_INIT_ROTATION);
  if (battle->getFieldType() == kFieldSiege) m_actors->createCityDefenses(m_tally.defender.defenses, m_map);
  if (!march) return;
  m_actors->beginAtkFight();
  m_actors->beginDefFight();
  m_actors->beginCityDefFight();
}

void HeadlessFightModule::place(BattleArrayData& troop, bool attacker,
                                const std::map<int, SFightBeginPoint>& points, float rotation) {
  for (BattleArmyData& army : troop.armies) {
    // The actor is given the address of the army inside m_tally, so changes made through it land
    // in the final tally.
    FightActor* actor = m_actors->createActor(&army, attacker);
    if (!actor) continue;
    auto point = points.find(army.idx);
    actor->setPosition(point != points.end() ? plat::Vec2(point->second.x, point->second.y)
                                             : widePoint(army.idx, attacker));
    actor->resetRotation(rotation);
    m_map->addChild(actor);
  }
}

bool HeadlessFightModule::step(float dt) {
  if (m_result != 0 || !m_actors) return true;
  const float scaled = dt * m_speed;
  m_actors->process(scaled);
  m_actors->processAI(scaled);
  m_actors->processAirPlaneEmitter(scaled);
  m_fightTime += scaled;
  ++m_frames;
  m_result = m_actors->getResult();
  BattleManager* battle = BattleManager::Instance();
  // The registry's own result is taken first, so a side beaten in the very last frame still
  // decides the fight. The clock counts scaled time: at speed 4 a dt of 0.05 adds 0.2.
  if (m_result == 0 && battle && m_fightTime >= static_cast<float>(battle->playTime)) m_result = 2;
  if (m_result == 0) return false;
  BattleHits::endBattle(m_result == 1, m_tally);
  return true;
}

void HeadlessFightModule::doArmyFire(FightActor* shooter, FightActor* target) {
  ++m_shots;
  BattleHits::fireAtOnce(shooter, target, *m_actors);
}

void HeadlessFightModule::callAirPlane(int slot, const plat::Vec2& point, int64_t targetId) {
  std::vector<SBattleAirForceData>& slots = m_tally.attacker.airforces;
  if (!m_actors || slot < 0 || slot >= static_cast<int>(slots.size())) return;
  SBattleAirForceData& entry = slots[static_cast<std::size_t>(slot)];
  if (entry.type != SBattleAirForceData::kAircraft || entry.used >= entry.maxUses) return;
  ++entry.used;
  // Pushed after the increment, so the tally's copy already holds the new count: with maxUses 2
  // and used 1 this call records 2, and the next one is refused above.
  m_tally.aircraftUses.push_back(entry);
  m_actors->addAirPlaneEmitter(entry, point, targetId);
}

void HeadlessFightModule::addAirPlane(AirPlaneEmitter* emitter, const SBattleAirForceData&,
                                      const plat::Vec2& point, int64_t targetId) {
  AirPlaneActor* plane = emitter ? emitter->makePlane(*m_actors, targetId) : nullptr;
  if (!plane) return;
  m_map->addChild(plane);
  plane->start(point, 750, 2272);
}

void HeadlessFightModule::doBombPlaneFire(const plat::Vec2& point, BomePlaneActor* bomber) {
  std::vector<SHurtData> hits;
  if (!BattleHits::bombRun(hits, bomber, point)) return;
  for (SHurtData& hit : hits) m_actors->deliverHurt(hit);
}

void HeadlessFightModule::doBattlePlaneFire(const plat::Vec2&, BattlePlaneActor* fighter) {
  std::vector<SHurtData> hits;
  // The target is looked up by its id at the moment of firing.
  if (!fighter || !BattleHits::fighterRun(hits, fighter, m_actors->getActor(fighter->getTargetId()))) return;
  for (SHurtData& hit : hits) m_actors->deliverHurt(hit);
}

}  // namespace zarn
