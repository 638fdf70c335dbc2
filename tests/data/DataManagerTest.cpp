/*
 * Runs the data manager's editor files through loading, look-up and saving in scratch folders. The
 * init calls read the weapon, effect and scene XML files, with a writable copy read in place of
 * the packaged one, and the getters then answer from memory. A save changes both the record in
 * memory and the writable file, while the packaged file stays as it was. The tests look at both
 * sides: the records through the getters, and the files by reading and parsing them again.
 */
#include "data/DataManager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ResManager.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

// Reads the bytes unchanged, so texts can be compared exactly. A file that cannot be opened gives
// an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The editor files in a scratch resource root and writable folder.
class DataManagerTest : public test::ScratchFolderTest {
protected:
  // The base class goes first here and last in TearDown, so the scratch folders span the life of
  // both managers. Clearing the log drops lines written during set-up, which leaves a test with
  // only its own.
  void SetUp() override {
    test::ScratchFolderTest::SetUp();
    m_res = new ResManager();  // the "army/" and "effect/" prefixes
    m_data = new DataManager();
    m_log.clear();
  }
  // The data manager goes before the resource manager, the reverse of how they were made.
  void TearDown() override {
    delete m_data;
    delete m_res;
    test::ScratchFolderTest::TearDown();
  }

  // The two parts are joined as they are, so the folder path has to end with its own separator.
  std::string writableFile(const std::string& relative) const { return writable() + relative; }
  bool inWritable(const std::string& relative) const {
    return std::filesystem::exists(writableFile(relative));
  }
  void writeWritable(const std::string& relative, const std::string& bytes) {
    ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable(relative, bytes));
  }
  // The saved file's "dic" element of that id attribute.
  const tinyxml2::XMLElement* savedDic(tinyxml2::XMLDocument& doc, const std::string& relative,
                                       const char* id) {
    // The element returned belongs to the caller's document and is valid only as long as that
    // document is kept and not parsed again.
    const std::string text = readFile(writableFile(relative));
    // The root's name is not looked at; text that does not parse, or has no root, gives null.
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !doc.FirstChildElement())
      return nullptr;
    // Walks in document order, so of several elements with one id the first is returned.
    for (const tinyxml2::XMLElement* dic = doc.FirstChildElement()->FirstChildElement("dic"); dic;
         dic = dic->NextSiblingElement("dic"))
      if (dic->Attribute("id", id)) return dic;
    return nullptr;
  }

  // Plain pointers let TearDown fix the order of deletion and let a test put a new manager in
  // place of the old one.
  ResManager* m_res = nullptr;
  DataManager* m_data = nullptr;
  plat::LogCapture m_log;
};

// These paths are relative and serve under both the resource root and the writable folder.
constexpr const char* kWeaponFile = "army/armyFightEdit.xml";
constexpr const char* kEffectFile = "effect/effectEdit.xml";
constexpr const char* kSceneFile = "effect/sceneEffectEdit.xml";

// One expected file: its path, the call that creates it, and the root element and comment it must
// hold. The lambdas in the table capture nothing, which is what lets them convert to a plain
// function pointer.
struct CreatedFileCase {
  const char* path;
  void (*init)(DataManager&);
  const char* root;
  const char* comment;
};

