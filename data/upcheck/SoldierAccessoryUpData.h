// The accessories of one owned soldier: OK when at least one accessory
// passes all three tests. Keyed by the soldier's base row id; the soldier
// record is found again by uuid whenever it is tested.
#pragma once

#include <cstdint>
#include <vector>

#include "data/upcheck/BaseUpData.h"

namespace zarn {

struct SoldierDetailInfoData;
struct SoldierTemplate;

class SoldierAccessoryUpData final : public BaseUpData {
public:
  explicit SoldierAccessoryUpData(const SoldierDetailInfoData* soldier);
  ~SoldierAccessoryUpData() = default;

  void setData(const SoldierDetailInfoData* soldier);

  void updateLevel() override;
  void updateItem() override;
  void updateRes() override;
  void addEvents() override;

  // The soldier row's base id; 0 without a row.
  int getKey() const { return m_baseId; }
  int64_t getUuid() const { return m_uuid; }
  // The soldier model's record of the uuid, or null.
  const SoldierDetailInfoData* getTarget() const;
  const SoldierTemplate* getCurrent() const;
  // One bit per accessory, in the soldier's accessory order.
  const std::vector<bool>& levelBits() const { return m_levelBits; }
  const std::vector<bool>& itemBits() const { return m_itemBits; }
  const std::vector<bool>& resBits() const { return m_resBits; }

private:
  // The record when it is still there; the bit lists follow its accessory
  // count, which a replaced list may have changed.
  const SoldierDetailInfoData* record();
  void updateFlags();

  int64_t m_uuid = 0;
  int m_baseId = 0;
  int m_currentId = 0;
  std::vector<bool> m_levelBits;
  std::vector<bool> m_itemBits;
  std::vector<bool> m_resBits;
};

}  // namespace zarn
