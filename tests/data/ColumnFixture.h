// Fixture rows made from a table's own column list, so they cannot drift
// from it: every key gets a value of its kind that no other key shares.
// Bools cannot all differ, so each bool column also gets a row of its own
// in which it is the only true one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/template/TemplateTable.h"

namespace zarn::test {

// Row ids: the complete row, then one per bool column.
constexpr int kFixtureRowId = 1;
constexpr int kFirstBoolRowId = 100;

inline int fixtureInt(std::size_t index) { return 1000 + static_cast<int>(index); }
inline float fixtureFloat(std::size_t index) { return static_cast<float>(index) + 0.5f; }
inline std::string fixtureText(std::size_t index) { return "text" + std::to_string(index); }

inline bool isBoolKind(ColumnKind kind) {
  return kind == ColumnKind::Bool || kind == ColumnKind::NumberAsBool;
}

// trueBool: index of the only bool column that holds true; -1 for all true.
template <typename Row>
std::string fixtureRowLua(int id, long trueBool) {
  const ColumnList<Row>& columns = Row::columns();
  std::string lua = "{ ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column<Row>& column = columns[i];
    const bool on = trueBool < 0 || static_cast<long>(i) == trueBool;
    std::string value;
    switch (column.kind) {
      case ColumnKind::Int:
        value = std::to_string(column.intMember == &Row::id ? id : fixtureInt(i));
        break;
      case ColumnKind::Float:
        value = std::to_string(fixtureFloat(i));
        break;
      case ColumnKind::String:
        value = "\"" + fixtureText(i) + "\"";
        break;
      case ColumnKind::Bool:
        value = on ? "true" : "false";
        break;
      case ColumnKind::NumberAsBool:
        value = on ? "2" : "0";
        break;
    }
    lua += std::string(column.key) + " = " + value + ", ";
  }
  return lua + "}";
}

// The table's Lua text: the complete row and the bool rows.
template <typename Row>
std::string fixtureTableLua() {
  const ColumnList<Row>& columns = Row::columns();
  std::string rows = fixtureRowLua<Row>(kFixtureRowId, -1);
  int size = 1;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!isBoolKind(columns[i].kind)) continue;
    rows += ", " + fixtureRowLua<Row>(kFirstBoolRowId + static_cast<int>(i), static_cast<long>(i));
    ++size;
  }
  return "{ size = " + std::to_string(size) + ", " + rows + " }";
}

// Checks the loaded instance holds exactly the fixture's rows, each value
// in its member.
template <typename Row>
void expectFixtureRows() {
  auto* store = Row::Instance();
  ASSERT_NE(store, nullptr);
  const ColumnList<Row>& columns = Row::columns();
  std::size_t expectedRows = 1;
  for (const Column<Row>& column : columns) expectedRows += isBoolKind(column.kind) ? 1 : 0;
  EXPECT_EQ(store->size(), expectedRows);

  const Row* row = store->get(kFixtureRowId);
  ASSERT_NE(row, nullptr);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column<Row>& column = columns[i];
    SCOPED_TRACE(column.key);
    switch (column.kind) {
      case ColumnKind::Int:
        EXPECT_EQ(row->*column.intMember, column.intMember == &Row::id ? kFixtureRowId : fixtureInt(i));
        break;
      case ColumnKind::Float:
        EXPECT_FLOAT_EQ(row->*column.floatMember, fixtureFloat(i));
        break;
      case ColumnKind::String:
        EXPECT_EQ(row->*column.stringMember, fixtureText(i));
        break;
      case ColumnKind::Bool:
      case ColumnKind::NumberAsBool:
        EXPECT_TRUE(row->*column.boolMember);
        break;
    }
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!isBoolKind(columns[i].kind)) continue;
    const Row* boolRow = store->get(kFirstBoolRowId + static_cast<int>(i));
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
      if (a.kind != b.kind && !(isBoolKind(a.kind) && isBoolKind(b.kind))) continue;
      const bool same = (a.intMember && a.intMember == b.intMember) ||
                        (a.floatMember && a.floatMember == b.floatMember) ||
                        (a.stringMember && a.stringMember == b.stringMember) ||
                        (a.boolMember && a.boolMember == b.boolMember);
      EXPECT_FALSE(same) << a.key << " and " << b.key << " fill the same member";
    }
  }
}

}  // namespace zarn::test
