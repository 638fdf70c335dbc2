// Lua rows for table tests, made from a table's own column list so the
// fixtures follow the columns wherever they change.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "core/ScriptManager.h"
#include "data/template/TemplateTable.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"

namespace zarn::test {

// A Lua literal distinct for every column position: ints 100 + i, floats
// i + 0.25, strings naming the key; bools can only be true (a number 2 for
// a number-read bool).
template <typename Row>
std::string distinctValue(const Column<Row>& column, std::size_t index) {
  switch (column.kind) {
    case ColumnKind::Int:
      return std::to_string(100 + index);
    case ColumnKind::Float:
      return std::to_string(index) + ".25";
    case ColumnKind::String:
      return std::string("\"text of ") + column.key + "\"";
    case ColumnKind::Bool:
      return "true";
    case ColumnKind::NumberAsBool:
      return "2";
  }
  return "nil";
}

// Checks that every member holds the value distinctValue gave its column.
template <typename Row>
void expectDistinctValues(const Row& row) {
  const ColumnList<Row>& columns = Row::columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column<Row>& column = columns[i];
    SCOPED_TRACE(column.key);
    switch (column.kind) {
      case ColumnKind::Int:
        EXPECT_EQ(row.*column.intMember, static_cast<int>(100 + i));
        break;
      case ColumnKind::Float:
        EXPECT_FLOAT_EQ(row.*column.floatMember, static_cast<float>(i) + 0.25f);
        break;
      case ColumnKind::String:
        EXPECT_EQ(row.*column.stringMember, std::string("text of ") + column.key);
        break;
      case ColumnKind::Bool:
      case ColumnKind::NumberAsBool:
        EXPECT_TRUE(row.*column.boolMember);
        break;
    }
  }
}

// A complete row with a distinct value in every column.
template <typename Row>
std::string distinctRow() {
  std::string lua = "{";
  const ColumnList<Row>& columns = Row::columns();
  for (std::size_t i = 0; i < columns.size(); ++i)
    lua += std::string(" [\"") + columns[i].key + "\"] = " + distinctValue(columns[i], i) + ",";
  return lua + " }";
}

// A complete row: the given key -> Lua literal pairs, every other column at
// its zero value. A key that is not a column fails the test.
template <typename Row>
std::string row(const std::map<std::string, std::string>& values) {
  std::string lua = "{";
  std::size_t used = 0;
  for (const Column<Row>& column : Row::columns()) {
    auto it = values.find(column.key);
    std::string value;
    if (it != values.end()) {
      value = it->second;
      ++used;
    } else if (column.kind == ColumnKind::String) {
      value = "\"\"";
    } else if (column.kind == ColumnKind::Bool) {
      value = "false";
    } else {
      value = "0";
    }
    lua += std::string(" [\"") + column.key + "\"] = " + value + ",";
  }
  EXPECT_EQ(used, values.size()) << Row::kName << ": a key that is not a column";
  return lua + " }";
}

// "Name = { size = n, rows... }", for a TemplateData definition.
template <typename Row>
std::string table(const std::vector<std::string>& rows) {
  std::string lua = std::string(Row::kName) + " = { size = " + std::to_string(rows.size()) + ",";
  for (const std::string& r : rows) lua += " " + r + ",";
  return lua + " }";
}

inline bool isBoolKind(ColumnKind kind) {
  return kind == ColumnKind::Bool || kind == ColumnKind::NumberAsBool;
}

// distinctRow can only set every bool true; these rows tell the bools apart:
// one complete row per bool column, id firstId + its position, in which it
// is the only true one.
template <typename Row>
std::vector<std::string> boolRows(int firstId) {
  std::vector<std::string> rows;
  const ColumnList<Row>& columns = Row::columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!isBoolKind(columns[i].kind)) continue;
    const char* on = columns[i].kind == ColumnKind::Bool ? "true" : "2";
    rows.push_back(row<Row>({{"id", std::to_string(firstId + static_cast<int>(i))}, {columns[i].key, on}}));
  }
  return rows;
}

template <typename Row, typename Store>
void expectBoolRows(const Store& store, int firstId) {
  const ColumnList<Row>& columns = Row::columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!isBoolKind(columns[i].kind)) continue;
    const Row* boolRow = store.get(firstId + static_cast<int>(i));
    ASSERT_NE(boolRow, nullptr) << columns[i].key;
    for (std::size_t j = 0; j < columns.size(); ++j) {
      if (!isBoolKind(columns[j].kind)) continue;
      EXPECT_EQ(boolRow->*columns[j].boolMember, i == j) << columns[i].key << " row, " << columns[j].key;
    }
  }
}

// Every key once, every member once, "id" first.
template <typename Row>
void expectColumnsWellFormed() {
  const ColumnList<Row>& columns = Row::columns();
  ASSERT_FALSE(columns.empty());
  EXPECT_STREQ(columns[0].key, "id");
  EXPECT_EQ(columns[0].kind, ColumnKind::Int);
  EXPECT_TRUE(columns[0].intMember == &Row::id);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    for (std::size_t j = i + 1; j < columns.size(); ++j) {
      const Column<Row>& a = columns[i];
      const Column<Row>& b = columns[j];
      EXPECT_STRNE(a.key, b.key);
      const bool same = (a.intMember && a.intMember == b.intMember) ||
                        (a.floatMember && a.floatMember == b.floatMember) ||
                        (a.stringMember && a.stringMember == b.stringMember) ||
                        (a.boolMember && a.boolMember == b.boolMember);
      EXPECT_FALSE(same) << a.key << " and " << b.key << " fill the same member";
    }
  }
}

// A script state with the bridge on it, as the loaders see it at start-up.
class TemplateTest : public testing::Test {
protected:
  void SetUp() override {
    m_scripts = new ScriptManager();
    m_scripts->init(plat::LuaEngine::getInstance());
    m_log.clear();  // the main script is not the point here
  }
  void TearDown() override {
    delete m_scripts;
    plat::LuaEngine::destroyInstance();
  }
  bool run(const std::string& lua) { return plat::LuaEngine::getInstance()->executeString(lua); }
  // TemplateData = { tables... }
  void defineTemplateData(const std::vector<std::string>& tables) {
    std::string lua = "TemplateData = {";
    for (const std::string& t : tables) lua += " " + t + ",";
    ASSERT_TRUE(run(lua + " }"));
  }
  std::string firstLogLine() const {
    const std::vector<std::string> lines = m_log.lines();
    return lines.empty() ? std::string() : lines.front();
  }

  ScriptManager* m_scripts = nullptr;
  plat::LogCapture m_log;
};

}  // namespace zarn::test
