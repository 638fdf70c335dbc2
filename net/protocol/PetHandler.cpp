/*
 * Keeps PetModel in step with the officer replies and tells the windows where an event exists.
 * Each change reaches the model before its event is raised.
 */
#include "net/protocol/PetHandler.h"

#include "core/ResponderManager.h"
#include "data/PetModel.h"
#include "data/UpCheckModel.h"

namespace zarn {

void PetHandler::GC_PET_LIST(const std::vector<PetData>& pets) {
  if (PetModel* model = PetModel::Instance()) model->savePetDataInfos(pets);
}

void PetHandler::GC_PET_INFO(const PetData& pet) {
  if (PetModel* model = PetModel::Instance()) model->updatePetData(pet);
  ResponderManager::dispatch<kEventPetInfo>(static_cast<long long>(pet.id), static_cast<int>(pet.templateId));
  // Runs after the dispatch, so receivers of the event act before the upgrade check has seen this
  // officer.
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updatePetData(pet);
}

void PetHandler::GC_PET_DETAIL_INFO(const PetDetailData&) {}

void PetHandler::GC_PET_TRAINING_LIST(int value, int, const std::vector<PetTrainingData>& slots) {
  if (PetModel* model = PetModel::Instance()) {
    // Both the value and the slots must be in place before the dispatch, because the event carries
    // no data of its own.
    model->trainingValue = value;
    model->savePetTrainingData(slots);
  }
  ResponderManager::dispatch<kEventPetTrainingList>();
}

void PetHandler::GC_PET_ARRAY_UPDATE(long long petId, int formation) {
  PetModel* model = PetModel::Instance();
  // The pointer leads into the model's own storage, so the formation is changed in place.
  PetData* pet = model ? model->getMutablePetDataByUuid(petId) : nullptr;
  if (!pet) return;
  pet->formation = static_cast<int16_t>(formation);
  // A copy of the stored id: a receiver that refills the model cannot
  // leave the others reading freed memory.
  int64_t id = pet->id;
  ResponderManager::dispatch<kEventPetArrayUpdate>(&id);
}

}  // namespace zarn
