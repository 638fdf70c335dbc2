// The air-force windows over the real army model and its air-force tables:
// the base popup, its research list and deployment places, the unit tip and
// the research confirmation, opened through the registry.
#pragma once

#include <string>
#include <vector>

#include "../army/ArmyFixture.h"
#include "data/template/AirForceTemplates.h"
#include "platform/LuaEngine.h"
#include "platform/Ref.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "ui/city/airforce/AirForceArrayView.h"
#include "ui/city/airforce/AirForceInfoModule.h"
#include "ui/city/airforce/AirForceListView.h"
#include "ui/city/airforce/AirForceResearchConfirmModule.h"
#include "ui/city/airforce/KongjunjidiModule.h"

namespace zarn::test {

// Gives the air-force tests empty unit and opening tables, the builders of the three windows and
// an air base, building 14, at level 5. A test adds rows with borne, plane and opening, plays the
// server's list with airList and then opens a window through the registry. The helpers return null
// for a window that is not open, and the tests use this to check that it has closed. Rows have to
// be added before the window that shows them is opened, since adding one raises no event.
class AirForceTest : public ArmyTest {
protected:
  static constexpr int kAirborne = SAirForceTemplateData::kAirborne;
  static constexpr int kAeroplane = SAirForceTemplateData::kAeroplane;

