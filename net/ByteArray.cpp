/*
 * Appends values at m_size and takes them from m_readPos, over either an owned heap block or
 * borrowed bytes. Typed writes turn into unsigned integers and go through writeLittleEndian, which
 * asks ensureCapacity for room; sequential reads go through take, which checks what is left. A
 * view's capacity equals its size, so an append to it has to grow, and growTo then swaps the
 * borrowed bytes for an owned copy.
 */
#include "net/ByteArray.h"

#include <cstring>
#include <limits>

#include "platform/Log.h"

namespace zarn {
namespace {

constexpr uint64_t kGrowthStep = 256;

// Byte by byte, so the wire stays little-endian whatever the host is.
template <typename U>
void storeLittleEndian(unsigned char* at, U value) {
  // The lowest byte goes first: a uint16_t of 0x1234 is stored as 34 12.
  for (std::size_t i = 0; i < sizeof(U); ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

template <typename U>
U loadLittleEndian(const unsigned char* at) {
  U value = 0;
  // Each byte is widened to U before the shift, since shifting a plain int by 32 or more would be
  // undefined for the 8-byte values.
  for (std::size_t i = 0; i < sizeof(U); ++i)
    value = static_cast<U>(value | static_cast<U>(at[i]) << (8 * i));
  return value;
}

}  // namespace

ByteArray::ByteArray(unsigned capacity) { reserve(capacity); }

ByteArray::~ByteArray() {
  // A view's bytes belong to someone else, so just an owned block is deleted.
  if (!m_view) delete[] m_data;
}

// Needs newCapacity to be at least m_size, since that many bytes are copied over. The read
// position is kept, so reading can go on after a view has become an owned block.
void ByteArray::growTo(unsigned newCapacity) {
  // The trailing () zeroes the block. clearWritten() relies on this when it leaves the bytes past
  // m_size alone.
  char* block = new char[newCapacity]();
  if (m_data) {
    std::memcpy(block, m_data, m_size);
    if (!m_view) delete[] m_data;
  }
  m_data = block;
  m_capacity = newCapacity;
  m_view = false;
}

void ByteArray::ownBytes() {
  if (m_view) growTo(m_size > 0 ? m_size : 1);
}

void ByteArray::forgetView() {
  m_data = nullptr;
  m_capacity = 0;
  m_size = 0;
  m_readPos = 0;
  m_readPastEnd = false;
  m_view = false;
}

// Leaves m_size and m_readPos as they were, so the caller has to set them next, as view() does.
void ByteArray::releaseBlock() {
  delete[] m_data;
  m_data = nullptr;
  m_capacity = 0;
}

void ByteArray::reserve(unsigned n) {
  if (n > m_capacity) growTo(n);
}

bool ByteArray::ensureCapacity(uint64_t needed) {
  if (needed <= m_capacity) return true;
  // Rounds the shortfall up to whole steps, counted from the current capacity: at 1024, needing
  // 1030 is 6 short, so one step gives 1280; needing 1281 is 257 short, so two steps give 1536.
  const uint64_t steps = (needed - m_capacity + kGrowthStep - 1) / kGrowthStep;
  const uint64_t newCapacity = m_capacity + steps * kGrowthStep;
  // The sum is 64-bit, so a size too large for unsigned is caught here instead of wrapping to a
  // small block.
  if (newCapacity > std::numeric_limits<unsigned>::max()) {
    plat::log("[ByteArray] cannot grow to %llu bytes", static_cast<unsigned long long>(needed));
    return false;
  }
  growTo(static_cast<unsigned>(newCapacity));
  return true;
}

void ByteArray::clear() {
  if (m_view) return forgetView();
  // Reset before the early return, because a read from a buffer without a block sets this flag
  // too.
  m_readPastEnd = false;
  if (!m_data) return;
  std::memset(m_data, 0, m_capacity);
  m_readPos = 0;
  m_size = 0;
}

void ByteArray::clearWritten() {
  if (m_view) return forgetView();
  if (m_data && m_size > 0) std::memset(m_data, 0, m_size);
  m_readPos = 0;
  m_size = 0;
  m_readPastEnd = false;
}

bool ByteArray::isEqual(const ByteArray* other) const {
  // Compares written bytes alone; capacity, read position and ownership play no part.
  if (!other || other->m_size != m_size) return false;
  // Two empty buffers are equal without memcmp, whose pointers could be null here.
  return m_size == 0 || std::memcmp(m_data, other->m_data, m_size) == 0;
}

void ByteArray::writeData(const void* src, unsigned n) {
  if (n == 0) return;
  if (!src) {
    plat::log("[ByteArray] writeData of %u bytes from null", n);
    return;
  }
  if (!ensureCapacity(static_cast<uint64_t>(m_size) + n)) return;
  std::memcpy(m_data + m_size, src, n);
  m_size += n;
}

void ByteArray::writeDataAtIndex(const void* src, unsigned n, unsigned index) {
  if (n == 0) return;
  if (!src) {
    plat::log("[ByteArray] writeDataAtIndex of %u bytes from null", n);
    return;
  }
  const uint64_t end = static_cast<uint64_t>(index) + n;
  // Inside a view's bytes no growth would copy them first.
  ownBytes();
  // An index beyond m_size leaves a gap that counts as written: with size 4, two bytes at index 10
  // give size 12, and bytes 4 to 9 stay zero unless getMutableData() was used to change them.
  if (!ensureCapacity(end)) return;
  std::memcpy(m_data + index, src, n);
  if (end > m_size) m_size = static_cast<unsigned>(end);
}

// When room cannot be had, the value is dropped and the size stays; ensureCapacity has logged it.
template <typename U>
void ByteArray::writeLittleEndian(U value) {
  if (!ensureCapacity(static_cast<uint64_t>(m_size) + sizeof(U))) return;
  storeLittleEndian(reinterpret_cast<unsigned char*>(m_data) + m_size, value);
  m_size += sizeof(U);
}

void ByteArray::writeChar(char v) { writeLittleEndian(static_cast<uint8_t>(v)); }

void ByteArray::writeByte(unsigned char v) { writeLittleEndian(static_cast<uint8_t>(v)); }

void ByteArray::writeBool(bool v) { writeLittleEndian(static_cast<uint8_t>(v ? 1 : 0)); }

// Negative values travel as two's complement: -2 goes out as FE FF.
void ByteArray::writeShort(short v) { writeLittleEndian(static_cast<uint16_t>(v)); }

void ByteArray::writeInt(int v) { writeLittleEndian(static_cast<uint32_t>(v)); }

void ByteArray::writeFloat(float v) {
  uint32_t bits = 0;
  // Copies the bit pattern, since reading a float through an integer pointer would break the
  // aliasing rules. 1.0f becomes 00 00 80 3F on the wire.
  std::memcpy(&bits, &v, sizeof(bits));
  writeLittleEndian(bits);
}

void ByteArray::writeDouble(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof(bits));
  writeLittleEndian(bits);
}

void ByteArray::writeInt64(long long v) { writeLittleEndian(static_cast<uint64_t>(v)); }

void ByteArray::writeLong(long long v) { writeInt64(v); }

void ByteArray::writeString(const char* text) {
  if (!text) {
    plat::log("[ByteArray] writeString of null, written empty");
    // An empty string still writes its length of 0, so the fields after it stay where a reader
    // expects them.
    text = "";
  }
  std::size_t length = std::strlen(text);
  // A length above 32767 would turn negative as a short, and readString() would take it for an
  // empty text.
  if (length > kMaxStringLength) {
    plat::log("[ByteArray] writeString of %zu bytes cut to %u", length, kMaxStringLength);
    length = kMaxStringLength;
  }
  writeShort(static_cast<short>(length));
  writeData(text, static_cast<unsigned>(length));
}

void ByteArray::writeString(const std::string& text) { writeString(text.c_str()); }

// The pointer leads into the buffer itself, so it must be used before the next write or clear.
const unsigned char* ByteArray::take(unsigned n) {
  // m_readPos does not exceed m_size, so available() cannot wrap. With size 6 and position 4, a
  // readInt() finds 2 bytes left, moves to 6 and yields 0.
  if (n > available()) {
    m_readPos = m_size;
    m_readPastEnd = true;
    return nullptr;
  }
  const unsigned char* at = reinterpret_cast<const unsigned char*>(m_data) + m_readPos;
  m_readPos += n;
  return at;
}

template <typename U>
U ByteArray::readLittleEndian() {
  const unsigned char* at = take(sizeof(U));
  return at ? loadLittleEndian<U>(at) : 0;
}

void ByteArray::readData(void* dst, unsigned n) {
  if (n == 0) return;
  const unsigned char* at = take(n);
  if (at && dst) std::memcpy(dst, at, n);
}

char ByteArray::readChar() { return static_cast<char>(static_cast<int8_t>(readLittleEndian<uint8_t>())); }

unsigned char ByteArray::readByte() { return readLittleEndian<uint8_t>(); }

bool ByteArray::readBool() { return readLittleEndian<uint8_t>() != 0; }

short ByteArray::readShort() { return static_cast<short>(readLittleEndian<uint16_t>()); }

int ByteArray::readInt() { return static_cast<int>(readLittleEndian<uint32_t>()); }

float ByteArray::readFloat() {
  const uint32_t bits = readLittleEndian<uint32_t>();
  float v = 0;
  std::memcpy(&v, &bits, sizeof(v));
  return v;
}

double ByteArray::readDouble() {
  const uint64_t bits = readLittleEndian<uint64_t>();
  double v = 0;
  std::memcpy(&v, &bits, sizeof(v));
  return v;
}

long long ByteArray::readInt64() { return static_cast<long long>(readLittleEndian<uint64_t>()); }

long long ByteArray::readLong() { return readInt64(); }

std::string ByteArray::readString() {
  const short length = readShort();
  // Just the two length bytes are consumed in this case.
  if (length <= 0) return std::string();
  // A length larger than the rest gives an empty string, not a partial one: 10 announced with 3
  // left exhausts the buffer.
  const unsigned char* at = take(static_cast<unsigned>(length));
  if (!at) return std::string();
  return std::string(reinterpret_cast<const char*>(at), static_cast<std::size_t>(length));
}

void ByteArray::readDataAtIndex(void* dst, unsigned n, unsigned index) const {
  if (n == 0 || !dst) return;
  // Summed in 64 bits, as index 0xFFFFFFFF plus 2 would wrap to 1 and pass. A refused range is
  // logged but does not set readPastEnd().
  if (static_cast<uint64_t>(index) + n > m_size) {
    plat::log("[ByteArray] readDataAtIndex of %u bytes at %u past the size %u", n, index, m_size);
    return;
  }
  std::memcpy(dst, m_data + index, n);
}

}  // namespace zarn
