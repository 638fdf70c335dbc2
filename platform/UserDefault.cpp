#include "platform/UserDefault.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace plat {
namespace {

std::mutex g_instanceMutex;
UserDefault* g_instance = nullptr;

// The store holds a handful of settings; more than this is a damaged file.
constexpr std::size_t kMaxEntries = 10000;

std::string formatReal(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.*g", digits, value);
  return buffer;
}

bool parseLong(const std::string& text, long long& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end == text.c_str() + text.size();
}

bool parseReal(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// XML text for a value (or, in an attribute, a key) that reads back byte for
// byte: a parser turns a raw CR or CRLF into LF and drops text that is only
// blanks, but keeps what comes as a character reference. Plain text is
// written as it is, so the file stays as readable as before.
void appendEscaped(std::string& out, const std::string& text, bool attribute) {
  const bool onlyBlanks = text.find_first_not_of(" \t\n\r") == std::string::npos;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"':
        if (attribute) {
          out += "&quot;";
          continue;
        }
        break;
      default: break;
    }
    const bool blank = c == ' ' || c == '\t' || c == '\n';
    if (c == '\r' || (c < 0x20 && !blank) || (blank && onlyBlanks) || (attribute && blank && c != ' ')) {
      out += "&#" + std::to_string(c) + ";";
    } else {
      out.push_back(ch);
    }
  }
}

}  // namespace

UserDefault* UserDefault::getInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) {
    g_instance = new UserDefault();
    g_instance->load();
  }
  return g_instance;
}

void UserDefault::destroyInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

void UserDefault::load() {
  std::string text;
  // A missing file is a first run. A leftover temporary file from an
  // interrupted flush is never read: only the renamed file counts.
  if (!FileUtils::getInstance()->getWritableContents(fileName(), text)) return;
  tinyxml2::XMLDocument doc;
  const tinyxml2::XMLElement* root = nullptr;
  if (doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) root = doc.FirstChildElement("settings");
  if (!root) {
    plat::log("[UserDefault] %s is damaged, starting with no settings", fileName());
    return;
  }
  std::size_t count = 0;
  for (auto* entry = root->FirstChildElement("entry"); entry; entry = entry->NextSiblingElement("entry")) {
    if (++count > kMaxEntries) {
      plat::log("[UserDefault] %s holds too many entries, the rest are ignored", fileName());
      break;
    }
    const char* key = entry->Attribute("key");
    if (!key) continue;
    const char* value = entry->GetText();
    m_values[key] = value ? value : "";
  }
}

bool UserDefault::lookup(const std::string& key, std::string& text) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_values.find(key);
  if (it == m_values.end()) return false;
  text = it->second;
  return true;
}

void UserDefault::set(const std::string& rawKey, std::string text) {
  // The file cannot hold a NUL character: a key or text ends at its first
  // one, in memory as in the file.
  const std::string key = rawKey.substr(0, rawKey.find('\0'));
  text.erase(std::min(text.size(), text.find('\0')));
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_values.find(key);
  if (it != m_values.end() && it->second == text) return;
  m_values[key] = std::move(text);
  m_dirty = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const {
  std::string text;
  if (!lookup(key, text)) return def;
  if (text == "true") return true;
  if (text == "false") return false;
  return def;
}

int UserDefault::getIntegerForKey(const std::string& key, int def) const {
  std::string text;
  long long value = 0;
  if (!lookup(key, text) || !parseLong(text, value)) return def;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(value);
}

float UserDefault::getFloatForKey(const std::string& key, float def) const {
  return static_cast<float>(getDoubleForKey(key, def));
}

double UserDefault::getDoubleForKey(const std::string& key, double def) const {
  std::string text;
  double value = 0;
  if (!lookup(key, text) || !parseReal(text, value)) return def;
  return value;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
  std::string text;
  return lookup(key, text) ? text : def;
}

bool UserDefault::hasKey(const std::string& key) const {
  std::string text;
  return lookup(key, text);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }
// Nine and seventeen significant digits read back to the same float and double.
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, formatReal(value, 9)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, formatReal(value, 17)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void UserDefault::deleteValueForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_values.erase(key) > 0) m_dirty = true;
}

bool UserDefault::flush() {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n";
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_dirty) return true;
    // Cleared now so a change made while the file is written marks it again.
    m_dirty = false;
    for (const auto& [key, value] : m_values) {
      text += "    <entry key=\"";
      appendEscaped(text, key, true);
      text += "\">";
      appendEscaped(text, value, false);
      text += "</entry>\n";
    }
  }
  text += "</settings>\n";
  if (!FileUtils::getInstance()->writeStringToWritable(fileName(), text)) {
    plat::log("[UserDefault] flush failed, the stored settings are unchanged");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dirty = true;
    return false;
  }
  return true;
}

}  // namespace plat
