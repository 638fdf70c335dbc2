// Every visible text by key (the script global Lang), and per layout file
// which child shows which text key (CSB_NODE_LANG). Filled once on the
// preloader's worker during the game-data step, read on the main thread
// only after it has ended; no locks.
#pragma once

#include <string>

#include "core/FormatCheck.h"
#include "core/ScriptManager.h"
#include "core/Singleton.h"

namespace zarn {

class LangManager : public Singleton<LangManager> {
public:
  using TextMap = ScriptManager::LangMap;
  using CSBLangMap = ScriptManager::CSBLangMap;

  LangManager() = default;
  ~LangManager() override = default;

  void init();
  void initCSBLang();

  // Every caller's way to a text. The key itself when it is missing, so a
  // missing translation shows, and while no LangManager exists (start-up,
  // tests without texts).
  static std::string getStr(std::string const& key);

  // The key's text formatted printf-style with the arguments (numbers and
  // texts), cut at 4,095 bytes. A missing key gives the key unformatted. A
  // text whose conversions do not fit the arguments in number and kind is
  // logged and given back unformatted: translations are data and must not
  // make the formatter read what was never passed. With no LangManager, the
  // key unformatted.
  template <typename... Args>
  static std::string getFormatStr(const char* key, const Args&... args) {
    const FormatArg list[sizeof...(Args) + 1] = {FormatArg::of(args)...};
    return formatText(key, list, sizeof...(Args));
  }
  template <typename... Args>
  static std::string getFormatStr(std::string const& key, const Args&... args) {
    return getFormatStr(key.c_str(), args...);
  }

  // The layout's child path -> text key entries, null when it has none. The
  // map is never erased from, so the pointer stays valid.
  const TextMap* getCSBLang(std::string const& layoutName) const;

private:
  static std::string formatText(const char* key, const FormatArg* args, std::size_t count);

  TextMap m_texts;
  CSBLangMap m_csbLang;
};

}  // namespace zarn
