#include "net/protocol/BattleCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

// An int32 count, then each byte as a uint8.
void BattleCGMessage::CG_BATTLE_END(const std::vector<unsigned char>& report) { sendRequest(4052, report); }

void BattleCGMessage::CG_BATTLE_CANCEL() { sendRequest(4053); }

}  // namespace zarn
