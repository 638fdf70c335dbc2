// The world-war windows: the match overview (type 102) with the time left,
// the own and the guild's score and rank and the buttons to the ranks and
// rewards, and the two reward tables (types 104 and 105), drawn from the
// last world-war information reply.
#pragma once

#include <cstdint>

#include "ui/framework/BaseUIModule.h"

namespace plat {
class Ref;
}

namespace zarn {

class WorldMatchModule : public BaseUIModule {
public:
  static constexpr const char* CSDWorldMatchFrame = "csd/panel/common/MainView.csb";
  static constexpr const char* CSDWorldMatchModule = "csd/world/match/match_view.csb";
  static constexpr const char* kTickKey = "WorldMatchModuleSC";
  // More reward rows than this: the own line and the ten bands are there.
  static constexpr std::size_t kRewardRows = 11;

  WorldMatchModule();
  ~WorldMatchModule() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  bool init() override;

  void updateView();
  void clearView();
  void updateCustom(float dt);
  // Milliseconds left as last shown; 0 or less: not open.
  int64_t getCountdown() const { return m_countdown; }

  void onClose(plat::Ref* sender);
  void onHumanRankClick(plat::Ref* sender);
  void onHumanRewardClick(plat::Ref* sender);
  void onGuildRankClick(plat::Ref* sender);
  void onGuildRewardClick(plat::Ref* sender);

private:
  int64_t m_countdown = 0;
};

// The reward table of one ranking: the own line and ten bands, filled only
// from a list of exactly eleven rows.
class WorldWarRewardModule : public BaseUIModule {
public:
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override { removeFromParent(); }
  bool init() override;
  void updateScroll();
  void onClose(plat::Ref* sender);

protected:
  WorldWarRewardModule(ModuleType type, const char* owner, const char* path);
  // False when the model does not hold exactly eleven rows.
  virtual bool fill() = 0;

private:
  const char* m_owner;
  const char* m_path;
};

class WorldWarPlayerRewardModule : public WorldWarRewardModule {
public:
  static constexpr const char* CSDWorldWarPlayerRewardModule = "csd/world/match/match_reward_player.csb";
  WorldWarPlayerRewardModule();

protected:
  bool fill() override;
};

class WorldWarGuildRewardModule : public WorldWarRewardModule {
public:
  static constexpr const char* CSDWorldWarGuildRewardModule = "csd/world/match/match_reward_guild.csb";
  WorldWarGuildRewardModule();

protected:
  bool fill() override;
};

}  // namespace zarn
