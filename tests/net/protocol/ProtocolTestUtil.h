// Bodies written as hex or cut from others, and what the registered
// parsers read from them, for the protocol tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "net/ByteArray.h"
#include "net/protocol/GCMessage.h"
#include "net/protocol/GCMessageFamilies.h"

namespace zarn::test {

class HexBody : public ByteArray {
public:
  // "01 FE 02": bytes separated by spaces.
  explicit HexBody(const std::string& hex) {
    std::istringstream in(hex);
    std::string byte;
    while (in >> byte) writeByte(static_cast<unsigned char>(std::strtoul(byte.c_str(), nullptr, 16)));
  }
  // The first n bytes of another body.
  HexBody(const ByteArray& from, unsigned n) { writeData(from.getData(), n < from.size() ? n : from.size()); }
};

inline std::string hexOf(const char* data, std::size_t n) {
  std::string out;
  char byte[4];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(byte, sizeof(byte), i ? " %02X" : "%02X", static_cast<unsigned char>(data[i]));
    out += byte;
  }
  return out;
}
inline std::string hexOf(const ByteArray& bytes) { return hexOf(bytes.getData(), bytes.size()); }
inline std::string hexOf(const std::string& bytes) { return hexOf(bytes.data(), bytes.size()); }

// What the registered parser of id reads from a hex body, as "(value,
// ...)"; a test failure and "" when no family registered the id.
inline std::string readReply(short id, const std::string& hex) {
  const GCMessageInfo* info = findGCMessageInfo(id);
  if (!info) {
    ADD_FAILURE() << "no parser for " << id;
    return std::string();
  }
  HexBody body(hex);
  return info->render(body);
}

}  // namespace zarn::test
