// Experience from the player's pool (property 126) for one officer: a
// slider picks a share of the pool, the add button sends it, and the next
// record of the officer animates its bar from the old to the new
// experience, counting levels as the bar wraps.
#pragma once

#include <cstdint>
#include <string>

#include "core/IProcess.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class PetAllocateExpPanel : public BaseUIModule, public IProcess {
public:
  static constexpr const char* CSDPetAllocateExpPanel = "csd/panel/building/junguan_exp_pool.csb";

  PetAllocateExpPanel();
  ~PetAllocateExpPanel() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override { removeFromParent(); }
  plat::Node* getContentNode(const std::string& path) override;
  bool init() override;
  void setData(int64_t officerId);
  void process(float dt) override;

  void updateView();
  void updateSlider();
  void onSliderChange(int percent);
  void onAdd();
  void onClose();

  // level x 100 + percent (held to 0..99) of an officer record.
  static int progressOf(int level, int32_t exp, int32_t expNeed);

  int getAmount() const { return m_amount; }
  int getProgress() const { return m_progress; }
  int getTargetProgress() const { return m_targetProgress; }
  int getShownLevel() const { return m_shownLevel; }
  int getShownPercent() const { return m_shownPercent; }
  int getStep() const { return m_step; }

private:
  void showLevel(int level);

  int64_t m_officerId = 0;
  int32_t m_pool = 0;
  int32_t m_amount = 0;
  int m_lastLevel = -1;
  int m_shownLevel = 0;
  int m_newLevel = 0;
  int m_progress = 0;
  int m_targetProgress = 0;
  int m_shownPercent = 0;
  int m_step = 2;
  bool m_levelUp = false;
};

}  // namespace zarn
