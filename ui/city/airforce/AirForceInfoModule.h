// The read-only tip of one air unit: portrait, level, kind and faction, its
// property lines (airborne or aeroplane) and up to three skills, locked
// while the unit is not researched.
#pragma once

#include "data/SoldierRecords.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

struct SoldierSkillTemplate;

class AirForceInfoModule : public BaseUIModule {
public:
  static constexpr const char* CSDAirForceInfoModule = "csd/panel/common/army_tips.csb";

  AirForceInfoModule();
  ~AirForceInfoModule() override = default;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override;
  bool init() override;

  void setData(const SAirForceDetailTmplData& unit);
  // Slot n (1..3) from the row; a null row hides it.
  void updateSkillInfo(const SoldierSkillTemplate* row, int slot, bool locked, int needLevel);
  void onClose();

  const SAirForceDetailTmplData& getData() const { return m_data; }

private:
  SAirForceDetailTmplData m_data;
};

}  // namespace zarn
