// One thing the player might upgrade now: its three tests (resources,
// items, level), and the items, building types and resources whose changes
// re-test it. A candidate keeps the ids of the rows and records it aims at
// and looks them up when it is tested, so a model that replaces its lists
// never leaves it holding a stale pointer.
#pragma once

#include <cstdint>
#include <vector>

namespace zarn {

class UpCheckModel;

class BaseUpData {
public:
  enum Family {
    kFamilyPet = 1,
    kFamilySoldier = 2,
    kFamilyAirForce = 3,
    kFamilyAccessory = 4,
    kFamilySkill = 5,
    kFamilyTech = 6,
  };
  // The list window sorts by it, ascending.
  enum Kind {
    kKindSoldierResearch = 1,
    kKindPetHire = 2,
    kKindAirForceResearch = 3,
    kKindTech = 4,
    kKindAccessory = 5,
    kKindSoldierUpgrade = 6,
    kKindPetAdvance = 7,
    kKindAirForceUpgrade = 8,
    kKindSkill = 10,
  };

  BaseUpData(const BaseUpData&) = delete;
  BaseUpData& operator=(const BaseUpData&) = delete;

  virtual void updateLevel() = 0;
  virtual void updateItem() = 0;
  virtual void updateRes() = 0;
  virtual void addEvents() = 0;
  // Takes back exactly the listeners addEvents entered.
  virtual void removeEvents();

  bool isOk() const { return resOk && itemOk && levelOk; }
  // Whether any listener of this candidate is registered.
  bool hasEvents() const { return m_listened != nullptr; }

  int family = 0;
  int kind = 0;
  bool resOk = false;
  bool itemOk = false;
  bool levelOk = false;
  // Bag count and required count of the first required item, as last tested.
  int have = 0;
  int need = 0;

protected:
  BaseUpData(int family, int kind, bool res, bool item, bool level);
  // Not virtual: owners delete candidates through their concrete type.
  ~BaseUpData();

  // Each key is entered once per candidate, however many costs name it.
  void listenItem(int itemId);
  void listenBuilding(int buildingType);
  void listenRes(int resId);

  // --- the shared tests ---
  // An item requirement counts when its count is at least 1 and the item
  // has an ItemTemplate row.
  static bool itemCounts(int itemId, int count);
  static bool itemPasses(int itemId, int count);
  static int bagCount(int itemId);
  // A resource amount counts when at least 1.
  static bool resPasses(int resId, int amount);
  // -1 when the player has no record of that building.
  static int buildingLevel(short type);
  // items[i] = {id, count}; item 1 records have and need.
  bool itemsPass(const int (&items)[3][2]);
  void listenItems(const int (&items)[3][2]);

private:
  // The model the listeners went to, so they leave the same one.
  UpCheckModel* m_listened = nullptr;
  std::vector<int> m_itemKeys;
  std::vector<int> m_buildingKeys;
  std::vector<int> m_resKeys;
};

}  // namespace zarn
