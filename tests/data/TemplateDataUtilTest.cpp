/*
 * Checks the static look-ups of TemplateDataUtil against small hand-made tables. The first fixture
 * defines rows with deliberate duplicates, gaps and zero ids, loads them, and lets table-driven
 * tests compare each look-up with expected values. The second fixture runs one shared set of
 * checks on tables that are empty or not loaded at all. Loaded rows are reached through static
 * calls, so tables must be defined before Init and destroyed after each test, or rows would leak
 * into the next one. Both fixtures also require that the look-ups leave the log empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ColumnFixture.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/TemplateDataUtil.h"

namespace zarn {
namespace {

using test::row;
using test::table;

// Stands in for the item table: only its "relatedId" is read. (The name
// column is there because gcc's bounds warning misfires on a row without a
// string column whose list is defined in the same file as its reader.)
struct ProbeItemTemplate : TemplateTable<ProbeItemTemplate> {
  static constexpr const char* kName = "ProbeItemTemplate";
  int id = 0;
  std::string name;
  // Rows that omit this column keep 0, which the item status test relies on for item 2.
  int relatedId = 0;
  static const ColumnList<ProbeItemTemplate>& columns();
};
ZARN_TEMPLATE_COLUMNS(ProbeItemTemplate, ZCOL(id), ZCOL(name), ZCOL(relatedId))

void destroyAll() {
  // Must name the same tables as initAll. A table left out here would keep its rows and could
  // spoil the test that expects nothing to be loaded.
  SoldierSkillTemplate::Destroy();
  SoldierSkillEffectTemplate::Destroy();
  SkillBuffTemplate::Destroy();
  SoundTemplate::Destroy();
  AirforceOpenLevelTemplate::Destroy();
  AirBorneTemplate::Destroy();
  AirPlaneTemplate::Destroy();
  ProbeItemTemplate::Destroy();
}

// Call it only after defineTemplateData, since Init reads the rows defined there. A new table in
// the fixtures needs a line here and one in destroyAll.
void initAll() {
  SoldierSkillTemplate::Init();
  SoldierSkillEffectTemplate::Init();
  SkillBuffTemplate::Init();
  SoundTemplate::Init();
  AirforceOpenLevelTemplate::Init();
  AirBorneTemplate::Init();
  AirPlaneTemplate::Init();
  ProbeItemTemplate::Init();
}

class TemplateDataUtilTest : public test::TemplateTest {
protected:
  void SetUp() override {
    TemplateTest::SetUp();
    // Columns left out of a row keep their defaults, and several cases depend on that: effect row
    // 1 has no effectType2, so slot 2 counts as kind 0, and it has no debuffId, so that id is 0.
    defineTemplateData({
        table<SoldierSkillEffectTemplate>({
            // Slot 2 has kind 0; slot 4 repeats kind 5.
            row<SoldierSkillEffectTemplate>({{"id", "1"},
                                             {"effectType1", "5"},
                                             {"attackEffect1", "51"},
                                             {"hurtEffect1", "52"},
                                             {"attackEffect2", "61"},
                                             {"hurtEffect2", "62"},
                                             {"effectType3", "7"},
                                             {"attackEffect3", "71"},
                                             {"hurtEffect3", "72"},
                                             {"effectType4", "5"},
                                             {"attackEffect4", "91"},
                                             {"effectType5", "8"},
                                             {"attackEffect5", "81"},
                                             {"hurtEffect5", "82"},
                                             {"buffId", "4"}}),
            row<SoldierSkillEffectTemplate>({{"id", "2"},
                                             {"effectType1", "1"},
                                             {"effectType2", "2"},
                                             {"effectType3", "3"},
                                             {"effectType4", "4"},
                                             {"effectType5", "6"},
                                             {"buffId", "9"},
                                             {"debuffId", "4"}}),
        }),
        table<SoldierSkillTemplate>({
            row<SoldierSkillTemplate>({{"id", "10"}, {"effectType", "1"}}),
            row<SoldierSkillTemplate>({{"id", "11"}, {"effectType", "99"}}),
            row<SoldierSkillTemplate>({{"id", "12"}, {"effectType", "2"}}),
        }),
        // Row 0 exists, so a buff id of 0 must not find it.
        table<SkillBuffTemplate>({row<SkillBuffTemplate>({{"id", "0"}, {"buffIcon", "7"}}),
                                  row<SkillBuffTemplate>({{"id", "4"}, {"buffIcon", "44"}})}),
        // Out of id order on purpose: the lower id wins, not the first read.
        table<SoundTemplate>({
            row<SoundTemplate>({{"id", "3"},
                                {"category", "1"},
                                {"type", "2"},
                                {"attackSound", "'fire3'"},
                                {"dieSound", "'die3'"}}),
            row<SoundTemplate>({{"id", "2"},
                                {"category", "1"},
                                {"type", "2"},
                                {"attackSound", "'fire2'"},
                                {"dieSound", "'die2'"}}),
            row<SoundTemplate>({{"id", "4"}, {"category", "1"}, {"type", "3"}, {"attackSound", "'fire4'"}}),
        }),
        table<AirforceOpenLevelTemplate>({
            row<AirforceOpenLevelTemplate>({{"id", "12"}, {"borneCount", "2"}, {"planeCount", "3"}}),
            row<AirforceOpenLevelTemplate>({{"id", "3"}}),
            row<AirforceOpenLevelTemplate>({{"id", "5"}, {"borneCount", "1"}}),
            row<AirforceOpenLevelTemplate>({{"id", "8"}, {"borneCount", "2"}, {"planeCount", "1"}}),
            row<AirforceOpenLevelTemplate>({{"id", "1500"}, {"borneCount", "9"}}),
        }),
        table<AirBorneTemplate>({row<AirBorneTemplate>({{"id", "101"}, {"baseTmplId", "100"}}),
                                 row<AirBorneTemplate>({{"id", "7"}, {"baseTmplId", "70"}})}),
        table<AirPlaneTemplate>({row<AirPlaneTemplate>({{"id", "201"}, {"baseTmplId", "200"}}),
                                 row<AirPlaneTemplate>({{"id", "7"}, {"baseTmplId", "71"}})}),
        table<ProbeItemTemplate>({row<ProbeItemTemplate>({{"id", "1"}, {"relatedId", "100"}}),
                                  row<ProbeItemTemplate>({{"id", "2"}})}),
    });
    initAll();
    // Stops on any loading message, because a fatal failure in SetUp skips the test body. It also
    // gives TearDown a clean start: lines found there come from the look-ups.
    ASSERT_TRUE(m_log.lines().empty()) << firstLogLine();
  }
  void TearDown() override {
    // Look-ups log nothing, found or not.
    EXPECT_TRUE(m_log.lines().empty()) << firstLogLine();
    // Runs after the log check, so that anything logged while destroying the tables is not blamed
    // on a look-up.
    destroyAll();
    TemplateTest::TearDown();
  }
};

// Slots are searched from 1 to 5 within one effect row. For row 1 and kind 5, slots 1 and 4 both
// match and slot 1 gives 51 and 52. When the row or the kind is missing, all three fields are 0.
TEST_F(TemplateDataUtilTest, SkillEffectDataTakesTheFirstSlotOfTheKind) {
  struct Case {
    int rowId, kind;
    SSkillEffectData expected;
  };
  const Case cases[] = {
      {1, 5, {5, 51, 52}},  // slot 4 has kind 5 too
      {1, 0, {0, 61, 62}},  // kind 0 finds slot 2
      {1, 7, {7, 71, 72}}, {1, 8, {8, 81, 82}}, {1, 9, {0, 0, 0}}, {2, 0, {0, 0, 0}},  // no slot of kind 0
      {99, 5, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // For kind 0 the returned effectType is 0 both on a match and on a miss. Only the other two
    // fields tell them apart: 61 and 62 from row 1, zeros from row 2.
    const SSkillEffectData got = TemplateDataUtil::getSkillEffectData(c.rowId, c.kind);
    EXPECT_EQ(got.effectType, c.expected.effectType) << c.rowId << "/" << c.kind;
    EXPECT_EQ(got.attackEffect, c.expected.attackEffect) << c.rowId << "/" << c.kind;
    EXPECT_EQ(got.hurtEffect, c.expected.hurtEffect) << c.rowId << "/" << c.kind;
  }
}

TEST_F(TemplateDataUtilTest, SoundsComeFromTheLowestIdOfTheKindOrStayUntouched) {
  struct Case {
    int category, type;
    const char *fire, *die;
  };
  const Case cases[] = {
      {1, 2, "fire2", "die2"},
      {1, 3, "fire4", ""},  // an empty name is still copied
      {2, 1, "kept", "kept"},
  };
  for (const Case& c : cases) {
    // The start value "kept" separates the two outcomes. No matching row leaves both strings
    // alone, while a match overwrites both, even with an empty name, as for category 1, type 3.
    std::string fire = "kept", die = "kept";
    TemplateDataUtil::getFireAndDieSounds(c.category, c.type, fire, die);
    EXPECT_EQ(fire, c.fire) << c.category << "/" << c.type;
    EXPECT_EQ(die, c.die) << c.category << "/" << c.type;
  }
}

// The path is skill row, its effectType as the effect row id, then buffId or debuffId as the buff
// row id. Skill 10 leads to effect 1, buff 4 and icon 44. A break anywhere on the path gives 0.
TEST_F(TemplateDataUtilTest, BuffIconsFollowSkillEffectAndBuffRows) {
  struct Case {
    int skillId;
    int buffIcon, debuffIcon;
  };
  const Case cases[] = {
      {10, 44, 0},  // debuff id 0 does not reach buff row 0
      {12, 0, 44},  // buff row 9 is missing
      {11, 0, 0},   // effect row 99 is missing
      {999, 0, 0},  // no such skill
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that a failed look-up writes 0, whereas the sound look-up leaves its
    // outputs unchanged.
    int buff = -1, debuff = -1;
    TemplateDataUtil::getBuffIconBySkillId(c.skillId, buff);
    TemplateDataUtil::getDebuffIconBySkillId(c.skillId, debuff);
    EXPECT_EQ(buff, c.buffIcon) << c.skillId;
    EXPECT_EQ(debuff, c.debuffIcon) << c.skillId;
  }
}

// Kind 1 compares borneCount and kind 2 planeCount; the row id is the level. For kind 1 and count
// 2, rows 12 and 8 qualify and 8 is the lower. The search starts at 1000 and only goes down, so
// 1000 also means that nothing was found.
TEST_F(TemplateDataUtilTest, AirforceOpenLevelIsTheLowestLevelWithEnoughSlots) {
  struct Case {
    int kind, count, level;
  };
  const Case cases[] = {
      {1, 0, 3},  // every row opens at least 0 slots
      {1, 1, 5},    {1, 2, 8},    {2, 1, 8},    {2, 2, 12},
      {2, 3, 12},   {2, 4, 1000}, {1, 9, 1000},  // only row 1500 has nine, above the starting 1000
      {3, 1, 1000}, {0, 0, 1000},
  };
  // Kind 0 with count 0 is the telling case: any row would satisfy a count of 0, so the result
  // 1000 shows that an unknown kind matches no row.
  for (const Case& c : cases)
    EXPECT_EQ(TemplateDataUtil::getAirforceOpenNeedLevel(c.kind, c.count), c.level)
        << c.kind << "/" << c.count;
}

TEST_F(TemplateDataUtilTest, BaseIdOfAirforcePrefersAirborneRows) {
  // Id 7 is in both tables, with base 70 in the airborne one and 71 in the airplane one, so 70
  // proves which is asked first. Id 201 is found only in the second table, and id 8 in neither,
  // which gives 0.
  const int cases[][2] = {{101, 100}, {201, 200}, {7, 70}, {8, 0}};
  for (const auto& c : cases) EXPECT_EQ(TemplateDataUtil::getBaseIdOfAirforce(c[0]), c[1]) << c[0];
}

// The status is true when the item's relatedId occurs anywhere in the list: item 1 has 100, which
// is second in {200, 100}. A missing item is false even for a list holding 0, so it is not treated
// like a row whose relatedId is 0.
TEST_F(TemplateDataUtilTest, AirforceItemStatusComparesTheItemsRelatedId) {
  struct Case {
    std::vector<int> ids;
    int itemId;
    bool status;
  };
  const Case cases[] = {
      {{200, 100}, 1, true}, {{200}, 1, false},
      {{}, 1, false},        {{0}, 2, true},  // related id 0 matches a 0 in the list
      {{0}, 3, false},                        // no item row
  };
  for (const Case& c : cases)
    EXPECT_EQ(TemplateDataUtil::getAirforceItemStatus<ProbeItemTemplate>(c.ids, c.itemId), c.status)
        << c.itemId;
}

// Tables that hold no rows, or were never loaded, give the neutral results.
class TemplateDataUtilEmptyTest : public test::TemplateTest {
protected:
  void TearDown() override {
    EXPECT_TRUE(m_log.lines().empty()) << firstLogLine();
    // Needed by both tests, although one of them never calls initAll: Destroy is also run on
    // tables that were not loaded.
    destroyAll();
    TemplateTest::TearDown();
  }
  // Asks mostly with 0 for ids and kinds, the values a default-filled row would match. A look-up
  // that fell back to such a row, or created one, would be likelier to show up here.
  void expectNeutral() {
    const SSkillEffectData effect = TemplateDataUtil::getSkillEffectData(1, 0);
    EXPECT_EQ(effect.effectType + effect.attackEffect + effect.hurtEffect, 0);
    std::string fire = "kept", die = "kept";
    TemplateDataUtil::getFireAndDieSounds(0, 0, fire, die);
    // Joining the two strings checks both at once: neither may be overwritten when no sound row
    // exists.
    EXPECT_EQ(fire + die, "keptkept");
    int icon = -1;
    TemplateDataUtil::getBuffIconBySkillId(0, icon);
    EXPECT_EQ(icon, 0);
    icon = -1;
    TemplateDataUtil::getDebuffIconBySkillId(0, icon);
    EXPECT_EQ(icon, 0);
    // A count of 0 is met by any row, so 1000 here can only mean that no row was visited.
    EXPECT_EQ(TemplateDataUtil::getAirforceOpenNeedLevel(1, 0), 1000);
    EXPECT_EQ(TemplateDataUtil::getAirforceOpenNeedLevel(2, 0), 1000);
    EXPECT_EQ(TemplateDataUtil::getBaseIdOfAirforce(0), 0);
    // The list holds 0 on purpose: if a missing item were read as relatedId 0, this would come out
    // true.
    EXPECT_FALSE(TemplateDataUtil::getAirforceItemStatus<ProbeItemTemplate>({0}, 0));
  }
};

TEST_F(TemplateDataUtilEmptyTest, NeutralResultsOnEmptyTables) {
  // The tables are defined but hold no rows, so Init has something to load and must do so without
  // logging. This differs from the next test, where Init is not called.
  defineTemplateData({table<SoldierSkillTemplate>({}), table<SoldierSkillEffectTemplate>({}),
                      table<SkillBuffTemplate>({}), table<SoundTemplate>({}),
                      table<AirforceOpenLevelTemplate>({}), table<AirBorneTemplate>({}),
                      table<AirPlaneTemplate>({}), table<ProbeItemTemplate>({})});
  initAll();
  expectNeutral();
}

// Depends on the tables being destroyed by whichever test ran before it in the same process; rows
// still loaded would change the neutral results.
TEST_F(TemplateDataUtilEmptyTest, NeutralResultsBeforeAnyTableIsLoaded) { expectNeutral(); }

}  // namespace
}  // namespace zarn
