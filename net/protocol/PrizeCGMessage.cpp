#include "net/protocol/PrizeCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void PrizeCGMessage::CG_USER_PRIZE_LIST() { sendRequest(2151); }

void PrizeCGMessage::CG_USER_PRIZE_GET(int prizeId) { sendRequest(2153, prizeId); }

}  // namespace zarn
