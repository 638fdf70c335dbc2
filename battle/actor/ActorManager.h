// The registry of the running battle's actors: it makes them, keeps them by
// id and side, runs them each frame and drops the dead, chooses attack
// targets by score, tests collisions, finds the paratroops' landing place
// and answers the skills' and the screen's queries. Every walk goes in the
// order the actors were registered, never by id value, so a battle's
// course does not depend on the ids the client hands out.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "battle/actor/ActorGrid.h"
#include "battle/actor/FlatIdMap.h"
#include "battle/actor/FightActorTypes.h"
#include "core/Singleton.h"
#include "platform/Geometry.h"

namespace plat {
class Node;
}

namespace zarn {

class AirPlaneEmitter;
class FightActor;
struct BattleArmyData;
struct SBattleAirForceData;
struct SBattleDefenseData;

// Ids of actors the client makes, counting up from 111,111,111,111.
int64_t getUUID();

// Actors by id, walked in the order they were added.
class ActorMap {
public:
  using Entry = std::pair<int64_t, FightActor*>;
  bool add(int64_t id, FightActor* actor);
  bool erase(int64_t id);
  FightActor* find(int64_t id) const;
  bool contains(int64_t id) const { return m_index.find(id) != nullptr; }
  bool empty() const { return m_entries.empty(); }
  std::size_t size() const { return m_entries.size(); }
  void clear();
  std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return m_entries.end(); }
  // Counts the erases and clears so far: while it stands still, every
  // actor seen in the map is still in it.
  uint64_t removals() const { return m_removals; }

private:
  std::vector<Entry> m_entries;
  FlatIdMap<std::size_t> m_index;
  uint64_t m_removals = 0;
};

class ActorFactory {
public:
  // A tank when the soldier row names a turret, else a car; null (logged)
  // when the army has no soldier row or its pictures cannot be made.
  static FightActor* CreateActor(BattleArmyData* army);
  // Paratroops of the record's row; null (logged) without the row or its
  // look data.
  static FightActor* CreateAirBorne(SBattleAirForceData* record, int64_t id);
  // A turret when the record's display row names a turret picture, else a
  // fort; null (logged) without the rows or their look data.
  static FightActor* CreateCityDefense(SBattleDefenseData* record, int64_t id);
  // A bomber when the aircraft row's attack type is 2, else a battle plane
  // that keeps the target id; null (logged) without the row or its look.
  static FightActor* CreateAirPlane(const SBattleAirForceData& record, int64_t id, int64_t targetId);
};

class ActorManager : public Singleton<ActorManager> {
public:
  static constexpr int kGridColumns = 15;
  static constexpr int kGridRows = 38;
  static constexpr float kGridCell = 50;

  ActorManager();
  ~ActorManager() override;

  // Null when the uuid is registered already or the factory fails.
  FightActor* createActor(BattleArmyData* army, bool attacker);
  // Paratroops of a support use, on the attacking side under a new id;
  // the record is the use's, which they keep up to date.
  FightActor* createAirBorne(SBattleAirForceData* record);
  // A defence building of the defender under a new id; it keeps the
  // record's hit points up to date.
  FightActor* createCityDefense(SBattleDefenseData* record);
  // The buildings of a siege: one for every record still standing, added
  // to the layer. Returns how many were made.
  int createCityDefenses(std::vector<SBattleDefenseData>& records, plat::Node* layer);
  // An aircraft of a support call, on the attacking side under a new id,
  // in the aircraft map only: never a target, never in the result.
  FightActor* createAirPlane(const SBattleAirForceData& record, int64_t targetId);
  // A running call of an aircraft support, owned here.
  void addAirPlaneEmitter(const SBattleAirForceData& record, const plat::Vec2& point, int64_t targetId);
  // Each emitter in order; one with no plane flying any more is dropped.
  void processAirPlaneEmitter(float dt);
  const std::vector<std::unique_ptr<AirPlaneEmitter>>& emitters() const { return m_emitters; }
  // Registers an actor made elsewhere (the kinds of the battle screen).
  void registerActor(FightActor* actor, bool attacker, int mainType);

  void process(float dt);
  void processAI(float dt);
  void beginAtkFight();
  void beginDefFight();
  void beginCityDefFight();
  // 2 the defence wins, 1 the attack wins, 0 the battle goes on.
  int getResult() const;
  static int getLiveActorNum(const ActorMap& map);

