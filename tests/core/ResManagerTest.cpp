/*
 * Checks the resource manager against real files: it builds paths from an index, reads named
 * resource lists from an XML config, and loads or unloads the sprite sheets those lists name. Each
 * test starts with an empty scratch directory as data root and may switch to the sample data. The
 * root and config must be in place before loaded() makes the manager and reads the lists. Results
 * are then read from the lists, the sprite frame cache, texture filters or captured log lines.
 * TearDown removes the manager, the platform singletons and the directory, so state does not pass
 * between tests.
 */
#include "support/TestPaths.h"
#include "core/ResManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "platform/TextureCache.h"

namespace zarn {
namespace {

// Keeps order and duplicates, so comparing the result also checks the order of the list.
std::vector<std::string> namesOf(const SResList& list) {
  std::vector<std::string> names;
  for (const SResItem& item : list) names.push_back(item.name);
  return names;
}

// A scratch data root per test, or the sample data.
class ResManagerTest : public testing::Test {
protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // files.
    m_root = std::filesystem::temp_directory_path() /
             ("zarn-res-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_root);
    useRoot(m_root.string());
  }
  void TearDown() override {
    // Null when a test made no manager, which delete accepts.
    delete m_res;
    plat::SpriteFrameCache::destroyInstance();
    plat::TextureCache::destroyInstance();
    plat::FileUtils::destroyInstance();
    std::filesystem::remove_all(m_root);
  }

  void useRoot(const std::string& dir) { plat::FileUtils::getInstance()->setResourceRoot(dir); }
  void useSampleData() { useRoot(ZARN_ASSETS_DIR); }
  // Writes to the scratch root even while the sample data is the active root. The temporary stream
  // closes at the end of the statement, so the text is on disk before a manager reads it, and an
  // earlier config is overwritten.
  void writeConfig(const std::string& xml) {
    std::ofstream(m_root / ResManager::kConfigFile, std::ios::binary) << xml;
  }
  // The fixture owns the result, and TearDown deletes only the last one. A test that needs a
  // second manager must delete the first before calling this again.
  ResManager* make() {
    m_res = new ResManager();
    return m_res;
  }
  // Reads the config from the root active at this moment, so call writeConfig or useSampleData
  // first.
  ResManager* loaded() {
    make()->initConfig();
    return m_res;
  }

