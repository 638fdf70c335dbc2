// Requests of the common family. The keep-alive ping 508 is the
// transport's own (MsgManager::cgPing).
#pragma once

#include <string>

namespace zarn {

class CommonCGMessage {
public:
  // 512: the answer to an option dialog (511), the key as received and
  // "ok" or "cancel".
  static void CG_SELECT_OPTION(const std::string& key, const std::string& answer);
  // 514; no caller.
  static void CG_GAME_SETTINGS(const std::string& settings);
  // 518: the game notices, asked for when the notice window is built.
  static void CG_GAME_NOTICE();
  // 520; no caller.
  static void CG_CLIENT_CRASH_INFO(const std::string& text1, const std::string& text2,
                                   const std::string& text3, const std::string& text4);
  // 522; no caller.
  static void CG_CLIENT_STATUS_TRACE(const std::string& text1, const std::string& text2,
                                     const std::string& text3, const std::string& text4,
                                     const std::string& text5, const std::string& text6, int value,
                                     const std::string& text7);
  // 528: the contact text of the help window.
  static void CG_CONTACT_INFO();
};

}  // namespace zarn
