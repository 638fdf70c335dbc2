/*
 * Binds the mail message table to MailHandler, with MailWire.h giving the record layouts.
 */
#include "net/protocol/MailGCMessage.h"

#include "net/protocol/MailHandler.h"
#include "net/protocol/MailWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(MailGCMessage, MailHandler, ZARN_MAIL_GC_MESSAGES)

}  // namespace zarn
