/*
 * Looks up VIP levels, privileges and shop items through one shared linear search over the vectors
 * that the save methods replace.
 */
#include "data/VipModel.h"

namespace zarn {
namespace {

// idOf picks the field to compare, since levels match on level rather than id.
template <typename Record, typename IdOf>
Record* findFirst(std::vector<Record>& list, int id, IdOf idOf) {
  for (Record& record : list)
    if (idOf(record) == id) return &record;
  return nullptr;
}

}  // namespace

VipLevelInfoData* VipModel::getVipLevelInfo(int level) {
  return findFirst(m_levels, level, [](const VipLevelInfoData& r) { return r.level; });
}

PrivilegeInfoData* VipModel::getPrivilegeInfo(int id) {
  return findFirst(m_privileges, id, [](const PrivilegeInfoData& r) { return r.id; });
}

VipShopItemData* VipModel::getVipShopItem(int id) {
  return findFirst(m_shopItems, id, [](const VipShopItemData& r) { return r.id; });
}

}  // namespace zarn
