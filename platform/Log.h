// The platform log: one line per message with a tag; tests capture it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

// Writes one line under the tag; safe from any thread.
void logTag(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Writes one line under the game's tag "zarn".
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& tag, const std::string& line)>;
// Replaces where lines go (standard error by default); an empty sink restores it.
void setLogSink(LogSink sink);

// Collects every line written while it lives (and still forwards nothing to
// standard error), for tests.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  std::vector<std::string> tags() const;
  bool contains(const std::string& text) const;
  std::size_t count(const std::string& text) const;
  void clear();

private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_tags;
  std::vector<std::string> m_lines;
};

}  // namespace plat
