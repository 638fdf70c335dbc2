// Reads the wire encoding of ByteArray straight from a raw pointer, without
// a buffer object and without advancing anything. The caller checks that the
// bytes are there (the transport reads frame headers it has measured).
#pragma once

#include <string>

namespace zarn {

class BytesUtil {
public:
  static char ReadChar(const char* data);
  static short ReadShort(const char* data);
  static int ReadInt(const char* data);
  static float ReadFloat(const char* data);
  static double ReadDouble(const char* data);
  static long long ReadInt64(const char* data);
  // A short length, then that many bytes; empty for a length of 0 or less.
  static std::string ReadString(const char* data);
  // Assigns out only when the length is 1 or more.
  static void ReadString(const char* data, std::string& out);
};

}  // namespace zarn
