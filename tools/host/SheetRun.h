// The host's sheet of pictures: a playable server in the same process on the
// sample accounts, the test login into the city, then every window the
// registry builds opened there as the game opens it, then the scenes from
// the HUD's buttons, the enemies over the mission map and the battle HUD
// in the battle they start; one PNG each, named by type and class, so a
// person can page through every window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/ModuleType.h"

namespace plat {
class Node;
}

namespace zarn {

namespace loopback {
class PlayableServer;
}
namespace road {
class RoadPlayer;
}

class SheetRun {
public:
  using Print = std::function<void(const std::string&)>;
  SheetRun(std::string dir, Print print);
  ~SheetRun();
  SheetRun(const SheetRun&) = delete;
  SheetRun& operator=(const SheetRun&) = delete;

  // The server on the accounts file, the login pointed at it; false with
  // the reason printed.
  bool start(const std::string& accountsPath);
  // After each frame: false once every window has its picture or the way
  // into the city failed.
  bool afterFrame(float dt);
  // 0 when every picture was written, else 2.
  int status() const { return m_finished ? m_status : 2; }

private:
  void capture(const std::string& label);
  // The scenes after the windows over the city: false once they are done.
  bool sceneFrame();

  std::string m_dir;
  Print m_print;
  std::unique_ptr<loopback::PlayableServer> m_server;
  std::unique_ptr<road::RoadPlayer> m_road;
  std::vector<ModuleType> m_types;
  std::size_t m_next = 0;
  int m_wait = 0;
  bool m_loginShot = false;
  bool m_windowOpen = false;
  // The scenes' pictures: the next of them, and the frames its opening
  // may still take (a battle waits for the server's start).
  std::vector<ModuleType> m_shots;
  std::size_t m_nextScene = 0;
  bool m_sceneOpening = false;
  int m_sceneWait = 0;
  bool m_battleShown = false;
  std::string m_openName;
  // A dialog opened as a window type (retained): it is no registered window.
  plat::Node* m_dialog = nullptr;
  int m_status = 0;
  bool m_finished = false;
};

}  // namespace zarn
