// An upgrade candidate that does nothing but report its re-tests: entered
// as a listener of an item, building or resource, it shows which changes
// the upgrade checks really hear.
#pragma once

#include <functional>
#include <utility>

#include "data/upcheck/BaseUpData.h"

namespace zarn::test {

class UpCheckProbe final : public BaseUpData {
public:
  using Retest = std::function<void()>;

  UpCheckProbe() : BaseUpData(kFamilyPet, kKindPetHire, true, true, true) {}
  ~UpCheckProbe() = default;

  void updateLevel() override {
    if (onLevel) onLevel();
  }
  void updateItem() override {
    if (onItem) onItem();
  }
  void updateRes() override {
    if (onRes) onRes();
  }
  void addEvents() override {}

  Retest onLevel;
  Retest onItem;
  Retest onRes;
};

}  // namespace zarn::test
