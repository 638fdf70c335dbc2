// An air-force unit the player could research (kind 3) or raise to its
// next level (kind 8). Keyed by the unit's base row id. Its target is a copy
// of the row's summary; the soldier model's entry is looked up by template
// id whenever it is tested.
#pragma once

#include "data/SoldierRecords.h"
#include "data/upcheck/BaseUpData.h"

namespace zarn {

class AirForceUpData final : public BaseUpData {
public:
  explicit AirForceUpData(int templateId);
  ~AirForceUpData() = default;

  void setData(int templateId);

  void updateLevel() override;
  void updateItem() override;
  void updateRes() override {}
  void addEvents() override;

  // The target summary's base row id; 0 without a target.
  int getKey() const { return m_target.baseTmplId; }
  int getTemplateId() const { return m_templateId; }
  bool isMaxed() const { return m_maxed; }
  bool hasTarget() const { return m_target.id != 0; }
  const SAirForceDetailTmplData& getTarget() const { return m_target; }
  // The soldier model's entry of the template id, or null.
  const AirForceInfoData* getEntry() const;

private:
  int m_templateId = 0;
  SAirForceDetailTmplData m_target;
  bool m_maxed = false;
};

}  // namespace zarn
