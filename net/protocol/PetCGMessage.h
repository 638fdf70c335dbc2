// Requests of the officer (pet) family: the list, hiring, rank-up and
// training.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_PET_CG_MESSAGES(X, CHECKED)                                 \
  /* No caller. */                                                       \
  X(951, CG_PET_LIST)                                                    \
  /* No caller. */                                                       \
  X(954, CG_PET_DETAIL_INFO, long long /*petId*/)                        \
  /* The hire button, after PetModel::PetResCheck passed. */             \
  X(956, CG_HIRE_PET, int /*templateId*/)                                \
  /* Rank-up of an owned officer. */                                     \
  X(957, CG_REBORN_PET, long long /*petId*/)                             \
  /* When the training tab opens, and after a start or a stop. */        \
  X(958, CG_PET_TRAINING_LIST)                                           \
  /* The chosen training mode. */                                        \
  X(962, CG_TRAINING_PET_START, long long /*petId*/, int /*mode*/)       \
  X(963, CG_TRAINING_PET_STOP, long long /*petId*/)                      \
  /* Pooled experience for an officer; nothing is sent below 1. */       \
  CHECKED(964, CG_PET_ALLOCATE_EXP, long long /*petId*/, int /*amount*/) \
  /* Buy a further training slot. */                                     \
  X(966, CG_ADD_TRAINING_QUEUE)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(PetRequests, ZARN_PET_CG_MESSAGES)

class PetCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_PET_CG_MESSAGES)
};

}  // namespace zarn
