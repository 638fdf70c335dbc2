// The player's VIP state, the levels with their thresholds, the privileges
// of the browsed level and the VIP shop, as the vip family sends them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/StoreRecords.h"

namespace zarn {

class VipModel : public Singleton<VipModel> {
public:
  VipModel() = default;
  ~VipModel() override = default;

  void saveVipLevelInfos(const std::vector<VipLevelInfoData>& levels) { m_levels = levels; }
  void savePrivilegeInfos(const std::vector<PrivilegeInfoData>& privileges) { m_privileges = privileges; }
  void saveVipShopItems(const std::vector<VipShopItemData>& items) { m_shopItems = items; }
  const std::vector<VipLevelInfoData>& getVipLevelInfos() const { return m_levels; }
  const std::vector<PrivilegeInfoData>& getPrivilegeInfos() const { return m_privileges; }
  const std::vector<VipShopItemData>& getVipShopItems() const { return m_shopItems; }
  // The first record with that id, or null; valid until the next save.
  VipLevelInfoData* getVipLevelInfo(int level);
  PrivilegeInfoData* getPrivilegeInfo(int id);
  VipShopItemData* getVipShopItem(int id);

  static bool sortPrivilege(const PrivilegeInfoData& a, const PrivilegeInfoData& b) { return a.id < b.id; }

  // The VIP info reply's values, in its order.
  int dailyGrowth = 0;
  int vipPoints = 0;
  int barValue = 0;  // only the progress bar reads it
  std::string expiryText;

private:
  std::vector<VipLevelInfoData> m_levels;
  std::vector<PrivilegeInfoData> m_privileges;
  std::vector<VipShopItemData> m_shopItems;
};

}  // namespace zarn
