/*
 * Generates the mail family's request functions from the ZARN_MAIL_CG_MESSAGES table.
 */
#include "net/protocol/MailCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(MailCGMessage, MailRequests, ZARN_MAIL_CG_MESSAGES)

}  // namespace zarn
