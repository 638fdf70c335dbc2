#include "net/protocol/PetCGMessage.h"

#include "net/protocol/CGMessage.h"
#include "platform/Log.h"

namespace zarn {

void PetCGMessage::CG_PET_LIST() { sendRequest(951); }

void PetCGMessage::CG_PET_DETAIL_INFO(long long petId) { sendRequest(954, petId); }

void PetCGMessage::CG_HIRE_PET(int templateId) { sendRequest(956, templateId); }

void PetCGMessage::CG_REBORN_PET(long long petId) { sendRequest(957, petId); }

void PetCGMessage::CG_PET_TRAINING_LIST() { sendRequest(958); }

void PetCGMessage::CG_TRAINING_PET_START(long long petId, int mode) { sendRequest(962, petId, mode); }

void PetCGMessage::CG_TRAINING_PET_STOP(long long petId) { sendRequest(963, petId); }

void PetCGMessage::CG_PET_ALLOCATE_EXP(long long petId, int amount) {
  // A zero or negative share would take experience away, or do nothing.
  if (amount < 1) {
    plat::log("[PetCGMessage::CG_PET_ALLOCATE_EXP] amount %d not sent", amount);
    return;
  }
  sendRequest(964, petId, amount);
}

void PetCGMessage::CG_ADD_TRAINING_QUEUE() { sendRequest(966); }

}  // namespace zarn
