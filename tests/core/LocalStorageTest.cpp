/*
 * Tests the player's stored settings against a real store file in a scratch folder. A test
 * prepares the store, calls start() to reread the file and run init() as a new launch would, and
 * compares the getters with the expected values. After a change it reads the store back with
 * reloadedStore(), so a value that was set but never flushed does not pass. First-run defaults,
 * damaged values, the four queue tip flags and the skipping of unchanged writes are each covered
 * this way.
 */
#include "core/LocalStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/UserDefault.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

// In the order of queue kinds 1, 2, 3 and 5; kind 4 has no key.
const char* const kTipKeys[] = {"queBuildingFullTip", "queArmyFullTip", "queTechFullTip", "queBattleFullTip"};

class LocalStorageTest : public test::ScratchFolderTest {
protected:
  void TearDown() override {
    // The storage object goes before the base class cleans up the scratch folder.
    storage.reset();
    ScratchFolderTest::TearDown();
  }

  // As at start-up: the store read from its file, then init.
  LocalStorage& start() {
    // The previous object is destroyed first, so a reference from an earlier start() is dead after
    // this call.
    storage.reset();
    reloadedStore();
    storage = std::make_unique<LocalStorage>();
    storage->init();
    return *storage;
  }
  plat::UserDefault* store() { return plat::UserDefault::getInstance(); }
  // A used store with the given texts (flushed), as a later run finds it.
  void storeUsed(const std::vector<std::pair<std::string, std::string>>& texts) {
    // With this flag set, init() reads the keys as they are instead of writing first-run values: a
    // missing music volume then gives 0, not 1.
    store()->setBoolForKey("used", true);
    for (const auto& [key, value] : texts) store()->setStringForKey(key, value);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(store()->flush());
  }

  std::unique_ptr<LocalStorage> storage;
};

TEST_F(LocalStorageTest, FirstRunWritesEveryKeyButNoticeTime) {
  LocalStorage& s = start();
  EXPECT_TRUE(s.used());
  EXPECT_FLOAT_EQ(s.musicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(s.soundVolume(), 1.0f);
  EXPECT_EQ(s.serverId(), "");
  EXPECT_EQ(s.noticeTime(), 0);

  plat::UserDefault* next = reloadedStore();
  EXPECT_TRUE(next->getBoolForKey("used"));
  EXPECT_FLOAT_EQ(next->getFloatForKey("musicVolume"), 1.0f);
  EXPECT_FLOAT_EQ(next->getFloatForKey("soundVolume"), 1.0f);
  EXPECT_TRUE(next->hasKey("serverId"));
  // The fallback "x" would come back if the key were missing, so the empty result shows that an
  // empty text was stored.
  EXPECT_EQ(next->getStringForKey("serverId", "x"), "");
  for (const char* key : kTipKeys) {
    EXPECT_TRUE(next->hasKey(key)) << key;
    // The fallback is true, so false can come only from a stored value.
    EXPECT_FALSE(next->getBoolForKey(key, true)) << key;
  }
  EXPECT_FALSE(next->hasKey("noticeTime"));
}

TEST_F(LocalStorageTest, ALaterRunReadsTheStoredSettingsAndLogsEachTipFlag) {
  storeUsed({{"musicVolume", "0.25"},
             {"soundVolume", "0.5"},
             {"serverId", "s9"},
             {"noticeTime", "1700000000123"},
             {"queBuildingFullTip", "false"},
             {"queArmyFullTip", "true"},
             {"queTechFullTip", "false"},
             {"queBattleFullTip", "true"}});
  // Capturing starts before init(), which logs one line for each flag in the order building, army,
  // tech, battle: false, true, false, true gives 0, 1, 0, 1.
  plat::LogCapture log;
  LocalStorage& s = start();
  EXPECT_FLOAT_EQ(s.musicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(s.soundVolume(), 0.5f);
  EXPECT_EQ(s.serverId(), "s9");
  EXPECT_EQ(s.noticeTime(), 1700000000123LL);
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "[LocalStorage::getQueTipShowed] b = 0", "[LocalStorage::getQueTipShowed] b = 1",
                "[LocalStorage::getQueTipShowed] b = 0", "[LocalStorage::getQueTipShowed] b = 1"}));
  // The getter logs too, so these calls have to follow the comparison of the log.
  EXPECT_FALSE(s.getQueTipShowed(1));
  EXPECT_TRUE(s.getQueTipShowed(2));
  EXPECT_FALSE(s.getQueTipShowed(3));
  EXPECT_TRUE(s.getQueTipShowed(5));
}

TEST_F(LocalStorageTest, MissingOrDamagedValuesOfAUsedStore) {
  struct Case {
    const char* music;  // null: not stored
    float expectedVolume;
    const char* noticeTime;
    long long expectedTime;
  };
  // Volumes are held within 0 to 1, so 5 gives 1 and -1 gives 0, while text, nan and inf give 0. A
  // notice time must be a whole number that fits 64 bits: "12x" and the twenty-digit value give 0,
  // but 9223372036854775807, the largest one, is kept.
  const Case cases[] = {
      {nullptr, 0.f, nullptr, 0},
      {"0.75", 0.75f, "-5", -5},
      {"abc", 0.f, "abc", 0},
      {"5", 1.f, "12x", 0},
      {"-1", 0.f, "99999999999999999999", 0},
      {"nan", 0.f, "", 0},
      {"inf", 0.f, "9223372036854775807", 9223372036854775807LL},
  };
  for (const Case& c : cases) {
    // storeUsed() writes only the keys it is given, so without these deletions a null case would
    // find the value of the case before it.
    store()->deleteValueForKey("musicVolume");
    store()->deleteValueForKey("noticeTime");
    std::vector<std::pair<std::string, std::string>> texts;
    if (c.music) texts.emplace_back("musicVolume", c.music);
    if (c.noticeTime) texts.emplace_back("noticeTime", c.noticeTime);
    storeUsed(texts);
    LocalStorage& s = start();
    EXPECT_FLOAT_EQ(s.musicVolume(), c.expectedVolume) << (c.music ? c.music : "missing");
    EXPECT_EQ(s.noticeTime(), c.expectedTime) << (c.noticeTime ? c.noticeTime : "missing");
    EXPECT_EQ(s.serverId(), "");
    EXPECT_FALSE(s.getQueTipShowed(1));
  }
}