  std::filesystem::path m_root;
  ResManager* m_res = nullptr;
  plat::LogCapture m_log;
};

struct PathCase {
  int index;
  const char* name;
  const char* expected;
};

TEST_F(ResManagerTest, PrefixesByIndexAndTheBareNameOutsideTheTable) {
  const PathCase cases[] = {
      {0, "a.png", "a.png"},
      {1, "main.lua", "script/main.lua"},
      {2, "f.ttf", "font/f.ttf"},
      {3, "map.png", "fight/map.png"},
      {4, "tank.png", "army/tank.png"},
      {5, "e.png", "effect/e.png"},
      {6, "p.plist", "particle/p.plist"},
      {7, "s.png", "skill/s.png"},
      {8, "x.png", "x.png"},
      {-1, "x.png", "x.png"},
      {1000, "x.png", "x.png"},
  };
  // Before the manager exists every index gives the bare name.
  EXPECT_EQ(ResManager::ResPath(4, "tank.png"), "tank.png");
  // Without a manager the bare name comes back although the scratch root has no such file; with
  // one, a file that is not found gives an empty string.
  EXPECT_EQ(ResManager::ResFullPath(1, "main.lua"), "main.lua");
  make();
  for (const PathCase& c : cases) {
    // The static and the member call must agree, also for -1 and 1000, which fall outside the
    // table and add no prefix.
    EXPECT_EQ(ResManager::ResPath(c.index, c.name), c.expected) << c.index;
    EXPECT_EQ(m_res->getResPath(c.index, c.name), c.expected) << c.index;
  }
}

TEST_F(ResManagerTest, FullPathJoinsThePrefixFirst) {
  useSampleData();
  make();
  EXPECT_EQ(ResManager::ResFullPath(0, "ui/common.plist"), std::string(ZARN_ASSETS_DIR) + "/ui/common.plist");
  // Index 4 turns the name into army/ui/common.plist, which is not in the sample data. Looking up
  // the bare name first would have found the file.
  EXPECT_EQ(ResManager::ResFullPath(4, "ui/common.plist"), "");
}

// Needs no manager: the names are built from the number alone, and a negative one goes in as it
// is. Note that the shadow name has no underscore before its number.
TEST_F(ResManagerTest, BattleImageNames) {
  EXPECT_EQ(ResManager::ArmyFightImage(12), "army_fight_12.png");
  EXPECT_EQ(ResManager::ArmyDefenseImage(3), "army_defense_3.png");
  EXPECT_EQ(ResManager::ArmySupportImage(7), "army_support_7.png");
  EXPECT_EQ(ResManager::AirPlaneImage(7), ResManager::ArmySupportImage(7));
  EXPECT_EQ(ResManager::AirPlaneShadow(7), "army_support_shadow7.png");
  EXPECT_EQ(ResManager::ArmyFightImage(-1), "army_fight_-1.png");
}

TEST_F(ResManagerTest, ReadsEveryGroupInDocumentOrder) {
  writeConfig(R"(<Root>
    <EnterLoad><Res name="e1" type="1"/><Res name="e2" type="1"/></EnterLoad>
    <SpecialTexture><Res name="s1" type="1"/></SpecialTexture>
    <BackLoad><Res name="b1" type="1"/><Res name="b2" type="2"/><Res name="b3" type="1"/></BackLoad>
    <MainCityLoad><Res name="city_%d.plist" type="1"/></MainCityLoad>
    <MissionLoad><Res name="m1" type="1"/></MissionLoad>
    <WorldLoad><Res name="w1" type="1"/></WorldLoad>
    <FightLoad><Res name="f1" type="1"/></FightLoad>
    <Scenes>
      <Scene type="3"><Res name="sc3a" type="1"/><Res name="sc3b" type="1"/></Scene>
      <Scene type="4"><Res name="sc4" type="1"/></Scene>
      <Scene type="3"><Res name="later" type="1"/></Scene>
    </Scenes>
    <Modules>
      <Module type="7"><Res name="mod7" type="1"/></Module>
      <Module type="7"><Res name="later" type="1"/></Module>
    </Modules>
  </Root>)");
  ResManager* res = loaded();
  using V = std::vector<std::string>;
  EXPECT_EQ(namesOf(res->getEnterList()), (V{"e1", "e2"}));
  EXPECT_EQ(namesOf(res->getSpecialTextureList()), (V{"s1"}));
  EXPECT_EQ(namesOf(res->getBackList()), (V{"b1", "b2", "b3"}));
  EXPECT_EQ(res->getBackList()[1].type, 2);
  // The placeholder stays as written; reading the config fills in no number.
  EXPECT_EQ(namesOf(res->getMainCityList()), (V{"city_%d.plist"}));
  EXPECT_EQ(namesOf(res->getMissionList()), (V{"m1"}));
  EXPECT_EQ(namesOf(res->getWorldList()), (V{"w1"}));
  EXPECT_EQ(namesOf(res->getFightList()), (V{"f1"}));
  // The first list of a type wins.
  EXPECT_EQ(namesOf(res->getSceneList(3)), (V{"sc3a", "sc3b"}));
  EXPECT_EQ(namesOf(res->getSceneList(4)), (V{"sc4"}));
  EXPECT_EQ(namesOf(res->getModuleList(7)), (V{"mod7"}));
  EXPECT_TRUE(res->getSceneList(99).empty());
  // 3 is a scene type but not a module type here, so this shows that the two tables are searched
  // separately.
  EXPECT_TRUE(res->getModuleList(3).empty());
}

TEST_F(ResManagerTest, MissingGroupsAndAttributesGiveEmptyListsAndZeroValues) {
  // No FightLoad: the scene and module tables cannot be found by place.
  writeConfig(R"(<Root><BackLoad><Res/><Res name="b" type="x"/></BackLoad>
    <Scenes><Scene type="1"><Res name="s" type="1"/></Scene></Scenes></Root>)");
  ResManager* res = loaded();
  ASSERT_EQ(res->getBackList().size(), 2u);
  // An entry without attributes still takes its place in the list, with an empty name and type 0.
  // The second entry's type "x" is no number and also reads as 0.
  EXPECT_EQ(res->getBackList()[0].name, "");
  EXPECT_EQ(res->getBackList()[0].type, 0);
  EXPECT_EQ(res->getBackList()[1].type, 0);
  EXPECT_TRUE(res->getEnterList().empty());
  EXPECT_TRUE(res->getFightList().empty());
  EXPECT_TRUE(res->getSceneList(1).empty());
}

struct BadConfigCase {
  const char* label;
  const char* xml;  // null: no file at all
};

TEST_F(ResManagerTest, MissingEmptyOrBrokenFileLeavesEveryListEmpty) {
  const BadConfigCase cases[] = {
      {"missing", nullptr},
      {"empty", ""},
      {"broken", "<Root><EnterLoad><Res name=\"a\" type=\"1\"/></Enter"},
      {"empty root", "<Root/>"},
  };
  for (const BadConfigCase& c : cases) {
    // Clears the file of the round before, so that a null xml really means no file.
    std::filesystem::remove(m_root / ResManager::kConfigFile);
    if (c.xml) writeConfig(c.xml);
    ResManager* res = loaded();
    // The broken text holds one complete Res before the cut, and even that one must not appear: a
    // file that fails to parse gives nothing, not a partial list.
    EXPECT_TRUE(res->getEnterList().empty()) << c.label;
    EXPECT_TRUE(res->getBackList().empty()) << c.label;
    EXPECT_TRUE(res->getFightList().empty()) << c.label;
    EXPECT_TRUE(res->getSceneList(0).empty()) << c.label;
    delete m_res;
    // Reset after the delete, or TearDown would delete the same manager again if a later step
    // ended the test early.
    m_res = nullptr;
  }
}

TEST_F(ResManagerTest, ReadingAgainReplacesTheLists) {
  writeConfig(R"(<Root><EnterLoad><Res name="a" type="1"/></EnterLoad></Root>)");
  ResManager* res = loaded();
  writeConfig(R"(<Root><EnterLoad><Res name="b" type="1"/></EnterLoad></Root>)");
  res->initConfig();
  // The second read on the same manager gives {"b"}, not {"a", "b"}: lists are replaced, not
  // appended to.
  EXPECT_EQ(namesOf(res->getEnterList()), std::vector<std::string>{"b"});
}

TEST_F(ResManagerTest, SampleConfigHasEveryGroup) {
  useSampleData();
  ResManager* res = loaded();
  EXPECT_FALSE(res->getEnterList().empty());
  EXPECT_FALSE(res->getSpecialTextureList().empty());
  EXPECT_FALSE(res->getBackList().empty());
  EXPECT_EQ(namesOf(res->getMainCityList()), std::vector<std::string>{"city/city_%d.plist"});
  EXPECT_FALSE(res->getMissionList().empty());
  EXPECT_FALSE(res->getWorldList().empty());
  EXPECT_FALSE(res->getFightList().empty());
  EXPECT_FALSE(res->getSceneList(1).empty());
  EXPECT_FALSE(res->getModuleList(2).empty());
  // Every sprite sheet of the sample data has its image beside it.
  for (const SResList& list : {res->getEnterList(), res->getBackList(), res->getMissionList(),
                               res->getWorldList(), res->getFightList()}) {
    // The check is on the item's own name, whatever its type. The main city list is left out
    // because its name still holds %d and is no file name as it stands.
    for (const SResItem& item : list) {
      EXPECT_TRUE(plat::FileUtils::getInstance()->isFileExist(item.name)) << item.name;
    }
  }
}

class SpecialTextureTest : public ResManagerTest {
protected:
  void SetUp() override {
    // Must come first: it creates the directory that the config is written to.
    ResManagerTest::SetUp();
    writeConfig(R"(<Root><SpecialTexture>
      <Res name="" type="1"/><Res name="map/tile" type="1"/><Res name="font_pixel" type="1"/>
      <Res name="map/tile" type="1"/>
    </SpecialTexture></Root>)");
    loaded();
  }
  plat::Texture2D* texture() {
    m_textures.emplace_back(new plat::Texture2D());
    return m_textures.back().get();
  }
  // Textures are reference counted, so the owner gives up its reference instead of deleting.
  struct Unref {
    void operator()(plat::Texture2D* t) const { t->release(); }
  };
  // Destroyed with the fixture object, after TearDown has already removed the manager and the
  // caches.
  std::vector<std::unique_ptr<plat::Texture2D, Unref>> m_textures;
};

TEST_F(SpecialTextureTest, FirstMatchingItemGivesAliasSamplingAndLeavesTheList) {
  plat::Texture2D* plain = texture();
  ResManager::OnTextureCreate("ui/common.png", plain);
  EXPECT_EQ(plain->getFilter(), plat::TextureFilter::Linear) << "the empty name matches nothing";
  EXPECT_EQ(m_res->getSpecialTextureList().size(), 4u);

  plat::Texture2D* tile = texture();
  // The name may match anywhere in the path: "map/tile" is found after "res/". The match switches
  // the filter to Nearest and uses up that entry, so four entries become three.
  ResManager::OnTextureCreate("res/map/tile_grass.png", tile);
  EXPECT_EQ(tile->getFilter(), plat::TextureFilter::Nearest);
  using V = std::vector<std::string>;
  EXPECT_EQ(namesOf(m_res->getSpecialTextureList()), (V{"", "font_pixel", "map/tile"}));

  // The second item of the same text is the next one's turn, then none.
  plat::Texture2D* again = texture();
  ResManager::OnTextureCreate("map/tile_sand.png", again);
  EXPECT_EQ(again->getFilter(), plat::TextureFilter::Nearest);
  plat::Texture2D* late = texture();
  // Both "map/tile" entries are spent by now, so a third texture with a matching path keeps the
  // Linear default.
  ResManager::OnTextureCreate("map/tile_rock.png", late);
  EXPECT_EQ(late->getFilter(), plat::TextureFilter::Linear);
  EXPECT_EQ(namesOf(m_res->getSpecialTextureList()), (V{"", "font_pixel"}));

  // The path would match "font_pixel", but without a texture the entry must not be used up.
  ResManager::OnTextureCreate("font_pixel.png", nullptr);
  EXPECT_EQ(m_res->getSpecialTextureList().size(), 2u) << "no texture, nothing";
}

TEST_F(SpecialTextureTest, TheTextureCacheHookReachesIt) {
  std::filesystem::create_directories(m_root / "map");
  // The cache has to load a real image, so a sample picture is copied under a name that contains
  // "map/tile".
  std::filesystem::copy_file(std::filesystem::path(ZARN_ASSETS_DIR) / "ui/common.png",
                             m_root / "map/tile_grass.png");
  plat::TextureCache* cache = plat::TextureCache::getInstance();
  // The path is taken from the texture itself, so the cache must have set it before it runs the
  // hook.
  cache->setCreateHook([](plat::Texture2D* t) { ResManager::OnTextureCreate(t->getPath(), t); });
  plat::Texture2D* tile = cache->addImage("map/tile_grass.png");
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->getFilter(), plat::TextureFilter::Nearest);
}

TEST_F(ResManagerTest, HookBeforeTheManagerExistsDoesNothing) {
  plat::Texture2D* texture = new plat::Texture2D();
  ResManager::OnTextureCreate("map/tile.png", texture);
  EXPECT_EQ(texture->getFilter(), plat::TextureFilter::Linear);
  texture->release();
}

TEST_F(ResManagerTest, LoadsSpriteSheetsOnlyAndLogsTheRest) {
  useSampleData();
  ResManager* res = make();
  plat::SpriteFrameCache* frames = plat::SpriteFrameCache::getInstance();

  SResItem sheet{"ui/icons.plist", 1};
  EXPECT_TRUE(res->loadRes(&sheet));
  EXPECT_TRUE(m_log.contains("load res name:ui/icons.plist type:1"));
  EXPECT_NE(frames->getSpriteFrameByName("icon_gold.png"), nullptr);

  // Type 2 is refused by both load and unload, with the type in the message. A type 1 item whose
  // file is missing fails too, but with a message that gives its name.
  SResItem sound{"sounds/fight_bgm.ogg", 2};
  EXPECT_FALSE(res->loadRes(&sound));
  EXPECT_TRUE(m_log.contains("ResManager::LoadRes res of type 2 is not found!!"));
  EXPECT_FALSE(res->unloadRes(&sound));
  EXPECT_TRUE(m_log.contains("ResManager::UnloadRes res of type 2 is not found!!"));

  SResItem missing{"ui/none.plist", 1};
  EXPECT_FALSE(res->loadRes(&missing));
  EXPECT_TRUE(m_log.contains("ResManager::LoadSpriteFrames res of name ui/none.plist is not found!!"));
  EXPECT_FALSE(res->unloadRes(&missing));
  EXPECT_TRUE(m_log.contains("ResManager::UnloadSpriteFrames res of name ui/none.plist is not found!!"));

  // Unloading takes the sheet's frames out of the cache, so the lookup by name gives null again.
  EXPECT_TRUE(res->unloadRes(&sheet));
  EXPECT_EQ(frames->getSpriteFrameByName("icon_gold.png"), nullptr);
  EXPECT_FALSE(res->loadRes(nullptr));
}

TEST_F(ResManagerTest, FrameListWithOnlyItsJpg) {
  useSampleData();
  // Guards the premise: with a png present, the test would no longer show that the jpg alone is
  // enough.
  ASSERT_FALSE(plat::FileUtils::getInstance()->isFileExist("ui/photo.png"));
  SResItem photo{"ui/photo.plist", 1};
  EXPECT_TRUE(make()->loadRes(&photo));
  plat::SpriteFrame* frame = plat::SpriteFrameCache::getInstance()->getSpriteFrameByName("photo_full.jpg");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getTexture()->getPixelsWide(), 8);
}

