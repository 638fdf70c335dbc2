// Guild creation (61): a name and 100 diamonds found a guild; the create
// reply asks for the panel, whose reply replaces every window with the
// guild window. The flag picker (62): one of up to ten flags of the
// server's list, under the flag right.
#pragma once

#include <string>

#include "platform/ui/EditBox.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class GuildCreateModule : public BaseUIModule, public plat::ui::EditBoxDelegate {
public:
  static constexpr const char* CSDGuildCreateModule = "csd/panel/guild/guild_creat.csb";
  static constexpr int kDiamond = 1;
  static constexpr int kCost = 100;
  static constexpr int kNameMaxLength = 400;

  GuildCreateModule();
  ~GuildCreateModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  bool init() override;
  // The cost mark: drawn on show and on a diamond change (110000's bit
  // 0x200).
  void updateView();

  void editBoxEditingDidEnd(plat::ui::EditBox* box) override;
  void editBoxReturn(plat::ui::EditBox*) override {}

  // The server checks names.
  bool checkGuildName(const std::string&) { return true; }
  void onClose(plat::Ref* sender);
  void onCreateClick(plat::Ref* sender);

  plat::ui::EditBox* getNameBox() const { return m_pNameBox; }

private:
  plat::ui::EditBox* m_pNameBox = nullptr;
};

class GuildSelectIconModule : public BaseUIModule {
public:
  static constexpr const char* CSDGuildSelectIconFrame = "csd/panel/common/PanelTemplateTop2.csb";
  static constexpr const char* CSDGuildSelectIconModule = "csd/panel/guild/guild_select_icon.csb";
  static constexpr int kFlagButtons = 10;

  GuildSelectIconModule();
  ~GuildSelectIconModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  bool init() override;
  void updateView();

  void onClose(plat::Ref* sender);
  void onBtn(plat::Ref* sender);
};

}  // namespace zarn
