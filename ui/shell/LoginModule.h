// The login screen of the publisher-SDK build (scene 1): the server list
// fetched once per process, the current server and the server page with its
// zones, the SDK login, then the connect and the login request to the
// chosen server.
#pragma once

#include <memory>
#include <string>

#include "core/IProcess.h"
#include "ui/shell/LoginScreen.h"
#include "ui/shell/LoginServerItem.h"
#include "ui/shell/ServerListModel.h"

namespace zarn {

class LoginModule : public LoginScreen, public IProcess {
public:
  static constexpr const char* CSDLoginModule = "csd/login/Login.csb";
  static constexpr float kPageSlide = 0.35f;
  static constexpr float kPageWidth = 640;


  LoginModule();
  ~LoginModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  void process(float dt) override;

  void updateView(int state) override;
  void requestServerList();
  void updateServerList();
  void updateCurServer(const SServerInfo& server);
  void onZoneSelect(int zone);
  void onGoServerList();
  void onGoLoginFace();
  void onLoginBtn();
  void sdkConnectServer();
  void sdkLogin();

  bool isSdkLoggedIn() const { return m_sdkLoggedIn; }
  const SServerInfo& getCurServer() const { return m_curServer; }
  LoginServerGrid* getServerGrid() const { return m_pServerGrid; }
  LoginZoneGrid* getZoneGrid() const { return m_pZoneGrid; }

private:
  static void slide(plat::Node* page, float x);

  bool m_sdkLoggedIn = false;
  bool m_sdkPending = false;
  SServerInfo m_curServer;
  LoginServerGrid* m_pServerGrid = nullptr;
  LoginZoneGrid* m_pZoneGrid = nullptr;
  // Held weakly by the server-list request: an answer after this screen has
  // gone reaches nothing of it.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace zarn
