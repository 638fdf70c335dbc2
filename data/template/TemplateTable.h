// The shape every configuration table shares. A table's row type lists its
// columns once (key, kind and member, in read order); reading a row, the
// column count and the tests all follow from that list.
//
//   struct ItemTemplate : TemplateTable<ItemTemplate> {
//     static constexpr const char* kName = "ItemTemplate";
//     int id = 0;
//     std::string name;
//     static const ColumnList<ItemTemplate>& columns();
//   };
//   // In the .cpp:
//   ZARN_TEMPLATE_COLUMNS(ItemTemplate, ZCOL(id), ZCOL(name))
//
// Callers use ItemTemplate::Instance()->get(id) and test for null.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ScriptManager.h"

struct lua_State;

namespace zarn {

enum class ColumnKind { Int, Float, String, Bool, NumberAsBool };

template <typename Row>
struct Column {
  const char* key;
  ColumnKind kind;
  int Row::*intMember = nullptr;
  float Row::*floatMember = nullptr;
  std::string Row::*stringMember = nullptr;
  bool Row::*boolMember = nullptr;

  Column(const char* k, int Row::*m) : key(k), kind(ColumnKind::Int), intMember(m) {}
  Column(const char* k, float Row::*m) : key(k), kind(ColumnKind::Float), floatMember(m) {}
  Column(const char* k, std::string Row::*m) : key(k), kind(ColumnKind::String), stringMember(m) {}
  // A bool column holds a script boolean; NumberAsBool reads a number and
  // keeps whether it is non-zero.
  Column(const char* k, bool Row::*m, ColumnKind asKind = ColumnKind::Bool)
      : key(k), kind(asKind), boolMember(m) {}
};

template <typename Row>
using ColumnList = std::vector<Column<Row>>;

namespace detail {
// One typed read per column kind; each logs and gives the zero value on a
// missing key or a wrong kind.
int readIntColumn(lua_State* L, const char* key);
float readFloatColumn(lua_State* L, const char* key);
std::string readStringColumn(lua_State* L, const char* key);
bool readBoolColumn(lua_State* L, const char* key);
bool readNumberAsBoolColumn(lua_State* L, const char* key);
}  // namespace detail

// Fills a row from the Lua table on top of the stack, column by column.
template <typename Row>
void readColumns(lua_State* L, const ColumnList<Row>& columns, Row& row) {
  for (const Column<Row>& column : columns) {
    switch (column.kind) {
      case ColumnKind::Int:
        row.*column.intMember = detail::readIntColumn(L, column.key);
        break;
      case ColumnKind::Float:
        row.*column.floatMember = detail::readFloatColumn(L, column.key);
        break;
      case ColumnKind::String:
        row.*column.stringMember = detail::readStringColumn(L, column.key);
        break;
      case ColumnKind::Bool:
        row.*column.boolMember = detail::readBoolColumn(L, column.key);
        break;
      case ColumnKind::NumberAsBool:
        row.*column.boolMember = detail::readNumberAsBoolColumn(L, column.key);
        break;
    }
  }
}

// The rows of one table by id, in ascending id order.
template <typename Row>
class TemplateStore {
public:
  using Map = std::map<int, Row>;

  // Insert-or-assign: a later row with the same id replaces every column.
  void add(const Row& row) { m_rows.insert_or_assign(row.id, row); }
  void add(Row&& row) {
    const int id = row.id;
    m_rows.insert_or_assign(id, std::move(row));
  }
  // The stored row, or null; the same pointer every time until Destroy().
  Row* get(int id) {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : &it->second;
  }
  const Row* get(int id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : &it->second;
  }
  const Map& getAll() const { return m_rows; }
  std::size_t size() const { return m_rows.size(); }

private:
  Map m_rows;
};

// Static side of a table, mixed into its row type.
template <typename Row>
class TemplateTable {
public:
  using Store = TemplateStore<Row>;

  // Null until Init() ran.
  static Store* Instance() { return s_store; }
  // Loads "TemplateData.<kName>" once; a second call does nothing.
  static void Init() {
    if (s_store) return;
    s_store = new Store();
    ScriptManager::readTemplateData(&TemplateTable::Create, std::string("TemplateData.") + Row::kName);
  }
  // The row reader: one row from the table on top of the stack.
  static void Create(lua_State* L) {
    Row row;
    readColumns(L, Row::columns(), row);
    // The loader's row is not used again: its strings move into the table.
    if (s_store) s_store->add(std::move(row));
  }
  static void Destroy() {
    delete s_store;
    s_store = nullptr;
  }
  static std::size_t columnCount() { return Row::columns().size(); }

private:
  static inline Store* s_store = nullptr;
};

}  // namespace zarn

// Defines Row::columns() from the listed columns, in read order.
#define ZARN_TEMPLATE_COLUMNS(RowType, ...)                         \
  const ::zarn::ColumnList<RowType>& RowType::columns() {           \
    using Row = RowType;                                            \
    static const ::zarn::ColumnList<RowType> kColumns{__VA_ARGS__}; \
    return kColumns;                                                \
  }
// A column whose Lua key is the member's name.
#define ZCOL(member) ::zarn::Column<Row>(#member, &Row::member)
// A column with its own Lua key.
#define ZCOL_KEY(key, member) ::zarn::Column<Row>(key, &Row::member)
// A number column kept as a bool (true when non-zero).
#define ZCOL_NUMBER_AS_BOOL(member) \
  ::zarn::Column<Row>(#member, &Row::member, ::zarn::ColumnKind::NumberAsBool)
