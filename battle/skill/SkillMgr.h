// Decides whether an attacking actor casts a skill and builds the cast;
// builds the halo and passive casts at battle start; and holds the target
// selections the effect items use. Every draw comes from the battle's one
// generator and ties keep list order.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/BattleData.h"
#include "core/CalculateUtil.h"
#include "core/Singleton.h"

namespace zarn {

class BattleSkill;
class FightActor;

class SkillMgr : public Singleton<SkillMgr> {
public:
  SkillMgr() = default;
  ~SkillMgr() override = default;

  // Null when nothing is cast; the caller owns the cast.
  std::unique_ptr<BattleSkill> useSkill(FightActor* caster, const std::vector<FightActor*>& targets);
  std::unique_ptr<BattleSkill> useHaloSkill(int64_t casterId, const SBattleSkillData& skill);
  std::unique_ptr<BattleSkill> usePassiveSkill(int64_t casterId, const SBattleSkillData& skill);

  // The n with the fewest hit points, fewest first (all, unsorted, when n
  // is not below the size).
  static std::vector<FightActor*> getTarget1(std::vector<FightActor*>& list, int n);
  // n at random (all, in order, when n is not below the size).
  static std::vector<FightActor*> getTarget2(std::vector<FightActor*>& list, int n);
  // The n farthest from the caster by their distance key.
  static std::vector<FightActor*> getTarget3(std::vector<FightActor*>& list, int n);
  static std::vector<FightActor*> getTarget4(const std::vector<FightActor*>& list, int category);
  // Strictly below percent of their total hit points.
  static std::vector<FightActor*> getTarget5(const std::vector<FightActor*>& list, int percent);
  static std::vector<FightActor*> getTarget6(const std::vector<FightActor*>& list, int percent, int category);
  static std::vector<FightActor*> getTarget7(const std::vector<FightActor*>& list, int n, int category);
};

// Fisher-Yates on the battle's one generator: a seed decides the order,
// not the standard library.
template <typename T>
void shuffleList(std::vector<T>& list) {
  for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(CalculateUtil::RandomInt(0, i + 1))]);
}

}  // namespace zarn
