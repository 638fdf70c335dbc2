#include "net/BytesUtil.h"

#include <cstdint>
#include <cstring>

#include "platform/Log.h"

namespace zarn {
namespace {

uint64_t littleEndian(const char* data, unsigned width) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  uint64_t value = 0;
  for (unsigned i = 0; i < width; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}

bool present(const char* data) {
  if (data) return true;
  plat::log("[BytesUtil] read from null");
  return false;
}

}  // namespace

char BytesUtil::ReadChar(const char* data) { return present(data) ? data[0] : 0; }

short BytesUtil::ReadShort(const char* data) {
  return present(data) ? static_cast<short>(static_cast<uint16_t>(littleEndian(data, 2))) : 0;
}

int BytesUtil::ReadInt(const char* data) {
  return present(data) ? static_cast<int>(static_cast<uint32_t>(littleEndian(data, 4))) : 0;
}

float BytesUtil::ReadFloat(const char* data) {
  if (!present(data)) return 0;
  const uint32_t bits = static_cast<uint32_t>(littleEndian(data, 4));
  float v = 0;
  std::memcpy(&v, &bits, sizeof(v));
  return v;
}

double BytesUtil::ReadDouble(const char* data) {
  if (!present(data)) return 0;
  const uint64_t bits = littleEndian(data, 8);
  double v = 0;
  std::memcpy(&v, &bits, sizeof(v));
  return v;
}

long long BytesUtil::ReadInt64(const char* data) {
  return present(data) ? static_cast<long long>(littleEndian(data, 8)) : 0;
}

std::string BytesUtil::ReadString(const char* data) {
  std::string out;
  ReadString(data, out);
  return out;
}

void BytesUtil::ReadString(const char* data, std::string& out) {
  const short length = ReadShort(data);
  if (length <= 0) return;
  out.assign(data + 2, static_cast<std::size_t>(length));
}

}  // namespace zarn
