/*
 * Binds the officer message table to PetHandler, with PetWire.h giving the record layouts.
 */
#include "net/protocol/PetGCMessage.h"

#include "net/protocol/PetHandler.h"
#include "net/protocol/PetWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(PetGCMessage, PetHandler, ZARN_PET_GC_MESSAGES)

}  // namespace zarn
