// A technology the player could research now. Keyed by the technology
// type; the technology model's record of that type is looked up whenever
// it is tested. The scene-entry build enters none (see UpCheckModel).
#pragma once

#include "data/upcheck/BaseUpData.h"

namespace zarn {

struct TechInfoData;

class TechUpData final : public BaseUpData {
public:
  explicit TechUpData(const TechInfoData* tech);
  ~TechUpData() = default;

  void setData(const TechInfoData* tech);

  void updateLevel() override;
  // A research costs no items.
  void updateItem() override { itemOk = true; }
  void updateRes() override;
  void addEvents() override;

  // The technology type; 0 without a record.
  int getKey() const { return m_type; }
  const TechInfoData* getTarget() const;

private:
  int m_type = 0;
};

}  // namespace zarn
