/*
 * Holds the parts of the wire code that need no template: WireReader's failure tracking and list
 * count check, and the text rendering helpers. The first failure is kept with its position, and
 * field notes are added as the nested reads return.
 */
#include "net/protocol/Wire.h"

#include <cstdio>

namespace zarn {

std::string WireReader::failure() const {
  if (!failed()) return std::string();
  std::string text = m_failed ? m_what : std::string("read past the end");
  // The body can have run past its end without fail() being called; no start position was noted
  // then, so the body's size stands in.
  const unsigned at = m_failed ? m_at : m_body.size();
  // Positions count from where the reader began: start 4, failure at 10 and size 24 give "at byte
  // 6 of 20".
  text += ", at byte " + std::to_string(at - m_start) + " of " + std::to_string(m_body.size() - m_start);
  if (!m_where.empty()) text += " (" + m_where + ")";
  return text;
}

bool WireReader::fail(std::string what, unsigned at) {
  if (!m_failed) {
    m_failed = true;
    m_what = std::move(what);
    m_at = at;
  }
  return false;
}

bool WireReader::checkRead(unsigned from) {
  if (!m_body.readPastEnd()) return true;
  return fail("read past the end", from);
}

bool WireReader::readCount(int& count, unsigned elementSize) {
  const unsigned from = m_body.readPosition();
  count = m_body.readInt();
  if (!checkRead(from)) return false;
  if (count < 0) return fail("negative list count " + std::to_string(count), from);
  const unsigned left = m_body.available();
  // With 20 bytes left and 8-byte elements at most 2 fit, so a count of 3 is refused before the
  // caller reserves memory.
  const unsigned most = left / (elementSize > 0 ? elementSize : 1);
  if (static_cast<unsigned>(count) > most)
    return fail("list count " + std::to_string(count) + " beyond the " + std::to_string(left) + " bytes left",
                from);
  return true;
}

void WireReader::noteField(const char* record, const char* field) {
  // Nested records note their field from the inside out, so keeping the first note keeps the most
  // precise one.
  if (!m_where.empty()) return;
  m_where = std::string(record) + "." + field;
}

void WireReader::noteIndex(unsigned index, const char* word) {
  if (!m_where.empty()) return;
  m_where = "field " + std::to_string(index + 1) + ", " + word;
}

namespace wiredetail {

void renderText(std::string& out, const std::string& text) {
  out += '"';
  // Unsigned, so bytes from 0x80 up compare as large values and print as two hex digits; a newline
  // becomes \x0a.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof(hex), "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void renderInt(std::string& out, long long value) { out += std::to_string(value); }

void renderFloat(std::string& out, double value, int digits) {
  char text[40];
  std::snprintf(text, sizeof(text), "%.*g", digits, value);
  out += text;
}

}  // namespace wiredetail
}  // namespace zarn
