// The GM console (type 11), in builds with the testers' tools only: buttons
// that each send one server command as a private chat line with the GM flag
// set, some with the text of an input; and the server clock. The client
// grants nothing: the server decides what a command does and for whom.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/IProcess.h"
#include "platform/ui/EditBox.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class GMModule : public BaseUIModule, public plat::ui::EditBoxDelegate, public IProcess {
public:
  static constexpr const char* CSDGMModule = "csd/panel/common/GmMenu.csb";
  static constexpr std::size_t kInputCount = 13;

  GMModule();
  ~GMModule() override;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override;
  bool init() override;
  void process(float dt) override;
  void editBoxEditingDidBegin(plat::ui::EditBox*) override {}
  void editBoxEditingDidEnd(plat::ui::EditBox*) override {}
  void editBoxTextChanged(plat::ui::EditBox*, const std::string&) override {}
  void editBoxReturn(plat::ui::EditBox* box) override { editBoxEditingDidEnd(box); }

  void setEditBoxParam(plat::ui::EditBox* box, float x, float y, const std::string& placeholder);
  void setBtnParam(plat::Node* root, const std::string& path, const std::function<void(plat::Ref*)>& callback);
  void sendGM(const std::string& command);
  void onBtn(plat::Ref* sender);

  plat::ui::EditBox* getInput(std::size_t index) const { return index < kInputCount ? m_inputs[index] : nullptr; }

private:
  std::array<plat::ui::EditBox*, kInputCount> m_inputs{};
};

}  // namespace zarn
