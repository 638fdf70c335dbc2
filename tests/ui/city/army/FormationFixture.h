// The army window and its formation editor over the real army and officer
// models: formations stored as the server's list does, drags injected by
// finger through the dispatcher.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ArmyFixture.h"
#include "core/LayerManager.h"
#include "platform/TouchInjector.h"
#include "ui/city/army/ArmyModule.h"
#include "ui/city/army/ArrayInfoModule.h"
#include "ui/city/army/ArrayPickers.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/army/ArrayTab.h"

namespace zarn::test {

// Lets a test fill the formation model, open the army window on it and move army icons by finger.
// formation() and army() build the entries, store() saves the whole list with its opening limits,
// and replace() changes one formation and announces it. openEditor() returns the tab that
// iconAt(), worldOf() and homeInWorld() search or measure, and their world points serve as the
// path for dragIcon().
class FormationTest : public ArmyTest {
protected:
  void SetUp() override {
    ArmyTest::SetUp();
    m_modules->setBuilder(module::kArmy, &plat::createAndInit<ArmyModule>);
    m_modules->setBuilder(module::kArrayInfo, &plat::createAndInit<ArrayInfoModule>);
    m_modules->setBuilder(module::kChooseCrew, &plat::createAndInit<ChooseCrewModule>);
    m_modules->setBuilder(module::kChooseArmy, &plat::createAndInit<ChooseArmyModule>);
    m_modules->setBuilder(module::kBuildArmy, &plat::createAndInit<BuildArmyModule>);
  }

  static ArrayArmyInfoData army(int slot, int64_t uuid, int count) {
    ArrayArmyInfoData entry;
    entry.slot = slot;
    entry.soldierUuid = uuid;
    entry.count = count;
    return entry;
  }
  static ArrayInfoData formation(int index, std::vector<int64_t> crews = {},
                                 std::vector<ArrayArmyInfoData> armies = {}, int capacity = 100) {
    ArrayInfoData array;
    array.index = index;
    // A different value for each formation (1000, 2000, 3000) lets a test tell which one is shown.
    array.value2 = 1000 * index;
    array.capacity = capacity;
    for (int64_t pet : crews) {
      ArrayCrewInfoData crew;
      crew.petId = pet;
      array.crews.push_back(crew);
    }
    array.armies = std::move(armies);
    return array;
  }
  struct Openings {
    int arrays = 3;
    int nextArrayLevel = -1;
    int crews = 2;
    int nextCrewLevel = 10;
    int armySlots = 16;
  };
  void store(const std::vector<ArrayInfoData>& arrays, const Openings& open) {
    m_soldiers.saveArrayInfos(arrays, open.arrays, open.nextArrayLevel, open.crews, open.nextCrewLevel,
                              open.armySlots);
  }
  // An overload rather than a default argument: GCC and Clang reject Openings() as a default
  // there, because its member initializers are not usable until the enclosing class is complete.
  void store(const std::vector<ArrayInfoData>& arrays) { store(arrays, Openings()); }
  // The server's formation update.
  void replace(const ArrayInfoData& array) {
    // The model changes before the event goes out, because the event carries only the index and a
    // listener has to read the formation from the model.
    m_soldiers.updateArrayInfo(array);
    ResponderManager::dispatch<kEventArrayUpdate>(array.index);
  }

  ArmyModule* openArmy() {
    auto* window = dynamic_cast<ArmyModule*>(m_modules->showModule(module::kArmy));
    endFrame();
    return window;
  }
  ArrayTab* openEditor() {
    ArmyModule* window = openArmy();
    return window ? window->getArrayTab() : nullptr;
  }

  static plat::Node* btnOf(ArmyIcon* icon) { return DisplayUtil::FindChildByName(icon->getLayout(), "btn"); }
  // The shown icon standing on 0-based position slot, or null.
  static ArmyIcon* iconAt(ArrayTab* tab, int slot) {
    // Visibility is tested along with the slot, so a hidden icon does not count, whatever slot its
    // data holds.
    for (ArmyIcon* icon : tab->getIcons())
      if (icon->isVisible() && icon->getData().slot == slot) return icon;
    return nullptr;
  }
  static plat::Vec2 worldOf(ArrayTab* tab, const std::string& path) {
    return plat::ui::worldCentre(DisplayUtil::FindChildByName(tab->getLayout(), path));
  }
  static plat::Vec2 homeInWorld(ArrayTab* tab, ArmyIcon* icon) {
    // The home position is in the tab's own space, while the finger works in world coordinates.
    return tab->convertToWorldSpace(icon->getHomePosition());
  }
  // Moves the finger in short steps, so the card keeps up with it.
  static void moveFinger(plat::TouchInjector& finger, plat::Vec2& at, const plat::Vec2& to) {
    const float dx = to.x - at.x;
    const float dy = to.y - at.y;
    // A step covers at most 20 units: a distance of 50 gives 3 moves of about 16.7. The lower
    // bound of 1 keeps one move even when the finger is already at the target.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / 20.0f)));
    for (int i = 1; i <= steps; ++i)
      finger.moveTo(plat::Vec2(at.x + dx * static_cast<float>(i) / steps, at.y + dy * static_cast<float>(i) / steps));
    // The caller's point moves along, so the next leg of a path starts where this one ended.
    at = to;
  }
  // Press on the icon, drag through the given points, lift at the last.
  static void dragIcon(ArmyIcon* icon, const std::vector<plat::Vec2>& path) {
    plat::TouchInjector finger;
    plat::Vec2 at = plat::ui::worldCentre(btnOf(icon));
    finger.press(at);
    // The finger stays down between the points; an empty path is a plain tap on the icon.
    for (const plat::Vec2& point : path) moveFinger(finger, at, point);
    finger.release();
  }
};

}  // namespace zarn::test
