// Loading a large configuration table through the table classes, next to the
// same per-key reads done straight on the Lua C API. The raw walk reads every
// column with the same type checks into reused locals. "vs_raw" is a full
// load (rows kept in the table) over the raw walk; "reads_vs_raw" is the
// table's row reader alone, its rows dropped, over the raw walk.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <chrono>
#include <string>
#include <vector>

#include "core/ScriptManager.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"

namespace {

using zarn::ColumnKind;
using zarn::SoldierTemplate;
using Clock = std::chrono::steady_clock;

// TemplateData.SoldierTemplate with rows of every column, made by the script
// itself from the column list.
bool defineSoldierRows(int rows) {
  std::string row = "{";
  int k = 0;
  for (const auto& column : SoldierTemplate::columns()) {
    const std::string key = std::string("[\"") + column.key + "\"] = ";
    ++k;
    if (column.kind == ColumnKind::String)
      row += key + "\"" + column.key + " of unit \" .. i, ";
    else if (column.kind == ColumnKind::Float)
      row += key + "i * 0.5 + " + std::to_string(k) + ", ";
    else if (column.key == std::string("id"))
      row += key + "i, ";
    else
      row += key + "(i + " + std::to_string(k) + ") % 100000, ";
  }
  row += "}";
  const std::string lua = "local rows = { size = " + std::to_string(rows) + " }\n" +
                          "for i = 1, rows.size do rows[i] = " + row + " end\n" +
                          "TemplateData = { SoldierTemplate = rows }";
  return plat::LuaEngine::getInstance()->executeString(lua);
}

// The same walk and reads, without the table classes.
long long readRaw(lua_State* L, const std::vector<const char*>& keys, const std::vector<ColumnKind>& kinds) {
  long long check = 0;
  std::vector<double> numbers(keys.size());
  std::vector<std::string> texts(keys.size());
  lua_getglobal(L, "TemplateData");
  lua_getfield(L, -1, "SoldierTemplate");
  const int table = lua_gettop(L);
  lua_getfield(L, table, "size");
  const int size = static_cast<int>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  for (int index = 1; index <= size; ++index) {
    lua_pushinteger(L, index);
    lua_gettable(L, table);
    if (lua_istable(L, -1)) {
      for (std::size_t c = 0; c < keys.size(); ++c) {
        lua_getfield(L, -1, keys[c]);
        if (kinds[c] == ColumnKind::String) {
          size_t length = 0;
          const char* text = lua_isstring(L, -1) ? lua_tolstring(L, -1, &length) : nullptr;
          if (text) texts[c].assign(text, length);
        } else if (lua_isnumber(L, -1)) {
          numbers[c] = lua_tonumber(L, -1);
        }
        lua_pop(L, 1);
      }
      check += static_cast<long long>(numbers[0]) + static_cast<long long>(texts[2].size());
    }
    lua_settop(L, table);
  }
  lua_settop(L, 0);
  return check;
}

// The table's row reader without keeping the row.
void readAndDrop(lua_State* L) {
  SoldierTemplate row;
  zarn::readColumns(L, SoldierTemplate::columns(), row);
  benchmark::DoNotOptimize(row);
}

void BM_LoadSoldierTemplate(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  plat::LogCapture quiet;  // a missing column would log once per row
  auto* scripts = new zarn::ScriptManager();
  scripts->init(plat::LuaEngine::getInstance());
  lua_State* L = scripts->getLuaState();
  if (!defineSoldierRows(rows)) {
    state.SkipWithError("could not build the rows");
  } else {
    std::vector<const char*> keys;
    std::vector<ColumnKind> kinds;
    for (const auto& column : SoldierTemplate::columns()) {
      keys.push_back(column.key);
      kinds.push_back(column.kind);
    }
    quiet.clear();
    Clock::duration tableTime{};
    Clock::duration rawTime{};
    Clock::duration readTime{};
    for (auto _ : state) {
      SoldierTemplate::Destroy();  // freeing the last load is not loading
      const auto t0 = Clock::now();
      SoldierTemplate::Init();
      const auto t1 = Clock::now();
      benchmark::DoNotOptimize(readRaw(L, keys, kinds));
      const auto t2 = Clock::now();
      zarn::ScriptManager::readTemplateData(&readAndDrop, "TemplateData.SoldierTemplate");
      const auto t3 = Clock::now();
      tableTime += t1 - t0;
      rawTime += t2 - t1;
      readTime += t3 - t2;
    }
    if (!SoldierTemplate::Instance() ||
        SoldierTemplate::Instance()->size() != static_cast<std::size_t>(rows) || !quiet.lines().empty())
      state.SkipWithError("rows lost or logged");
    const double tableS = std::chrono::duration<double>(tableTime).count();
    const double rawS = std::chrono::duration<double>(rawTime).count();
    const double loaded = static_cast<double>(state.iterations()) * rows;
    state.counters["columns"] = static_cast<double>(keys.size());
    state.counters["rows_per_s"] = tableS > 0 ? loaded / tableS : 0;
    state.counters["raw_rows_per_s"] = rawS > 0 ? loaded / rawS : 0;
    state.counters["vs_raw"] = rawS > 0 ? tableS / rawS : 0;
    const double readS = std::chrono::duration<double>(readTime).count();
    state.counters["reads_vs_raw"] = rawS > 0 ? readS / rawS : 0;
  }
  SoldierTemplate::Destroy();
  delete scripts;
  plat::LuaEngine::destroyInstance();
}
BENCHMARK(BM_LoadSoldierTemplate)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
