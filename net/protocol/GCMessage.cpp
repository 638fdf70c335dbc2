/*
 * Holds the parts of reply parsing that need no template: the log line for a dropped body and the
 * loop that hands a family's parsers to the transport.
 */
#include "net/protocol/GCMessage.h"

#include "platform/Log.h"

namespace zarn {

namespace gcdetail {

void logMalformed(const char* family, const char* name, short id, const WireReader& reader) {
  plat::log("[%s::%s] malformed body of %d dropped: %s", family, name, id, reader.failure().c_str());
}

}  // namespace gcdetail

void registerParsers(const std::vector<GCMessageInfo>& messages) {
  MsgManager* transport = MsgManager::Instance();
  if (!transport) return;
  for (const GCMessageInfo& message : messages) transport->addGCCallback(message.id, message.parser);
}

}  // namespace zarn
