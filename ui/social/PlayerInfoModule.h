// The player card (type 101): one player as a ranking row describes them,
// flag, name with level, power and guild. It sends nothing; its opener
// hands it the row.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace zarn {

struct HumanDevDegreeRankingData;
struct HumanRankingData;
struct HumanStarRankData;
struct HumanStarsRankingData;
struct WorldWarHumanRankData;

class PlayerInfoModule : public BaseUIModule {
public:
  static constexpr const char* CSDPlayerInfoModule = "csd/mainface/rank/rank_player_info.csb";

  PlayerInfoModule();
  ~PlayerInfoModule() override = default;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override;
  bool init() override;

  void setData(const HumanRankingData& row);
  void setData(const HumanStarsRankingData& row);
  void setData(const HumanDevDegreeRankingData& row);
  void setData(const WorldWarHumanRankData& row);
  // A mission-star row has only a name: flag, power and guild are hidden
  // rather than left showing the player before.
  void setData(const HumanStarRankData& row);
  void onClose(plat::Ref* sender);

private:
  void fill(int flag, const std::string& name, int level, int power, const std::string& guild);
};

}  // namespace zarn
