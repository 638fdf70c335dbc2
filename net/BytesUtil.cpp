/*
 * Decodes little-endian values at a given address by assembling them from single bytes, so neither
 * the host's byte order nor the alignment of the pointer matters. Null is logged and read as zero;
 * no length is known here, so running past the end cannot be noticed.
 */
#include "net/BytesUtil.h"

#include <cstdint>
#include <cstring>

#include "platform/Log.h"

namespace zarn {
namespace {

// A fixed width, so the loop folds into one load where the host allows.
template <unsigned Width>
uint64_t littleEndian(const char* data) {
  // Through plain char, a byte of 0xFF could be sign-extended and set the upper bits of the value.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  uint64_t value = 0;
  for (unsigned i = 0; i < Width; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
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
  // Narrowing by way of uint16_t restores the sign: FE FF is 65534, then -2.
  return present(data) ? static_cast<short>(static_cast<uint16_t>(littleEndian<2>(data))) : 0;
}

int BytesUtil::ReadInt(const char* data) {
  return present(data) ? static_cast<int>(static_cast<uint32_t>(littleEndian<4>(data))) : 0;
}

float BytesUtil::ReadFloat(const char* data) {
  if (!present(data)) return 0;
  const uint32_t bits = static_cast<uint32_t>(littleEndian<4>(data));
  float v = 0;
  std::memcpy(&v, &bits, sizeof(v));
  return v;
}

double BytesUtil::ReadDouble(const char* data) {
  if (!present(data)) return 0;
  const uint64_t bits = littleEndian<8>(data);
  double v = 0;
  std::memcpy(&v, &bits, sizeof(v));
  return v;
}

long long BytesUtil::ReadInt64(const char* data) {
  return present(data) ? static_cast<long long>(littleEndian<8>(data)) : 0;
}

std::string BytesUtil::ReadString(const char* data) {
  // Starts empty because the overload leaves its target untouched for a length of 0 or less.
  std::string out;
  ReadString(data, out);
  return out;
}

void BytesUtil::ReadString(const char* data, std::string& out) {
  // Null gives a length of 0 here, so data + 2 is not formed from a null pointer.
  const short length = ReadShort(data);
  if (length <= 0) return;
  out.assign(data + 2, static_cast<std::size_t>(length));
}

}  // namespace zarn