TEST_F(DataManagerTest, AFirstStartCreatesEachEditorFileInTheWritableFolder) {
  const CreatedFileCase cases[] = {
      {kWeaponFile, [](DataManager& d) { d.initWeaponEditData(); }, "weaponlist",
       "Weapon anchor datas and tiepoint datas"},
      {kEffectFile, [](DataManager& d) { d.initEffectEditData(); }, "effectList",
       "Effect datas(frames, delay, anchor)"},
  };
  EXPECT_EQ(m_data->weaponEditPath(), kWeaponFile);
  EXPECT_EQ(m_data->effectEditPath(), kEffectFile);
  EXPECT_EQ(m_data->sceneEffectEditPath(), kSceneFile);
  for (const CreatedFileCase& c : cases) {
    SCOPED_TRACE(c.path);
    c.init(*m_data);
    const std::string text = readFile(writableFile(c.path));
    // A search backwards from position 0 can match only at the start, so the result 0 means that
    // the text begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
    ASSERT_NE(doc.FirstChild()->ToDeclaration(), nullptr);
    EXPECT_STREQ(doc.FirstChild()->Value(), "xml version=\"1.0\" encoding=\"UTF-8\"");
    const tinyxml2::XMLElement* root = doc.FirstChildElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Name(), c.root);
    // Together with the check on the comment's next sibling below, this pins a new file to one
    // root holding one comment and no records.
    EXPECT_EQ(root->NextSiblingElement(), nullptr);
    ASSERT_NE(root->FirstChild(), nullptr);
    ASSERT_NE(root->FirstChild()->ToComment(), nullptr);
    EXPECT_STREQ(root->FirstChild()->Value(), c.comment);
    EXPECT_EQ(root->FirstChild()->NextSibling(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(resRoot() + c.path)) << "packaged data stay untouched";
  }
  // The scene placements are only read.
  m_data->initSceneEffectEditData();
  // Unlike the two files above, a missing scene file is not created.
  EXPECT_FALSE(inWritable(kSceneFile));
  EXPECT_EQ(m_data->getSceneEffectDatas("1"), nullptr);

  // There is no record for id 0 to fall back on either, so the result is null and the miss is
  // logged.
  EXPECT_EQ(m_data->getWeaponEditData(3), nullptr);
  EXPECT_TRUE(m_log.contains("WeaponEditData id[3] is not exist!!"));
  EXPECT_EQ(m_data->getEffectEditData(5), nullptr);
  EXPECT_TRUE(m_log.contains("Effect id[5] is not exist!!"));
}

TEST_F(DataManagerTest, WeaponRecordsReadZeroForAMissingNumberAndTheLaterDicWins) {
  writeResource(kWeaponFile, R"(<?xml version="1.0" encoding="UTF-8"?>
<weaponlist>
  <!--Weapon anchor datas and tiepoint datas-->
  <dic id="0" anchorX="0.25" anchorY="0.75" file="base.png"/>
  <dic id="7" anchorX="0.1" anchorY="0.2" tiePointX="1" tiePointY="2" tiePointX2="3" tiePointY2="4"
       tiePointX3="5" tiePointY3="6" trackPointX="7" trackPointY="8" trackDis="9"
       shadowWidth="10" shadowHeight="11" file="tank.png" shadow="2"/>
  <dic id="8" file="old.png"/>
  <dic id="8" anchorY="0.4"/>
  <other id="9"/>
</weaponlist>)");
  m_data->initWeaponEditData();
  EXPECT_FALSE(inWritable(kWeaponFile)) << "a packaged file is not copied";

  const SWeaponEditData* full = m_data->getWeaponEditData(7);
  ASSERT_NE(full, nullptr);
  // In the same order as the list of fields below. The values all differ, so two attributes read
  // into each other's field would show up.
  const float expected[] = {0.1f, 0.2f, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const float actual[] = {full->anchorX,     full->anchorY,     full->tiePointX,  full->tiePointY,
                          full->tiePointX2,  full->tiePointY2,  full->tiePointX3, full->tiePointY3,
                          full->trackPointX, full->trackPointY, full->trackDis,   full->shadowWidth,
                          full->shadowHeight};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << i;
  EXPECT_EQ(full->file, "tank.png");
  EXPECT_EQ(full->shadow, "2");

  // The later element replaced the whole record; numbers missing from it
  // read 0 (not the defaults 0.5 and 50), texts keep their defaults.
  const SWeaponEditData* later = m_data->getWeaponEditData(8);
  ASSERT_NE(later, nullptr);
  EXPECT_FLOAT_EQ(later->anchorX, 0);
  EXPECT_FLOAT_EQ(later->anchorY, 0.4f);
  EXPECT_FLOAT_EQ(later->trackDis, 0);
  // The earlier element of id 8 had "old.png"; an empty text here proves that the two elements are
  // not merged.
  EXPECT_EQ(later->file, "");
  EXPECT_EQ(later->shadow, "1");

  // Only "dic" children count; an unknown id falls back to id 0.
  m_log.clear();
  // The element with id 9 is named "other" and was skipped, so 9 is unknown. The look-up returns
  // the record of id 0 and still logs the miss.
  const SWeaponEditData* fallback = m_data->getWeaponEditData(9);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->id, 0);
  EXPECT_EQ(fallback->file, "base.png");
  EXPECT_TRUE(m_log.contains("WeaponEditData id[9] is not exist!!"));
}

