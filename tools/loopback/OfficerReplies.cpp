#include "tools/loopback/OfficerReplies.h"

#include <algorithm>

#include "net/protocol/PetCGMessage.h"
#include "net/protocol/PetWire.h"
#include "tools/loopback/CityReplies.h"

namespace zarn::loopback {
namespace {

PetData* officerOf(BuildingServerState& city, long long id) {
  for (PetData& pet : city.pets)
    if (pet.id == id) return &pet;
  return nullptr;
}

KeyValuePairIntData property(int code, int value) {
  KeyValuePairIntData pair;
  pair.key = code;
  pair.value = value;
  return pair;
}

}  // namespace

void installOfficerReplies(LoopbackGameServer& server, BuildingServerState& city, OfficerServerState& state) {
  server.on<PetRequests::CG_HIRE_PET>([&city, &state](LoopbackGameServer& s, int templateId) {
    const bool owned = std::any_of(city.pets.begin(), city.pets.end(),
                                   [&](const PetData& pet) { return pet.templateId == templateId; });
    if (owned) return;
    PetData pet;
    pet.id = state.nextOfficerId++;
    pet.templateId = templateId;
    pet.level = 1;
    pet.expNeed = state.expNeed;
    city.pets.push_back(pet);
    replyWith(s, 953, pet);
  });
  server.on<PetRequests::CG_REBORN_PET>([&city, &state](LoopbackGameServer& s, long long id) {
    PetData* pet = officerOf(city, id);
    if (!pet) return;
    auto next = state.nextRank.find(pet->templateId);
    if (next == state.nextRank.end()) return;
    pet->templateId = next->second;
    replyWith(s, 953, *pet);
  });
  server.on<PetRequests::CG_TRAINING_PET_START>([&city, &state](LoopbackGameServer&, long long id, int mode) {
    PetData* pet = officerOf(city, id);
    const bool training = std::any_of(city.training.begin(), city.training.end(),
                                      [&](const PetTrainingData& each) { return each.id == id; });
    if (!pet || training || static_cast<int>(city.training.size()) >= state.openedSlots) return;
    PetTrainingData record;
    record.id = pet->id;
    record.templateId = pet->templateId;
    record.level = pet->level;
    record.exp = pet->exp;
    record.expNeed = pet->expNeed;
    record.modeId = static_cast<int16_t>(mode);
    record.remaining = state.trainingSeconds;
    city.training.push_back(record);
    pet->inTraining = true;
  });
  server.on<PetRequests::CG_TRAINING_PET_STOP>([&city](LoopbackGameServer&, long long id) {
    city.training.erase(std::remove_if(city.training.begin(), city.training.end(),
                                       [&](const PetTrainingData& each) { return each.id == id; }),
                        city.training.end());
    if (PetData* pet = officerOf(city, id)) pet->inTraining = false;
  });
  server.on<PetRequests::CG_PET_ALLOCATE_EXP>([&city, &state](LoopbackGameServer& s, long long id, int amount) {
    PetData* pet = officerOf(city, id);
    if (!pet || amount < 1 || amount > state.expPool) return;
    state.expPool -= amount;
    pet->exp += amount;
    while (pet->expNeed > 0 && pet->exp >= pet->expNeed) {
      pet->exp -= pet->expNeed;
      ++pet->level;
    }
    replyWith(s, 953, *pet);
    pushProperties(s, {property(kPropOfficerExpPool, state.expPool)});
  });
  server.on<PetRequests::CG_ADD_TRAINING_QUEUE>([&state](LoopbackGameServer& s) {
    if (state.openedSlots >= state.maxSlots) return;
    ++state.openedSlots;
    pushProperties(s, {property(kPropTrainingSlots, state.openedSlots)});
  });
}

}  // namespace zarn::loopback