TEST_F(ResManagerTest, EnterAndModuleGroupsLoadTheirSheets) {
  useSampleData();
  ResManager* res = loaded();
  plat::SpriteFrameCache* frames = plat::SpriteFrameCache::getInstance();
  res->loadEnterRes();
  EXPECT_NE(frames->getSpriteFrameByName("btn_normal.png"), nullptr);
  res->loadModuleRes(5);
  EXPECT_NE(frames->getSpriteFrameByName("army_fight_1.png"), nullptr);
  // A group loaded above also lists an item of type 2; it is logged and passed over, and the
  // sheets still arrive.
  EXPECT_TRUE(m_log.contains("ResManager::LoadRes res of type 2 is not found!!"));
  m_log.clear();
  // A module type without a list does nothing at all, not even log. The log was cleared so that
  // earlier lines cannot hide this.
  res->loadModuleRes(42);
  EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(ResManagerTest, SceneChangeKeepsSharedSheetsAndSwapsTheRest) {
  useSampleData();
  ResManager* res = loaded();
  plat::SpriteFrameCache* frames = plat::SpriteFrameCache::getInstance();
  // The first argument is the scene being left, the second the one being entered.
  res->loadSceneRes(0, 1);  // scene 1: common + icons
  EXPECT_NE(frames->getSpriteFrameByName("btn_normal.png"), nullptr);
  plat::SpriteFrame* icon = frames->getSpriteFrameByName("icon_gold.png");
  ASSERT_NE(icon, nullptr);

  m_log.clear();
  res->loadSceneRes(1, 2);  // scene 2: icons + fight units
  EXPECT_EQ(frames->getSpriteFrameByName("btn_normal.png"), nullptr);
  // Comparing the pointer, not just the presence, shows that the sheet was not dropped and loaded
  // again.
  EXPECT_EQ(frames->getSpriteFrameByName("icon_gold.png"), icon) << "shared sheet kept as it was";
  EXPECT_NE(frames->getSpriteFrameByName("army_fight_1.png"), nullptr);
  // Of the two sheets in scene 2 only the fight units are loaded, hence one line since the log was
  // cleared.
  EXPECT_EQ(m_log.count("load res name:"), 1u);
}

TEST_F(ResManagerTest, SceneListsNamingASheetTwiceLoadItOnce) {
  useSampleData();
  // The empty FightLoad is needed: the scene table is found by its place after it, and without it
  // no sheet would load.
  writeConfig(R"(<Root><FightLoad/><Scenes>
    <Scene type="1"><Res name="ui/icons.plist" type="1"/><Res name="ui/icons.plist" type="1"/></Scene>
  </Scenes></Root>)");
  useRoot(m_root.string());
  ResManager* res = loaded();
  // The lists are already in memory, so the root can move to the sample data, where the sheet
  // itself lies.
  useSampleData();
  res->loadSceneRes(0, 1);
  EXPECT_EQ(m_log.count("load res name:ui/icons.plist"), 1u);
}

TEST_F(ResManagerTest, LayoutDataByName) {
  ResManager* res = make();
  EXPECT_EQ(res->getCSBData("csd/a.csb"), "");
  // The length is given because the data has a zero byte in the middle; built from the bare
  // literal, the string would end after the first byte. The data must come back with all 3 bytes.
  res->saveCSBData("csd/a.csb", std::string("\x01\x00\x02", 3));
  EXPECT_EQ(res->getCSBData("csd/a.csb"), std::string("\x01\x00\x02", 3));
  // Saving under a known name replaces the old data.
  res->saveCSBData("csd/a.csb", "new");
  EXPECT_EQ(res->getCSBData("csd/a.csb"), "new");
}

}  // namespace
}  // namespace zarn
