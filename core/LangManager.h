// Visible texts by key.
#pragma once

#include <string>

#include "core/Singleton.h"

namespace zarn {

class LangManager : public Singleton<LangManager> {
public:
  LangManager() = default;
  ~LangManager() override = default;
  void init() {}
  // Stand-in until the language table lands: the key itself, as for a
  // missing key.
  std::string getStr(std::string const& key) const { return key; }
};

}  // namespace zarn
