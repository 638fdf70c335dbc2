// The sweep dialog (type 14): clears a three-star enemy several times
// without a battle, as many times as the attempts left and the mission
// tokens allow, buying either when the player asks for more.
#pragma once

#include <vector>

#include "data/MissionRecords.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class ActionTimeline;
class Node;
}  // namespace plat

namespace zarn {

class MissionSweepModule : public BaseUIModule {
public:
  static constexpr const char* CSDMissionSweepModule = "csd/mission2/mission_sweep.csb";
  static constexpr int kMaskTokens = 0x20;
  // The token part when an attack costs nothing.
  static constexpr int kFreeSweeps = 10;

  MissionSweepModule();
  ~MissionSweepModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  virtual void setData(const NpcInfoData& npc);

  // The smaller of the attempts left and what the tokens pay for.
  int getMaxCount() const;
  void updateView();
  void validSweepCount();
  void updateSweepCount();
  void updateRewards();
  void onAdd();
  void onReduce();
  void onSweep();
  void onClose();

  int getCount() const { return m_count; }
  const NpcInfoData& getNpc() const { return m_npc; }

private:
  // What the player's tokens pay for.
  int tokenPart() const;

  int m_count = 0;
  NpcInfoData m_npc;
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
  MissionSweepResultData m_result;
  std::vector<plat::Node*> m_rewardIcons;
};

}  // namespace zarn
