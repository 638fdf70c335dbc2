/*
 * Writes settings, flushes them to an XML file and reads them back through a fresh instance, as
 * after a restart. Setters change values in memory; flush writes a temporary file and renames it
 * over the store, so an interrupted flush leaves the previous store whole. Tests play out the
 * failures by stopping before the rename or by writing damaged files themselves. Destroying the
 * instance is what forces the file to be read again, so a pointer obtained earlier must not be
 * used after that.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceTestSupport.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/UserDefault.h"

namespace {

using plat::UserDefault;

class UserDefaultTest : public restest::ResourceTest {
protected:
  UserDefault* store() { return UserDefault::getInstance(); }
  // As after a restart: the next use reads the file again.
  UserDefault* reloaded() {
    // Destroying does not flush. Values set since the last flush are lost, which the crash test
    // needs in order to see the old ones.
    UserDefault::destroyInstance();
    return UserDefault::getInstance();
  }
  std::string storePath() const { return writable() + UserDefault::fileName(); }

  // Puts a known store on disk for the tests that then disturb it.
  void storeFirstValues() {
    store()->setBoolForKey("used", true);
    store()->setIntegerForKey("serverIdNum", 12);
    store()->setFloatForKey("musicVolume", 0.25f);
    store()->setStringForKey("serverId", "s1");
    ASSERT_TRUE(store()->flush());
  }
};

TEST_F(UserDefaultTest, MissingAndUnreadableValuesGiveTheDefaults) {
  EXPECT_FALSE(store()->getBoolForKey("used"));
  EXPECT_TRUE(store()->getBoolForKey("used", true));
  EXPECT_EQ(store()->getIntegerForKey("n", 5), 5);
  EXPECT_FLOAT_EQ(store()->getFloatForKey("v", 1.f), 1.f);
  EXPECT_DOUBLE_EQ(store()->getDoubleForKey("d"), 0.0);
  EXPECT_EQ(store()->getStringForKey("s", "dflt"), "dflt");
  store()->setStringForKey("text", "not a number");
  // Text that does not parse as the asked type gives the caller's default, not zero or false.
  EXPECT_EQ(store()->getIntegerForKey("text", 7), 7);
  EXPECT_TRUE(store()->getBoolForKey("text", true));
  // Larger than a 32-bit integer can hold, 2147483647 at most; the value is neither cut off nor
  // clamped.
  store()->setStringForKey("huge", "99999999999");
  EXPECT_EQ(store()->getIntegerForKey("huge", -1), -1);
}

TEST_F(UserDefaultTest, FlushedValuesSurviveAReload) {
  store()->setBoolForKey("used", true);
  store()->setIntegerForKey("count", -42);
  store()->setFloatForKey("musicVolume", 0.3f);
  store()->setDoubleForKey("ratio", 0.1234567890123);
  store()->setStringForKey("currentName", "Zoë <\"&'> tab\there");
  store()->setStringForKey("noticeTime", "1700000000123");
  store()->setStringForKey("empty", "");
  ASSERT_TRUE(store()->flush());
  // The rename used up the temporary file, so none is left after a good flush.
  EXPECT_FALSE(restest::fileExists(storePath() + ".tmp"));

  UserDefault* again = reloaded();
  EXPECT_TRUE(again->getBoolForKey("used"));
  EXPECT_EQ(again->getIntegerForKey("count"), -42);
  // Compared exactly, unlike the defaults above: numbers must be written with enough digits to
  // give back the same float or double.
  EXPECT_EQ(again->getFloatForKey("musicVolume"), 0.3f);
  EXPECT_EQ(again->getDoubleForKey("ratio"), 0.1234567890123);
  EXPECT_EQ(again->getStringForKey("currentName"), "Zoë <\"&'> tab\there");
  EXPECT_EQ(again->getStringForKey("noticeTime"), "1700000000123");
  // An empty string is a stored value, so the default "x" must not replace it.
  EXPECT_TRUE(again->hasKey("empty"));
  EXPECT_EQ(again->getStringForKey("empty", "x"), "");

  again->deleteValueForKey("count");
  ASSERT_TRUE(again->flush());
  EXPECT_FALSE(reloaded()->hasKey("count"));
}

TEST_F(UserDefaultTest, CrashBetweenWriteAndRenameKeepsTheLastStore) {
  storeFirstValues();
  store()->setFloatForKey("musicVolume", 0.75f);
  store()->setStringForKey("serverId", "s2");
  // Makes the flush stop once the temporary file is written. The switch sits on the shared
  // FileUtils, so it has to be turned off again or later flushes would fail as well.
  plat::FileUtils::getInstance()->setStopBeforeRenameForTests(true);
  {
    plat::LogCapture log;
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(log.contains("[UserDefault] flush failed"));
  }
  plat::FileUtils::getInstance()->setStopBeforeRenameForTests(false);
  ASSERT_TRUE(restest::fileExists(storePath() + ".tmp"));

  // The process "died": the new values were only in the temporary file.
  UserDefault* afterCrash = reloaded();
  EXPECT_FLOAT_EQ(afterCrash->getFloatForKey("musicVolume"), 0.25f);
  EXPECT_EQ(afterCrash->getStringForKey("serverId"), "s1");
  EXPECT_TRUE(afterCrash->getBoolForKey("used"));

  // The leftover temporary file must not block the next flush, which replaces it.
  afterCrash->setStringForKey("serverId", "s3");
  ASSERT_TRUE(afterCrash->flush());
  EXPECT_FALSE(restest::fileExists(storePath() + ".tmp"));
  EXPECT_EQ(reloaded()->getStringForKey("serverId"), "s3");
}

TEST_F(UserDefaultTest, StaleTruncatedTemporaryFileIsIgnoredAndReplaced) {
  storeFirstValues();
  const std::string full = restest::readFile(storePath());
  // Half a store under the temporary name. The reload must read the real file and pay this one no
  // attention.
  restest::writeFile(storePath() + ".tmp", full.substr(0, full.size() / 2));

  UserDefault* again = reloaded();
  EXPECT_EQ(again->getIntegerForKey("serverIdNum"), 12);
  EXPECT_EQ(again->getStringForKey("serverId"), "s1");
  again->setIntegerForKey("serverIdNum", 13);
  ASSERT_TRUE(again->flush());
  EXPECT_FALSE(restest::fileExists(storePath() + ".tmp"));
  EXPECT_EQ(reloaded()->getIntegerForKey("serverIdNum"), 13);
}

TEST_F(UserDefaultTest, DamagedStoreStartsEmptyAndIsRewritten) {
  // Cut off inside the closing tag. The file is written before the store is first used, because
  // that is when it is read.
  restest::writeFile(storePath(), "<settings><entry key=\"a\">1</en");
  {
    plat::LogCapture log;
    // The readable part is not rescued: "a" was 1 in the file, but the default comes back.
    EXPECT_EQ(store()->getIntegerForKey("a", -1), -1);
    EXPECT_TRUE(log.contains("[UserDefault] UserDefault.xml is damaged"));
  }
  store()->setIntegerForKey("a", 2);
  ASSERT_TRUE(store()->flush());
  EXPECT_EQ(reloaded()->getIntegerForKey("a"), 2);
}

TEST_F(UserDefaultTest, AnyTextAndKeyComeBackByteForByte) {
  // These are texts that plain XML would change: parsers turn "\r\n" and "\r" into "\n", and most
  // control characters are not allowed at all. Others look like markup or like escapes already
  // made, and must come back as typed.
  const std::string texts[] = {
      " ",
      "   ",
      "\t",
      "\n",
      "\r",
      "\r\n",
      " \t\r\n ",
      "line one\r\nline two\rthree\nfour\r\n",
      "  leading",
      "trailing  ",
      "\tboth\t ",
      "<entry key=\"x\">&amp;</entry>",
      "]]> <![CDATA[ <!-- --> <?pi?>",
      "&#13; &lt; as typed",
      "'single' \"double\"",
      std::string("\x01\x02\x1b[0m\x1f\x7f"),
      "Zo\xc3\xab \xe4\xb8\xad\xe6\x96\x87",
  };
  int i = 0;
  for (const std::string& text : texts) {
    store()->setStringForKey("text" + std::to_string(i++), text);
    // Keys take the same texts, and the prefix keeps them apart from the numbered names. A key is
    // stored in an attribute, where a parser would turn tabs and line breaks into spaces.
    store()->setStringForKey("key " + text, "as key");
  }
  ASSERT_TRUE(store()->flush());
  UserDefault* again = reloaded();
  // Starts again at zero so the names match those written above.
  i = 0;
  for (const std::string& text : texts) {
    EXPECT_EQ(again->getStringForKey("text" + std::to_string(i++), "<missing>"), text);
    EXPECT_EQ(again->getStringForKey("key " + text, "<missing>"), "as key") << "key " << text;
  }
  // A NUL ends the text, the same before and after a reload.
  store()->setStringForKey("nul", std::string("before\0after", 12));
  EXPECT_EQ(store()->getStringForKey("nul"), "before");
  ASSERT_TRUE(store()->flush());
  EXPECT_EQ(reloaded()->getStringForKey("nul"), "before");
}

TEST_F(UserDefaultTest, PlainValuesKeepTheStoredFormat) {
  storeFirstValues();
  const std::string file = restest::readFile(storePath());
  // rfind with position 0 can match only at the start, so this checks how the file begins.
  EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n", 0), 0u) << file;
  // The line breaks on both sides tie the entry to a line of its own with four spaces in front.
  EXPECT_NE(file.find("\n    <entry key=\"serverId\">s1</entry>\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\n    <entry key=\"used\">true</entry>\n"), std::string::npos) << file;

  // A file written by hand in that format reads as before.
  restest::writeFile(storePath(),
                     "<?xml version=\"1.0\"?>\n<settings><entry key=\"a &amp; b\">x &lt; y</entry>"
                     "<entry key=\"n\">7</entry></settings>");
  // Reading does not depend on the layout written by flush: here the entries share a line and the
  // header names no encoding. The escapes are decoded in the key as well as in the value.
  UserDefault* again = reloaded();
  EXPECT_EQ(again->getStringForKey("a & b"), "x < y");
  EXPECT_EQ(again->getIntegerForKey("n"), 7);
}

}  // namespace
