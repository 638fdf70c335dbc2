/*
 * Checks the shared table machinery on a small template with one column of each kind. A test
 * writes a Lua table through define(), calls Init() to read it into the single ProbeTemplate
 * instance, then looks rows up by id. Because the instance and the Lua engine are global, each
 * test builds its own engine state and tears both down. The captured log is part of the result: a
 * clean read leaves it empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ScriptManager.h"
#include "data/template/TemplateTable.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"

namespace zarn {
namespace {

// A table of every column kind, for the shared machinery.
struct ProbeTemplate : TemplateTable<ProbeTemplate> {
  // Has to equal the key that define() writes under TemplateData.
  static constexpr const char* kName = "ProbeTemplate";
  int id = 0;
  std::string name;
  float speed = 0;
  bool enabled = false;
  bool bMove = false;
  int level = 0;
  static const ColumnList<ProbeTemplate>& columns();
};
// The list pairs Lua keys with members: ZCOL_KEY reads "lv" into level, and ZCOL_NUMBER_AS_BOOL
// takes a number, so bMove = 2 reads true.
ZARN_TEMPLATE_COLUMNS(ProbeTemplate, ZCOL(id), ZCOL(name), ZCOL(speed), ZCOL(enabled),
                      ZCOL_NUMBER_AS_BOOL(bMove), ZCOL_KEY("lv", level))

class TemplateTableTest : public testing::Test {
protected:
  void SetUp() override {
    m_scripts = new ScriptManager();
    m_scripts->init(plat::LuaEngine::getInstance());
    m_log.clear();  // no main script here
  }
  void TearDown() override {
    // Init() does nothing while an instance exists, so a table left here would hide the next
    // test's rows.
    ProbeTemplate::Destroy();
    delete m_scripts;
    plat::LuaEngine::destroyInstance();
  }
  void define(const std::string& lua) {
    ASSERT_TRUE(
        plat::LuaEngine::getInstance()->executeString("TemplateData = { ProbeTemplate = " + lua + " }"));
  }

  ScriptManager* m_scripts = nullptr;
  plat::LogCapture m_log;
};

TEST_F(TemplateTableTest, ReadsEveryColumnKindIntoItsMember) {
  define(R"({ size = 1, { id = 7, name = "tank", speed = 1.5, enabled = true, bMove = 2, lv = 3 } })");
  ProbeTemplate::Init();
  ASSERT_NE(ProbeTemplate::Instance(), nullptr);
  const ProbeTemplate* row = ProbeTemplate::Instance()->get(7);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name, "tank");
  EXPECT_FLOAT_EQ(row->speed, 1.5f);
  EXPECT_TRUE(row->enabled);
  EXPECT_TRUE(row->bMove);
  EXPECT_EQ(row->level, 3);
  EXPECT_EQ(ProbeTemplate::columnCount(), 6u);
  EXPECT_TRUE(m_log.lines().empty()) << m_log.lines()[0];
  EXPECT_EQ(ProbeTemplate::Instance()->get(8), nullptr);
  EXPECT_EQ(ProbeTemplate::Instance()->get(7), row);
}

TEST_F(TemplateTableTest, MissingAndWrongColumnsReadZeroAndTheRowIsKept) {
  // No id: stored under 0. A bool column holding 1 reads false; a float in an
  // int column truncates toward zero.
  define(R"({ size = 1, { name = 5, enabled = 1, bMove = 0, lv = -2.7 } })");
  ProbeTemplate::Init();
  const ProbeTemplate* row = ProbeTemplate::Instance()->get(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name, "5");
  EXPECT_FALSE(row->enabled);
  EXPECT_FALSE(row->bMove);
  EXPECT_EQ(row->level, -2);
  EXPECT_FLOAT_EQ(row->speed, 0);
  EXPECT_FALSE(m_log.lines().empty());
}

TEST_F(TemplateTableTest, LaterRowWithTheSameIdWinsAndInitReadsOnce) {
  define(R"({ size = 2, { id = 1, name = "a", lv = 1 }, { id = 1, name = "b" } })");
  ProbeTemplate::Init();
  // Two rows were read, but both carry id 1, so one entry remains.
  ASSERT_EQ(ProbeTemplate::Instance()->size(), 1u);
  EXPECT_EQ(ProbeTemplate::Instance()->get(1)->name, "b");
  EXPECT_EQ(ProbeTemplate::Instance()->get(1)->level, 0) << "every column is overwritten";
  define(R"({ size = 1, { id = 2 } })");
  ProbeTemplate::Init();
  EXPECT_EQ(ProbeTemplate::Instance()->get(2), nullptr);
}

TEST_F(TemplateTableTest, MissingIndexIsLoggedAndANonTableGivesAnEmptyTable) {
  // Size 3 with indexes 1 and 3 filled: index 2 is logged and skipped, and reading goes on to row
  // 3.
  define(R"({ size = 3, { id = 1 }, [3] = { id = 3 } })");
  ProbeTemplate::Init();
  EXPECT_EQ(ProbeTemplate::Instance()->size(), 2u);
  EXPECT_TRUE(m_log.contains("TemplateData.ProbeTemplate does not have data of index 2!!!"));
  // Without this the next Init() would keep the two rows already read.
  ProbeTemplate::Destroy();
  define("42");
  ProbeTemplate::Init();
  ASSERT_NE(ProbeTemplate::Instance(), nullptr);
  EXPECT_EQ(ProbeTemplate::Instance()->size(), 0u);
}

}  // namespace
}  // namespace zarn
