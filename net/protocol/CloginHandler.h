// What the login-box replies do: boxes, panel values and the shared log go
// to the login-box model, then the message id is raised.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/CLoginRecords.h"

namespace zarn {

class CloginHandler {
public:
  // 2252: the boxes, the seven panel values in order, the log; 2252
  static void GC_SHOW_CLOGIN_PANEL(const std::vector<CLoginBoxData>& boxes, const std::array<short, 7>& panel,
                                   const std::vector<std::string>& lines);
  // 2254: the open's value, the opened boxes, panel values 2 to 5; 2254
  static void GC_OPEN_CLOGIN_BOX(int result, const std::vector<CLoginBoxData>& opened,
                                 const std::array<short, 4>& panel);
  // 2256: one log line appended; 2256 with the line as const char*, valid
  // during the dispatch only
  static void GC_REFRESH_CLOGIN_LOG(const std::string& line);
};

}  // namespace zarn
