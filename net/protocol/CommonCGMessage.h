// Requests of the common family. The keep-alive ping 508 is the
// transport's own (MsgManager::cgPing).
#pragma once

#include <string>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_COMMON_CG_MESSAGES(X, CHECKED)                                                   \
  /* The answer to an option dialog (511), the key as received and "ok" or "cancel". */       \
  X(512, CG_SELECT_OPTION, const std::string& /*key*/, const std::string& /*answer*/)         \
  /* No caller. */                                                                            \
  X(514, CG_GAME_SETTINGS, const std::string& /*settings*/)                                   \
  /* The game notices, asked for when the notice window is built. */                          \
  X(518, CG_GAME_NOTICE)                                                                      \
  /* No caller. */                                                                            \
  X(520, CG_CLIENT_CRASH_INFO, const std::string& /*text1*/, const std::string& /*text2*/,    \
    const std::string& /*text3*/, const std::string& /*text4*/)                               \
  /* No caller. */                                                                            \
  X(522, CG_CLIENT_STATUS_TRACE, const std::string& /*text1*/, const std::string& /*text2*/,  \
    const std::string& /*text3*/, const std::string& /*text4*/, const std::string& /*text5*/, \
    const std::string& /*text6*/, int /*value*/, const std::string& /*text7*/)                \
  /* The contact text of the help window. */                                                  \
  X(528, CG_CONTACT_INFO)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(CommonRequests, ZARN_COMMON_CG_MESSAGES)

class CommonCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_COMMON_CG_MESSAGES)
};

}  // namespace zarn
