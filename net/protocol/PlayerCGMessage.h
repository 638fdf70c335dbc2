// Requests of the player family: login, the role and the entry into the
// game. The handlers send the next step of the login chain themselves.
#pragma once

#include <string>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_PLAYER_CG_MESSAGES(X, CHECKED)                                                                  \
  /* The fields in wire order. */                                                                            \
  X(601, CG_PLAYER_LOGIN, const std::string& /*loginText*/, const std::string& /*languageCode*/,             \
    const std::string& /*version*/, const std::string& /*platform*/, const std::string& /*deviceType*/,      \
    const std::string& /*deviceVersion*/, const std::string& /*deviceGuid*/,                                 \
    const std::string& /*deviceMac*/, const std::string& /*deviceImei*/, const std::string& /*deviceSpare*/, \
    const std::string& /*connectType*/, int /*configNumber*/, const std::string& /*configText1*/,            \
    const std::string& /*configText2*/, const std::string& /*configText3*/,                                  \
    const std::string& /*versionText1*/, const std::string& /*versionText2*/, const std::string& /*appId*/,  \
    int /*language*/)                                                                                        \
  /* No caller. */                                                                                           \
  X(603, CG_PLAYER_REGISTER, const std::string& /*text1*/, const std::string& /*text2*/)                     \
  X(604, CG_ROLE_LIST)                                                                                       \
  /* The name without newlines, the alliance (1, 2 or 4) and the flag. */                                    \
  X(606, CG_CREATE_ROLE, const std::string& /*name*/, int /*camp*/, int /*flag*/)                            \
  X(608, CG_SELECT_ROLE, long long /*roleId*/)                                                               \
  X(612, CG_ENTER_GAME)                                                                                      \
  /* No caller. */                                                                                           \
  X(615, CG_ENTER_SCENE)                                                                                     \
  /* Feedback, kind 0 and the player's text. */                                                              \
  X(619, CG_CS_REPORT, int /*kind*/, const std::string& /*text*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(PlayerRequests, ZARN_PLAYER_CG_MESSAGES)

class PlayerCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_PLAYER_CG_MESSAGES)

  // CG_PLAYER_LOGIN with every field but the login text read from GameConfig
  // now (empty and 0 without one).
  static void sendPlayerLogin(const std::string& loginText);
};

}  // namespace zarn