TEST_F(DataManagerTest, EffectRecordsByTextIdAndTheWritableCopyShadowsThePackagedFile) {
  // Both folders hold an effect 3, with 1 frame in the packaged file and 12 in the writable one,
  // so the frame count tells which file was read. The root name "anyRoot" shows that the reader
  // accepts another root.
  writeResource(kEffectFile, R"(<effectList><dic id="3" frames="1" file="packaged"/></effectList>)");
  writeWritable(kEffectFile, R"(<?xml version="1.0"?>
<anyRoot>
  <dic id="3" frames="12" delay="0.05" anchorX="0.3" anchorY="0.6" prefix="boom_" file="boom.plist"/>
  <dic frames="4"/>
  <dic id="blast" prefix="b_"/>
</anyRoot>)");
  m_data->initEffectEditData();
  // The number 3 finds the record whose id is the text "3".
  const SEffectEditData* boom = m_data->getEffectEditData(3);
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->id, "3");
  EXPECT_EQ(boom->frames, 12);
  EXPECT_FLOAT_EQ(boom->delay, 0.05f);
  EXPECT_FLOAT_EQ(boom->anchorX, 0.3f);
  EXPECT_FLOAT_EQ(boom->anchorY, 0.6f);
  EXPECT_EQ(boom->prefix, "boom_");
  EXPECT_EQ(boom->file, "boom.plist");

  // The element without an id is stored under "0".
  const SEffectEditData* noId = m_data->getEffectEditData("0");
  ASSERT_NE(noId, nullptr);
  EXPECT_EQ(noId->frames, 4);
  EXPECT_FLOAT_EQ(noId->delay, 0) << "a missing number reads 0, not the default 1.0";

  const SEffectEditData* named = m_data->getEffectEditData(std::string("blast"));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->prefix, "b_");
  EXPECT_EQ(named->file, "");
  // Every look-up above found its record, so nothing was logged. The first line is read for the
  // message only when the check fails, so an empty log is no problem.
  EXPECT_TRUE(m_log.lines().empty()) << m_log.lines()[0];
}

TEST_F(DataManagerTest, ScenePlacementsInDocumentOrderAndALaterSceneReplacesItsList) {
  // The scene "empty" has no placements, and "desert" comes three times: with dust, with sand and
  // with nothing.
  writeResource(kSceneFile, R"(<scenes>
  <sceneEffect sceneId="city">
    <dic id="1" effectId="smoke" posx="10.5" posy="20"/>
    <dic id="2" effectId="fire"/>
  </sceneEffect>
  <sceneEffect sceneId="empty"/>
  <sceneEffect sceneId="desert"><dic id="5" effectId="dust" posx="1" posy="2"/></sceneEffect>
  <sceneEffect sceneId="desert"><dic id="6" effectId="sand" posx="3" posy="4"/></sceneEffect>
  <sceneEffect sceneId="desert"/>
</scenes>)");
  m_data->initSceneEffectEditData();
  const std::vector<SSceneEffectEditData>* city = m_data->getSceneEffectDatas("city");
  ASSERT_NE(city, nullptr);
  ASSERT_EQ(city->size(), 2u);
  EXPECT_EQ((*city)[0].id, 1);
  EXPECT_EQ((*city)[0].effectId, "smoke");
  EXPECT_FLOAT_EQ((*city)[0].posx, 10.5f);
  EXPECT_FLOAT_EQ((*city)[0].posy, 20);
  EXPECT_EQ((*city)[1].effectId, "fire");
  // A missing position reads 0, as missing numbers do in the other editor files.
  EXPECT_FLOAT_EQ((*city)[1].posx, 0);

  // A scene without placements gives null, not an empty list.
  EXPECT_EQ(m_data->getSceneEffectDatas("empty"), nullptr);
  const std::vector<SSceneEffectEditData>* desert = m_data->getSceneEffectDatas("desert");
  ASSERT_NE(desert, nullptr);
  ASSERT_EQ(desert->size(), 1u) << "the later list replaced the earlier; an empty one changes nothing";
  EXPECT_EQ((*desert)[0].effectId, "sand");
}

