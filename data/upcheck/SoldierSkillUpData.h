// The skills of one owned soldier: OK when some open skill can take its
// next level and some skill's costs are met. Keyed by the soldier's base
// row id. The scene-entry build makes none; it is here for the soldier
// updates and the list window that already know the family.
#pragma once

#include <cstdint>

#include "data/upcheck/BaseUpData.h"

namespace zarn {

struct SoldierDetailInfoData;
struct SoldierTemplate;

class SoldierSkillUpData final : public BaseUpData {
public:
  explicit SoldierSkillUpData(const SoldierDetailInfoData* soldier);
  ~SoldierSkillUpData() = default;

  void setData(const SoldierDetailInfoData* soldier);

  void updateLevel() override;
  // Skills cost no items.
  void updateItem() override { itemOk = true; }
  void updateRes() override;
  void addEvents() override;

  int getKey() const { return m_baseId; }
  const SoldierDetailInfoData* getTarget() const;
  const SoldierTemplate* getCurrent() const;

private:
  int64_t m_uuid = 0;
  int m_baseId = 0;
  int m_currentId = 0;
};

}  // namespace zarn
