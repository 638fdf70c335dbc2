/*
 * Walks strings one UTF-8 code point at a time to count, cut and split them. Every function steps
 * by sequenceLength(), so they agree on where characters start. A broken byte counts as one
 * character, so each step moves forward and splitting loses no bytes.
 */
#include "platform/ui/Utf8.h"

namespace plat {
namespace ui {
namespace {

// Bytes of the code point starting at text[i] (1 for a broken sequence).
std::size_t sequenceLength(const std::string& text, std::size_t i) {
  // Unsigned, because a signed char would make bytes from 0x80 up negative and pass the first
  // test.
  auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xe  ? 3
                       : (lead >> 3) == 0x1e ? 4
                                             : 1;
  // A sequence cut off by the end of the string counts byte by byte.
  if (i + length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 1;
  return length;
}

}  // namespace

std::size_t utf8Length(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) i += sequenceLength(text, i);
  return count;
}

std::string utf8Prefix(const std::string& text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) i += sequenceLength(text, i);
  // A count beyond the end returns the whole string.
  return text.substr(0, i);
}

std::string utf8DropLast(const std::string& text) {
  std::size_t i = 0, last = 0;
  while (i < text.size()) {
    last = i;
    i += sequenceLength(text, i);
  }
  return text.substr(0, last);
}

std::vector<std::string> utf8Split(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = sequenceLength(text, i);
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace ui
}  // namespace plat
