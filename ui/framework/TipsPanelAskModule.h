// The yes/no dialog on the top layer. Opened through
// ModuleManager::showTipAskModule, which ties it to the asking window with
// setOwner, so it closes when that window is destroyed.
#pragma once

#include <functional>
#include <string>

#include "ui/framework/BaseUIModule.h"

namespace plat {
class Node;
}

namespace zarn {

class TipsPanelAskModule : public BaseUIModule {
public:
  static constexpr const char* CSDpanel = "csd/panel/common/TipsPanelAsk.csb";
  using Callback = std::function<void()>;

  static TipsPanelAskModule* create();

  TipsPanelAskModule();
  ~TipsPanelAskModule() override;
  bool init() override;

  void listResponder() override {}
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override;

  // The extra text is taken and not shown (callers pass the title again).
  void setContentText(const std::string& title, const std::string& text, const std::string& extra,
                      const std::string& yesText, const std::string& noText);
  const std::string& getExtraText() const { return m_extra; }
  void setOnYes(Callback callback) { m_onYes = std::move(callback); }
  void setOnNo(Callback callback) { m_onNo = std::move(callback); }
  // Ties the dialog to the window it was opened for: when that window is
  // destroyed, the dialog drops its callbacks unrun and closes. Null unties.
  void setOwner(plat::Node* owner);
  bool hasOwner() const { return m_ownerWatch != nullptr; }

  void onYesClick();
  void onNoClick();
  // Called by the owner's watch as the owner goes.
  void onOwnerGone();

private:
  void untie();

  std::string m_extra;
  Callback m_onYes;
  Callback m_onNo;
  // A hidden child of the owner; it tells this dialog when it is destroyed,
  // and this dialog takes it away when it goes first.
  plat::Node* m_ownerWatch = nullptr;
};

}  // namespace zarn