  void SetUp() override {
    ArmyTest::SetUp();
    // Empty tables: each test adds its own rows, none of the sample's.
    ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(
        "local d = TemplateData; __airTables = {d.AirBorneTemplate, d.AirPlaneTemplate, d.AirforceOpenLevelTemplate};"
        "d.AirBorneTemplate = {size = 0}; d.AirPlaneTemplate = {size = 0}; d.AirforceOpenLevelTemplate = {size = 0}"));
    // Init has to run between the two scripts, while the Lua tables are the empty ones. The second
    // script then puts the sample tables back from the global that held them and clears it, so
    // later tests find the sample unchanged.
    AirBorneTemplate::Destroy();
    AirBorneTemplate::Init();
    AirPlaneTemplate::Destroy();
    AirPlaneTemplate::Init();
    AirforceOpenLevelTemplate::Destroy();
    AirforceOpenLevelTemplate::Init();
    ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(
        "local d = TemplateData; d.AirBorneTemplate, d.AirPlaneTemplate, d.AirforceOpenLevelTemplate ="
        " __airTables[1], __airTables[2], __airTables[3]; __airTables = nil"));
    // The registry creates windows through these functions, so they must be set before a test
    // opens one.
    m_modules->setBuilder(module::kKongjunjidi, &plat::createAndInit<KongjunjidiModule>);
    m_modules->setBuilder(module::kAirForceInfo, &plat::createAndInit<AirForceInfoModule>);
    m_modules->setBuilder(module::kAirForceResearchConfirm, &plat::createAndInit<AirForceResearchConfirmModule>);
    // Level 5 is what the tests measure requirements against: a row needing 4 is met and one
    // needing 9 is not.
    update(record(14, 5, "Air base"));
    // The windows look pictures up by name. One named after a test's own unit, such as
    // army_photo_101.png, is added by the test that needs it.
    for (const char* name : {"icon_yes.png", "icon_x.png", "icon_lock.png", "icon_lockopen.png", "btn_plus.png", "army_photo_1.png",
                             "army_photo_2.png", "army_photo_501.png", "army_photo_601.png"})
      addFrame(name);
  }
  void TearDown() override {
    // The tables go before the base fixture is torn down, so rows added by one test do not reach
    // the next.
    AirforceOpenLevelTemplate::Destroy();
    AirPlaneTemplate::Destroy();
    AirBorneTemplate::Destroy();
    ArmyTest::TearDown();
  }

  // A unit row of level `level` whose next row is `next` (0: top level);
  // gold is its cost.
  template <typename Row>
  static Row& airRow(int id, int base, int level, int next, int needLevel, int gold, int category,
                     const std::string& name) {
    Row row;
    row.id = id;
    row.baseTmplId = base;
    // The name is built from the base id, so levels 101 and 102 are both called "Borne101".
    row.name = name + std::to_string(base);
    row.category = category;
    row.soldierType = 1;
    row.level = level;
    row.nextLevelId = next;
    row.researchNeedLevel = needLevel;
    row.needGold = gold;
    row.camp = 1;
    row.showImageId = id;
    Row::Instance()->add(row);
    // The reference is to the table's own row, so a test can go on setting fields such as damage
    // or skill ids. Tests also keep it while adding further rows, so the table must not move its
    // rows.
    return *Row::Instance()->get(id);
  }
  // The defaults, research level 1 and no gold, make a unit that a level-5 base without resources
  // can research.
  static AirBorneTemplate& borne(int id, int base, int level, int next, int needLevel = 1, int gold = 0) {
    return airRow<AirBorneTemplate>(id, base, level, next, needLevel, gold, kAirborne, "Borne");
  }
  static AirPlaneTemplate& plane(int id, int base, int level, int next, int needLevel = 1, int gold = 0) {
    return airRow<AirPlaneTemplate>(id, base, level, next, needLevel, gold, kAeroplane, "Plane");
  }
  static void opening(int id, int borneCount, int planeCount) {
    AirforceOpenLevelTemplate row;
    // The id is the base level and the counts are the places open at that level for each kind.
    row.id = id;
    row.borneCount = borneCount;
    row.planeCount = planeCount;
    AirforceOpenLevelTemplate::Instance()->add(row);
  }
  static AirForceInfoData unit(int id, int category, int level) {
    AirForceInfoData record;
    record.templateId = id;
    record.category = category;
    // 0 stands for a unit that is not researched, even though its table row starts at level 1.
    record.researched = level;
    return record;
  }
  // The server's list (3299): owned units, deployed ids by place, open places.
  void airList(const std::vector<AirForceInfoData>& owned, const std::vector<int>& selected = {0, 0, 0, 0},
               int borneCount = 1, int planeCount = 1) {
    // The model is filled before the event, because the windows answer the event by reading the
    // model.
    m_soldiers.saveAirForceList(owned, selected, borneCount, planeCount);
    ResponderManager::dispatch<kEventAirForceList>();
  }
  // The id is used directly as an index and must lie within the array; 3 is gold. No event is
  // raised, so an open window notices the new amount when it next reads it, for instance at a tap.
  void setResource(int id, int amount) { m_player.getMutableHuman().resources[static_cast<std::size_t>(id)] = amount; }

  KongjunjidiModule* openBase(int tab) {
    // Null comes back when the registry has no window of this type to give. The frame is ended
    // here so that a test reads a finished layout.
    auto* base = dynamic_cast<KongjunjidiModule*>(m_modules->showBuildingModule(module::kKongjunjidi, 14, tab));
    endFrame();
    return base;
  }
  AirForceResearchConfirmModule* confirmation() const {
    return m_modules->getModule<AirForceResearchConfirmModule>(module::kAirForceResearchConfirm);
  }
  AirForceInfoModule* unitTip() const { return m_modules->getModule<AirForceInfoModule>(module::kAirForceInfo); }
  static std::vector<int> ids(const std::vector<AirForceResearchItem*>& rows) {
    std::vector<int> out;
    // Ids are listed in grid order, so one comparison covers both the selection and the sorting.
    for (const AirForceResearchItem* row : rows) out.push_back(row->getData().templateId);
    return out;
  }
  static std::vector<int> ids(const std::vector<AirForceArrayItem*>& rows) {
    std::vector<int> out;
    for (const AirForceArrayItem* row : rows) out.push_back(row->getData().templateId);
    return out;
  }
  static bool enabledAt(plat::Node* root, const std::string& path) {
    auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(root, path);
    // A path that leads to no button gives false, just as a disabled button does.
    return button && button->isEnabled();
  }
};

}  // namespace zarn::test
