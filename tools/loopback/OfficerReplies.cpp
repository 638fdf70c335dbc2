/*
 * Registers the officer requests and moves the clock that ends trainings. A running training is
 * held in two places under the officer's id: city.training has the record the client is shown,
 * state.running has the end time, and starting, stopping and finishing must change both along with
 * the officer's inTraining flag. Experience from the pool and from trainings goes through levelUp
 * before the officer is sent.
 */
#include "tools/loopback/OfficerReplies.h"

#include <algorithm>

#include "data/template/EconomyTemplates.h"
#include "net/protocol/PetCGMessage.h"
#include "net/protocol/PetWire.h"
#include "tools/loopback/CityReplies.h"
#include "tools/loopback/Reply.h"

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

// Experience past the need turns into levels.
void levelUp(PetData& pet) {
  // The need is the same for each level gained: level 1 with 250 experience and a need of 100
  // becomes level 3 with 50 left. A need of 0 must be kept out, or the loop would never end.
  while (pet.expNeed > 0 && pet.exp >= pet.expNeed) {
    pet.exp -= pet.expNeed;
    ++pet.level;
  }
}

// What a finished training of the mode earns an officer of that level.
int32_t trainingExp(int modeId, int level) {
  const auto* modes = TrainingModelTemplate::Instance();
  const auto* levels = TrainingLevelTemplate::Instance();
  const TrainingModelTemplate* mode = modes ? modes->get(modeId) : nullptr;
  const TrainingLevelTemplate* gain = levels ? levels->get(level) : nullptr;
  // A missing table, mode or level gives 0; the training still runs but earns nothing.
  if (!mode || !gain) return 0;
  // Widening the first factor makes the whole product 64-bit, and dividing last keeps precision:
  // ratio 150, 20 a minute and 60 minutes give 1,800. The clamp comes before narrowing to 32 bits.
  const int64_t exp = static_cast<int64_t>(mode->expRatio) * gain->expPerMin * mode->trainingTime / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(exp, 0, 1000000));
}

void sendTrainingList(LoopbackGameServer& s, const BuildingServerState& city) {
  reply<&PetHandler::GC_PET_TRAINING_LIST>(s, city.trainingValue, 0, city.training);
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
    reply<&PetHandler::GC_PET_INFO>(s, pet);
  });
  server.on<PetRequests::CG_REBORN_PET>([&city, &state](LoopbackGameServer& s, long long id) {
    PetData* pet = officerOf(city, id);
    if (!pet) return;
    auto next = state.nextRank.find(pet->templateId);
    if (next == state.nextRank.end()) return;
    pet->templateId = next->second;
    reply<&PetHandler::GC_PET_INFO>(s, *pet);
  });
  server.on<PetRequests::CG_TRAINING_PET_START>([&city, &state](LoopbackGameServer&, long long id, int mode) {
    PetData* pet = officerOf(city, id);
    const bool training = std::any_of(city.training.begin(), city.training.end(),
                                      [&](const PetTrainingData& each) { return each.id == id; });
    // An unknown officer, one already training or a full set of slots is ignored without an
    // answer.
    if (!pet || training || static_cast<int>(city.training.size()) >= state.openedSlots) return;
    PetTrainingData record;
    record.id = pet->id;
    record.templateId = pet->templateId;
    record.level = pet->level;
    record.exp = pet->exp;
    record.expNeed = pet->expNeed;
    record.modeId = static_cast<int16_t>(mode);
    record.remaining = state.trainingSeconds;
    // Fixed at the start from the level held then; levels gained during the training do not change
    // it.
    record.expTotal = trainingExp(mode, pet->level);
    city.training.push_back(record);
    // The end is in the server's own milliseconds: started at 5,000 for 3,600 seconds, it ends at
    // 3,605,000.
    state.running.push_back({pet->id, state.nowMs + static_cast<int64_t>(state.trainingSeconds) * 1000});
    pet->inTraining = true;
  });
  server.on<PetRequests::CG_TRAINING_PET_STOP>([&city, &state](LoopbackGameServer&, long long id) {
    city.training.erase(std::remove_if(city.training.begin(), city.training.end(),
                                       [&](const PetTrainingData& each) { return each.id == id; }),
                        city.training.end());
    // An entry left here would later end a new training of the same officer too early.
    state.running.erase(std::remove_if(state.running.begin(), state.running.end(),
                                       [&](const OfficerServerState::Training& each) { return each.id == id; }),
                        state.running.end());
    if (PetData* pet = officerOf(city, id)) pet->inTraining = false;
  });
  server.on<PetRequests::CG_PET_ALLOCATE_EXP>([&city, &state](LoopbackGameServer& s, long long id, int amount) {
    PetData* pet = officerOf(city, id);
    // The amount must be from 1 to what the pool holds, so the pool cannot go below 0 or be
    // refilled by a negative request.
    if (!pet || amount < 1 || amount > state.expPool) return;
    state.expPool -= amount;
    pet->exp += amount;
    levelUp(*pet);
    reply<&PetHandler::GC_PET_INFO>(s, *pet);
    pushProperties(s, {property(kPropOfficerExpPool, state.expPool)});
  });
  server.on<PetRequests::CG_ADD_TRAINING_QUEUE>([&state](LoopbackGameServer& s) {
    if (state.openedSlots >= state.maxSlots) return;
    ++state.openedSlots;
    pushProperties(s, {property(kPropTrainingSlots, state.openedSlots)});
  });
}

void advanceOfficerClock(LoopbackGameServer& server, BuildingServerState& city, OfficerServerState& state,
                         int64_t ms) {
  state.nowMs += ms;
  bool ended = false;
  // The index moves on only past an entry that stays; after an erase the next entry already sits
  // at i.
  for (std::size_t i = 0; i < state.running.size();) {
    if (state.running[i].endMs > state.nowMs) {
      // A later list tells the seconds still to run.
      const int64_t left = (state.running[i].endMs - state.nowMs + 999) / 1000;
      for (PetTrainingData& record : city.training)
        if (record.id == state.running[i].id) record.remaining = static_cast<int32_t>(left);
      ++i;
      continue;
    }
    // Copied out first, since the erase below removes the entry it comes from.
    const long long id = state.running[i].id;
    state.running.erase(state.running.begin() + static_cast<std::ptrdiff_t>(i));
    ended = true;
    auto record = std::find_if(city.training.begin(), city.training.end(),
                               [&](const PetTrainingData& each) { return each.id == id; });
    const int32_t earned = record != city.training.end() ? record->expTotal : 0;
    if (record != city.training.end()) city.training.erase(record);
    PetData* pet = officerOf(city, id);
    // The officer may be gone; its training has still left the list, so the list is sent anyway.
    if (!pet) continue;
    pet->inTraining = false;
    pet->exp += earned;
    levelUp(*pet);
    reply<&PetHandler::GC_PET_INFO>(server, *pet);
  }
  // Sent once after the loop, however many trainings ended in this step.
  if (ended) sendTrainingList(server, city);
}

}  // namespace zarn::loopback