TEST_F(DataManagerTest, ABrokenFileGivesNoRecordsAndIsNotReplaced) {
  // Cut off inside a tag. The scene text below holds a complete "dic" but never closes its outer
  // elements, so it fails as a whole and that placement is not kept.
  const std::string broken = "<weaponlist><dic id=\"1\"";
  writeResource(kWeaponFile, broken);
  writeResource(kSceneFile, "<scenes><sceneEffect sceneId=\"a\"><dic id=\"1\"/>");
  m_data->initWeaponEditData();
  m_data->initSceneEffectEditData();
  EXPECT_EQ(m_data->getWeaponEditData(1), nullptr);
  EXPECT_EQ(m_data->getSceneEffectDatas("a"), nullptr);
  // A missing file is created at this point, but one that cannot be parsed is left for someone to
  // repair.
  EXPECT_FALSE(inWritable(kWeaponFile));
  EXPECT_EQ(m_log.count("[DataManager] cannot parse army/armyFightEdit.xml"), 1u);
  m_log.clear();
  SWeaponEditData data;
  data.id = 1;
  // A save fails on the broken file as well, so it neither writes a copy nor touches the packaged
  // bytes.
  EXPECT_FALSE(m_data->saveWeaponEditData(data));
  EXPECT_FALSE(inWritable(kWeaponFile));
  EXPECT_EQ(readFile(resRoot() + kWeaponFile), broken);
}

TEST_F(DataManagerTest, AWeaponSaveGoesToTheWritableFolderAndKeepsTheShadowSize) {
  // Id 4 appears twice on purpose. Loading takes the second element, with shadow width 31 and no
  // height, while a save changes the first, with 30 and 12.
  const std::string packaged = R"(<?xml version="1.0" encoding="UTF-8"?>
<weaponlist>
  <!--Weapon anchor datas and tiepoint datas-->
  <dic id="4" anchorX="0.5" anchorY="0.5" shadowWidth="30" shadowHeight="12" file="jeep.png" shadow="1"/>
  <dic id="4" anchorX="0.9" shadowWidth="31"/>
</weaponlist>
)";
  writeResource(kWeaponFile, packaged);
  m_data->initWeaponEditData();

  SWeaponEditData edit;
  edit.id = 4;
  edit.anchorX = 0.125f;
  edit.anchorY = 0.875f;
  edit.tiePointX3 = 14;
  edit.trackDis = 66;
  // 99 and 98 stand in neither element, so they would show at once if a save took the shadow size
  // from the caller.
  edit.shadowWidth = 99;
  edit.shadowHeight = 98;
  edit.file = "jeep2.png";
  edit.shadow = "3";
  ASSERT_TRUE(m_data->saveWeaponEditData(edit));

  const SWeaponEditData* kept = m_data->getWeaponEditData(4);
  ASSERT_NE(kept, nullptr);
  EXPECT_FLOAT_EQ(kept->anchorX, 0.125f);
  EXPECT_FLOAT_EQ(kept->tiePointX3, 14);
  EXPECT_FLOAT_EQ(kept->trackDis, 66);
  EXPECT_EQ(kept->file, "jeep2.png");
  EXPECT_EQ(kept->shadow, "3");
  // The record in memory keeps the size loaded from the second element: width 31, and 0 for the
  // missing height. The file is checked below and keeps 30 and 12 in the first.
  EXPECT_FLOAT_EQ(kept->shadowWidth, 31) << "the shadow size is not saved";
  EXPECT_FLOAT_EQ(kept->shadowHeight, 0);
  EXPECT_EQ(readFile(resRoot() + kWeaponFile), packaged);

  // The first element of that id took the values and kept its shadow size.
  tinyxml2::XMLDocument doc;
  const tinyxml2::XMLElement* dic = savedDic(doc, kWeaponFile, "4");
  ASSERT_NE(dic, nullptr);
  EXPECT_FLOAT_EQ(dic->FloatAttribute("anchorX"), 0.125f);
  EXPECT_FLOAT_EQ(dic->FloatAttribute("tiePointX3"), 14);
  EXPECT_STREQ(dic->Attribute("file"), "jeep2.png");
  EXPECT_STREQ(dic->Attribute("shadow"), "3");
  EXPECT_STREQ(dic->Attribute("shadowWidth"), "30");
  EXPECT_STREQ(dic->Attribute("shadowHeight"), "12");
  // The second element of id 4 is not touched by the save.
  EXPECT_STREQ(dic->NextSiblingElement("dic")->Attribute("anchorX"), "0.9");

  // A new id gets a full element with shadow size 0.
  SWeaponEditData added = edit;
  // The copy still carries 99 and 98 as its shadow size, yet the new record and element must show
  // 0.
  added.id = 11;
  ASSERT_TRUE(m_data->saveWeaponEditData(added));
  EXPECT_FLOAT_EQ(m_data->getWeaponEditData(11)->shadowWidth, 0);
  // A second document, because parsing into the first again would destroy the element that dic
  // points to.
  tinyxml2::XMLDocument doc2;
  const tinyxml2::XMLElement* fresh = savedDic(doc2, kWeaponFile, "11");
  ASSERT_NE(fresh, nullptr);
  for (const char* name :
       {"anchorX", "anchorY", "tiePointX", "tiePointY", "tiePointX2", "tiePointY2", "tiePointX3",
        "tiePointY3", "trackPointX", "trackPointY", "trackDis", "file", "shadow"})
    EXPECT_NE(fresh->Attribute(name), nullptr) << name;
  EXPECT_STREQ(fresh->Attribute("shadowWidth"), "0");
  EXPECT_STREQ(fresh->Attribute("shadowHeight"), "0");

  // The next start reads the saved copy.
  DataManager* reread = new DataManager();
  delete m_data;
  // TearDown deletes whatever m_data points to, so the new manager has to take the old one's
  // place.
  m_data = reread;
  m_data->initWeaponEditData();
  ASSERT_NE(m_data->getWeaponEditData(11), nullptr);
  EXPECT_FLOAT_EQ(m_data->getWeaponEditData(11)->trackDis, 66);
  // Reading takes the later id-4 element, which the save left alone.
  EXPECT_FLOAT_EQ(m_data->getWeaponEditData(4)->anchorX, 0.9f);
}

