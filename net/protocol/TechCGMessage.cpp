#include "net/protocol/TechCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void TechCGMessage::CG_TECH_LIST() { sendRequest(2451); }

void TechCGMessage::CG_TECH_UPGRADE(int techType) { sendRequest(2454, techType); }

}  // namespace zarn
