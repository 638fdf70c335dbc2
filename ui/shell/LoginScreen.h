// What the two login screens (the SDK one and the test one) share: the
// connect with its waiting veil, role creation and the opening film as their
// children, and the way from the entered scene to the city or the tutorial
// battle.
#pragma once

#include <string>

#include "ui/framework/BaseUIModule.h"

namespace zarn {

class CreateRoleModule;
class GuideBattleFilmModule;

class LoginScreen : public BaseUIModule {
public:
  static constexpr int kCreateRoleZ = 3;
  static constexpr int kFilmZ = 4;
  // Their names below the screen, for a path from the screen to their nodes.
  static constexpr const char* kCreateRoleName = "create_role";
  static constexpr const char* kFilmName = "film";

  // The status line and login button of both screens; the test login
  // screen uses 0 to 8, the SDK one 0 to 4, 6 and 9 to 11.
  enum EState {
    kIdle = 0,
    kConnecting = 1,
    kConnectFailed = 2,
    kConnected = 3,
    kHandshakeDone = 4,
    kLoggedIn = 5,
    kCreatingRole = 6,
    kInputEmpty = 7,
    kAddressWrong = 8,
    kLoggingIn = 9,
    kSdkLoggedIn = 10,
    kSdkFailed = 11,
  };

  explicit LoginScreen(ModuleType type) : BaseUIModule(type) {}
  ~LoginScreen() override = default;

  // Any other value changes nothing.
  virtual void updateView(int state) = 0;
  int getState() const { return m_state; }

  bool isNewRole() const { return m_newRole; }
  CreateRoleModule* getCreateRoleModule() const { return m_pCreateRole; }
  GuideBattleFilmModule* getFilmModule() const { return m_pFilm; }

protected:
  // The events both screens answer alike: the connect's outcome and the
  // film's end. False for any other event.
  bool handleRoadEvent(int id);
  // Drops a connection first, opens the veil and connects (blocking; the
  // connect raises 100001 or 100002 before it returns); once connected the
  // reply parsers are registered and the handshake goes out.
  static bool connectServer(const std::string& ip, unsigned port);
  // Builds role creation when there is none yet and shows it; false when it
  // cannot be built.
  bool buildRoleCreation();
  bool showRoleCreation();
  // The film (built in place of role creation) when asked, else the city;
  // a film that cannot be built starts the battle at once.
  void enterAfterScene(bool playFilm);
  // The tutorial battle, and this screen closes; a tutorial battle that
  // cannot start goes to the city instead of an empty battle screen.
  void startTutorialBattle();

  int m_state = kIdle;
  bool m_newRole = false;
  CreateRoleModule* m_pCreateRole = nullptr;  // children of this screen
  GuideBattleFilmModule* m_pFilm = nullptr;
};

}  // namespace zarn
