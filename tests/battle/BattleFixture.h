// The world a battle test runs in: the sample script's tables, the fight
// pictures in the frame cache and the look data of the unit pictures in the
// writable folder, as the preloader leaves them before a battle.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "data/DataManager.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/DefenseTemplates.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"
#include "support/TestWorld.h"

namespace zarn::test {

// Anchors and tie points of the sample units' pictures.
inline const char* battleLookData() {
  // The text starts right behind the opening bracket because an XML declaration may stand only at
  // the very beginning of a document; a line break before it would make the file malformed. Rows
  // may leave attributes out: only 601 and 602 have a second tie point, and 1101 and 1201 have no
  // shadow size.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<weaponlist>
  <!--Weapon anchor datas and tiepoint datas-->
  <dic id="101" anchorX="0.4" anchorY="0.5" tiePointX="12" tiePointY="7" shadowWidth="90" shadowHeight="44"/>
  <dic id="1101" anchorX="0.25" anchorY="0.5" tiePointX="30" tiePointY="2"/>
  <dic id="102" anchorX="0.5" anchorY="0.5" tiePointX="20" tiePointY="4" shadowWidth="70" shadowHeight="36" shadow="2"/>
  <dic id="103" anchorX="0.5" anchorY="0.5" tiePointX="22" tiePointY="3" shadowWidth="100" shadowHeight="50"/>
  <dic id="201" anchorX="0.45" anchorY="0.5" tiePointX="14" tiePointY="8" shadowWidth="110" shadowHeight="60"/>
  <dic id="1201" anchorX="0.3" anchorY="0.5" tiePointX="33" tiePointY="1"/>
  <dic id="401" anchorX="0.5" anchorY="0.5" tiePointX="18" tiePointY="5" shadowWidth="96" shadowHeight="40"/>
  <dic id="501" anchorX="0.5" anchorY="0.5" tiePointX="10" tiePointY="6" shadowWidth="60" shadowHeight="30"/>
  <dic id="601" anchorX="0.5" anchorY="0.4" tiePointX="-12" tiePointY="20" tiePointX2="12" tiePointY2="20"/>
  <dic id="602" anchorX="0.5" anchorY="0.5" tiePointX="-20" tiePointY="10" tiePointX2="20" tiePointY2="10"/>
</weaponlist>
)";
}

// The dust of a moving unit; muzzle flashes, hits and bullets of the six
// soldier looks; the bomb, its explosion, a wreck and its fading.
inline const char* battleEffectData() {
  // Apart from the dust, the rows differ in nothing but their id: each has two frames, a delay of
  // 0.1 and the shared prefix fight_fx. A test can therefore tell these effects apart by id, not
  // by look or length.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<effectList>
  <!--Effect datas(frames, delay, anchor)-->
  <dic id="yangchen" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="yangchen"/>
  <dic id="3101" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3102" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3103" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3201" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3202" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3203" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3301" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3302" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3303" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3401" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3402" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3403" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3501" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3502" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3503" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3601" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3602" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="3603" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="95001" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="300001" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="13001" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
  <dic id="14001" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="fight_fx"/>
</effectList>
)";
}

// A skill row of a group with up to three effect functions, each {type,
// param A, B, C, D}.
inline void addSkill(int id, int group, std::initializer_list<std::array<int, 5>> funcs) {
  // Fields not set below keep the template's defaults, including the function slots the caller
  // does not fill.
  SoldierSkillTemplate row;
  row.id = id;
  row.group = group;
  // Pointers into the local row let the loop reach fifteen separately named fields by index. The
  // columns must keep the order of the caller's arrays: type first, then A to D.
  int* slots[3][5] = {
      {&row.func1Type, &row.func1ParamA, &row.func1ParamB, &row.func1ParamC, &row.func1ParamD},
      {&row.func2Type, &row.func2ParamA, &row.func2ParamB, &row.func2ParamC, &row.func2ParamD},
      {&row.func3Type, &row.func3ParamA, &row.func3ParamB, &row.func3ParamC, &row.func3ParamD},
  };
  int f = 0;
  // The first array goes to the func1 fields, the second to func2, the third to func3. There are
  // three slots, so a caller must not pass a fourth.
  for (const auto& func : funcs) {
    for (int k = 0; k < 5; ++k) *slots[f][k] = func[static_cast<std::size_t>(k)];
    ++f;
  }
  // The table must exist by now, so call this only after the fixture's SetUp has run.
  SoldierSkillTemplate::Instance()->add(row);
}

// Base for tests that need battle data without a fight screen. It prepares the tables, look data
// and pictures before each test and takes them down afterwards, so rows a test adds last only for
// that test.
class BattleWorldTest : public WorldTest {
protected:
  // The flags a derived fixture passes are joined with the four that battle data needs here, so it
  // can add managers but not leave these out.
  explicit BattleWorldTest(unsigned managers = 0)
      : WorldTest(managers | TestWorld::kResources | TestWorld::kLang | TestWorld::kBus | TestWorld::kProcesses) {}
  void SetUp() override {
    WorldTest::SetUp();
    // Both XML files have to be in the writable folder before the matching init calls below read
    // them.
    ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("army/armyFightEdit.xml", battleLookData()));
    m_data = new DataManager();
    ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("effect/effectEdit.xml", battleEffectData()));
    m_data->initWeaponEditData();
    m_data->initEffectEditData();
    // The tables come after the world's own set-up, which provides the resources they load from.
    // Tests and derived fixtures may add rows once these calls are done.
    SoldierTemplate::Init();
    SoldierSkillTemplate::Init();
    SoldierEffectTemplate::Init();
    SoldierSkillEffectTemplate::Init();
    AirBorneTemplate::Init();
    AirPlaneTemplate::Init();
    DefenseTemplate::Init();
    DefenseShowData::Init();
    ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist"));
  }
  void TearDown() override {
    // Runs in the exact reverse of the Init order, and before the world goes down. Keep the two
    // lists in step when a table is added, or its rows would stay for the next test.
    DefenseShowData::Destroy();
    DefenseTemplate::Destroy();
    AirPlaneTemplate::Destroy();
    AirBorneTemplate::Destroy();
    SoldierSkillEffectTemplate::Destroy();
    SoldierEffectTemplate::Destroy();
    SoldierSkillTemplate::Destroy();
    SoldierTemplate::Destroy();
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so the pointer may still be
    // null here; deleting null does nothing.
    delete m_data;
    m_data = nullptr;
    WorldTest::TearDown();
  }

  // Owned by the fixture: created in SetUp, deleted in TearDown.
  DataManager* m_data = nullptr;
  // GoogleTest builds a new fixture object for each test, so every test has its own capture and
  // exact message counts are not disturbed by earlier tests.
  plat::LogCapture m_log;
};

}  // namespace zarn::test
