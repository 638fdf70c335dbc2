// Requests of the officer (pet) family: the list, hiring, rank-up and
// training.
#pragma once

namespace zarn {

class PetCGMessage {
public:
  // 951; no caller.
  static void CG_PET_LIST();
  // 954; no caller.
  static void CG_PET_DETAIL_INFO(long long petId);
  // 956: the hire button, after PetModel::PetResCheck passed.
  static void CG_HIRE_PET(int templateId);
  // 957: rank-up of an owned officer.
  static void CG_REBORN_PET(long long petId);
  // 958: when the training tab opens, and after a start or a stop.
  static void CG_PET_TRAINING_LIST();
  // 962: the chosen training mode.
  static void CG_TRAINING_PET_START(long long petId, int mode);
  // 963
  static void CG_TRAINING_PET_STOP(long long petId);
  // 964: pooled experience for an officer; nothing is sent below 1.
  static void CG_PET_ALLOCATE_EXP(long long petId, int amount);
  // 966: buy a further training slot.
  static void CG_ADD_TRAINING_QUEUE();
};

}  // namespace zarn
