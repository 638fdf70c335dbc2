// A soldier type the player could research (kind 1) or, when owned, raise
// to its next level (kind 6). Keyed by the type's base row id.
#pragma once

#include <cstdint>

#include "data/upcheck/BaseUpData.h"

namespace zarn {

struct SoldierDetailInfoData;
struct SoldierTemplate;

class SoldierUpData final : public BaseUpData {
public:
  explicit SoldierUpData(const SoldierTemplate* row);
  ~SoldierUpData() = default;

  // Any row of the type: the owned soldier of its base decides the aim.
  void setData(const SoldierTemplate* row);

  void updateLevel() override;
  void updateItem() override;
  void updateRes() override {}
  void addEvents() override;

  // The type's base row id; 0 before a row was given.
  int getKey() const { return m_baseId; }
  bool isOwned() const { return m_owned; }
  const SoldierTemplate* getTarget() const;
  const SoldierTemplate* getCurrent() const;
  const SoldierDetailInfoData* getOwned() const;

private:
  void noticeResearchable(bool wasOk) const;

  int m_baseId = 0;
  int m_targetId = 0;
  int m_currentId = 0;
  int64_t m_ownedUuid = 0;
  bool m_owned = false;
};

}  // namespace zarn
