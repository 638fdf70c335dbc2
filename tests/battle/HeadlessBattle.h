// A whole battle without the battle screen: a fake window of type 5 that
// places the armies of the manager's snapshots on their deployment points,
// runs the registry at a fixed speed and resolves every shot at once
// through the shot rules, then ends the battle with its tally. It holds no
// battle rule of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BattleHits.h"
#include "battle/BattleManager.h"
#include "battle/FightConfig.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"
#include "battle/actor/IFightModule.h"
#include "platform/Scene.h"
#include "core/CalculateUtil.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/ModuleType.h"

namespace zarn::test {

class FakeFightModule : public BaseUIModule, public IFightModule {
public:
  FakeFightModule() : BaseUIModule(module::kFight) {}
  ~FakeFightModule() override { m_actors.reset(); }

  bool init() override {
    if (!BaseUIModule::init()) return false;
    m_map = plat::Layer::create();
    addChild(m_map);
    return true;
  }
  void listResponder() override {}
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override { removeFromParent(); }

  // The armies of both snapshots on the field; both sides start marching
  // unless told to stay.
  void begin(int speed, bool march = true) {
    BattleManager* battle = BattleManager::Instance();
    m_speed = static_cast<float>(speed);
    m_tally.attacker = battle->getAttacker();
    m_tally.defender = battle->getDefender();
    m_actors = std::make_unique<ActorManager>();
    m_actors->registerHurtCallback([this](SHurtData& hit) { BattleHits::arrive(hit, &m_tally); });
    const SFightConstants& c = FightConfig::Get();
    place(m_tally.attacker, true, battle->getScene().atkPoints, c.FIGHT_ATTACK_INIT_ROTATION);
    place(m_tally.defender, false, battle->getScene().defPoints, c.FIGHT_DEFENSE_INIT_ROTATION);
    if (!march) return;
    m_actors->beginAtkFight();
    m_actors->beginDefFight();
  }

  // One frame of the fight at the battle speed; true once it has ended.
  bool step(float dt) {
    if (m_result != 0 || !m_actors) return true;
    const float scaled = dt * m_speed;
    m_actors->process(scaled);
    m_actors->processAI(scaled);
    m_fightTime += scaled;
    ++m_frames;
    m_result = m_actors->getResult();
    const BattleManager* battle = BattleManager::Instance();
    if (m_result == 0 && battle && m_fightTime >= static_cast<float>(battle->playTime)) m_result = 2;
    if (m_result == 0) return false;
    std::vector<SBattleAirForceData*> paratroops;
    std::vector<SBattleAirForceData*> aircraft;
    for (SBattleAirForceData& use : m_tally.paratroopUses) paratroops.push_back(&use);
    for (SBattleAirForceData& use : m_tally.aircraftUses) aircraft.push_back(&use);
    BattleManager::Instance()->endBattle(m_result == 1, m_tally.attacker, m_tally.defender, paratroops, aircraft);
    return true;
  }

  void doArmyFire(FightActor* shooter, FightActor* target) override {
    ++m_shots;
    std::vector<SHurtData> hits;
    BattleHits::normalHits(hits, shooter, {target}, BattleHits::rollHit(shooter));
    shooter->addFireAction();
    for (SHurtData& hit : hits) m_actors->deliverHurt(hit);
  }
  void addTrackEffect(FightActor*) override { ++m_tracks; }
  void addDispearEffect(FightActor*) override { ++m_fades; }

  ActorManager* actors() const { return m_actors.get(); }
  const SBattleTally& tally() const { return m_tally; }
  int result() const { return m_result; }
  int frames() const { return m_frames; }
  int shots() const { return m_shots; }
  int tracks() const { return m_tracks; }
  int fades() const { return m_fades; }

private:
  void place(BattleArrayData& troop, bool attacker, const std::map<int, SFightBeginPoint>& points, float rotation) {
    for (BattleArmyData& army : troop.armies) {
      FightActor* actor = m_actors->createActor(&army, attacker);
      if (!actor) continue;
      auto point = points.find(army.idx);
      if (point != points.end()) actor->setPosition(point->second.x, point->second.y);
      actor->resetRotation(rotation);
      m_map->addChild(actor);
    }
  }

  std::unique_ptr<ActorManager> m_actors;
  plat::Node* m_map = nullptr;
  SBattleTally m_tally;
  float m_speed = 1;
  float m_fightTime = 0;
  int m_result = 0;
  int m_frames = 0;
  int m_shots = 0;
  int m_tracks = 0;
  int m_fades = 0;
};

// A world with the battle manager and the fake screen in the registry.
class HeadlessBattleTest : public BattleWorldTest {
protected:
  HeadlessBattleTest() : BattleWorldTest(TestWorld::kWindows | TestWorld::kLayers | TestWorld::kPreload) {}
  void SetUp() override {
    BattleWorldTest::SetUp();
    m_preload->setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    m_modules->setBuilder(module::kFight, &buildModule<FakeFightModule>);
  }
  void TearDown() override {
    closeScreen();
    BattleWorldTest::TearDown();
  }

  // The battle started from the texts and the fake screen open with the
  // armies placed; null when the screen cannot open.
  FakeFightModule* open(const std::string& info, const std::string& attacker, const std::string& defender,
                        bool march = true, long seed = 20261228) {
    CalculateUtil::SetRandomSeed(seed);
    m_battle.setTestMode(true);
    m_battle.startBattle(info, attacker, defender);
    auto* screen = dynamic_cast<FakeFightModule*>(m_modules->showFightModule());
    if (screen) screen->begin(4, march);
    return screen;
  }
  // Frames of the world and the fight until it ends (or the guard).
  void runToEnd(FakeFightModule* screen, int guard = 20000) {
    while (!screen->step(TestWorld::kDt) && --guard > 0) m_testWorld.frame();
  }
  void closeScreen() {
    if (!m_modules || !m_modules->getModule(module::kFight)) return;
    m_modules->removeModule(module::kFight);
    TestWorld::endFrame();
    m_battle.closeBattle();
  }
  FightActor* actor(int64_t id) const {
    ActorManager* actors = ActorManager::Instance();
    return actors ? actors->getActor(id) : nullptr;
  }

  BattleManager m_battle;
};

}  // namespace zarn::test
