// The configuration tables the client loads, in load order. DataManager
// walks this list to load and to destroy; a table left out of it is never
// loaded (its Instance() stays null).
#pragma once

#include <vector>

namespace zarn {

struct TemplateLoader {
  const char* name;  // the class name, also the key under "TemplateData"
  void (*init)();
  void (*destroy)();
  bool (*loaded)();  // whether Instance() is non-null
};

template <typename Table>
TemplateLoader templateLoaderOf() {
  return {Table::kName, &Table::Init, &Table::Destroy, [] { return Table::Instance() != nullptr; }};
}

const std::vector<TemplateLoader>& templateLoadOrder();

}  // namespace zarn
