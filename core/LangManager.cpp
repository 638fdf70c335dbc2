/*
 * Loads two tables through ScriptManager and answers lookups by key. The static lookups reach the
 * tables through Instance() and fall back to the key, while getFormatStr passes its arguments as
 * an array to formatText, which has them checked against the text.
 */
#include "core/LangManager.h"

#include "platform/Log.h"

namespace zarn {

void LangManager::init() {
  ScriptManager::readLangData(m_texts);
  initCSBLang();
}

void LangManager::initCSBLang() { ScriptManager::readCSBLangData(m_csbLang); }

std::string LangManager::getStr(std::string const& key) {
  const LangManager* lang = Instance();
  if (!lang) return key;
  const auto found = lang->m_texts.find(key);
  return found == lang->m_texts.end() ? key : found->second;
}

std::string LangManager::formatText(const char* key, const FormatArg* args, std::size_t count) {
  // Tested first because the lookup and the fallback returns would each build a std::string from
  // the null pointer, which is undefined.
  if (!key) {
    plat::log("[LangManager] getFormatStr of a null key");
    return std::string();
  }
  const LangManager* lang = Instance();
  if (!lang) return key;
  const auto found = lang->m_texts.find(key);
  if (found == lang->m_texts.end()) return key;
  std::string out;
  std::string why;
  if (!FormatCheck::format(found->second.c_str(), args, count, FormatCheck::Unused::kRefuse, out, why)) {
    plat::log("[LangManager] text of %s does not fit its arguments: %s", key, why.c_str());
    return found->second;
  }
  return out;
}

const LangManager::TextMap* LangManager::getCSBLang(std::string const& layoutName) const {
  const auto found = m_csbLang.find(layoutName);
  return found == m_csbLang.end() ? nullptr : &found->second;
}

}  // namespace zarn
