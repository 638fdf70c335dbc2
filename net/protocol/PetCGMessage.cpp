#include "net/protocol/PetCGMessage.h"

#include "net/protocol/CGMessage.h"
#include "platform/Log.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(PetCGMessage, PetRequests, ZARN_PET_CG_MESSAGES)

void PetCGMessage::CG_PET_ALLOCATE_EXP(long long petId, int amount) {
  // A zero or negative share would take experience away, or do nothing.
  if (amount < 1) {
    plat::log("[PetCGMessage::CG_PET_ALLOCATE_EXP] amount %d not sent", amount);
    return;
  }
  sendRequest<PetRequests::CG_PET_ALLOCATE_EXP>(petId, amount);
}

}  // namespace zarn
