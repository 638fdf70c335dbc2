// Creates every model and loads every configuration table.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class DataManager : public Singleton<DataManager> {
public:
  DataManager() = default;
  ~DataManager() override = default;
  void init() {}
  void reset() {}
};

}  // namespace zarn
