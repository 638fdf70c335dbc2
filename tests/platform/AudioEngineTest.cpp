// The headless audio engine: ids, volumes and the record of what happened.
#include "platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ResourceTestSupport.h"
#include "platform/Log.h"

namespace {

using plat::AudioEngine;
using Event = AudioEngine::Event;

// Gives each test two small sound files and an engine of its own. Ids, voices and records live in
// the singleton, so it is destroyed after each test; otherwise the exact record counts below would
// depend on which tests ran before.
class AudioEngineTest : public restest::ResourceTest {
protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // The file holds just the four bytes that open an Ogg stream. The plays below succeed with no
    // sound data behind them.
    writeResource("sounds/a.ogg", "OggS");
    writeResource("sounds/b.ogg", "OggS");
  }
  void TearDown() override {
    AudioEngine::destroyInstance();
    ResourceTest::TearDown();
  }
  AudioEngine* engine() { return AudioEngine::getInstance(); }
  plat::LogCapture log;
};

TEST_F(AudioEngineTest, PlayKeepsEachSoundUnderItsOwnId) {
  int a = engine()->play("sounds/a.ogg", true, 0.5f);
  int b = engine()->play("sounds/a.ogg", false, 3.0f);
  ASSERT_NE(a, AudioEngine::kInvalidId);
  ASSERT_NE(b, AudioEngine::kInvalidId);
  // The same file played twice gives two independent voices, so loop flag and volume belong to the
  // id and not to the file.
  EXPECT_NE(a, b);
  EXPECT_TRUE(engine()->isLoop(a));
  EXPECT_FALSE(engine()->isLoop(b));
  EXPECT_FLOAT_EQ(engine()->getVolume(a), 0.5f);
  EXPECT_FLOAT_EQ(engine()->getVolume(b), 1.0f) << "clamped";
  EXPECT_EQ(engine()->getFile(a), "sounds/a.ogg");
  EXPECT_EQ(engine()->idsOf("sounds/a.ogg").size(), 2u);
  auto plays = engine()->records(Event::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].id, a);
  EXPECT_EQ(plays[0].file, "sounds/a.ogg");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
}

TEST_F(AudioEngineTest, MissingOrEscapingFilesAreRefused) {
  // One path names no file, one climbs out of the resource root, one is absolute and one is empty.
  // None of them may leave a Play record.
  for (const char* file : {"sounds/none.ogg", "../sounds/a.ogg", "/etc/passwd", ""}) {
    EXPECT_EQ(engine()->play(file), AudioEngine::kInvalidId) << file;
  }
  EXPECT_TRUE(log.contains("[AudioEngine] cannot find sounds/none.ogg"));
  EXPECT_TRUE(engine()->records().empty());
}

TEST_F(AudioEngineTest, StopAndVolumeAreRecordedForLiveIdsOnly) {
  int a = engine()->play("sounds/a.ogg", true);
  engine()->setVolume(a, 0.25f);
  // No sound was given the id a + 100, so this call and the stop after it must change nothing and
  // record nothing.
  engine()->setVolume(a + 100, 0.5f);
  engine()->stop(a + 100);
  EXPECT_FLOAT_EQ(engine()->getVolume(a), 0.25f);
  engine()->stop(a);
  EXPECT_FALSE(engine()->isPlaying(a));
  engine()->stop(a);
  engine()->setVolume(a, 0.75f);
  auto records = engine()->records();
  // Seven calls leave three records: the play, the volume of 0.25 and the first stop. The calls on
  // the unknown id and those after the stop are not counted.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].event, Event::Volume);
  EXPECT_FLOAT_EQ(records[1].volume, 0.25f);
  EXPECT_EQ(records[2].event, Event::Stop);
  EXPECT_EQ(records[2].id, a);
}

TEST_F(AudioEngineTest, CloseEndsEverySoundAndRefusesPlaysUntilOpened) {
  int a = engine()->play("sounds/a.ogg", true);
  int b = engine()->play("sounds/b.ogg");
  engine()->close();
  // Closing again is a no-op: there is still one Close record, and it is the last entry, after the
  // stops of both sounds.
  engine()->close();
  EXPECT_FALSE(engine()->isOpen());
  EXPECT_EQ(engine()->playingCount(), 0u);
  EXPECT_EQ(engine()->play("sounds/a.ogg"), AudioEngine::kInvalidId);
  auto stops = engine()->records(Event::Stop);
  ASSERT_EQ(stops.size(), 2u);
  // Compared as sets because the order in which close stops the sounds is not part of the
  // contract.
  EXPECT_EQ(std::set<int>({stops[0].id, stops[1].id}), std::set<int>({a, b}));
  EXPECT_EQ(engine()->records(Event::Close).size(), 1u);
  EXPECT_EQ(engine()->records().back().event, Event::Close);

  engine()->open();
  int c = engine()->play("sounds/a.ogg");
  EXPECT_NE(c, AudioEngine::kInvalidId);
  // Reopening does not start the ids over, so an old id cannot come to mean a new sound.
  EXPECT_NE(c, a);
  EXPECT_EQ(engine()->records(Event::Open).size(), 1u);
}

TEST_F(AudioEngineTest, AFullMixerDropsTheOldestOneShotButNeverALoop) {
  int loop = engine()->play("sounds/a.ogg", true);
  int oldest = engine()->play("sounds/b.ogg");
  // Counting starts at 2 because the loop and the oldest one-shot already hold two voices.
  for (std::size_t i = 2; i < AudioEngine::kMaxVoices; ++i) engine()->play("sounds/b.ogg");
  ASSERT_EQ(engine()->playingCount(), AudioEngine::kMaxVoices);
  int next = engine()->play("sounds/b.ogg");
  EXPECT_NE(next, AudioEngine::kInvalidId);
  EXPECT_FALSE(engine()->isPlaying(oldest));
  EXPECT_TRUE(engine()->isPlaying(loop));
  // A voice dropped to make room leaves no Stop record; those stand for stops that were asked for.
  EXPECT_TRUE(engine()->records(Event::Stop).empty()) << "nobody stopped it";

  engine()->stopAll();
  // With loops in every voice there is nothing that may be dropped, so the next play is refused
  // and logged.
  for (std::size_t i = 0; i < AudioEngine::kMaxVoices; ++i) engine()->play("sounds/a.ogg", true);
  EXPECT_EQ(engine()->play("sounds/b.ogg"), AudioEngine::kInvalidId);
  EXPECT_TRUE(log.contains("[AudioEngine] no free voice for sounds/b.ogg"));
}

TEST_F(AudioEngineTest, TheRecordKeepsOnlyTheLatestEntries) {
  int last = AudioEngine::kInvalidId;
  // Each round adds a Play and a Stop, twice as many entries as the record holds, so the older
  // half must have been dropped by the end.
  for (std::size_t i = 0; i < AudioEngine::kMaxRecords; ++i) {
    last = engine()->play("sounds/a.ogg");
    engine()->stop(last);
  }
  auto records = engine()->records();
  ASSERT_EQ(records.size(), AudioEngine::kMaxRecords);
  EXPECT_EQ(records.back().event, Event::Stop);
  EXPECT_EQ(records.back().id, last);
  engine()->clearRecords();
  EXPECT_TRUE(engine()->records().empty());
}

}  // namespace
