// The parser pattern on a family of its own, the registration of every
// family, and what every registered parser must do with short bodies.
#include "net/protocol/GCMessage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/SharedRecords.h"

namespace zarn {

// Declares a three-message family of its own, runs its parsers on good and bad bodies, then walks
// the table of registered families to check ids, callbacks and short bodies. Control goes from a
// parser through the reader to the PatternHandler method of the same name, and each handler
// appends one string to g_handled. An empty g_handled therefore proves that a body was dropped or
// merely rendered. The vector is global and outlives a test, so the pattern fixture clears it
// before each one.
std::vector<std::string> g_handled;

class PatternHandler {
public:
  static void GC_EMPTY() { g_handled.push_back("empty"); }
  // The parameter list decides what the parser reads: an int32, a string and an int16 here, the
  // field types that the malformed-body log lines name.
  static void GC_VALUES(int a, const std::string& text, short kind) {
    g_handled.push_back("values " + std::to_string(a) + " " + text + " " + std::to_string(kind));
  }
  static void GC_LIST(std::vector<KeyValuePairIntData>& pairs, bool tail) {
    g_handled.push_back("list " + renderWire(pairs) + " " + (tail ? "true" : "false"));
  }
};

// clang-format off
#define ZARN_PATTERN_GC_MESSAGES(X) \
  X(9001, GC_EMPTY)                 \
  X(9002, GC_VALUES)                \
  X(9003, GC_LIST)
// clang-format on

class PatternGCMessage {
public:
  // The message list is expanded here for the declarations and again below for the definitions, so
  // an id and its name are paired in a single place.
  ZARN_GC_MESSAGE_CLASS(ZARN_PATTERN_GC_MESSAGES)
};

// Ties each listed name to the handler method of the same name; a listed message without such a
// method in PatternHandler does not compile.
ZARN_GC_DEFINE_FAMILY(PatternGCMessage, PatternHandler, ZARN_PATTERN_GC_MESSAGES)

namespace {

using test::HexBody;

class GCMessagePatternTest : public ::testing::Test {
protected:
  void SetUp() override { g_handled.clear(); }
  plat::LogCapture log;
};

TEST_F(GCMessagePatternTest, AParserReadsItsHandlersValuesAndIgnoresWhatFollows) {
  struct Case {
    void (*parser)(ByteArray&);
    const char* body;
    const char* handled;
  };
  // "02 00 68 69" is a length of 2 and then "hi", and FE FF is the little-endian int16 -2. The
  // rows with surplus bytes must give the same result as those without.
  const Case cases[] = {
      {PatternGCMessage::GC_EMPTY, "", "empty"},
      {PatternGCMessage::GC_EMPTY, "01 02 03", "empty"},
      {PatternGCMessage::GC_VALUES, "07 00 00 00 02 00 68 69 FE FF", "values 7 hi -2"},
      {PatternGCMessage::GC_VALUES, "07 00 00 00 02 00 68 69 FE FF 99", "values 7 hi -2"},
      {PatternGCMessage::GC_LIST, "00 00 00 00 01", "list [] true"},
      {PatternGCMessage::GC_LIST, "01 00 00 00 03 00 00 00 04 00 00 00 00", "list [{key=3, value=4}] false"},
  };
  for (const Case& c : cases) {
    g_handled.clear();
    HexBody body(c.body);
    // The counters are static and keep what earlier parses added, so the test compares a
    // difference instead of an absolute number.
    const unsigned long long before = GCParseStats::handled();
    c.parser(body);
    // Fatal, because the next line reads element 0. A size of exactly one also shows that the
    // handler did not run twice.
    ASSERT_EQ(g_handled.size(), 1u) << c.body;
    EXPECT_EQ(g_handled[0], c.handled);
    EXPECT_EQ(GCParseStats::handled(), before + 1);
  }
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(GCParseStats::lastHandledId(), 9003);
}

TEST_F(GCMessagePatternTest, AMalformedBodyIsLoggedAndDroppedWithoutItsHandler) {
  struct Case {
    void (*parser)(ByteArray&);
    const char* body;
    const char* line;
  };
  // The reported position is where the failing field starts, not where the bytes ran out: the
  // string of length 5 is reported at byte 4, its length prefix. A count is checked before any
  // element is read: two pairs of 8 bytes need 16, but 9 are left of the 13.
  const Case cases[] = {
      {PatternGCMessage::GC_VALUES, "07 00 00",
       "[PatternGCMessage::GC_VALUES] malformed body of 9002 dropped: read past the end, at byte 0 of 3 "
       "(field 1, int32)"},
      {PatternGCMessage::GC_VALUES, "07 00 00 00 05 00 68 69",
       "[PatternGCMessage::GC_VALUES] malformed body of 9002 dropped: read past the end, at byte 4 of 8 "
       "(field 2, string)"},
      // Every field but the last one is there: a truncated reply is never
      // read as one whose last field is zero.
      {PatternGCMessage::GC_VALUES, "07 00 00 00 02 00 68 69",
       "[PatternGCMessage::GC_VALUES] malformed body of 9002 dropped: read past the end, at byte 8 of 8 "
       "(field 3, int16)"},
      {PatternGCMessage::GC_LIST, "FE FF FF FF 01",
       "[PatternGCMessage::GC_LIST] malformed body of 9003 dropped: negative list count -2, at byte 0 of 5 "
       "(field 1, list)"},
      {PatternGCMessage::GC_LIST, "02 00 00 00 03 00 00 00 04 00 00 00 01",
       "[PatternGCMessage::GC_LIST] malformed body of 9003 dropped: list count 2 beyond the 9 bytes left, at "
       "byte 0 of 13 (field 1, list)"},
      {PatternGCMessage::GC_LIST, "01 00 00 00 03 00 00 00 04 00 00 00",
       "[PatternGCMessage::GC_LIST] malformed body of 9003 dropped: read past the end, at byte 12 of 12 "
       "(field 2, bool)"},
  };
  for (const Case& c : cases) {
    log.clear();
    HexBody body(c.body);
    const unsigned long long handled = GCParseStats::handled();
    const unsigned long long dropped = GCParseStats::dropped();
    c.parser(body);
    // g_handled is not cleared inside this loop, so a handler that ran for an earlier row would
    // still show here.
    EXPECT_TRUE(g_handled.empty()) << c.body;
    EXPECT_EQ(GCParseStats::handled(), handled);
    EXPECT_EQ(GCParseStats::dropped(), dropped + 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
  }
}

TEST_F(GCMessagePatternTest, TheTableRendersWhatEachParserReadsWithoutHandling) {
  // The table keeps the order of the macro list, so indexes 0, 1 and 2 are 9001, 9002 and 9003.
  const std::vector<GCMessageInfo>& table = PatternGCMessage::messages();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1].id, 9002);
  EXPECT_STREQ(table[1].family, "PatternGCMessage");
  EXPECT_STREQ(table[1].name, "GC_VALUES");
  EXPECT_EQ(table[1].parser, &PatternGCMessage::GC_VALUES);
  HexBody values("07 00 00 00 02 00 68 69 FE FF");
  EXPECT_EQ(table[1].render(values), "(7, \"hi\", -2)");
  HexBody empty("");
  EXPECT_EQ(table[0].render(empty), "()");
  // Holds a count of 2 and nothing after it. Rendering returns the error as text, where the parser
  // would log it, so the log stays empty below.
  HexBody cut("02 00 00 00");
  EXPECT_EQ(table[2].render(cut),
            "malformed: list count 2 beyond the 0 bytes left, at byte 0 of 4 (field 1, list)");
  EXPECT_TRUE(g_handled.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(GCMessagePatternTest, CollectObserversRegistersEachIdOnceAndNeedsATransport) {
  PatternGCMessage::collectObservers();  // no transport: nothing, no crash
  // Constructing the manager is enough for collectObservers to find it; nothing is passed in.
  MsgManager transport;
  PatternGCMessage::collectObservers();
  EXPECT_EQ(transport.gcCallbackIds(), (std::vector<short>{9001, 9002, 9003}));
  EXPECT_EQ(transport.gcCallback(9003), &PatternGCMessage::GC_LIST);
  EXPECT_TRUE(log.lines().empty());
  PatternGCMessage::collectObservers();
  // The second round finds its three ids taken and logs one line for each, while the ids stay
  // bound to the same parsers.
  EXPECT_EQ(log.count("msg has been exist!!!"), 3u);
  EXPECT_EQ(transport.gcCallback(9003), &PatternGCMessage::GC_LIST);
}

TEST(GCMessageFamiliesTest, FamiliesRegisterInTheirOrderOnceAndEveryIdExactlyOnce) {
  const char* order[] = {"Common", "Player",     "Human", "Mission", "Soldier", "Building", "Scene",
                         "Cd",     "Battle",     "Pet",   "Item",    "Tech",    "Guild",    "Quest",
                         "Chat",   "Shopmall",   "Vip",   "Clogin",  "Mail",    "Activity", "Charge",
                         "Rank",   "Expedition", "Prize", "Box"};
  ASSERT_EQ(kGCMessageFamilyCount, std::size(order));
  for (std::size_t i = 0; i < kGCMessageFamilyCount; ++i) {
    EXPECT_STREQ(kGCMessageFamilies[i].name, order[i]);
    // A family has both function pointers or neither. The loops below rely on this when they test
    // messages alone before using an entry.
    EXPECT_EQ(!kGCMessageFamilies[i].collectObservers, !kGCMessageFamilies[i].messages) << order[i];
  }

  plat::LogCapture log;
  MsgManager transport;
  transport.registerGCMessages();
  EXPECT_TRUE(transport.isRegistered());
  EXPECT_TRUE(log.lines().empty());
  std::set<short> tableIds;
  for (std::size_t i = 0; i < kGCMessageFamilyCount; ++i) {
    if (!kGCMessageFamilies[i].messages) continue;
    for (const GCMessageInfo& m : kGCMessageFamilies[i].messages()) {
      // insert reports false for an id already in the set, which catches a number used twice,
      // within one family or across two.
      EXPECT_TRUE(tableIds.insert(m.id).second) << m.id << " twice";
      EXPECT_EQ(transport.gcCallback(m.id), m.parser) << m.family << "::" << m.name;
      // Compares addresses, not contents: the lookup must return the entry of the family's own
      // table.
      EXPECT_EQ(findGCMessageInfo(m.id), &m);
    }
  }
  EXPECT_EQ(findGCMessageInfo(9999), nullptr);
  const std::vector<short> ids = transport.gcCallbackIds();
  // The loop proved that the table ids are registered; comparing the sets also rules out a
  // callback whose id is in no table.
  EXPECT_EQ(std::set<short>(ids.begin(), ids.end()), tableIds);

  // A second connect registers nothing and logs nothing.
  transport.registerGCMessages();
  EXPECT_EQ(transport.gcCallbackIds(), ids);
  EXPECT_TRUE(log.lines().empty());
}

// For every registered parser: zero bytes read as zeros and empty lists,
// so a long run of them is a good body; every shorter cut of what it read
// must be refused.
TEST(GCMessageFamiliesTest, EveryParserReadsZerosAndRefusesEveryCutOfWhatItRead) {
  for (std::size_t i = 0; i < kGCMessageFamilyCount; ++i) {
    if (!kGCMessageFamilies[i].messages) continue;
    for (const GCMessageInfo& m : kGCMessageFamilies[i].messages()) {
      ByteArray zeros;
      // The filler must be longer than what any parser reads from zeros. If a message outgrew 4096
      // bytes, its rendering would turn malformed and the assertion below would stop the test.
      const std::string filler(4096, '\0');
      zeros.writeData(filler.data(), static_cast<unsigned>(filler.size()));
      const std::string rendered = m.render(zeros);
      ASSERT_EQ(rendered.find("malformed"), std::string::npos) << m.name << ": " << rendered;
      // The read position after rendering is the exact size of the smallest all-zero body. A
      // message without fields leaves it at 0, so the loop over cuts does nothing for it.
      const unsigned used = zeros.readPosition();
      for (unsigned n = 0; n < used; ++n) {
        test::HexBody cut(zeros, n);
        // rfind with position 0 can match at the start alone, so this asks whether the text begins
        // with the prefix.
        EXPECT_EQ(m.render(cut).rfind("malformed: ", 0), 0u) << m.family << "::" << m.name << " cut at " << n;
      }
    }
  }
}

}  // namespace
}  // namespace zarn
