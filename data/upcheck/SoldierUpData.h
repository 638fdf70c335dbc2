// A soldier type the player could research (kind 1) or, when owned, raise
// to its next level (kind 6). Keyed by the type's base row id.
#pragma once

#include <cstdint>

#include "data/upcheck/LineUpData.h"

namespace zarn {

struct SoldierDetailInfoData;
struct SoldierTemplate;

// The soldier types: the military factory opens the research, the owned
// soldier's level its next level.
struct SoldierLine {
  using Row = SoldierTemplate;
  using Owned = SoldierDetailInfoData;
  static constexpr int kFamily = BaseUpData::kFamilySoldier;
  static constexpr int kKindFirst = BaseUpData::kKindSoldierResearch;
  static constexpr int kKindNext = BaseUpData::kKindSoldierUpgrade;
  static constexpr short kOpener = 2;  // the military factory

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

class SoldierUpData final : public LineUpData<SoldierLine> {
public:
  // Any row of the type: the owned soldier of its base decides the aim.
  explicit SoldierUpData(const SoldierTemplate* row) : LineUpData(row) {}
  ~SoldierUpData() = default;
};

}  // namespace zarn
