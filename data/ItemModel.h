// The player's items in three bags (the second split into sub-bags), the
// new-item counters behind the bag window's badges, and counts by template
// id. Also the drawing helpers every window uses to show an item, a
// currency or a requirement row, and the two item pop-ups.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "data/BaseData.h"
#include "data/BuildingRecords.h"
#include "data/ItemRecords.h"
#include "platform/Geometry.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

namespace zarn {

struct MissionDropTemplate;
struct PetTemplate;
struct SAirForceDetailTmplData;
struct SoldierTemplate;

class ItemModel : public Singleton<ItemModel> {
public:
  static constexpr int kDefaultCapacity = 300;
  // The tap tolerance of an item icon, in design units.
  static constexpr float kClickDistance = 8;

  enum Bag : int16_t { kMainBag = 1, kSubBags = 2, kThirdBag = 3 };
  enum SubBag : int16_t { kSubBag21 = 21, kSubBag22 = 22, kSubBag23 = 23 };
  // The seven new-item counters.
  enum Counter {
    kNewMain,
    kNewSub22,
    kNewSub23,
    kNewSub21,
    kNewThird22,
    kNewThird23,
    kNewThird21,
    kCounterCount
  };

  using BagMap = std::unordered_map<std::string, SItemData>;

  ItemModel() = default;
  ~ItemModel() override = default;

  // --- storing (the Item family's handlers) ---
  // Inserts or overwrites by uuid. True for a new uuid or a larger stack.
  static bool saveItemIntoBag(BagMap& bag, const CommonItem& item);
  // A bag's content, added to what is stored; no counter, no event. Bag-2
  // items of an unknown sub-bag and items of an unknown bag are dropped.
  void saveItems(short bag, const std::vector<CommonItem>& items);
  // One changed item: counters, upgrade marks, then 200030.
  void itemUpdate(const CommonItem& item);
  // The 64-bit value is not used. No event.
  void itemRemove(short bag, long long value, const std::string& uuid);
  // Empties the bags; the counters and capacities stay.
  void reset();

  // --- queries (results valid until the bags next change) ---
  // The first stack of the template in the bag its row names, or null.
  SItemData* getItemByTmpId(int templateId);
  static SItemData* getItemInBagByTmpId(BagMap& bag, int templateId);
  // One stack's count (the first found), not the sum; 0 when none.
  int getItemCount(int templateId);
  bool isEnoughItem(int templateId, int n);
  SItemData* getItemByUuid(const std::string& uuid);
  static SItemData* getItemInBagByUuid(BagMap& bag, const std::string& uuid);
  // Bag 1: all; bag 2: kind 1, 2, 3 -> sub-bag 22, 23, 21; bag 3: fragments
  // of fragmentTypeId 22, 23, 21 for kind 1, 2, 3. Else empty.
  void getItemsByBagId(int bag, std::vector<SItemData>& out, int kind);
  // Bag 1 or 3 entries whose row has that functionId.
  void getItemsByFunctionId(int bag, std::vector<SItemData>& out, int functionId);
  // Main-bag entries with iconId "101" / "102".
  void getTokenItem(std::vector<SItemData>& out);
  void getATokenItem(std::vector<SItemData>& out);
  // The fragment of the first mapping row (id order) of the item; 0 when none.
  static int getFragmentItemId(int itemId);
  // The table's own first mapping row of the fragment, or null.
  static const FragmentMappingTemplate* getItemIdByFragmentId(int fragmentId);
  // Drop rows of the item split by whether level reaches their npcLevel,
  // each sorted by compairMissionDropTemplate.
  static void getMissionDropData(int itemId, int level, std::vector<MissionDropTemplate*>& reached,
                                 std::vector<MissionDropTemplate*>& notReached);
  // npcLevel ascending, then missionId ascending.
  static bool compairMissionDropTemplate(const MissionDropTemplate* a, const MissionDropTemplate* b);

  BagMap& getMainBag() { return m_mainBag; }
  BagMap& getThirdBag() { return m_thirdBag; }
  // Sub-bag 21, 22 or 23; null for any other code.
  BagMap* getSubBag(int code);

  short getNewCount(Counter counter) const { return m_newCounts[counter]; }
  // The bag window reads and clears them.
  void clearNewCount(Counter counter) { m_newCounts[counter] = 0; }

  // Bags 1, 2, 3; 0 for others.
  int getCapacity(int bag) const;
  // Bags 1, 2, 3 only; false (nothing stored) for others.
  bool setCapacity(int bag, int capacity);

