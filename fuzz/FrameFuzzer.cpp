// Feeds arbitrary byte streams, in arbitrary pieces, into the transport's
// frame splitter and checks every delivered body against a plain reference
// split of the same stream.
//
// Input: byte 0 is a count k of piece sizes, then k little-endian 16-bit
// sizes (each plus one), then the stream. The pieces cycle through the
// sizes; without sizes the stream goes in whole (as far as it fits).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "net/ByteArray.h"
#include "net/MsgManager.h"
#include "platform/Log.h"

namespace {

using zarn::ByteArray;
using zarn::MsgManager;

constexpr int kHeader = MsgManager::kHeaderSize;
constexpr int kMaxLength = MsgManager::kBufferSize;
// Ids whose low three bits are 7 have no parser; this one disconnects.
constexpr short kDisconnectId = 0x2BAD;

struct RefFrame {
  std::size_t offset;
  int length;
  short id;
};

// The run being checked.
const uint8_t* g_stream = nullptr;
std::vector<RefFrame> g_reference;
std::size_t g_next = 0;  // next reference frame a parser should see
std::size_t g_unparsed = 0;
std::size_t g_logsWithoutParser = 0;
MsgManager* g_transport = nullptr;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool hasParser(short id) { return (id & 7) != 7; }

// Skips the frames without a parser (the splitter logs and drops them).
const RefFrame& expectNext() {
  while (g_next < g_reference.size() && !hasParser(g_reference[g_next].id)) {
    ++g_unparsed;
    ++g_next;
  }
  check(g_next < g_reference.size());
  return g_reference[g_next++];
}

void checkBody(ByteArray& body, int idClass) {
  const RefFrame& frame = expectNext();
  check((frame.id & 7) == idClass);
  check(body.readPosition() == 0);
  check(body.size() == static_cast<unsigned>(frame.length - kHeader));
  check(body.size() == 0 || std::memcmp(body.getData(), g_stream + frame.offset + kHeader, body.size()) == 0);
  // Parsers read with the bounded reads whatever the body holds.
  for (int i = 0; i < 8 && body.available() > 0; ++i) {
    body.readString();
    body.readInt();
    body.readLong();
  }
}

template <int IdClass>
void parser(ByteArray& body) {
  checkBody(body, IdClass);
}

// A parser that sends: dropped, as nothing is connected.
void sendingParser(ByteArray& body) {
  checkBody(body, 6);
  g_transport->cgPing();
}

void disconnectingParser(ByteArray& body) {
  checkBody(body, kDisconnectId & 7);
  g_transport->disconnect();
}

// Reference: frames up to the first bad length, the incomplete tail, or the
// disconnecting frame. Returns how far it got.
std::size_t referenceSplit(const uint8_t* data, std::size_t size, bool& badLength, bool& disconnects) {
  g_reference.clear();
  badLength = disconnects = false;
  std::size_t at = 0;
  while (size - at >= static_cast<std::size_t>(kHeader)) {
    int32_t length = 0;
    int16_t id = 0;
    uint32_t rawLength = 0;
    for (int i = 0; i < 4; ++i) rawLength |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    std::memcpy(&length, &rawLength, 4);
    const uint16_t rawId = static_cast<uint16_t>(data[at + 4] | data[at + 5] << 8);
    std::memcpy(&id, &rawId, 2);
    if (length < kHeader || length > kMaxLength) {
      badLength = true;
      break;
    }
    if (size - at < static_cast<std::size_t>(length)) break;
    g_reference.push_back({at, length, id});
    at += static_cast<std::size_t>(length);
    if (id == kDisconnectId) {
      disconnects = true;
      break;
    }
  }
  return at;
}

MsgManager& transport() {
  static MsgManager* instance = [] {
    plat::setLogSink([](const std::string&, const std::string& line) {
      if (line.find("does not have a callback") != std::string::npos) ++g_logsWithoutParser;
    });
    auto* t = new MsgManager();
    for (int id = -32768; id <= 32767; ++id) {
      const short s = static_cast<short>(id);
      if (!hasParser(s)) continue;
      switch (s == kDisconnectId ? -1 : (s & 7)) {
        case -1:
          t->addGCCallback(s, disconnectingParser);
          break;
        case 0:
          t->addGCCallback(s, parser<0>);
          break;
        case 1:
          t->addGCCallback(s, parser<1>);
          break;
        case 2:
          t->addGCCallback(s, parser<2>);
          break;
        case 3:
          t->addGCCallback(s, parser<3>);
          break;
        case 4:
          t->addGCCallback(s, parser<4>);
          break;
        case 5:
          t->addGCCallback(s, parser<5>);
          break;
        default:
          t->addGCCallback(s, sendingParser);
          break;
      }
    }
    return t;
  }();
  return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  MsgManager& mm = transport();
  g_transport = &mm;
  mm.disconnect();  // a clean buffer for every input

  std::size_t at = 0;
  std::vector<std::size_t> pieces;
  if (size > 0) {
    const std::size_t count = data[0];
    at = 1;
    for (std::size_t i = 0; i < count && size - at >= 2; ++i, at += 2)
      pieces.push_back(static_cast<std::size_t>(data[at] | data[at + 1] << 8) + 1);
  }
  const uint8_t* stream = data + at;
  const std::size_t streamSize = size - at;

  bool badLength = false;
  bool disconnects = false;
  const std::size_t consumed = referenceSplit(stream, streamSize, badLength, disconnects);
  g_stream = stream;
  g_next = 0;
  g_unparsed = 0;
  g_logsWithoutParser = 0;

  std::size_t fed = 0;
  bool stalled = false;
  // Each pass feeds at least one byte or ends the loop.
  for (std::size_t piece = 0; fed < streamSize && !stalled;) {
    std::size_t want = pieces.empty() ? streamSize - fed : pieces[piece++ % pieces.size()];
    if (want > streamSize - fed) want = streamSize - fed;
    // What does not fit is offered again, as the socket would keep it.
    while (want > 0) {
      const int taken = mm.receiveBytes(reinterpret_cast<const char*>(stream + fed), static_cast<int>(want));
      check(taken >= 0 && static_cast<std::size_t>(taken) <= want);
      fed += static_cast<std::size_t>(taken);
      want -= static_cast<std::size_t>(taken);
      if (g_next > 0 && g_reference[g_next - 1].id == kDisconnectId) {
        stalled = true;
        break;
      }
      if (taken == 0) {
        stalled = true;
        break;
      }
    }
  }

  // Every frame the reference found was delivered (or logged), no more.
  while (g_next < g_reference.size() && !hasParser(g_reference[g_next].id)) {
    ++g_unparsed;
    ++g_next;
  }
  check(g_next == g_reference.size());
  check(g_logsWithoutParser == g_unparsed);
  check(mm.fill() >= 0 && mm.fill() <= MsgManager::kBufferSize);
  if (disconnects) {
    check(mm.fill() == 0);
  } else {
    // What follows the last complete frame waits in the buffer.
    check(static_cast<std::size_t>(mm.fill()) == fed - consumed);
    // Only a bad length stops the splitter with the buffer full.
    if (stalled) check(badLength && mm.fill() == MsgManager::kBufferSize);
  }
  return 0;
}
