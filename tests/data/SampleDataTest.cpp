/*
 * Checks the shipped sample data against itself after loading it through the real managers. The
 * fixture points the resource root at the assets folder, runs the main script and only then builds
 * the data manager, so a test body starts with filled tables and a log that has been listening
 * since before the script. A derived fixture writes files between these two steps to find out
 * which copy is read. The tests walk the tables' shared instances row by row and print the id of a
 * row that breaks a rule.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/ResManager.h"
#include "core/ScriptManager.h"
#include "data/DataManager.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/DefenseTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/GuideTemplates.h"
#include "data/template/RoleTemplates.h"
#include "data/template/TemplateLoadOrder.h"
#include "data/template/WorldTemplates.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

// The shipped sample data, loaded the way the game does: the main script
// (which loads the files under script/data/), then the data manager's init.
class SampleDataTest : public test::ScratchFolderTest {
protected:
  // The order matters: the resource root is set before the script manager starts, and beforeInit()
  // runs just ahead of the data manager, so files it writes are already in the writable folder
  // when init() looks there.
  void SetUp() override {
    test::ScratchFolderTest::SetUp();
    plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
    m_res = new ResManager();
    m_scripts = new ScriptManager();
    m_scripts->init(plat::LuaEngine::getInstance());
    beforeInit();
    m_data = new DataManager();
    m_data->init();
  }
  // The data manager goes first, while the two managers created before it still exist. The Lua
  // engine outlives the script manager that was initialised with it, and the base class finishes
  // last, mirroring SetUp().
  void TearDown() override {
    delete m_data;
    delete m_res;
    delete m_scripts;
    plat::LuaEngine::destroyInstance();
    test::ScratchFolderTest::TearDown();
  }

  // What an earlier run left in the writable folder.
  virtual void beforeInit() {}

  plat::LogCapture m_log;  // from before the main script
  ScriptManager* m_scripts = nullptr;
  ResManager* m_res = nullptr;
  DataManager* m_data = nullptr;
};

// 0 means "none" in every reference column.
template <typename Table>
bool noneOrRow(int id) {
  // The test for 0 comes first, so an empty reference passes without a look-up. Columns where 0 is
  // not allowed call get() directly instead.
  return id == 0 || Table::Instance()->get(id) != nullptr;
}

// The faction number only labels failures; the table is chosen by the template argument. A failed
// ASSERT here leaves this helper, not the calling test, so the tables of the other factions are
// still checked.
template <typename Guide>
void expectStepChain(int faction) {
  SCOPED_TRACE(faction);
  ASSERT_GT(Guide::Instance()->size(), 0u);
  for (const auto& [id, step] : Guide::Instance()->getAll()) {
    EXPECT_TRUE(noneOrRow<Guide>(step.nextStepId)) << id;
    EXPECT_TRUE(noneOrRow<Guide>(step.reverseStepId)) << id;
    EXPECT_TRUE(step.guildType >= 1 && step.guildType <= 7) << id;
  }
}

TEST_F(SampleDataTest, LoadsWithoutASingleLogLineAndFillsEveryLoadedTable) {
  // The streamed message is evaluated only when the expectation fails, which means at least one
  // line exists, so taking element 0 cannot run past an empty list.
  EXPECT_TRUE(m_log.lines().empty()) << m_log.lines()[0];
  // The exact count makes a table added to or dropped from the load order show up here; the number
  // has to change together with that list.
  ASSERT_EQ(templateLoadOrder().size(), 39u);
  for (const TemplateLoader& table : templateLoadOrder()) {
    ASSERT_TRUE(table.loaded()) << table.name;
  }
  EXPECT_GT(CityTemplate::Instance()->size(), 0u);
  EXPECT_GT(ResourcePointTemplate::Instance()->size(), 0u);
  EXPECT_GT(FragmentMappingTemplate::Instance()->size(), 0u);
  EXPECT_GT(TrainingModelTemplate::Instance()->size(), 0u);
  EXPECT_GT(TrainingLevelTemplate::Instance()->size(), 0u);
  EXPECT_GT(TechLevelTemplate::Instance()->size(), 0u);
  EXPECT_GT(VipLevelTemplate::Instance()->size(), 0u);
  EXPECT_GT(HelpLv1FuncTemplate::Instance()->size(), 0u);
  EXPECT_GT(HelpLv2FuncTemplate::Instance()->size(), 0u);
  EXPECT_GT(HelpSpecialFuncTemplate::Instance()->size(), 0u);
  EXPECT_GT(GameFuncTemplate::Instance()->size(), 0u);
  EXPECT_GT(GameFuncOpenTemplate::Instance()->size(), 0u);
  EXPECT_GT(FirstNameTemplate::Instance()->size(), 0u);
  EXPECT_GT(LastNameTemplate::Instance()->size(), 0u);
  // These three have no instance even after a full load, so code that uses them has to test the
  // pointer before reading a row.
  EXPECT_EQ(BuildingTemplate::Instance(), nullptr);
  EXPECT_EQ(TitleTemplate::Instance(), nullptr);
  EXPECT_EQ(DefenseEffectTemplate::Instance(), nullptr);
  // The editor files were created in the writable folder.
  EXPECT_TRUE(std::filesystem::exists(writable() + "army/armyFightEdit.xml"));
  EXPECT_TRUE(std::filesystem::exists(writable() + "effect/effectEdit.xml"));
}

// Every picture a battle of the sample data shows has its look record, and
// every effect it plays has its record with frames the fight pictures hold.
TEST_F(SampleDataTest, LookDataCoverEveryUnitPictureAndEveryEffectTheBattleReaches) {
  // A set, because many rows may share a picture and each needs to be looked up only once.
  std::set<int> pictures;
  for (const auto& [id, row] : SoldierTemplate::Instance()->getAll()) pictures.insert({row.combatImageId, row.turretImageId});
  for (const auto& [id, row] : AirBorneTemplate::Instance()->getAll()) pictures.insert(row.combatImageId);
  for (const auto& [id, row] : AirPlaneTemplate::Instance()->getAll()) pictures.insert(row.combatImageId);
  for (const auto& [id, row] : DefenseShowData::Instance()->getAll()) pictures.insert({row.combatImageId, row.turretImageId});
  // Rows without a turret or picture put a 0 in the set. It has to go, since a look-up of 0 is
  // answered by the fallback record and says nothing about the data.
  pictures.erase(0);
  // Guards against a loop that passes because there was nothing to check.
  ASSERT_GT(pictures.size(), 10u);
  for (int picture : pictures) {
    const SWeaponEditData* look = m_data->getWeaponEditData(picture);
    ASSERT_NE(look, nullptr) << picture;
    // An unknown picture gets a fallback record rather than null, so a pointer alone proves
    // nothing; only the matching id shows that the picture has its own record.
    EXPECT_EQ(look->id, picture) << "not the fallback record";
  }
  EXPECT_NE(m_data->getWeaponEditData(0), nullptr) << "the fallback of unknown pictures";

  // Effect ids are text, as "yangchen" shows, so numeric ids from the tables are turned into
  // strings before they join the set. These five are required whether or not a table row names
  // them.
  std::set<std::string> effects = {"yangchen", "95001", "300001", "13001", "14001"};
  auto add = [&effects](int id) {
    if (id != 0) effects.insert(std::to_string(id));
  };
  for (const auto& [id, row] : SoldierEffectTemplate::Instance()->getAll()) {
    add(row.attackEffectId);
    add(row.hurtEffectId);
    add(row.bulletEffectId);
  }
  for (const auto& [id, row] : SoldierSkillEffectTemplate::Instance()->getAll()) {
    for (int effect : {row.buffEffect, row.debuffEffect, row.attackEffect1, row.hurtEffect1, row.attackEffect2,
                       row.hurtEffect2, row.attackEffect3, row.hurtEffect3, row.attackEffect4, row.hurtEffect4,
                       row.attackEffect5, row.hurtEffect5})
      add(effect);
  }
  for (const auto& [id, row] : DefenseShowData::Instance()->getAll()) {
    add(row.deadEffect);
    add(row.dispearEffect);
  }
  // The dust the battle maps place in their effects layer.
  for (const char* map : {"defense_map_1", "defense_map_2"}) {
    const std::vector<SSceneEffectEditData>* placements = m_data->getSceneEffectDatas(map);
    ASSERT_NE(placements, nullptr) << map;
    for (const SSceneEffectEditData& placement : *placements) effects.insert(placement.effectId);
  }
  // The frame look-ups below search this cache, so the sheet must be loaded first.
  ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist"));
  for (const std::string& id : effects) {
    SCOPED_TRACE(id);
    const SEffectEditData* effect = m_data->getEffectEditData(id);
    ASSERT_NE(effect, nullptr);
    // With zero frames the loop below would check nothing and the effect would pass unseen.
    EXPECT_GT(effect->frames, 0);
    EXPECT_GT(effect->delay, 0);
    for (int i = 0; i < effect->frames; ++i) {
      // Frames are numbered from 0: a prefix "mine_" with 3 frames asks for mine_0.png, mine_1.png
      // and mine_2.png.
      const std::string frame = effect->prefix + std::to_string(i) + ".png";
      EXPECT_NE(plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), nullptr) << frame;
    }
  }
  // Both caches are shared by the whole process; dropping them keeps the pictures loaded here from
  // reaching later tests.
  plat::SpriteFrameCache::destroyInstance();
  plat::TextureCache::destroyInstance();
}

// A writable folder from a run before the look data were shipped: the empty
// weapon file it made gives way to the shipped one; an effect file holding
// the user's own records stays as it is.
class SampleDataOverEarlierCopiesTest : public SampleDataTest {
protected:
  // The weapon file is well-formed but has no records, while the effect file has one. That
  // difference decides whether a copy is replaced or kept.
  void beforeInit() override {
    plat::FileUtils* files = plat::FileUtils::getInstance();
    ASSERT_TRUE(files->writeStringToWritable("army/armyFightEdit.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<weaponlist>
    <!--Weapon anchor datas and tiepoint datas-->
</weaponlist>
)"));
    ASSERT_TRUE(files->writeStringToWritable("effect/effectEdit.xml", R"(<effectList>
  <dic id="mine" frames="3" delay="0.2" prefix="mine_"/>
</effectList>)"));
  }
};

TEST_F(SampleDataOverEarlierCopiesTest, AnEmptyCopyTakesTheShippedLookDataAndAUsersCopyIsKept) {
  const SWeaponEditData* look = m_data->getWeaponEditData(101);
  ASSERT_NE(look, nullptr);
  // The fallback record would also be non-null, so the id is what shows that the shipped record
  // was read.
  EXPECT_EQ(look->id, 101);
  std::string copy;
  // Reads the file back from disk: the replacement must be written there, not just used in memory.
  ASSERT_TRUE(plat::FileUtils::getInstance()->getWritableContents("army/armyFightEdit.xml", copy));
  EXPECT_NE(copy.find("id=\"101\""), std::string::npos) << copy;

  ASSERT_NE(m_data->getEffectEditData("mine"), nullptr);
  m_log.clear();
  // Effects have no fallback, unlike weapon looks: an unknown id gives null.
  EXPECT_EQ(m_data->getEffectEditData("yangchen"), nullptr) << "the user's file is the one read";
  ASSERT_TRUE(plat::FileUtils::getInstance()->getWritableContents("effect/effectEdit.xml", copy));
  EXPECT_EQ(copy.find("yangchen"), std::string::npos);
}

TEST_F(SampleDataTest, CampaignRowsPointAtRowsThatExist) {
  // The loops below would pass on empty tables, so the two tables they lean on most must have
  // rows.
  ASSERT_GT(MissionNpcTemplate::Instance()->size(), 0u);
  ASSERT_GT(MissionDropTemplate::Instance()->size(), 0u);
  for (const auto& [id, map] : MissionMapTemplate::Instance()->getAll()) {
    EXPECT_TRUE(noneOrRow<MissionMapTemplate>(map.nextMapId)) << id;
    EXPECT_TRUE(noneOrRow<ItemTemplate>(map.rwItemId)) << id;
  }
  for (const auto& [id, city] : MissionCityTemplate::Instance()->getAll())
    for (int item : {city.psrwItemId1, city.psrwItemId2, city.psrwItemId3, city.psrwItemId4})
      EXPECT_TRUE(noneOrRow<ItemTemplate>(item)) << id;
  for (const auto& [id, npc] : MissionNpcTemplate::Instance()->getAll()) {
    // An opponent must belong to a map and a city, so 0 is refused here, while the next opponent
    // and the dropped items may be 0.
    EXPECT_NE(MissionMapTemplate::Instance()->get(npc.aboutMapId), nullptr) << id;
    EXPECT_NE(MissionCityTemplate::Instance()->get(npc.aboutCityId), nullptr) << id;
    EXPECT_TRUE(noneOrRow<MissionNpcTemplate>(npc.nextId)) << id;
    for (int item : {npc.dropItem1id, npc.dropItem2id, npc.dropItem3id})
      EXPECT_TRUE(noneOrRow<ItemTemplate>(item)) << id;
  }
  for (const auto& [id, drop] : MissionDropTemplate::Instance()->getAll()) {
    const MissionNpcTemplate* npc = MissionNpcTemplate::Instance()->get(drop.npcId);
    ASSERT_NE(npc, nullptr) << id;
    // A drop row repeats the city, map and level of its opponent. The copies must agree, so
    // changing one of these on the opponent means changing its drop rows too.
    EXPECT_EQ(npc->aboutCityId, drop.cityId) << id;
    EXPECT_EQ(npc->aboutMapId, drop.missionId) << id;
    EXPECT_EQ(npc->npcLevel, drop.npcLevel) << id;
    EXPECT_NE(ItemTemplate::Instance()->get(drop.itemId), nullptr) << id;
  }
  for (const auto& [id, point] : ResourcePointTemplate::Instance()->getAll())
    EXPECT_NE(CityTemplate::Instance()->get(point.cityId), nullptr) << id;
  // Two levels of war cities, so the war-city list has something to choose.
  std::set<int> warLimits;
  // Collecting the limits in a set counts distinct levels, so several war cities with the same
  // limit count once.
  for (const auto& [id, city] : CityTemplate::Instance()->getAll())
    if (city.cityType == 3) warLimits.insert(city.enterLevelLimit);
  EXPECT_GE(warLimits.size(), 2u);
}

TEST_F(SampleDataTest, ItemsOfficersAndVipPointAtRowsThatExist) {
  ASSERT_GT(ItemTemplate::Instance()->size(), 0u);
  for (const auto& [id, mapping] : FragmentMappingTemplate::Instance()->getAll()) {
    EXPECT_NE(ItemTemplate::Instance()->get(mapping.itemId), nullptr) << id;
    EXPECT_NE(ItemTemplate::Instance()->get(mapping.fragmentId), nullptr) << id;
  }
  std::set<int> factions;
  for (const auto& [id, pet] : PetTemplate::Instance()->getAll()) {
    // The root must name itself as root, so one look-up always reaches the first officer of a line
    // and no chain has to be followed.
    const PetTemplate* root = PetTemplate::Instance()->get(pet.rootTmplId);
    ASSERT_NE(root, nullptr) << id;
    EXPECT_EQ(root->rootTmplId, root->id) << id;
    EXPECT_TRUE(noneOrRow<PetTemplate>(pet.rebornPetTmplId)) << id;
    for (int item : {pet.rebornNeedItem1Id, pet.rebornNeedItem2Id, pet.rebornNeedItem3Id})
      EXPECT_TRUE(noneOrRow<ItemTemplate>(item)) << id;
    // Only root officers count; a faction that had nothing but later forms would be missing from
    // the set.
    if (pet.rootTmplId == pet.id) factions.insert(pet.allianceId);
  }
  // Comparing whole sets also catches a faction number outside 1, 2 and 4, not just a missing one.
  EXPECT_EQ(factions, (std::set<int>{1, 2, 4})) << "every faction has an officer to hire";
  for (const auto& [id, vip] : VipLevelTemplate::Instance()->getAll()) {
    EXPECT_TRUE(noneOrRow<ItemTemplate>(vip.firstBonusItemId)) << id;
    EXPECT_TRUE(noneOrRow<ItemTemplate>(vip.dailyBonusItemId)) << id;
  }
}

TEST_F(SampleDataTest, EveryFactionHasTutorialStepsCountriesAndAPanel) {
  // Each faction has its own step table, and steps may only refer to steps of the same table.
  expectStepChain<GuideConfigTemplateTM>(1);
  expectStepChain<GuideConfigTemplateZX>(2);
  expectStepChain<GuideConfigTemplateSL>(4);
  std::set<int> countryFactions;
  for (const auto& [id, country] : CreateTemplate::Instance()->getAll())
    countryFactions.insert(country.allianceId);
  EXPECT_EQ(countryFactions, (std::set<int>{1, 2, 4}));
  for (int faction : {1, 2, 4}) {
    const AllianceTemplate* panel = AllianceTemplate::Instance()->get(faction);
    // Stops before the two texts are read through the pointer.
    ASSERT_NE(panel, nullptr) << faction;
    EXPECT_FALSE(panel->allianceDesc.empty());
    EXPECT_FALSE(panel->militaryDesc.empty());
  }
  for (const auto& [id, row] : FirstNameTemplate::Instance()->getAll()) EXPECT_FALSE(row.name.empty()) << id;
  for (const auto& [id, row] : LastNameTemplate::Instance()->getAll()) EXPECT_FALSE(row.name.empty()) << id;
}

}  // namespace
}  // namespace zarn