  // --- item icons (an item-icon layout: "size", "item_icon", "icon_frame",
  // "icon_clip", "corner_bg", "icon_corner", "txt_count"; long icons also
  // "bg" and "army_photo") ---
  // The sixth argument has no effect.
  static void setupItemIconOfNode(const ItemTemplate& item, plat::Node* node, bool showCount, int count,
                                  bool touchable, bool unused, bool showDrop);
  static bool isLongIconItem(const ItemTemplate& item);
  // The same on the named child; nothing without it.
  static void setupItemIcon(const ItemTemplate& item, plat::Node* parent, const std::string& name,
                            bool showCount, int count, bool touchable, bool unused, bool showDrop);
  // Shows the long node for a long-icon item and the normal one otherwise,
  // hides the other, fills the shown one.
  static void setupItemIconBoth(const ItemTemplate& item, plat::Node* parent, const std::string& normalName,
                                const std::string& longName, bool showCount, int count, bool touchable,
                                bool unused, bool showDrop);
  // A currency in an item-icon layout; the last two flags have no effect.
  static void setupCurrencyItemIcon(int currencyId, plat::Node* parent, const std::string& name,
                                    bool showCount, int count, bool unused1, bool unused2);
  static void setupCurrencyItemIconBoth(int currencyId, plat::Node* parent, const std::string& shownName,
                                        const std::string& hiddenName, bool showCount, int count,
                                        bool unused1, bool unused2);
  // The currency's icon on the picture at the path; unknown ids leave it.
  static void setupCurrencyIcon(plat::Node* node, const std::string& childPath, int currencyId);
  // The icon frame of a currency id, empty for an id without one.
  static std::string getCurrencyIconName(int currencyId);
  // "item_%s.jpg" with the row's iconId; empty for a null row.
  static void getItemIcon(const ItemTemplate* item, std::string& out);
  // "icon_frame_%d.png".
  static void getItemFrameIconByQuality(int quality, std::string& out);

  // --- requirement rows ---
  static void setupPreItems(const PreBuildingInfoData& pre, plat::Node* node);
  static void setupPreItems(const NeedLevelData& level, plat::Node* node);
  static void setupPreItems(const NeedItemData& need, plat::Node* node);
  static void setupPreItems(int currencyId, int amount, plat::Node* node, int multiplier);
  // A table row's cost as requirement rows: the resources 1, 3, 6, 4, 5
  // (diamond, gold, iron ore, food, oil) that are at least 1, in that order,
  // and the items whose count is at least 1 and whose id has a row.
  struct SCostRows {
    std::vector<KeyValuePairIntData> resources;  // {resource id, amount}
    std::vector<NeedItemData> items;
  };
  struct SItemCost {
    int itemId = 0;
    int count = 0;
  };
  static SCostRows getCostRows(int diamond, int gold, int iron, int food, int oil,
                               const std::vector<SItemCost>& items);
  // Fills the rows at resourcePrefix + i and itemPrefix + j (from 1, as in
  // "node_list.1"), hiding the unused ones up to maxResources and maxItems;
  // item rows after the first run on from the previous one's x plus its width.
  static void setupCostRows(const SCostRows& rows, plat::Node* root, const std::string& resourcePrefix,
                            int maxResources, const std::string& itemPrefix, int maxItems, int multiplier);
  // The "size" widget of the first visible child that has one; 0 x 0 without.
  static plat::Size getPreitemsSize(plat::Node* node);
  static plat::Size getPreitemsSize(plat::Node* node, const std::string& name);

  // --- pop-ups ---
  // Click handlers of an icon's "size": taps only; the row id is the
  // widget's user value.
  static void onItemClick(plat::Ref* sender);
  static void onItemClickShowDrop(plat::Ref* sender);
  // The item tip (type 92) in the sub-top layer.
  static void showItemTip(const ItemTemplate& item);
  // The items-received window (type 106) in the third panel layer; this
  // first form is skipped while a forced tutorial step shows.
  static void onItemGetAll(const std::vector<KeyValuePairIntData>& items);
  static void onItemGetAirForce(const SAirForceDetailTmplData& unit);
  static void onItemGetPet(const PetTemplate& officer);
  static void onItemGetSoldier(const SoldierTemplate& soldier);

private:
  BagMap m_mainBag;
  BagMap m_subBag22;
  BagMap m_subBag23;
  BagMap m_subBag21;
  BagMap m_thirdBag;
  short m_newCounts[kCounterCount] = {};
  int m_capacities[3] = {kDefaultCapacity, kDefaultCapacity, kDefaultCapacity};
};

}  // namespace zarn
