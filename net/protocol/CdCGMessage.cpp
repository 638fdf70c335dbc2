#include "net/protocol/CdCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void CdCGMessage::CG_KILL_CD_TIME(short queueType, short slotIndex) {
  sendRequest(853, queueType, slotIndex);
}

void CdCGMessage::CG_ADD_CD(short queueType, short slotIndex) { sendRequest(854, queueType, slotIndex); }

}  // namespace zarn
