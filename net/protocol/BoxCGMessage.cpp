#include "net/protocol/BoxCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void BoxCGMessage::CG_GACHA_INFO() { sendRequest(3951); }

void BoxCGMessage::CG_GACHA(int key1, int key2) { sendRequest(3953, key1, key2); }

}  // namespace zarn
