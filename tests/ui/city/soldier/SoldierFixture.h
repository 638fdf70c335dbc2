// The soldier upgrade windows over the real army model and its tables: the
// accessory tab in a test layer, the soldier manager, the blueprint, the
// accessory upgrade and the skill window, opened through the registry.
#pragma once

#include <string>
#include <vector>

#include "../army/ArmyFixture.h"
#include "data/template/GuideTemplates.h"
#include "platform/Ref.h"
#include "platform/ui/PageView.h"
#include "ui/city/soldier/AccessoryBlueprintModule.h"
#include "ui/city/soldier/AccessoryTab.h"
#include "ui/city/soldier/AccessoryUpgradeInfoModule.h"
#include "ui/city/soldier/SoldierManagerModule.h"
#include "ui/city/soldier/SoldierSkillUpgradeModule.h"

namespace zarn::test {

// Gives each test fresh accessory and function tables, builders for the soldier windows and a
// headquarters at level 12, on top of what the army fixture sets up. Tests add rows and units
// through the small builders here, open a window through the registry and read its nodes by path.
// Level 12 is the figure that slot and function gates are measured against, and TearDown drops
// both tables before the base class is torn down.
class SoldierTest : public ArmyTest {
protected:
  void SetUp() override {
    ArmyTest::SetUp();
    // Destroy comes before Init so that rows left in a table do not carry over into this test.
    AccessoriesTemplate::Destroy();
    AccessoriesTemplate::Init();
    GameFuncTemplate::Destroy();
    GameFuncTemplate::Init();
    m_modules->setBuilder(module::kAccessoryUpgradeInfo, &plat::createAndInit<AccessoryUpgradeInfoModule>);
    m_modules->setBuilder(module::kAccessoryBlueprint, &plat::createAndInit<AccessoryBlueprintModule>);
    m_modules->setBuilder(module::kSoldierSkillUpgrade, &plat::createAndInit<SoldierSkillUpgradeModule>);
    m_modules->setBuilder(module::kSoldierManager, &plat::createAndInit<SoldierManagerModule>);
    update(record(1, 12, "Headquarters"));
    // These two are static members and outlive any window, so a value set by one test would
    // otherwise still be there in the next.
    SoldierSkillUpgradeModule::curUuid = 0;
    SoldierSkillUpgradeModule::curIdx = 1;
  }
  void TearDown() override {
    GameFuncTemplate::Destroy();
    AccessoriesTemplate::Destroy();
    ArmyTest::TearDown();
  }

  // A game function closed until the headquarters reaches level 99.
  static void closeFunc(int funcId) {
    GameFuncTemplate row;
    // The row id is derived from the function id, so closeFunc(114) adds row 90114 and openFunc
    // can find it again.
    row.id = 90000 + funcId;
    row.funcId = funcId;
    row.condition = GameFuncModel::kConditionBuildingLevel;
    row.param1 = 1;
    row.param2 = 99;
    GameFuncTemplate::Instance()->add(row);
  }
  // Needs an earlier closeFunc for the same id, as it edits that row. It lowers the required level
  // to 0 and sends no event, so a window that is already open has to be told separately.
  static void openFunc(int funcId) { GameFuncTemplate::Instance()->get(90000 + funcId)->param2 = 0; }

  static AccessoriesTemplate& accessory(int id, int type, int level, int next) {
    AccessoriesTemplate row;
    row.id = id;
    row.type = type;
    row.level = level;
    row.nextLevel = next;
    row.name = "Part" + std::to_string(id);
    row.accessoriesDesc = "Part text";
    AccessoriesTemplate::Instance()->add(row);
    // Returns the row held by the table and not the local one, so later edits through the
    // reference reach the windows.
    return *AccessoriesTemplate::Instance()->get(id);
  }
  // The default level of 1 lies below the fixture's headquarters at 12, so a slot is open unless a
  // test asks for more.
  static SoldierAccessoriesInfoData slot(int templateId, int number, int headquarters = 1) {
    SoldierAccessoriesInfoData held;
    held.templateId = templateId;
    held.accessoryId = number;
    held.openLevel = headquarters;
    return held;
  }
  static SoldierSkillInfoData skill(int id, int openLevel = 1, bool open = true) {
    SoldierSkillInfoData held;
    held.skillId = id;
    held.openLevel = openLevel;
    held.open = open;
    return held;
  }
  // Stored as the server's 3273 does, then its event.
  void store(const SoldierDetailInfoData& soldier) {
    m_soldiers.updateSoldierDetailInfo(soldier);
    // The cast fixes the argument type: int64_t is plain long on some platforms, while the event
    // is sent with a long long everywhere.
    ResponderManager::dispatch<kEventSoldierUpdate>(soldier.templateId, static_cast<long long>(soldier.uuid));
  }
  SoldierManagerModule* openManager(int64_t uuid) {
    auto* manager = dynamic_cast<SoldierManagerModule*>(
        m_modules->showModuleInLayer(module::kSoldierManager, LayerManager::ModuleLayer()));
    // The unit is handed over before the frame runs, so the window is already on it when the test
    // gets the pointer. A window that did not open comes back as null.
    if (manager) manager->setData(uuid);
    endFrame();
    return manager;
  }
  template <typename Window>
  Window* openOf(ModuleType type) const {
    return m_modules->getModule<Window>(type);
  }
  static bool enabledAt(plat::Node* root, const std::string& path) {
    auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(root, path);
    // A path that leads to no button gives false, just as a disabled button does.
    return button && button->isEnabled();
  }
  // The id is used directly as an index, so the resources must already reach that far.
  void setResource(int id, int amount) { m_player.getMutableHuman().resources[static_cast<std::size_t>(id)] = amount; }
};

}  // namespace zarn::test
