// The test login screen (scene 10, while the SDK login is off): a user name
// and a server address typed or preset, the connect on port 8096, and the
// login with the account text of the name and the configured test password.
#pragma once

#include <string>

#include "platform/ui/EditBox.h"
#include "ui/shell/LoginScreen.h"

namespace zarn {

class PCLoginModule : public LoginScreen, public plat::ui::EditBoxDelegate {
public:
  static constexpr const char* CSDPCLoginModule = "csd/login/Login_pc.csb";
  static constexpr unsigned kPort = 8096;
  // The presets of the two address buttons, and what a bare host number
  // is put behind.
  static constexpr const char* kLanAddress = "192.168.1.100";
  static constexpr const char* kDefaultAddress = "127.0.0.1";
  static constexpr const char* kLanPrefix = "192.168.1.";


  // The game server's port: 8096 unless a test or the desktop host says
  // otherwise.
  static void setServerPort(unsigned port) { s_port = port; }
  static unsigned serverPort() { return s_port; }

  PCLoginModule();
  ~PCLoginModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;

  void editBoxEditingDidBegin(plat::ui::EditBox*) override {}
  void editBoxEditingDidEnd(plat::ui::EditBox* editBox) override;
  void editBoxTextChanged(plat::ui::EditBox*, const std::string&) override {}
  void editBoxReturn(plat::ui::EditBox* editBox) override { editBoxEditingDidEnd(editBox); }

  void updateView(int state) override;
  void onLoginBtn();
  void login();
  void onBtnIP1();
  void onBtnIP2();

  plat::ui::EditBox* getNameBox() const { return m_pNameBox; }
  plat::ui::EditBox* getAddressBox() const { return m_pAddressBox; }

private:
  plat::ui::EditBox* makeBox(const std::string& text, int maxLength, float y);
  std::string trimmedText(const plat::ui::EditBox* box) const;

  static inline unsigned s_port = kPort;

  plat::ui::EditBox* m_pNameBox = nullptr;
  plat::ui::EditBox* m_pAddressBox = nullptr;
  std::string m_userName;
  std::string m_serverIp;
};

}  // namespace zarn
