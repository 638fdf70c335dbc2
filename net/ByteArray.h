// The growable byte buffer every network message is built in and read from.
// Values are little-endian with no padding; strings are a 16-bit length and
// the bytes. A read past the written data yields zero values and exhausts
// the buffer, so a short body parses into zeros instead of garbage; the
// buffer remembers that it happened, so a parser can refuse such a body.
#pragma once

#include <cstdint>
#include <string>

namespace zarn {

class ByteArray {
public:
  // Longest text a string field can carry; longer texts are cut.
  static constexpr unsigned kMaxStringLength = 32767;

  ByteArray() = default;
  // Reserves exactly that capacity.
  explicit ByteArray(unsigned capacity);
  virtual ~ByteArray();

  ByteArray(const ByteArray&) = delete;
  ByteArray& operator=(const ByteArray&) = delete;

  // Grows to exactly n bytes when smaller; never shrinks.
  void reserve(unsigned n);
  // Zeroes the whole block and rewinds; the capacity stays.
  void clear();
  // The same for a buffer reused per message: zeroes only the written bytes,
  // since the rest are still zero unless written through getMutableData().
  void clearWritten();

  // Reads n bytes it does not own (a received body where it arrived),
  // without copying them. The bytes must outlive the view. Any write, or
  // getMutableData(), first copies them into a block of its own, so the
  // viewed bytes are never changed; clearing forgets them.
  void view(const char* data, unsigned n) {
    if (!m_view && m_data) releaseBlock();
    m_data = n > 0 ? const_cast<char*>(data) : nullptr;  // never written through
    m_capacity = m_size = m_data ? n : 0;
    m_readPos = 0;
    m_readPastEnd = false;
    m_view = m_data != nullptr;
  }
  bool isView() const { return m_view; }

  unsigned size() const { return m_size; }
  unsigned capacity() const { return m_capacity; }
  unsigned available() const { return m_size - m_readPos; }
  unsigned readPosition() const { return m_readPos; }
  const char* getData() const { return m_data; }
  char* getMutableData() {
    if (m_view) ownBytes();
    return m_data;
  }
  bool isEqual(const ByteArray* other) const;
  // Rewinds reading and forgets an earlier read past the end.
  void resetRead() {
    m_readPos = 0;
    m_readPastEnd = false;
  }
  // A read since the last clear or rewind wanted more than was left.
  bool readPastEnd() const { return m_readPastEnd; }

  void writeData(const void* src, unsigned n);
  void writeChar(char v);
  void writeByte(unsigned char v);
  void writeBool(bool v);
  void writeShort(short v);
  void writeInt(int v);
  void writeFloat(float v);
  void writeDouble(double v);
  void writeInt64(long long v);
  void writeLong(long long v);
  // The text up to its first NUL, at most kMaxStringLength bytes.
  void writeString(const char* text);
  void writeString(const std::string& text);
  // Copies to an absolute offset (the frame length at 0, say); the size
  // moves only when the bytes reach past it. The read position stays.
  void writeDataAtIndex(const void* src, unsigned n, unsigned index);

  // Each read needing more than available() leaves dst as it was (or gives
  // the zero value), moves the read position to the end and sets
  // readPastEnd().
  void readData(void* dst, unsigned n);
  char readChar();
  unsigned char readByte();
  bool readBool();
  short readShort();
  int readInt();
  float readFloat();
  double readDouble();
  long long readInt64();
  long long readLong();
  std::string readString();
  // Copies from an absolute offset without moving the read position; a range
  // outside the written data leaves dst as it was.
  void readDataAtIndex(void* dst, unsigned n, unsigned index) const;

private:
  // Makes room for `needed` bytes in 256-byte steps; false when it cannot.
  bool ensureCapacity(uint64_t needed);
  void growTo(unsigned newCapacity);
  // A view's bytes copied into a block of its own.
  void ownBytes();
  void forgetView();
  void releaseBlock();
  // Takes n bytes at the read position, or exhausts the buffer and gives null.
  const unsigned char* take(unsigned n);
  template <typename U>
  U readLittleEndian();
  template <typename U>
  void writeLittleEndian(U value);

  char* m_data = nullptr;
  unsigned m_capacity = 0;
  unsigned m_readPos = 0;
  unsigned m_size = 0;
  bool m_readPastEnd = false;
  bool m_view = false;
};

}  // namespace zarn
