/*
 * Keeps the registry of a battle's actors and answers their questions about targets, neighbours
 * and obstacles. The create methods build an actor through ActorFactory and file it through
 * registerActor in m_all, in one map for its side or sort, and in the grid m_field, while forget
 * takes it out of all of them. Each frame process refiles the grid before it steps the actors,
 * because the grid queries rely on filed positions and radii. Target choice and collision tests
 * each have a plain walk in registration order and a grid version, picked by the number of actors,
 * and both must give the same answer. Landing spots come from a separate coarse map that is
 * rebuilt for each request.
 */
#include "battle/actor/ActorManager.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleData.h"
#include "battle/BattleManager.h"
#include "battle/FightConfig.h"
#include "battle/actor/ActorMath.h"
#include "battle/actor/AirBorneActor.h"
#include "battle/actor/CityDefenseActor.h"
#include "battle/actor/AirPlaneActor.h"
#include "battle/actor/AirPlaneEmitter.h"
#include "battle/actor/FightActor.h"
#include "battle/actor/RegularArmyActor.h"
#include "core/CalculateUtil.h"
#include "data/DataManager.h"
#include "data/PlayerModel.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/DefenseTemplates.h"
#include "platform/Log.h"

namespace zarn {

namespace {

// Also the starting best of getActorUnderPoint, so an actor exactly this far from the point is not
// picked.
constexpr float kPickRadius = 35;

// Which map of the registry an actor of the grid belongs to.
enum FieldKind { kFieldAttacker = 1, kFieldDefender = 2, kFieldAircraft = 3, kFieldDefense = 4 };

// One other actor as a mover sees it: behind it, blocking it, or the gap.
struct Sighting {
  // When this is set the other two fields keep their defaults and mean nothing, so callers test it
  // first.
  bool behind = false;
  bool blocked = false;
  float gap = 0;
};

// With radii 30 and 40 and a threshold of 5, an actor ahead at distance 74 is blocked with a gap
// of 4, and one at 100 is free with a gap of 30. Both collision tests judge through this function,
// which keeps their answers alike.
Sighting sight(const plat::Vec2& at, float radius, const plat::Vec2& other, float otherRadius,
               const plat::Vec2& direction, float threshold) {
  Sighting s;
  const plat::Vec2 offset(other.x - at.x, other.y - at.y);
  // More than a right angle from the direction: behind the mover. The
  // sign of the dot product says it without an arc cosine.
  s.behind = offset.x * direction.x + offset.y * direction.y < 0;
  // Leaving here also saves the square root. An actor straight to the side, or on the very same
  // spot, has a dot product of 0 and is therefore not behind.
  if (s.behind) return s;
  const float d = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  const float r = radius + otherRadius;
  s.blocked = d <= r + threshold;
  s.gap = d - r;
  return s;
}

// Both target searches rate candidates here, so they can differ only in which candidates they look
// at.
float scoreOf(const SFightConstants& c, const FightActor* actor, const FightActor* candidate) {
  const plat::Vec2 at = actor->getPosition();
  const plat::Vec2 pos = candidate->getPosition();
  SAttackTargetEstimate estimate;
  estimate.forward = std::fabs(pos.x - at.x);
  estimate.distance = distanceOf(pos, at);
  estimate.inRange = estimate.distance < actor->getAttackRange();
  estimate.inTargetRange = estimate.distance < candidate->getAttackRange();
  estimate.isTargetTarget = candidate->getAttackTargetId() == actor->getArmyId();
  return c.evaluteNormal(estimate);
}

// Room for rounding in the grid's horizons: a cell a little farther is
// looked at, never one too near left out.
float widened(float horizon) { return horizon * 1.001f + 2; }

}  // namespace

// The counter lives as long as the program and does not start over with a new battle. It has no
// lock, so calls must not overlap between threads.
int64_t getUUID() {
  static int64_t next = 111111111111LL;
  return next++;
}

// m_index holds each id's place in m_entries. The insert comes first because it refuses an id
// already present, and then m_entries stays as it was.
bool ActorMap::add(int64_t id, FightActor* actor) {
  if (!m_index.insert(id, m_entries.size())) return false;
  m_entries.emplace_back(id, actor);
  return true;
}

// Closes the gap rather than swapping in the last entry, because walks and tie rules depend on
// registration order. Each later entry then needs its place in m_index corrected: erasing place 1
// of 4 moves the entries at 2 and 3 to 1 and 2. An unknown id changes nothing, the removal count
// included.
bool ActorMap::erase(int64_t id) {
  const std::size_t* slot = m_index.find(id);
  if (!slot) return false;
  // Copied out before the index is changed, since the pointer leads into the index itself.
  const std::size_t at = *slot;
  ++m_removals;
  m_index.erase(id);
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
  for (std::size_t i = at; i < m_entries.size(); ++i)
    if (std::size_t* moved = m_index.find(m_entries[i].first)) *moved = i;
  return true;
}

FightActor* ActorMap::find(int64_t id) const {
  const std::size_t* slot = m_index.find(id);
  return slot ? m_entries[*slot].second : nullptr;
}

void ActorMap::clear() {
  // Counts as a removal so that a process() walk under way looks its remaining actors up again
  // instead of using them blindly.
  ++m_removals;
  m_entries.clear();
  m_index.clear();
}

FightActor* ActorFactory::CreateActor(BattleArmyData* army) {
  if (!army || !army->soldier) {
    plat::log("[ActorFactory::CreateActor] army %lld has no soldier row", army ? static_cast<long long>(army->uuid) : 0LL);
    return nullptr;
  }
  DataManager* data = DataManager::Instance();
  // Without a DataManager the edit data is null and the actor is still created with it.
  SWeaponEditData* edit = data ? data->getWeaponEditData(army->soldier->combatImageId) : nullptr;
  if (army->soldier->turretImageId != 0) return TankActor::create(army, edit);
  return CarActor::create(army, edit);
}

FightActor* ActorFactory::CreateAirBorne(SBattleAirForceData* record, int64_t id) {
  if (!record || !record->paratroop) {
    plat::log("[ActorFactory::CreateAirBorne] support %d has no paratroop row", record ? record->tid : 0);
    return nullptr;
  }
  DataManager* data = DataManager::Instance();
  SWeaponEditData* edit = data ? data->getWeaponEditData(record->paratroop->combatImageId) : nullptr;
  return AirBorneActor::create(record, edit, id);
}

FightActor* ActorFactory::CreateCityDefense(SBattleDefenseData* record, int64_t id) {
  if (!record || !record->show) {
    plat::log("[ActorFactory::CreateCityDefense] defence %d has no display row", record ? record->tid : 0);
    return nullptr;
  }
  DataManager* data = DataManager::Instance();
  SWeaponEditData* edit = data ? data->getWeaponEditData(record->show->combatImageId) : nullptr;
  if (record->show->turretImageId != 0) return TurretDefenseActor::create(record, edit, id);
  return FortDefenseActor::create(record, edit, id);
}

FightActor* ActorFactory::CreateAirPlane(const SBattleAirForceData& record, int64_t id, int64_t targetId) {
  if (!record.aircraft) {
    plat::log("[ActorFactory::CreateAirPlane] support %d has no aircraft row", record.tid);
    return nullptr;
  }
  // Only the plane of the other branch is given the target id; this one is created without it.
  if (record.aircraft->attackType == 2) return BomePlaneActor::create(record, id);
  return BattlePlaneActor::create(record, id, targetId);
}

ActorManager::ActorManager() = default;

ActorManager::~ActorManager() { reset(); }

FightActor* ActorManager::createActor(BattleArmyData* army, bool attacker) {
  if (!army) return nullptr;
  // Tested before the factory runs, so a duplicate army costs no actor that would then have no
  // place in the registry.
  if (m_all.contains(army->uuid)) {
    plat::log("FightActorManager::CreateActor actor %lld has been exist!!", static_cast<long long>(army->uuid));
    return nullptr;
  }
  FightActor* actor = ActorFactory::CreateActor(army);
  if (!actor) return nullptr;
  actor->setAttacker(attacker);
  registerActor(actor, attacker, kMainArmy);
  return actor;
}

FightActor* ActorManager::createAirBorne(SBattleAirForceData* record) {
  FightActor* actor = ActorFactory::CreateAirBorne(record, getUUID());
  if (!actor) return nullptr;
  actor->setAttacker(true);
  // kMainAirBorne takes the default branch of registerActor, so paratroops are filed with the
  // attackers: defenders can target them and getResult counts them.
  registerActor(actor, true, kMainAirBorne);
  return actor;
}

FightActor* ActorManager::createCityDefense(SBattleDefenseData* record) {
  FightActor* actor = ActorFactory::CreateCityDefense(record, getUUID());
  if (!actor) return nullptr;
  actor->setAttacker(false);
  registerActor(actor, false, kMainDefense);
  return actor;
}

int ActorManager::createCityDefenses(std::vector<SBattleDefenseData>& records, plat::Node* layer) {
  int made = 0;
  // By reference, because the actor is created from a pointer to the caller's own record and not
  // to a loop copy.
  for (SBattleDefenseData& record : records) {
    if (record.cur_hp <= 0) continue;
    FightActor* actor = createCityDefense(&record);
    if (!actor) continue;
    // Without a layer the actors are still registered and counted, but are attached to no node.
    if (layer) layer->addChild(actor);
    ++made;
  }
  return made;
}

FightActor* ActorManager::createAirPlane(const SBattleAirForceData& record, int64_t targetId) {
  FightActor* actor = ActorFactory::CreateAirPlane(record, getUUID(), targetId);
  if (!actor) return nullptr;
  actor->setAttacker(true);
  registerActor(actor, true, kMainAirPlane);
  return actor;
}

void ActorManager::addAirPlaneEmitter(const SBattleAirForceData& record, const plat::Vec2& point, int64_t targetId) {
  if (AirPlaneEmitter* emitter = AirPlaneEmitter::create(record, point, targetId)) m_emitters.emplace_back(emitter);
}

void ActorManager::processAirPlaneEmitter(float dt) {
  // By index: an emitter's launch may call another support.
  for (std::size_t i = 0; i < m_emitters.size();) {
    // Indexed afresh on each use, as a launch that adds an emitter may move the vector's storage.
    // An emitter added that way is reached in this same loop, since the size is read again each
    // round.
    m_emitters[i]->process(dt);
    // After an erase the next emitter has slid into place i, so i stays put.
    if (m_emitters[i]->getPlanesFlying() <= 0)
      m_emitters.erase(m_emitters.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

void ActorManager::registerActor(FightActor* actor, bool attacker, int mainType) {
  const int64_t id = actor->getArmyId();
  // m_all decides: an id it already holds leaves the other maps and the grid untouched.
  if (!m_all.add(id, actor)) return;
  // The kind must name the map the actor goes into, because getTargetNear filters grid entries by
  // kind where getTargetInMap walks the map.
  int kind = attacker ? kFieldAttacker : kFieldDefender;
  switch (mainType) {
    case kMainAirPlane:
      m_aircraft.add(id, actor);
      kind = kFieldAircraft;
      break;
    case kMainDefense:
      m_defenses.add(id, actor);
      kind = kFieldDefense;
      break;
    default:
      (attacker ? m_attackers : m_defenders).add(id, actor);
  }
  // The rising order number repeats the order of m_all in the grid, which lets grid searches
  // settle ties as the plain walks do.
  m_field.add(actor, id, m_registered++, kind);
  noteBounds(actor);
}

// The maxima only rise here. m_maxRadius has to be at least the radius of every filed actor, since
// collisionTestNear uses it for actors it has not seen yet; too large a value merely widens the
// search, too small a one could miss a blocker.
void ActorManager::noteBounds(const FightActor* actor) {
  m_maxRadius = std::max(m_maxRadius, actor->getCollisionRadius());
  m_maxRange = std::max(m_maxRange, actor->getAttackRange());
}

void ActorManager::actorMoved(const FightActor* actor) {
  if (actor) m_field.moved(actor, actor->getArmyId());
}

void ActorManager::forget(int64_t id) {
  // The chain stops at the first map that held the id, which is enough because registerActor files
  // an actor in just one of the four.
  m_attackers.erase(id) || m_defenders.erase(id) || m_aircraft.erase(id) || m_defenses.erase(id);
  m_all.erase(id);
  m_field.remove(id);
  // Drops the remembered blocker of the actor that leaves, so the memo does not outlive it.
  m_blocks.erase(id);
}

void ActorManager::process(float dt) {
  // Moves between frames (the screen's, an action's) are filed here; the
  // steps' own moves as they happen. Radii and ranges may have changed.
  m_field.refile();
  // Done before any step, so collision tests made during the steps already work with this frame's
  // radii.
  for (const ActorMap::Entry& entry : m_all) noteBounds(entry.second);
  // A copy: an actor's step may register others (paratroops, aircraft).
  // An actor is looked up only once another step has removed some.
  // The copy's storage is kept from frame to frame (taken out while in use,
  // should a step run the registry again).
  std::vector<ActorMap::Entry> walk;
  walk.swap(m_walk);
  walk.assign(m_all.begin(), m_all.end());
  uint64_t removals = m_all.removals();
  for (const ActorMap::Entry& entry : walk) {
    FightActor* actor = entry.second;
    // The copy holds plain pointers, so this test has to come before the actor is touched.
    if (m_all.removals() != removals && !m_all.contains(entry.first)) continue;
    actor->process(dt);
    if (!actor->isDead()) continue;
    // The actor leaves the registry before it leaves its parent, so no map or grid cell still
    // lists it by then.
    forget(entry.first);
    removals = m_all.removals();
    actor->removeFromParent();
  }
  // Hands the storage back for the next frame. The old pointers in it are not read again, because
  // assign overwrites them first.
  m_walk.swap(walk);
}

void ActorManager::processAI(float dt) {
  m_aiTimer += dt;
  if (m_aiTimer > FightConfig::Get().RECHECK_TIME) recheck();
}

void ActorManager::beginAtkFight() {
  for (const ActorMap::Entry& e : m_attackers) e.second->beginMarch();
}

void ActorManager::beginDefFight() {
  for (const ActorMap::Entry& e : m_defenders) e.second->beginMarch();
}

void ActorManager::beginCityDefFight() {
  for (const ActorMap::Entry& e : m_defenses) e.second->beginFight();
}

// Adds each comparison as 0 or 1; only an hp of exactly zero counts as fallen.
int ActorManager::getLiveActorNum(const ActorMap& map) {
  int live = 0;
  for (const ActorMap::Entry& e : map) live += e.second->getHp() != 0;
  return live;
}

// The attackers are tested first, so when both sides are gone the result is 2. Result 1 needs the
// defenders and the city defences gone, and 0 means the fight goes on. Aircraft are not counted,
// so planes still in the air do not keep the attackers going.
int ActorManager::getResult() const {
  if (getLiveActorNum(m_attackers) == 0) return 2;
  if (getLiveActorNum(m_defenders) == 0 && getLiveActorNum(m_defenses) == 0) return 1;
  return 0;
}

bool ActorManager::isActorAtker(int64_t id) const {
  const FightActor* actor = m_all.find(id);
  return actor && actor->isAttacker();
}

void ActorManager::addBehaviorToActor(int64_t id, const SActorBehavior& behavior) {
  if (FightActor* actor = m_all.find(id)) actor->addBehavior(behavior);
}

int64_t ActorManager::getTargetInMap(const ActorMap& map, const FightActor* actor) const {
  const SFightConstants& c = FightConfig::Get();
  float best = -1000000.0f;
  int64_t bestId = 0;
  for (const ActorMap::Entry& e : map) {
    const FightActor* candidate = e.second;
    if (candidate->getHp() == 0) continue;
    const float score = scoreOf(c, actor, candidate);
    // Strictly greater, so among equal scores the first registered wins. With no living candidate
    // the result stays 0, which getAttackTarget reads as no target.
    if (score > best) {
      best = score;
      bestId = e.first;
    }
  }
  return bestId;
}

// The walk's answer from the nearest cells out. While nearness lowers the
// score, a candidate farther than the horizon scores below the best one
// seen: past the chooser's range only the sums of the weights that cannot
// grow with distance remain, nearer the range's bonus too. Ties go to the
// first registered, as in the walk.
int64_t ActorManager::getTargetNear(const ActorMap& map, const FightActor* actor) const {
  const SFightConstants& c = FightConfig::Get();
  // The horizon below holds only if the score falls with distance, and it divides by that fall.
  // With other weights the full walk answers instead.
  if (c.forward.arg1 > 0 || !(c.distance.arg1 < 0)) return getTargetInMap(map, actor);
  // The map is recognised by its address, so it must be one of the manager's own three; anything
  // but the first two is taken for the defences.
  const int kind = &map == &m_attackers ? kFieldAttacker : &map == &m_defenders ? kFieldDefender : kFieldDefense;
  const float flat = c.forward.arg2 + c.distance.arg2 + std::max(0.0f, c.inTargetRange.arg1) +
                     std::max(0.0f, c.isTargetTarget.arg1);
  const float inRangeBonus = std::max(0.0f, c.inRange.arg1);
  const float range = actor->getAttackRange();
  const float fall = -c.distance.arg1;
  float best = -1000000.0f;
  int64_t bestId = 0;
  uint64_t bestOrder = 0;
  bool found = false;
  // With flat 100, bonus 50, fall 0.5, range 60 and best 80, outside is 21 / 0.5 = 42 and inside
  // is 71 / 0.5 = 142, cut to the range of 60. The larger, 60, widens to about 62. The added 1
  // keeps candidates that might tie in view. As best only rises, the horizon only shrinks, as the
  // grid's walk demands.
  auto horizon = [&] {
    const float outside = (flat - best + 1) / fall;
    const float inside = (flat + inRangeBonus - best + 1) / fall;
    return widened(std::max(outside, std::min(inside, range)));
  };
  m_field.walk(
      actor->getPosition(), kind, plat::Vec2(0, 0),
      [&](const ActorGrid::Entry& e) {
        if (e.kind != kind || e.actor->getHp() == 0) return true;
        const float score = scoreOf(c, actor, e.actor);
        // Cells are not visited in registration order, so a tie has to compare order explicitly.
        // The found flag keeps a score equal to the starting value from passing as a tie, just as
        // the plain walk refuses it.
        if (score > best || (found && score == best && e.order < bestOrder)) {
          best = score;
          bestId = e.id;
          bestOrder = e.order;
          found = true;
        }
        return true;
      },
      horizon);
  return bestId;
}

// Defenders choose among the attackers. Attackers choose among the defenders and turn to the city
// defences only when no defender qualifies, however near a defence stands. Aircraft are in none of
// these maps and so are not chosen.
int64_t ActorManager::getAttackTarget(int64_t id) const {
  const FightActor* actor = m_all.find(id);
  if (!actor) return 0;
  auto choose = [&](const ActorMap& map) {
    // Below m_gridFrom actors the plain walk is used; the switch must not change the answer, only
    // the way to it.
    return m_useGrid && m_all.size() >= m_gridFrom ? getTargetNear(map, actor) : getTargetInMap(map, actor);
  };
  if (!actor->isAttacker()) return choose(m_attackers);
  const int64_t target = choose(m_defenders);
  if (target == 0 && !m_defenses.empty()) return choose(m_defenses);
  return target;
}

// If either id is unknown the status is left as the caller passed it, so valid must be false
// beforehand for the caller to notice.
void ActorManager::getAttackTargetStatus(int64_t id, int64_t targetId, SAttackTargetStatus& status) const {
  const FightActor* actor = m_all.find(id);
  if (!actor) return;
  const FightActor* target = m_all.find(targetId);
  if (!target) return;
  status.valid = true;
  const float distance = distanceOf(actor->getPosition(), target->getPosition());
  status.inRange = distance < actor->getAttackRange();
  status.inMinRange = distance < FightConfig::Get().MIN_ATTACK_RANGE;
  status.targetPos = target->getPosition();
}

FightActor* ActorManager::getActorUnderPoint(const plat::Vec2& point) const {
  FightActor* nearest = nullptr;
  float best = kPickRadius;
  for (const ActorMap::Entry& e : m_all) {
    const float d = distanceOf(e.second->getPosition(), point);
    if (d < best) {
      best = d;
      nearest = e.second;
    }
  }
  return nearest;
}

FightActor* ActorManager::getGuideTarget() const {
  FightActor* found = nullptr;
  float best = 10000;
  for (const ActorMap::Entry& e : m_all) {
    FightActor* actor = e.second;
    if (actor->isAttacker() || actor->getHp() <= 0) continue;
    // Favours actors low on the field and near x 375: one at (400, 300) scores 25 + 300 = 325 and
    // beats one at (375, 340) with 340.
    const float value = std::fabs(actor->getPosition().x - 375) + actor->getPosition().y;
    if (value < best) {
      best = value;
      found = actor;
    }
  }
  return found;
}

// Takes the first living defender in registration order, then the first living defence; distance
// plays no part.
FightActor* ActorManager::getBattlePlaneTarget() const {
  for (const ActorMap::Entry& e : m_defenders)
    if (e.second->getHp() > 0) return e.second;
  for (const ActorMap::Entry& e : m_defenses)
    if (e.second->getHp() > 0) return e.second;
  return nullptr;
}

// Results are added to what out already holds, defenders before defences. The range is measured to
// an actor's position without its radius, and an actor exactly at the radius is left out.
void ActorManager::getDeferInRange(std::vector<FightActor*>& out, const plat::Vec2& point, float radius) const {
  for (const ActorMap* map : {&m_defenders, &m_defenses})
    for (const ActorMap::Entry& e : *map)
      if (e.second->getHp() > 0 && distanceOf(e.second->getPosition(), point) < radius) out.push_back(e.second);
}

// Writes the squared distance into each actor's own distanceKey. The next such query overwrites
// it, so a caller has to use the keys before asking again. The list comes unsorted, and exclude
// counts only while excluding is set. For an attacker it holds defenders but no city defences.
void ActorManager::getAgainstActors(std::vector<FightActor*>& out, FightActor* actor, FightActor* exclude,
                                    bool excluding) const {
  if (!actor) return;
  const ActorMap& map = actor->isAttacker() ? m_defenders : m_attackers;
  for (const ActorMap::Entry& e : map) {
    FightActor* other = e.second;
    if (other->getHp() <= 0 || (excluding && other == exclude)) continue;
    other->distanceKey = squaredDistance(other->getPosition(), actor->getPosition());
    out.push_back(other);
  }
}

void ActorManager::getFriendActors(std::vector<FightActor*>& out, FightActor* actor) const {
  if (!actor) return;
  const ActorMap& map = actor->isAttacker() ? m_attackers : m_defenders;
  for (const ActorMap::Entry& e : map) {
    // The actor itself is not skipped: if it lives and is in this map, it is listed with a key of
    // 0.
    FightActor* other = e.second;
    if (other->getHp() <= 0) continue;
    other->distanceKey = squaredDistance(other->getPosition(), actor->getPosition());
    out.push_back(other);
  }
}

void ActorManager::getFriendActors(std::vector<FightActor*>& out, int64_t id) const {
  getFriendActors(out, m_all.find(id));
}

// Keeps the order of the ids, and an id given twice yields its actor twice.
void ActorManager::getActorsByIds(std::vector<FightActor*>& out, const std::vector<int64_t>& ids) const {
  for (int64_t id : ids) {
    FightActor* actor = m_all.find(id);
    if (actor && actor->getHp() > 0) out.push_back(actor);
  }
}

void ActorManager::getActorsOfDebuff(std::vector<FightActor*>& out, const std::vector<int64_t>& ids,
                                     int percent) const {
  const BattleManager* battle = BattleManager::Instance();
  if (!battle) return;
  for (int64_t id : ids) {
    FightActor* actor = m_all.find(id);
    if (!actor || actor->getHp() <= 0 || !battle->hasDebuff(id)) continue;
    // A higher percent lets fewer through: at 30 a roll of 30 is left out and 31 goes in. The roll
    // comes last, so actors that fail the earlier tests use up no random draw.
    if (CalculateUtil::Random(0, 100, 0) > percent) out.push_back(actor);
  }
}

void ActorManager::setActorsUIVisible(bool visible) {
  for (const ActorMap::Entry& e : m_all) e.second->setActorUIVisible(visible);
}

// The caller sets record.distance to the largest gap it cares about, since only smaller gaps
// replace it. The reach bounds only the grid search; the plain walk looks at everyone.
void ActorManager::collisionTest(const FightActor* actor, const plat::Vec2& direction, SCollisionData& record,
                                 float reach) const {
  if (m_useGrid && m_all.size() >= m_gridFrom)
    collisionTestNear(actor, direction, record, reach);
  else
    collisionTestAll(actor, direction, record);
}

void ActorManager::collisionTestAll(const FightActor* actor, const plat::Vec2& direction,
                                    SCollisionData& record) const {
  const float threshold = FightConfig::Get().COLLISTION_THRESHOLD;
  for (const ActorMap::Entry& e : m_all) {
    const FightActor* other = e.second;
    if (other == actor) continue;
    const Sighting s = sight(actor->getPosition(), actor->getCollisionRadius(), other->getPosition(),
                             other->getCollisionRadius(), direction, threshold);
    if (s.behind) continue;
    // The first blocker in registration order ends the walk, even if a nearer one is registered
    // later, and it overrides any gap found before it.
    if (s.blocked) {
      record.distance = 0;
      record.blockerId = e.first;
      return;
    }
    if (s.gap < record.distance) {
      record.distance = s.gap;
      record.blockerId = e.first;
    }
  }
}

// The walk's answer from the nearest cells out: a blocker stands within
// the radii and the threshold, so once one is seen only that disc is
// searched for an earlier registered one; else the nearest gap, looked for
// as far as it can lie, but never past the reach.
void ActorManager::collisionTestNear(const FightActor* actor, const plat::Vec2& direction, SCollisionData& record,
                                     float reach) const {
  const float threshold = FightConfig::Get().COLLISTION_THRESHOLD;
  const plat::Vec2 at = actor->getPosition();
  const float radius = actor->getCollisionRadius();
  // The other actor's radius is unknown until its entry is read, so the largest one noted stands
  // in for it.
  const float radii = radius + m_maxRadius;
  // With a radius of 30, a largest radius of 40 and a threshold of 5, this is 75 * 1.001 + 2,
  // about 77. That is less than a cell's 128, so the answer may be remembered.
  const float blockHorizon = widened(radii + std::max(threshold, 0.0f));
  // Within a cell's width every possible blocker lies in the cells around
  // the mover's own, so an answer stands while none of them changes.
  const bool memorable = blockHorizon < ActorGrid::kCell;
  const int64_t self = actor->getArmyId();
  BlockMemo* memo = memorable ? m_blocks.find(self) : nullptr;
  // Every input of the test must match exactly, and the actor pointer as well as the id. Only
  // blocked answers are remembered: a gap may come from an actor beyond the cells that stillSince
  // checks.
  if (memo && memo->actor == actor && memo->at.x == at.x && memo->at.y == at.y && memo->direction.x == direction.x &&
      memo->direction.y == direction.y && memo->radius == radius && memo->threshold == threshold &&
      m_field.stillSince(at, memo->since)) {
    record.distance = 0;
    record.blockerId = memo->blockerId;
    return;
  }
  bool blocked = false;
  bool found = false;
  int64_t bestId = 0;
  uint64_t bestOrder = 0;
  float bestGap = record.distance;
  // Gaps lie between the rims while the grid measures from centre to centre, hence the added
  // radii: a best gap of 50 with radii of 70 gives 120, widened to about 122. It is never less
  // than blockHorizon, because a blocker farther off than the nearest gap's actor still wins.
  auto horizon = [&] {
    if (blocked) return blockHorizon;
    return std::max(blockHorizon, widened(std::min(bestGap, reach) + radii));
  };
  m_field.walk(
      actor->getPosition(), ActorGrid::kAnyKind, direction,
      [&](const ActorGrid::Entry& e) {
        // Once blocked, only an earlier registered blocker can change it:
        // the cell's later entries are all registered later still.
        if (blocked && e.order > bestOrder) return false;
        if (e.actor == actor) return true;
        const Sighting s = sight(at, radius, e.position, e.radius, direction, threshold);
        if (s.behind) return true;
        if (s.blocked) {
          // Until a blocker is seen, bestOrder belongs to the nearest gap, so the first blocker
          // replaces it whatever its order.
          if (!blocked || e.order < bestOrder) {
            blocked = true;
            bestId = e.id;
            bestOrder = e.order;
          }
          // Later entries of this cell come after the blocker.
          return false;
        }
        if (blocked) return true;
        // A gap equal to the caller's starting distance is refused until something has been found,
        // as the strict comparison of collisionTestAll does.
        if (s.gap < bestGap || (found && s.gap == bestGap && e.order < bestOrder)) {
          bestGap = s.gap;
          bestId = e.id;
          bestOrder = e.order;
          found = true;
        }
        return true;
      },
      horizon);
  if (blocked) {
    if (memorable) {
      // Stamped with the clock as it stands now, so any later change in the nearby cells makes
      // stillSince reject the memo.
      const BlockMemo made{actor, at, direction, radius, threshold, m_field.clock(), bestId};
      if (memo)
        *memo = made;
      else
        m_blocks.insert(self, made);
    }
    record.distance = 0;
    record.blockerId = bestId;
  } else if (found) {
    record.distance = bestGap;
    record.blockerId = bestId;
  }
}

void ActorManager::resetMapGrids() {
  const PlayerModel* player = PlayerModel::Instance();
  const int bound = player ? player->getHuman().value29 / 50 : 0;
  // A value29 of 1020 gives 1020 / 50 = 20 and so 21 rows. Bounds outside 9 to 37, or no player,
  // fall back to kGridRows.
  m_gridRows = bound >= 9 && bound <= 37 ? bound + 1 : kGridRows;
  for (auto& column : m_grid) std::fill(std::begin(column), std::end(column), 0);
  for (auto& column : m_visited) std::fill(std::begin(column), std::end(column), 0);
}

void ActorManager::signMapGrids() {
  for (const ActorMap::Entry& e : m_all) {
    if (e.second->getMainType() == kMainAirPlane) continue;
    const int cx = static_cast<int>(e.second->getPosition().x / kGridCell);
    const int cy = static_cast<int>(e.second->getPosition().y / kGridCell);
    // Each actor marks its own cell and the eight around it, with those off the grid dropped. The
    // check uses the full kGridRows; the search later stays within m_gridRows.
    for (int x = cx - 1; x <= cx + 1; ++x)
      for (int y = cy - 1; y <= cy + 1; ++y)
        if (x >= 0 && x < kGridColumns && y >= 0 && y < kGridRows) m_grid[x][y] = 1;
  }
}

// A cell is valid when neither it nor a neighbour is marked. As signMapGrids already marks one
// cell around each actor, an actor in column 5 marks 4 to 6, which rules out column 7 in its row
// through neighbour 6 and leaves 8 as the first possible. Neighbours off the grid are ignored, so
// border cells can be valid. Unvisited neighbours are queued along the way.
bool ActorManager::isMapGridsValid(int column, int row, std::vector<std::pair<int, int>>& queue) {
  if (column < 0 || column >= kGridColumns || row < 0 || row >= m_gridRows) return false;
  m_visited[column][row] = 1;
  static const int kOrder[9][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  bool valid = true;
  for (const auto& o : kOrder) {
    const int x = column + o[0];
    const int y = row + o[1];
    if (x < 0 || x >= kGridColumns || y < 0 || y >= m_gridRows) continue;
    if (m_grid[x][y]) valid = false;
    if ((o[0] != 0 || o[1] != 0) && !m_visited[x][y]) queue.emplace_back(x, y);
  }
  return valid;
}

void ActorManager::searchMapGrid(int column, int row) {
  std::vector<std::pair<int, int>> queue;
  queue.emplace_back(column, row);
  for (std::size_t at = 0; at < queue.size(); ++at) {
    // Copied rather than referenced, because isMapGridsValid appends to the same queue and may
    // move its storage.
    const auto [x, y] = queue[at];
    if (isMapGridsValid(x, y, queue)) {
      m_found = true;
      m_foundColumn = x;
      m_foundRow = y;
      return;
    }
  }
}

// The order matters: the reset clears the marks and sets m_gridRows, which the row limit below
// needs, and signing must come before the search. Searching outward from the requested cell finds
// a free spot close to it.
plat::Vec2 ActorManager::getAirBornePos2(const plat::Vec2& point) {
  resetMapGrids();
  signMapGrids();
  m_found = false;
  const int column = std::clamp(static_cast<int>(point.x / kGridCell), 0, kGridColumns - 1);
  int row = static_cast<int>(point.y / kGridCell);
  if (row < 0) row = 0;
  if (row >= m_gridRows) row = m_gridRows - 1;
  searchMapGrid(column, row);
  if (m_found) return plat::Vec2(25 + m_foundColumn * kGridCell, 25 + m_foundRow * kGridCell);
  // With no free cell anywhere, falls back to a spot in the requested column that may stand among
  // other actors.
  return getAirBornePos(point);
}

// Keeps x and takes the lower of two heights: the foremost attacker's y, at least 320, and 100
// below the lowest actor of either side within 100 of x. With the foremost attacker at y 500 and
// an actor at y 450 standing 50 to the side, the limit is 350 and wins.
plat::Vec2 ActorManager::getAirBornePos(const plat::Vec2& point) const {
  float top = 320;
  float limit = 2000;
  for (const ActorMap::Entry& e : m_all) {
    const plat::Vec2 pos = e.second->getPosition();
    if (pos.y - 100 < limit && std::fabs(pos.x - point.x) < 100) limit = pos.y - 100;
    if (e.second->isAttacker() && pos.y > top) top = pos.y;
  }
  return plat::Vec2(point.x, std::min(limit, top));
}

// Empties the registry without detaching actors from their parents. m_registered runs on, so
// actors of a later battle still get rising order numbers.
void ActorManager::reset() {
  m_emitters.clear();
  m_field.clear();
  m_blocks.clear();
  m_all.clear();
  m_attackers.clear();
  m_defenders.clear();
  m_aircraft.clear();
  m_defenses.clear();
}

}  // namespace zarn
