// What the common family's replies and pushes do. Each handler's parameters
// are its message's fields in wire order (net/protocol/Wire.h names the
// wire type of each C++ type); the parser of the same name reads them.
#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/CommonRecords.h"

namespace zarn {

class CommonHandler {
public:
  // 502 of this kind goes to the notice window, every other kind to a toast.
  static constexpr short kNoticeKind = 4;

  // What an option dialog's JSON says; members that are missing or of
  // another type read as empty and 0.
  struct OptionDialogText {
    std::string content;
    int interval = 0;
    int tokenget = 0;
    int needcost = 0;
    int buyTimes = 0;
    int buyTimesMax = 0;
  };
  static OptionDialogText parseOptionDialogText(const std::string& json);

  // 502
  static void GC_SYSTEM_MESSAGE(const std::string& text, int /*unread*/, short kind);
  // 503, read and dropped
  static void GC_WAITING_START(int, int, const std::string&, const std::string&);
  // 504, read and dropped
  static void GC_WAITING_OVER(int, int);
  // 507: the answer to the keep-alive ping
  static void GC_PING(long long serverTime);
  // 510: the handshake is done; raises 510
  static void GC_HANDSHAKE();
  // 511
  static void GC_SHOW_OPTION_DLG(int type, const std::string& json, const std::string& key,
                                 const std::string& yesText, const std::string& noText);
  // 515, read and dropped
  static void GC_GAME_SETTINGS(const std::string&);
  // 516: a toast "sender:text"
  static void GC_BIG_TRUMPET(const std::string& sender, int /*unread*/, const std::string& text);
  // 517, read and dropped
  static void GC_GAME_LOGIC_ERROR(int, int, const std::string&);
  // 519: raises 519 with a std::vector<GameNoticeData>*, valid during the
  // dispatch only
  static void GC_GAME_NOTICE(std::vector<GameNoticeData>& notices);
  // 521, read and dropped
  static void GC_CLIENT_CRASH_INFO_RES(int);
  // 525
  static void GC_SHOW_DLG(const std::string& text, int type);
  // 526: the resource-gain notice, then 526 with (int id, int amount)
  static void GC_CURRENCY_GOT_INFO(unsigned char resourceId, int amount);
  // 527: the server's feature switches (function id, on)
  static void GC_OFFON_LIST(const std::vector<KeyValuePairIntBoolData>& switches);
  // 529: raises 529 with the text as const char*, valid during the dispatch
  static void GC_CONTACT_INFO(const std::string& text);
};

}  // namespace zarn
