// An officer line the player could hire (kind 2) or advance to its next
// rank (kind 7). Keyed by the line's root officer id.
#pragma once

#include <cstdint>

#include "data/upcheck/LineUpData.h"

namespace zarn {

struct PetData;
struct PetTemplate;

// The officer lines: the academy opens the hire, the owned officer's level
// its next rank.
struct PetLine {
  using Row = PetTemplate;
  using Owned = PetData;
  static constexpr int kFamily = BaseUpData::kFamilyPet;
  static constexpr int kKindFirst = BaseUpData::kKindPetHire;
  static constexpr int kKindNext = BaseUpData::kKindPetAdvance;
  static constexpr short kOpener = 7;  // the military academy

  static const Row* row(int id);
  static int idOf(const Row& row);
  static int key(const Row& row);
  static int firstOf(const Row& row);
  static int nextOf(const Row& row);
  static int needLevel(const Row& row);
  static void needItems(const Row& row, int (&items)[3][2]);
  static const Owned* ownedOfKey(int key);
  static const Owned* ownedOfId(int64_t id);
  static int64_t idOf(const Owned& owned);
  static int rowOf(const Owned& owned);
  static int levelOf(const Owned& owned);
  static void noticeReady(int targetId);
};

class PetUpData final : public LineUpData<PetLine> {
public:
  explicit PetUpData(const PetTemplate* rootRow) : LineUpData(rootRow) {}
  ~PetUpData() = default;
};

}  // namespace zarn