TEST_F(LocalStorageTest, TipFlagsAreKeptAndStoredPerQueueKind) {
  LocalStorage& s = start();
  s.storeQueTipShowed(2, true);
  EXPECT_TRUE(s.getQueTipShowed(2));
  EXPECT_FALSE(s.getQueTipShowed(1));
  plat::UserDefault* next = reloadedStore();
  EXPECT_TRUE(next->getBoolForKey("queArmyFullTip"));
  EXPECT_FALSE(next->getBoolForKey("queBuildingFullTip", true));

  struct Case {
    int kind;
    const char* key;
  };
  for (const Case& c :
       {Case{1, "queBuildingFullTip"}, Case{3, "queTechFullTip"}, Case{5, "queBattleFullTip"}}) {
    s.storeQueTipShowed(c.kind, true);
    EXPECT_TRUE(s.getQueTipShowed(c.kind)) << c.kind;
    EXPECT_TRUE(reloadedStore()->getBoolForKey(c.key)) << c.key;
  }
  // Storing false must replace the earlier true both in memory and in the file.
  s.storeQueTipShowed(1, false);
  EXPECT_FALSE(s.getQueTipShowed(1));
  EXPECT_FALSE(reloadedStore()->getBoolForKey("queBuildingFullTip", true));
}

TEST_F(LocalStorageTest, OtherQueueKindsHaveNoFlagButStillFlush) {
  LocalStorage& s = start();
  // A kind without a flag reports its tip as already shown.
  for (int kind : {0, 4, 6, -1}) EXPECT_TRUE(s.getQueTipShowed(kind)) << kind;
  // Set but not flushed here. Finding it after the reload shows that storing kind 4 flushed the
  // store although it had no flag to write.
  store()->setStringForKey("pending", "yes");
  s.storeQueTipShowed(4, false);
  EXPECT_TRUE(s.getQueTipShowed(4));
  plat::UserDefault* next = reloadedStore();
  EXPECT_EQ(next->getStringForKey("pending"), "yes");
  EXPECT_FALSE(next->hasKey("queFullTip4"));
}

TEST_F(LocalStorageTest, GetQueTipShowedLogsTheKindAndForKindOneTheFlag) {
  LocalStorage& s = start();
  // Capturing starts after start(), because init() logs lines of its own.
  plat::LogCapture log;
  s.getQueTipShowed(1);
  s.getQueTipShowed(3);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[LocalStorage::getQueTipShowed] idx = 1",
                                                   "[LocalStorage::getQueTipShowed] b = 0",
                                                   "[LocalStorage::getQueTipShowed] idx = 3"}));
}

TEST_F(LocalStorageTest, VolumesServerIdAndNoticeTimeAreStoredAtOnce) {
  LocalStorage& s = start();
  s.storeVolume(0.3f, 0.6f);
  s.storeServerId("srv-12");
  s.storeNoticeTime(-1700000000123LL);
  EXPECT_FLOAT_EQ(s.musicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(s.soundVolume(), 0.6f);
  // The test never flushes, so whatever the reloaded store holds was saved by the store calls
  // themselves.
  plat::UserDefault* next = reloadedStore();
  EXPECT_FLOAT_EQ(next->getFloatForKey("musicVolume"), 0.3f);
  EXPECT_FLOAT_EQ(next->getFloatForKey("soundVolume"), 0.6f);
  EXPECT_EQ(next->getStringForKey("serverId"), "srv-12");
  EXPECT_EQ(next->getStringForKey("noticeTime"), "-1700000000123");

  // Replaces the object that s refers to, so s must not be used below this line.
  LocalStorage& again = start();
  EXPECT_EQ(again.serverId(), "srv-12");
  EXPECT_EQ(again.noticeTime(), -1700000000123LL);
  EXPECT_FLOAT_EQ(again.soundVolume(), 0.6f);
}

TEST_F(LocalStorageTest, UnchangedServerIdAndNoticeTimeWriteNothing) {
  LocalStorage& s = start();
  s.storeServerId("a");
  s.storeNoticeTime(7);
  // Changed behind their backs; an unchanged store call must not write over it.
  store()->setStringForKey("serverId", "behind");
  store()->setStringForKey("noticeTime", "behind");
  s.storeServerId("a");
  s.storeNoticeTime(7);
  // Memory still holds "behind", so the repeated calls did not set the keys again.
  EXPECT_EQ(store()->getStringForKey("serverId"), "behind");
  EXPECT_EQ(store()->getStringForKey("noticeTime"), "behind");
  plat::UserDefault* next = reloadedStore();
  // The file still holds the first values. A flush by the repeated calls would have saved
  // "behind", so they did not flush either.
  EXPECT_EQ(next->getStringForKey("serverId"), "a");
  EXPECT_EQ(next->getStringForKey("noticeTime"), "7");
}

}  // namespace
}  // namespace zarn
