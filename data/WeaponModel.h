// Weapon records by 64-bit id. Nothing fills it yet; every look-up misses.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "core/Singleton.h"
#include "data/BaseData.h"

namespace zarn {

class WeaponData : public BaseData {};

class WeaponModel : public Singleton<WeaponModel> {
public:
  WeaponModel() = default;
  ~WeaponModel() override = default;

  void init() {}
  // The record stored under id, or null.
  WeaponData* getWeaponData(int64_t id);

private:
  std::unordered_map<int64_t, WeaponData> m_weapons;
};

}  // namespace zarn
