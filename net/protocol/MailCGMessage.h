// Requests of the mail family: the counts per mail type, one type's list,
// reading a mail and taking its attachments, writing and deleting mail.
#pragma once

#include <string>
#include <vector>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_MAIL_CG_MESSAGES(X, CHECKED)                                                              \
  /* A tab of the mail window (type 1, 2, 4 or 8), and after a delete-all. */                          \
  X(1351, CG_MAIL_LIST, short /*type*/)                                                                \
  /* A list line's open button. */                                                                     \
  X(1353, CG_READ_MAIL, std::string /*uuid*/)                                                          \
  /* The detail window's get button. */                                                                \
  X(1354, CG_GET_MAIL_ATTACHMENT, std::string /*uuid*/)                                                \
  /* The write window, with the title and content trimmed. */                                          \
  X(1356, CG_SEND_MAIL, long long /*receiverId*/, std::string /*receiverName*/, std::string /*title*/, \
    std::string /*content*/)                                                                           \
  /* The detail window's delete button. */                                                             \
  X(1358, CG_DEL_MAIL, std::string /*uuid*/)                                                           \
  /* The delete-all of one tab, its uuids as MailModel::getUUIDList gives them. */                     \
  X(1360, CG_DEL_ALL_MAIL, std::vector<std::string>& /*uuids*/)                                        \
  /* No caller. */                                                                                     \
  X(1361, CG_DEL_READED_MAIL)                                                                          \
  /* The mail window opens. */                                                                         \
  X(1362, CG_OPEN_MAIL_PANEL)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(MailRequests, ZARN_MAIL_CG_MESSAGES)

class MailCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_MAIL_CG_MESSAGES)
};

}  // namespace zarn
