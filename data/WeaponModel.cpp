/*
 * Looks up a weapon by its id through the shared findRecord.
 */
#include "data/WeaponModel.h"

#include "data/RecordStore.h"

namespace zarn {

WeaponData* WeaponModel::getWeaponData(int64_t id) { return findRecord(m_weapons, id); }

}  // namespace zarn
