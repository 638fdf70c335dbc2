/*
 * Guards the army, air-force and defense tables at three levels. First, the column lists are
 * pinned by count and by a hash of keys, kinds and order. Next, a generated row goes through Lua
 * into each table, to show that every column lands in its own member. Last, the sample script is
 * loaded and its rows are followed to the rows they name. The tables are read from the Lua global
 * TemplateData and held statically, so each test defines the data, calls Init(), reads through
 * Instance() and ends with Destroy().
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/ColumnFixture.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/DefenseTemplates.h"
#include "data/template/TemplateDataUtil.h"

namespace zarn {
namespace {

template <typename Row>
std::vector<std::string> keysOf() {
  std::vector<std::string> keys;
  for (const Column<Row>& column : Row::columns()) keys.push_back(column.key);
  return keys;
}

// "key:kind" of every column in read order.
template <typename Row>
std::string signatureOf() {
  // Indexed by the numeric value of column.kind, so the names must stay in the order of that enum;
  // a sixth kind needs a sixth name, or the lookup runs past the array.
  static const char* const kKinds[] = {"int", "float", "string", "bool", "numberAsBool"};
  std::string signature;
  for (const Column<Row>& column : Row::columns())
    signature += std::string(column.key) + ":" + kKinds[static_cast<int>(column.kind)] + " ";
  return signature;
}

// FNV-1a, to pin a table's keys, kinds and order in one number.
std::uint64_t fingerprint(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  // The bytes are taken as unsigned, so that values of 128 and above do not extend their sign into
  // the upper bits. Overflow in the product is intended: unsigned arithmetic keeps the low 64
  // bits.
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Holds plain values instead of the row type, so that tables of different types fit in one array.
struct TableCase {
  const char* table;
  std::size_t columns;
  std::string signature;
  std::size_t expectedColumns;
  std::uint64_t expectedFingerprint;
};

template <typename Row>
TableCase tableCase(std::size_t expectedColumns, std::uint64_t expectedFingerprint) {
  // The first three values come from the table itself, the last two from the caller.
  return {Row::kName, Row::columnCount(), signatureOf<Row>(), expectedColumns, expectedFingerprint};
}

// The fingerprints were taken from lists checked key by key against the
// table descriptions; a change of key, kind or order shows up here.
TEST(ArmyTables, ColumnCountsAndSignatures) {
  // Equal fingerprints mean equal columns, as with the two effect tables and the two human-level
  // tables: the table name is not part of the signature.
  const TableCase cases[] = {
      tableCase<SoldierTemplate>(80, 0x9587aae620eb1e4eull),
      tableCase<SoldierSkillTemplate>(44, 0xcbff95136cf09740ull),
      tableCase<SoldierSkillEffectTemplate>(20, 0x7eba0b8e85b52fe5ull),
      tableCase<SoldierEffectTemplate>(4, 0x061315eb9253f70dull),
      tableCase<DefenseEffectTemplate>(4, 0x061315eb9253f70dull),
      tableCase<SkillBuffTemplate>(2, 0x0cb3ad24fa042152ull),
      tableCase<SoundTemplate>(5, 0xe36c214260a228afull),
      tableCase<AccessoriesTemplate>(34, 0x129ab07ae4d54b09ull),
      tableCase<AirBorneTemplate>(68, 0x54c50d7454113b50ull),
      tableCase<AirPlaneTemplate>(65, 0xbd7e34e54d29106dull),
      tableCase<AirforceOpenLevelTemplate>(3, 0xeac221c41f23e1c1ull),
      tableCase<DefenseTemplate>(56, 0xd0ed798514f44939ull),
      tableCase<DefenseShowData>(11, 0x789fda79c2239a5bull),
      tableCase<HumanLevelArraysTemplate>(2, 0x820ec7f94282ab3eull),
      tableCase<HumanLevelCrewsTemplate>(2, 0x820ec7f94282ab3eull),
  };
  for (const TableCase& c : cases) {
    EXPECT_EQ(c.columns, c.expectedColumns) << c.table;
    // The signature is printed because two differing hashes do not tell which column changed.
    EXPECT_EQ(fingerprint(c.signature), c.expectedFingerprint) << c.table << ": " << c.signature;
  }
}

using ArmyTables =
    testing::Types<SoldierTemplate, SoldierSkillTemplate, SoldierSkillEffectTemplate, SoldierEffectTemplate,
                   DefenseEffectTemplate, SkillBuffTemplate, SoundTemplate, AccessoriesTemplate,
                   AirBorneTemplate, AirPlaneTemplate, AirforceOpenLevelTemplate, DefenseTemplate,
                   DefenseShowData, HumanLevelArraysTemplate, HumanLevelCrewsTemplate>;

struct TableName {
  // The test framework calls this to label each typed test with its table name instead of a bare
  // index.
  template <typename Row>
  static std::string GetName(int) {
    return Row::kName;
  }
};

template <typename Row>
class ArmyTableTest : public test::TemplateTest {
protected:
  // The loaded table is static and outlives the fixture, so it has to go before the next test
  // starts.
  void TearDown() override {
    Row::Destroy();
    TemplateTest::TearDown();
  }
};
TYPED_TEST_SUITE(ArmyTableTest, ArmyTables, TableName);

TYPED_TEST(ArmyTableTest, ACompleteRowReadsWithoutErrorsIntoItsMembers) {
  using Row = TypeParam;
  // The data must be in place before Init() reads it. Each column gets a value of its own, so two
  // members swapped in the column list would not pass as they would with equal values. The base
  // class depends on the type parameter, hence this-> on its members.
  this->defineTemplateData({test::table<Row>({test::distinctRow<Row>()})});
  Row::Init();
  EXPECT_TRUE(this->m_log.lines().empty()) << this->firstLogLine();
  // Fatal checks, because the lines that follow use the pointer.
  ASSERT_NE(Row::Instance(), nullptr);
  ASSERT_EQ(Row::Instance()->size(), 1u);
  const Row* row = Row::Instance()->get(100);  // "id" is column 0
  ASSERT_NE(row, nullptr);
  test::expectDistinctValues(*row);
}

TYPED_TEST(ArmyTableTest, IdComesFirstAndNoKeyRepeats) {
  const std::vector<std::string> keys = keysOf<TypeParam>();
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), "id");
  // A set drops repeats, so the sizes agree only if each key occurs once.
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}

// The two air-force tables read exactly their own keys, even from a row that
// carries the other table's too: reads go through a proxy that records them.
class AirForceKeysTest : public test::TemplateTest {
protected:
  // Destroys both tables although a test may have loaded neither, so Destroy() has to accept a
  // table that was never set up.
  void TearDown() override {
    AirBorneTemplate::Destroy();
    AirPlaneTemplate::Destroy();
    TemplateTest::TearDown();
  }
  // Every key both tables know, numbered, behind a recording proxy.
  template <typename Row>
  std::vector<std::string> keysReadBy() {
    // Builds the source text of one Lua row, starting with "{ id = 1,". Name and desc get text and
    // the other keys running numbers.
    std::string both = "{";
    std::set<std::string> seen;
    int value = 1;
    // Keys that both tables share are written only once, at their first appearance.
    for (const std::vector<std::string>& keys : {keysOf<AirBorneTemplate>(), keysOf<AirPlaneTemplate>()})
      for (const std::string& key : keys)
        if (seen.insert(key).second)
          both +=
              " " + key + " = " + (key == "name" || key == "desc" ? "'x'" : std::to_string(value++)) + ",";
    both += " }";
    // The proxy stays empty on purpose: Lua calls __index only for keys that a table lacks, so
    // every read of a column passes through the function. The list of reads is a global, so that a
    // later script can still reach it, and it starts empty on each call.
    EXPECT_TRUE(
        run("reads = {}\n"
            "local row = " +
            both +
            "\n"
            "local proxy = setmetatable({}, { __index = function(_, k)\n"
            "  reads[#reads + 1] = k\n"
            "  return row[k]\n"
            "end })\n"
            "TemplateData = { " +
            std::string(Row::kName) + " = { size = 1, proxy } }"));
    // Reading the columns happens here, so the recorded list is complete only after this call.
    Row::Init();
    EXPECT_TRUE(m_log.lines().empty()) << firstLogLine();
    EXPECT_EQ(Row::Instance()->size(), 1u);
    // Collect the recorded keys.
    EXPECT_TRUE(run("readList = table.concat(reads, ' ')"));
    lua_State* L = plat::LuaEngine::getInstance()->getLuaState();
    lua_getglobal(L, "readList");
    // The text belongs to the Lua value on the stack, so it is copied into the stream before the
    // pop. A null result becomes an empty string, because a stream cannot be built from null.
    std::istringstream words(lua_tostring(L, -1) ? lua_tostring(L, -1) : "");
    lua_pop(L, 1);
    std::vector<std::string> read;
    for (std::string word; words >> word;) read.push_back(word);
    return read;
  }
};

TEST_F(AirForceKeysTest, EachTableReadsExactlyItsOwnKeysInOrder) {
  // Comparing the vectors also covers order and repeats: a key read twice would make the first
  // list longer.
  EXPECT_EQ(keysReadBy<AirBorneTemplate>(), keysOf<AirBorneTemplate>());
  EXPECT_EQ(keysReadBy<AirPlaneTemplate>(), keysOf<AirPlaneTemplate>());
}

TEST_F(AirForceKeysTest, AnAeroplaneIsAnAirborneRowWithoutGroundValuesPlusItsPasses) {
  // These six leave and three others join at the end, which fits the pinned counts: 68 - 6 + 3 =
  // 65.
  const std::vector<std::string> groundOnly = {"hp",          "armor",     "attackSpeed",
                                               "attackRange", "moveSpeed", "turnBack"};
  std::vector<std::string> expected;
  for (const std::string& key : keysOf<AirBorneTemplate>())
    if (std::find(groundOnly.begin(), groundOnly.end(), key) == groundOnly.end()) expected.push_back(key);
  for (const char* key : {"useTimes", "attackTurns", "attackInterval"}) expected.push_back(key);
  EXPECT_EQ(keysOf<AirPlaneTemplate>(), expected);
}

// The sample data: every table loads without a single error line, and the
// rows point at rows that exist.
class SampleArmyDataTest : public test::TemplateTest {
protected:
  void SetUp() override {
    TemplateTest::SetUp();
    std::ifstream file(std::string(ZARN_ASSETS_DIR) + "/script/data/army.lua");
    std::stringstream text;
    text << file.rdbuf();
    // A file that cannot be opened leaves the text empty and stops here. After a fatal failure in
    // SetUp the test body is skipped, but TearDown still runs.
    ASSERT_FALSE(text.str().empty());
    // The file adds to what is there.
    ASSERT_TRUE(run("TemplateData = { Other = { size = 0 } }"));
    // Has to come before the Init() calls, which read what this script defines.
    ASSERT_TRUE(run(text.str()));
    SoldierTemplate::Init();
    SoldierSkillTemplate::Init();
    SoldierSkillEffectTemplate::Init();
    SoldierEffectTemplate::Init();
    DefenseTemplate::Init();
    AirBorneTemplate::Init();
    AirPlaneTemplate::Init();
    AccessoriesTemplate::Init();
    HumanLevelArraysTemplate::Init();
    HumanLevelCrewsTemplate::Init();
    SoundTemplate::Init();
    SkillBuffTemplate::Init();
    AirforceOpenLevelTemplate::Init();
    DefenseShowData::Init();
  }
  void TearDown() override {
    // Mirrors the list in SetUp: a table added there needs its Destroy() here, or its rows stay
    // loaded for later tests.
    SoldierTemplate::Destroy();
    SoldierSkillTemplate::Destroy();
    SoldierSkillEffectTemplate::Destroy();
    SoldierEffectTemplate::Destroy();
    DefenseTemplate::Destroy();
    AirBorneTemplate::Destroy();
    AirPlaneTemplate::Destroy();
    AccessoriesTemplate::Destroy();
    HumanLevelArraysTemplate::Destroy();
    HumanLevelCrewsTemplate::Destroy();
    SoundTemplate::Destroy();
    SkillBuffTemplate::Destroy();
    AirforceOpenLevelTemplate::Destroy();
    DefenseShowData::Destroy();
    TemplateTest::TearDown();
  }
  // For optional links, where 0 stands for no row. Any other id must exist in the table.
  template <typename Row>
  static bool noneOrPresent(int id) {
    return id == 0 || Row::Instance()->get(id) != nullptr;
  }
};

TEST_F(SampleArmyDataTest, LoadsWithoutAnErrorLineAndKeepsOtherTables) {
  EXPECT_TRUE(m_log.lines().empty()) << firstLogLine();
  // The minimum counts matter because the loops in the next test would check nothing on an empty
  // table.
  EXPECT_GE(SoldierTemplate::Instance()->size(), 4u);
  EXPECT_GE(DefenseTemplate::Instance()->size(), 2u);
  EXPECT_GE(AirBorneTemplate::Instance()->size(), 1u);
  EXPECT_GE(AirPlaneTemplate::Instance()->size(), 1u);
  EXPECT_FALSE(DefenseShowData::Instance()->getAll().empty());
  EXPECT_GE(HumanLevelArraysTemplate::Instance()->size(), 2u);
  EXPECT_GE(HumanLevelCrewsTemplate::Instance()->size(), 2u);
  EXPECT_FALSE(AccessoriesTemplate::Instance()->getAll().empty());
  EXPECT_FALSE(SoldierEffectTemplate::Instance()->getAll().empty());
  // A failed Lua assert, or a missing Other table, raises an error and makes run() return false.
  EXPECT_TRUE(run("assert(TemplateData.Other.size == 0)"));
}

TEST_F(SampleArmyDataTest, RowsPointAtRowsThatExist) {
  for (const auto& [id, soldier] : SoldierTemplate::Instance()->getAll()) {
    SCOPED_TRACE(id);
    // A base row must exist and be its own base, so one step from any soldier reaches it. The
    // check for null is fatal because the next line uses the pointer.
    const SoldierTemplate* base = SoldierTemplate::Instance()->get(soldier.baseTempId);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->baseTempId, base->id);
    EXPECT_TRUE(noneOrPresent<SoldierTemplate>(soldier.nextLevelId));
    for (int skill :
         {soldier.skillId1, soldier.skillId2, soldier.skillId3, soldier.skillId4, soldier.skillId5})
      EXPECT_TRUE(noneOrPresent<SoldierSkillTemplate>(skill)) << skill;
    // Declared anew for each soldier, so a call that sets nothing leaves them empty and is caught
    // instead of showing the last soldier's sounds.
    std::string fire, die;
    TemplateDataUtil::getFireAndDieSounds(soldier.category, soldier.soldierType, fire, die);
    EXPECT_FALSE(fire.empty() || die.empty());
  }
  for (const auto& [id, skill] : SoldierSkillTemplate::Instance()->getAll()) {
    SCOPED_TRACE(id);
    // The effect type is the id of an effect row and is required: 0 does not count as none here,
    // unlike the link to the next level.
    EXPECT_NE(SoldierSkillEffectTemplate::Instance()->get(skill.effectType), nullptr);
    EXPECT_TRUE(noneOrPresent<SoldierSkillTemplate>(skill.nextLevelId));
  }
  for (const auto& [id, effect] : SoldierSkillEffectTemplate::Instance()->getAll()) {
    EXPECT_TRUE(noneOrPresent<SkillBuffTemplate>(effect.buffId)) << id;
    EXPECT_TRUE(noneOrPresent<SkillBuffTemplate>(effect.debuffId)) << id;
  }
  for (const auto& [id, defense] : DefenseTemplate::Instance()->getAll()) {
    SCOPED_TRACE(id);
    // All three images are required as well, so each must name a row of the show data.
    for (int image : {defense.combatImageIdA, defense.combatImageIdZ, defense.combatImageIdS})
      EXPECT_NE(DefenseShowData::Instance()->get(image), nullptr) << image;
    EXPECT_TRUE(noneOrPresent<DefenseTemplate>(defense.nextLevelId));
  }
  for (const auto& [id, unit] : AirBorneTemplate::Instance()->getAll()) {
    // The base only has to exist; unlike for soldiers, it is not checked to be its own base.
    EXPECT_NE(AirBorneTemplate::Instance()->get(unit.baseTmplId), nullptr) << id;
    EXPECT_TRUE(noneOrPresent<AirBorneTemplate>(unit.nextLevelId)) << id;
  }
  for (const auto& [id, unit] : AirPlaneTemplate::Instance()->getAll()) {
    EXPECT_NE(AirPlaneTemplate::Instance()->get(unit.baseTmplId), nullptr) << id;
    EXPECT_TRUE(noneOrPresent<AirPlaneTemplate>(unit.nextLevelId)) << id;
  }
  for (const auto& [id, accessory] : AccessoriesTemplate::Instance()->getAll())
    EXPECT_TRUE(noneOrPresent<AccessoriesTemplate>(accessory.nextLevel)) << id;
}

}  // namespace
}  // namespace zarn
