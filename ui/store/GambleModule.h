// The box draw (module type 87): up to eight prize boxes the server laid
// out, one opened per draw (free draws first, then for diamonds), and a
// paid refresh. The server picks the prize; a running highlight over the
// boxes ends on the drawn one before the prize is shown.
#pragma once

#include <cstdint>

#include "data/CLoginRecords.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class GambleModule : public BaseUIModule {
public:
  static constexpr const char* CSDGambleModule = "csd/mainface/activity/gamble.csb";
  static constexpr int kSlots = 8;

  GambleModule() : BaseUIModule(module::kGamble) {}
  ~GambleModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  virtual void updateView();
  void setSelectedItem(const CLoginBoxData& box);
  void onGetReward();
  // One tick of the running highlight in phase 1, 2 or 3.
  void updateSelected(float dt, int phase);
  void onGetRewardAniEnd();
  void onClose(plat::Ref* sender);
  void onBtn1(plat::Ref* sender);
  void onRefresh(plat::Ref* sender);

  uint8_t getSelectedIndex() const { return m_selected; }
  uint8_t getStepsLeft() const { return m_steps; }
  bool isDrawing() const { return m_phase != 0; }

  // Steps of the last phase from index i to index k among n boxes: at
  // least one, a whole lap when k is the box after i's lap.
  static int lastPhaseSteps(int i, int k, int n);

private:
  void drawButtons();
  void startPhase(int phase, int steps);
  // Index of the drawn box in the box list, or -1.
  int drawnIndex() const;

  uint8_t m_selected = 0;
  uint8_t m_steps = 0;
  int m_phase = 0;
};

}  // namespace zarn
