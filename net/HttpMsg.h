// One message for the HTTP request queue: int16 total size, int16 message
// id, then the body, built in place like any byte buffer.
#pragma once

#include <memory>

#include "net/ByteArray.h"

namespace zarn {

class HttpMsg : public ByteArray {
public:
  static constexpr unsigned kHeaderSize = 4;
  // Largest frame the 16-bit size field can describe.
  static constexpr unsigned kMaxFrameSize = 0xFFFF;

  HttpMsg() : HttpMsg(256) {}
  explicit HttpMsg(unsigned capacity) : ByteArray(capacity) {}
  ~HttpMsg() override = default;

  // Starts a new frame: size placeholder, then the id.
  void reset(int id);
  // Writes the current size over offset 0; false (and a log line) when the
  // frame has no header or is too long for the field.
  bool addSizeInfo();
  // Replaces the content with a whole frame; the id comes from its header.
  void assignFrame(const void* bytes, unsigned n);
  std::unique_ptr<HttpMsg> clone() const;

  int getId() const { return m_id; }

private:
  int m_id = 0;
};

}  // namespace zarn
