/*
 * Formats a message into one string, then hands it to the installed sink, or to standard error
 * when there is none. The mutex is held while the sink runs, so lines from several threads do not
 * interleave, and a sink must not log in turn. A capture installs a sink that points at itself and
 * clears it when destroyed, which waits for a line still being delivered.
 */
#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>

namespace plat {
namespace {

std::mutex g_sinkMutex;
LogSink g_sink;

void writeLine(const char* tag, const char* fmt, va_list args) {
  va_list copy;
  // Measuring uses up an argument list, so it works on a copy and leaves args for the second pass.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string line;
  if (length > 0) {
    line.resize(static_cast<std::size_t>(length));
    std::vsnprintf(line.data(), line.size() + 1, fmt, args);
  }
  std::lock_guard<std::mutex> lock(g_sinkMutex);
  if (g_sink) {
    g_sink(tag, line);
  } else {
    std::fprintf(stderr, "%s: %s\n", tag, line.c_str());
  }
}

}  // namespace

void logTag(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  writeLine(tag, fmt, args);
  va_end(args);
}

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  writeLine("zarn", fmt, args);
  va_end(args);
}

void setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(g_sinkMutex);
  g_sink = std::move(sink);
}

LogCapture::LogCapture() {
  setLogSink([this](const std::string& tag, const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tags.push_back(tag);
    m_lines.push_back(line);
  });
}

LogCapture::~LogCapture() { setLogSink(nullptr); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lines;
}

std::vector<std::string> LogCapture::tags() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_tags;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
std::size_t LogCapture::count(const std::string& text) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::size_t n = 0;
  for (const std::string& line : m_lines)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.clear();
  m_tags.clear();
}

}  // namespace plat
