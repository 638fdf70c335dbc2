// Tuning constants of the battle simulation and the weights of the target
// score, read once from "fight/fightConfig.xml" when the game data load.
// init() runs on the preloader's worker and touches only these values.
#pragma once

#include "core/Singleton.h"

namespace zarn {

// One candidate target as the registry measured it.
struct SAttackTargetEstimate {
  float forward = 0;
  float distance = 0;
  bool inRange = false;
  bool inTargetRange = false;
  bool isTargetTarget = false;
};

// arg1 scales (or, for a flag, is added); arg2 is a constant term.
struct SEvaluteArg {
  float arg1 = 0;
  float arg2 = 0;
};

// The values, apart from the singleton that reads them.
struct SFightConstants {
  float evaluteNormal(const SAttackTargetEstimate& e) const;

  float BULLET_SPEED = 1000;
  float FIRE_ROTATION_THRESHOLD = 0.1f;
  float MOVE_ROTATION_THRESHOLD = 5;
  float SLIENCE_TIME = 0.5f;
  float COLLISION_DISTANCE = 90;
  float COLLISTION_THRESHOLD = 5;
  float MIN_ATTACK_RANGE = 200;
  float COOPERATION_MOVE_TIME = 1.5f;
  float COOPERATION_REQUEST_TIME = 2;
  float MOVE_ATTACK_CHECK_TIME = 1;
  float FIGHT_ATTACK_INIT_ROTATION = 270;
  float FIGHT_DEFENSE_INIT_ROTATION = 90;
  float FIGHT_ATTACK_FIRST_MOVE_DIS = 300;
  float FIGHT_DEFENSE_FIRST_MOVE_DIS = -300;
  float FIGHT_FIRST_MOVE_TIME = 3;
  float MIN_SPEED_RATE = 0.25f;
  float SPEED_UP_RATE = 1;
  float RECHECK_TIME = 5;

  SEvaluteArg forward{-1, 500};
  SEvaluteArg distance{-1, 1000};
  SEvaluteArg inRange{1000, 0};
  SEvaluteArg inTargetRange{100, 0};
  SEvaluteArg isTargetTarget{100, 0};
};

class FightConfig : public Singleton<FightConfig>, public SFightConstants {
public:
  static constexpr const char* kFile = "fightConfig.xml";

  FightConfig() = default;
  ~FightConfig() override = default;

  // A missing file, section or element keeps the defaults it covers; an
  // element without its attribute reads 0.
  void init();
  // The live constants, or the defaults while none were made. Inline: the
  // battle's steps ask for them several times per actor and frame.
  static const SFightConstants& Get() {
    const FightConfig* live = Instance();
    return live ? *live : defaults();
  }

private:
  static const SFightConstants& defaults();
};

}  // namespace zarn
