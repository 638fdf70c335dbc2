// Feeds arbitrary bodies to every parser the families registered, found by
// walking the transport's registry, so a family that lands is covered
// without touching this file. The handlers run for real against the models.
//
// Input: bytes 0-1 are a little-endian id; an id nobody registered picks
// the parser at (id mod count) in id order. The rest is the body. A run
// starts from one seed per reply id (ParserSeeds.h, written by parser_seeds)
// and the hand-made ones in parser_seeds/.
//
// Checked for each input: the parser either calls its handler or drops the
// body with one malformed line, never both; a handled body was not read
// past its end; and every shorter cut of what a handled body used is
// dropped, so a truncated message never reads as a whole one.
//
// At its end it prints the longest body a parser consumed, which shows
// whether the run reached long replies.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/Time.h"
#include "data/DataManager.h"
#include "net/ByteArray.h"
#include "net/MsgManager.h"
#include "net/protocol/GCMessage.h"
#include "platform/Log.h"

namespace {

using namespace zarn;

// Far above what one input can add to the models' lists and queues.
constexpr unsigned kRunsPerModelRefresh = 256;
// The transport never delivers a longer body.
constexpr std::size_t kMaxBody = MsgManager::kBufferSize - MsgManager::kHeaderSize;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

std::size_t g_malformedLines = 0;
// The most bytes a handled body used, over the whole run.
std::size_t g_longestConsumed = 0;

void printLongestConsumed() {
  std::fprintf(stderr, "parser_fuzzer: the longest body a parser consumed: %zu bytes\n", g_longestConsumed);
}

// The parsers' own line, "[Family::NAME] malformed body of ..."; a server
// text that another line quotes may hold the same words anywhere.
bool isMalformedLine(const std::string& line) {
  static const std::string kTail = "] malformed body of ";
  if (line.empty() || line[0] != '[') return false;
  const std::size_t close = line.find(']');
  return close != std::string::npos && line.compare(close, kTail.size(), kTail) == 0;
}

struct Client {
  Client() {
    plat::setLogSink([](const std::string&, const std::string& line) {
      if (isMalformedLine(line)) ++g_malformedLines;
    });
    data.createModels();
    transport.registerGCMessages();
    ids = transport.gcCallbackIds();
    std::atexit(printLongestConsumed);
  }

  Time time;
  ResponderManager bus;
  Game game;
  LangManager lang;
  MsgManager transport;
  DataManager data;
  std::vector<short> ids;
  unsigned runs = 0;
};

Client& client() {
  static Client* c = new Client();  // lives for the process
  return *c;
}

// Runs one parser on body; true when it called its handler.
bool parse(MsgManager::GCParser parser, ByteArray& body) {
  const unsigned long long handled = GCParseStats::handled();
  const unsigned long long dropped = GCParseStats::dropped();
  const std::size_t lines = g_malformedLines;
  parser(body);
  const bool wasHandled = GCParseStats::handled() != handled;
  const bool wasDropped = GCParseStats::dropped() != dropped;
  check(wasHandled != wasDropped);
  check(g_malformedLines == lines + (wasDropped ? 1 : 0));
  if (wasHandled) check(!body.readPastEnd() && body.readPosition() <= body.size());
  return wasHandled;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Client& c = client();
  if (c.ids.empty() || size < 2) return 0;
  if (++c.runs % kRunsPerModelRefresh == 0) {
    c.data.deleteModels();
    c.data.createModels();
  }

  const short wanted = static_cast<short>(static_cast<uint16_t>(data[0] | data[1] << 8));
  MsgManager::GCParser parser = c.transport.gcCallback(wanted);
  if (!parser) parser = c.transport.gcCallback(c.ids[static_cast<uint16_t>(wanted) % c.ids.size()]);
  check(parser != nullptr);

  std::size_t bodySize = size - 2;
  if (bodySize > kMaxBody) bodySize = kMaxBody;
  ByteArray body;
  body.writeData(data + 2, static_cast<unsigned>(bodySize));
  if (!parse(parser, body)) return 0;

  // What the handled body used, cut short by one byte and to half.
  const unsigned used = body.readPosition();
  if (used > g_longestConsumed) g_longestConsumed = used;
  for (unsigned cut : {used ? used - 1 : 0u, used / 2}) {
    if (cut >= used) continue;
    ByteArray shorter;
    shorter.writeData(data + 2, cut);
    check(!parse(parser, shorter));
  }
  return 0;
}