TEST_F(DataManagerTest, AnEffectSaveUpdatesTheFirstElementOfItsIdOrAppends) {
  // Two elements of id 2 again, with 3 and 5 frames. The save must turn the 3 into 8 and leave the
  // 5.
  writeWritable(kEffectFile,
                R"(<effectList><dic id="2" frames="3" prefix="a_"/><dic id="2" frames="5"/></effectList>)");
  m_data->initEffectEditData();
  SEffectEditData edit;
  edit.id = "2";
  edit.frames = 8;
  edit.delay = 0.25f;
  edit.prefix = "z_";
  edit.file = "z.plist";
  ASSERT_TRUE(m_data->saveEffectEditData(edit));
  EXPECT_EQ(m_data->getEffectEditData(2)->frames, 8);
  EXPECT_EQ(m_data->getEffectEditData(2)->prefix, "z_");

  tinyxml2::XMLDocument doc;
  const tinyxml2::XMLElement* first = savedDic(doc, kEffectFile, "2");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->IntAttribute("frames"), 8);
  EXPECT_FLOAT_EQ(first->FloatAttribute("delay"), 0.25f);
  EXPECT_STREQ(first->Attribute("file"), "z.plist");
  EXPECT_EQ(first->NextSiblingElement("dic")->IntAttribute("frames"), 5);

  // The same values under an unknown id are appended as a new element. Both anchors are written
  // too, although the test never set them.
  edit.id = "spark";
  ASSERT_TRUE(m_data->saveEffectEditData(edit));
  tinyxml2::XMLDocument doc2;
  const tinyxml2::XMLElement* spark = savedDic(doc2, kEffectFile, "spark");
  ASSERT_NE(spark, nullptr);
  for (const char* name : {"frames", "delay", "anchorX", "anchorY", "prefix", "file"})
    EXPECT_NE(spark->Attribute(name), nullptr) << name;
  EXPECT_NE(m_data->getEffectEditData(std::string("spark")), nullptr);
}

TEST_F(DataManagerTest, ASaveWithTheFileMissingWritesNothingAndChangesNothing) {
  // No init call has run and neither folder holds the files. A save needs a file to change and
  // does not create one, so it fails, and the records in memory stay without id 5.
  SWeaponEditData weapon;
  weapon.id = 5;
  SEffectEditData effect;
  effect.id = "5";
  EXPECT_FALSE(m_data->saveWeaponEditData(weapon));
  EXPECT_FALSE(m_data->saveEffectEditData(effect));
  EXPECT_FALSE(inWritable(kWeaponFile));
  EXPECT_FALSE(inWritable(kEffectFile));
  EXPECT_EQ(m_data->getWeaponEditData(5), nullptr);
  EXPECT_EQ(m_data->getEffectEditData(5), nullptr);
}

}  // namespace
}  // namespace zarn
