// A file name part that comes from the server must not reach another
// folder or pick another kind of file: letters, digits, '_' and '-' only.
#pragma once

#include <string>

namespace zarn {

inline bool isPlainName(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

}  // namespace zarn