  FightActor* getActor(int64_t id) const { return m_all.find(id); }
  bool isActorAtker(int64_t id) const;
  void addBehaviorToActor(int64_t id, const SActorBehavior& behavior);
  int64_t getAttackTarget(int64_t id) const;
  // Fills status in place (left as it is when either is not registered): a
  // returned one travels through the stack twice, flags and point packed
  // into registers, and the reads after it stall.
  void getAttackTargetStatus(int64_t id, int64_t targetId, SAttackTargetStatus& status) const;
  FightActor* getActorUnderPoint(const plat::Vec2& point) const;
  FightActor* getGuideTarget() const;
  FightActor* getBattlePlaneTarget() const;
  void getDeferInRange(std::vector<FightActor*>& out, const plat::Vec2& point, float radius) const;
  void getAgainstActors(std::vector<FightActor*>& out, FightActor* actor, FightActor* exclude, bool excluding) const;
  void getFriendActors(std::vector<FightActor*>& out, FightActor* actor) const;
  void getFriendActors(std::vector<FightActor*>& out, int64_t id) const;
  void getActorsByIds(std::vector<FightActor*>& out, const std::vector<int64_t>& ids) const;
  // In the order of ids, the living actors that bear a debuff and whose
  // roll (0 to 100, one per such actor) exceeds percent.
  void getActorsOfDebuff(std::vector<FightActor*>& out, const std::vector<int64_t>& ids, int percent) const;
  void setActorsUIVisible(bool visible);
  plat::Vec2 getAirBornePos2(const plat::Vec2& point);
  plat::Vec2 getAirBornePos(const plat::Vec2& point) const;
  // The mover's blocker or nearest gap ahead. Gaps past `reach` need not be
  // exact: the record then only says there is none within it.
  void collisionTest(const FightActor* actor, const plat::Vec2& direction, SCollisionData& record,
                     float reach = std::numeric_limits<float>::infinity()) const;
  void reset();
  // An actor of this registry has moved: its cell in the grid follows.
  void actorMoved(const FightActor* actor);
  // Off: blockers and targets by walking every actor, as the grid's
  // answers must match (the benchmarks compare the two). On, the grid answers
  // once the battle holds fromActors actors: below that the walk is cheaper
  // (measured with blocked answers kept: at 100 units the grid costs 0.55 of
  // the walk in a jam and 0.9 in open order; at 50 in open order the walk is
  // the cheaper), and both give the same answers.
  static constexpr std::size_t kGridFromActors = 96;
  void setSpatialIndex(bool on, std::size_t fromActors = kGridFromActors) {
    m_useGrid = on;
    m_gridFrom = fromActors;
  }

  void registerHurtCallback(std::function<void(SHurtData&)> callback) { m_hurtCallback = std::move(callback); }
  // Projectiles deliver their hits through this.
  void deliverHurt(SHurtData& hurt) const {
    if (m_hurtCallback) m_hurtCallback(hurt);
  }

  const ActorMap& allActors() const { return m_all; }
  const ActorMap& attackers() const { return m_attackers; }
  const ActorMap& defenders() const { return m_defenders; }
  const ActorMap& aircraft() const { return m_aircraft; }
  const ActorMap& defenses() const { return m_defenses; }
  float getAITimer() const { return m_aiTimer; }

private:
  int64_t getTargetInMap(const ActorMap& map, const FightActor* actor) const;
  int64_t getTargetNear(const ActorMap& map, const FightActor* actor) const;
  void collisionTestAll(const FightActor* actor, const plat::Vec2& direction, SCollisionData& record) const;
  void collisionTestNear(const FightActor* actor, const plat::Vec2& direction, SCollisionData& record,
                         float reach) const;
  // Bounds the grid's searches use: the largest collision radius and
  // attack range registered so far.
  void noteBounds(const FightActor* actor);
  void forget(int64_t id);
  void recheck() { m_aiTimer = 0; }
  void resetMapGrids();
  void signMapGrids();
  bool isMapGridsValid(int column, int row, std::vector<std::pair<int, int>>& queue);
  void searchMapGrid(int column, int row);

  ActorMap m_all;
  ActorMap m_attackers;
  ActorMap m_defenders;
  ActorMap m_aircraft;
  ActorMap m_defenses;
  std::vector<ActorMap::Entry> m_walk;
  std::vector<std::unique_ptr<AirPlaneEmitter>> m_emitters;
  std::function<void(SHurtData&)> m_hurtCallback;
  float m_aiTimer = 0;
  ActorGrid m_field;
  // A blocked mover's last answer, good while neither it nor any cell
  // around it changed: units jammed in a column ask the same every frame.
  // Kept by a const query, as a cache.
  struct BlockMemo {
    const FightActor* actor = nullptr;
    plat::Vec2 at;
    plat::Vec2 direction;
    float radius = 0;
    float threshold = 0;
    uint64_t since = 0;
    int64_t blockerId = 0;
  };
  mutable FlatIdMap<BlockMemo> m_blocks;
  bool m_useGrid = true;
  std::size_t m_gridFrom = kGridFromActors;
  uint64_t m_registered = 0;
  float m_maxRadius = 0;
  float m_maxRange = 0;
  int m_gridRows = kGridRows;
  unsigned char m_grid[kGridColumns][kGridRows] = {};
  unsigned char m_visited[kGridColumns][kGridRows] = {};
  bool m_found = false;
  int m_foundColumn = 0;
  int m_foundRow = 0;
};

}  // namespace zarn
