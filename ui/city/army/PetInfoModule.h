// The read-only tip of one officer template; when the player owns an
// officer of its line, the owned officer's current template and level.
#pragma once

#include "data/template/EconomyTemplates.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class PetInfoModule : public BaseUIModule {
public:
  static constexpr const char* CSDPetInfoModule = "csd/panel/common/officer_tips.csb";

  PetInfoModule();
  ~PetInfoModule() override = default;

  void listResponder() override {}
  void handleResponder(int, ...) override {}
  void show() override;
  // Plays the back sound and detaches the tip.
  void remove() override;
  bool init() override;
  void setData(const PetTemplate& given);
  void onClose();

  const PetTemplate& getData() const { return m_data; }
  // The bonus lines of an officer kind (petCatalogId 1..4) under root; the
  // officer manager's card shows them the same way.
  static void fillBonusLines(plat::Node* root, int kind, const PetTemplate& shown, int bonusLevel);

private:

  PetTemplate m_data;
};

}  // namespace zarn
