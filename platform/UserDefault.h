// The key-value settings store: typed values with defaults, kept in one file
// of the writable folder ("UserDefault.xml"), replaced atomically by flush().
// Keys and texts come back byte for byte (blanks, CR, control characters
// included), up to a NUL character, which the file cannot hold.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace plat {

class UserDefault {
public:
  // Loads the file on first use, so the writable folder must be set before.
  static UserDefault* getInstance();
  // Drops the instance without saving (unflushed changes are lost); the next
  // getInstance() reads the file again.
  static void destroyInstance();
  static const char* fileName() { return "UserDefault.xml"; }

  // A missing key, or a stored text that does not read as the type, gives
  // the default.
  bool getBoolForKey(const std::string& key, bool def = false) const;
  int getIntegerForKey(const std::string& key, int def = 0) const;
  float getFloatForKey(const std::string& key, float def = 0.f) const;
  double getDoubleForKey(const std::string& key, double def = 0.0) const;
  std::string getStringForKey(const std::string& key, const std::string& def = std::string()) const;
  bool hasKey(const std::string& key) const;

  // Change the values in memory; flush() stores them.
  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);
  void deleteValueForKey(const std::string& key);

  // Writes every value (temporary file, then rename); false when the file
  // could not be replaced, in which case the old file is still whole.
  bool flush();

private:
  UserDefault() = default;
  void load();
  void set(const std::string& key, std::string text);
  bool lookup(const std::string& key, std::string& text) const;

  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_values;
  bool m_dirty = false;
};

}  // namespace plat
