// What the player family's replies do. The login chain runs here: each
// successful step sends the next request.
#pragma once

#include <string>
#include <vector>

#include "data/PlayerRecords.h"

namespace zarn {

class PlayerHandler {
public:
  // 602: 0 or below sends 604; above 0 shows the message, disconnects and
  // raises 100004.
  static void GC_PLAYER_LOGIN(int result, const std::string& message);
  // 605: no roles raises 100100; else 608 with roles[index], the first role
  // when the index lies outside the list.
  static void GC_ROLE_LIST(const std::vector<RoleInfoData>& roles, int index);
  // 607: sends 604 whatever it holds.
  static void GC_CREATE_ROLE(int, const std::string&);
  // 609: 0 or below sends 612; above 0 shows the message and leaves the
  // disconnect to the main loop (code 2).
  static void GC_SELECT_ROLE(int result, const std::string& message);
  // 613: replaces every scene record; raises 613.
  static void GC_SCENE_INFO(const std::vector<SceneInfoData>& scenes);
  // 614: raises 614 with the scene id (int).
  static void GC_SCENE_INFO_UPDATE(const SceneInfoData& scene);
  // 616: the functions' open state, then 616.
  static void GC_ENTER_SCENE();
  // 617: the message in an information dialog; the code is ignored.
  static void GC_FAILED_MSG(short, const std::string& message);
  // 618: the message (or the default text with the code); the dialog's
  // button sends the client back to the login screen.
  static void GC_NOTIFY_EXCEPTION(int code, const std::string& message);
};

}  // namespace zarn
