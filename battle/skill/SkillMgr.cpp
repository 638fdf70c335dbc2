/*
 * Turns an attacker's first pending skill into a cast when it passes a chance roll, and builds
 * halo and passive casts with no roll and no targets. The rest are target filters over actor
 * lists: by hit points, distance key, category or chance. Some of them reorder the list they are
 * given, and some draw from the battle's generator, so the order and number of calls affect later
 * draws.
 */
#include "battle/skill/SkillMgr.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/BattleRecorder.h"
#include "battle/actor/FightActor.h"
#include "battle/skill/BattleSkill.h"

namespace zarn {

namespace {

// The test for n must come first: a negative n turned into size_t would become huge, and the
// minimum would then take the whole list.
std::vector<FightActor*> firstOf(const std::vector<FightActor*>& list, int n) {
  if (n <= 0) return {};
  return std::vector<FightActor*>(list.begin(), list.begin() + std::min<std::size_t>(list.size(), n));
}

}  // namespace

// The silence and empty-queue tests come before the roll, so a caster stopped by them uses up no
// draw. A failed roll leaves the skill at the front of the queue for the next attempt. Targets
// must hold no null entries.
std::unique_ptr<BattleSkill> SkillMgr::useSkill(FightActor* caster, const std::vector<FightActor*>& targets) {
  if (!caster || targets.empty()) return nullptr;
  BattleManager* battle = BattleManager::Instance();
  if (battle && battle->isDebuffSlient(caster->getArmyId())) return nullptr;
  std::vector<SBattleSkillData>& pending = caster->getSkillDatas();
  if (pending.empty()) return nullptr;
  // A copy, because eraseFirstSkill takes the entry out of the queue while rt is still needed for
  // the recorder.
  const SBattleSkillData first = pending.front();
  // With rt 30 and a buff ratio of 15 the chance is 45: a roll of 44 casts and a roll of 45 does
  // not.
  const int chance = first.rt + (battle ? battle->getBuffSkillRatio(caster->getArmyId()) : 0);
  const int roll = static_cast<int>(CalculateUtil::Random(0, 100, 0));
  if (roll >= chance) return nullptr;
  std::vector<int64_t> ids;
  for (const FightActor* t : targets) ids.push_back(t->getArmyId());
  auto cast = std::make_unique<BattleSkill>(first, caster->getArmyId(), ids);
  caster->eraseFirstSkill();
  // The recorder gets the skill's own rt, without the buff ratio, and a plain pointer; ownership
  // goes to the caller.
  if (battle && battle->getRecorder()) battle->getRecorder()->recordUseSkill(cast.get(), roll, first.rt);
  return cast;
}

std::unique_ptr<BattleSkill> SkillMgr::useHaloSkill(int64_t casterId, const SBattleSkillData& skill) {
  return std::make_unique<BattleSkill>(skill, casterId, std::vector<int64_t>());
}

std::unique_ptr<BattleSkill> SkillMgr::usePassiveSkill(int64_t casterId, const SBattleSkillData& skill) {
  return std::make_unique<BattleSkill>(skill, casterId, std::vector<int64_t>());
}

// Sorts the caller's own list in place when n is below its size, so the caller sees the new order
// afterwards.
std::vector<FightActor*> SkillMgr::getTarget1(std::vector<FightActor*>& list, int n) {
  if (n >= static_cast<int>(list.size())) return list;
  std::stable_sort(list.begin(), list.end(), [](const FightActor* a, const FightActor* b) { return a->getHp() < b->getHp(); });
  return firstOf(list, n);
}

std::vector<FightActor*> SkillMgr::getTarget2(std::vector<FightActor*>& list, int n) {
  if (n >= static_cast<int>(list.size())) return list;
  // The whole list is shuffled whatever n is: five actors take four draws, even for n = 1. The
  // return above takes none.
  shuffleList(list);
  return firstOf(list, n);
}

std::vector<FightActor*> SkillMgr::getTarget3(std::vector<FightActor*>& list, int n) {
  if (n >= static_cast<int>(list.size())) return list;
  // The distance keys must be set before the call; nothing here computes them.
  std::stable_sort(list.begin(), list.end(),
                   [](const FightActor* a, const FightActor* b) { return a->distanceKey > b->distanceKey; });
  return firstOf(list, n);
}

std::vector<FightActor*> SkillMgr::getTarget4(const std::vector<FightActor*>& list, int category) {
  std::vector<FightActor*> out;
  for (FightActor* a : list)
    if (a->getCategory() == category) out.push_back(a);
  return out;
}

std::vector<FightActor*> SkillMgr::getTarget5(const std::vector<FightActor*>& list, int percent) {
  std::vector<FightActor*> out;
  // Multiplying across in 64 bits avoids both rounding and overflow. At percent 50, an actor with
  // 50 of 100 gives 5000 < 5000 and stays out, while one with 49 is taken. A total of 0 with 0 hit
  // points is not taken either.
  for (FightActor* a : list)
    if (static_cast<long long>(a->getHp()) * 100 < static_cast<long long>(percent) * a->getTotalHp()) out.push_back(a);
  return out;
}

std::vector<FightActor*> SkillMgr::getTarget6(const std::vector<FightActor*>& list, int percent, int category) {
  return getTarget5(getTarget4(list, category), percent);
}

// The category filter runs first, so n counts matching actors only. The shuffle works on the local
// list and leaves the caller's order alone.
std::vector<FightActor*> SkillMgr::getTarget7(const std::vector<FightActor*>& list, int n, int category) {
  std::vector<FightActor*> chosen = getTarget4(list, category);
  return getTarget2(chosen, n);
}

}  // namespace zarn
