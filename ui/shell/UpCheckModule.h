// The upgrade list (122): every upgrade whose checks all pass, in kind
// order, each row opening the screen where the player acts. It refreshes
// on every recount and closes itself when nothing is left.
#pragma once

#include "core/Events.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/shell/UpCheckItem.h"

namespace zarn {

class UpCheckModule : public BaseUIModule {
public:
  static constexpr const char* CSDUpCheckModule = "csd/mainface/mainface_remind.csb";
  static constexpr const char* kCloseKey = "UpCheckEmptyClose";

  UpCheckModule();
  ~UpCheckModule() override;
  bool init() override;

  void listResponder() override { m_responderIds = {kEventRecounted}; }
  void handleResponder(int id, ...) override;
  void show() override { updateView(); }
  void remove() override { removeFromParent(); }
  virtual void updateView();
  void updateScroll(UpCheckItem* cell = nullptr);
  void onClose();

  // Ascending kind; a missing candidate never comes first.
  static bool compairArmy(const UpData& a, const UpData& b);
  UpCheckGrid* getGrid() const { return m_pGrid; }

private:
  // Through the registry, once the window stands on its layer.
  void closeWhenPlaced();

  UpCheckGrid* m_pGrid = nullptr;  // retained
};

}  // namespace zarn
