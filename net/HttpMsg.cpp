/*
 * Builds and copies frames whose size is filled in last: reset leaves a placeholder, the caller
 * appends the body, and addSizeInfo records the size reached by then, so later appends need
 * another call.
 */
#include "net/HttpMsg.h"

#include <cstdint>

#include "platform/Log.h"

namespace zarn {

void HttpMsg::reset(int id) {
  clear();
  writeShort(0);
  writeShort(static_cast<short>(id));
  m_id = id;
}

bool HttpMsg::addSizeInfo() {
  if (size() < kHeaderSize || size() > kMaxFrameSize) {
    plat::log("[HttpMsg] frame %d of %u bytes has no room for its size", m_id, size());
    return false;
  }
  const auto length = static_cast<uint16_t>(size());
  // Low byte first: 300 bytes is 0x012C, stored as 2C 01.
  const unsigned char field[2] = {static_cast<unsigned char>(length & 0xFF),
                                  static_cast<unsigned char>(length >> 8)};
  writeDataAtIndex(field, sizeof(field), 0);
  return true;
}

void HttpMsg::assignFrame(const void* bytes, unsigned n) {
  clear();
  writeData(bytes, n);
  m_id = 0;
  // A frame under 4 bytes is kept, with id 0.
  if (size() >= kHeaderSize) {
    const auto* at = reinterpret_cast<const unsigned char*>(getData());
    m_id = static_cast<short>(at[2] | at[3] << 8);
  }
}

std::unique_ptr<HttpMsg> HttpMsg::clone() const {
  auto copy = std::make_unique<HttpMsg>(size());
  copy->writeData(getData(), size());
  copy->m_id = m_id;
  return copy;
}

}  // namespace zarn
