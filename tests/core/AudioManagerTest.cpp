// Music and sounds against the headless audio engine, on the sample sounds.
#include "support/TestPaths.h"
#include "core/AudioManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/LocalStorage.h"
#include "core/PlayerFaction.h"
#include "platform/AudioEngine.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

using plat::AudioEngine;
using Event = AudioEngine::Event;

// Each test gets its own resource folder with the sample sounds and a fresh manager. The audio
// system starts closed, so a test that expects sound must call open() first.
class AudioManagerTest : public test::ScratchFolderTest {
protected:
  // The base SetUp runs first because the copy and the written files need the folder that
  // resRoot() names.
  void SetUp() override {
    ScratchFolderTest::SetUp();
    std::filesystem::copy(std::filesystem::path(ZARN_ASSETS_DIR) / "sounds", resRoot() + "sounds");
    // These two stubs hold only four bytes each. They give the throttle test two unit sounds that
    // can be started by name.
    writeResource("sounds/tank_fire.ogg", "OggS");
    writeResource("sounds/tank_dead.ogg", "OggS");
    m_audio = std::make_unique<AudioManager>();
  }
  void TearDown() override {
    // The manager goes before the storage and the engine, so neither disappears while a manager
    // still exists. The faction is static state and is put back so that one test's choice cannot
    // change the track another test expects.
    m_audio.reset();
    m_storage.reset();
    PlayerFaction::set(PlayerFaction::kDefault);
    AudioEngine::destroyInstance();
    ScratchFolderTest::TearDown();
  }

  AudioManager& audio() { return *m_audio; }
  AudioEngine* engine() { return AudioEngine::getInstance(); }
  // A failed ASSERT here returns from this helper only. The calling test is marked failed but
  // carries on with its next line.
  void open() {
    AudioManager::openAudioSystem();
    ASSERT_TRUE(audio().isAudioOn());
  }
  // The file the engine plays under an id; empty when none.
  std::string fileOf(int id) { return engine()->getFile(id); }

  std::unique_ptr<AudioManager> m_audio;
  std::unique_ptr<LocalStorage> m_storage;
};

TEST_F(AudioManagerTest, NothingPlaysWithoutTheManagerOrWhileClosed) {
  m_audio.reset();
  EXPECT_EQ(AudioManager::playConfirmBtn(), -1);
  EXPECT_EQ(AudioManager::playLoginBGMusic(), -1);
  AudioManager::openAudioSystem();  // no manager: nothing to open
  // The manager is new, so the open call made without one must leave nothing behind: this manager
  // still begins closed.
  m_audio = std::make_unique<AudioManager>();
  // Before the logo is gone the audio system is still closed.
  EXPECT_EQ(AudioManager::playConfirmBtn(), -1);
  EXPECT_EQ(AudioManager::playMusic("bgm_login", true), -1);
  EXPECT_EQ(AudioManager::playAttackMiss(), -1);
  // The empty record shows that the refused calls never started anything in the engine, which a
  // returned -1 alone would not prove.
  EXPECT_TRUE(engine()->records(Event::Play).empty());
  open();
  int id = AudioManager::playConfirmBtn();
  ASSERT_NE(id, -1);
  EXPECT_EQ(fileOf(id), "sounds/sys_qran.ogg");
  EXPECT_FALSE(engine()->isLoop(id));
  // And again in the background.
  AudioManager::closeAudioSystem();
  EXPECT_EQ(AudioManager::playConfirmBtn(), -1);
}

// Pairs a static play function with the bare name of its file. SoundPath makes the full path from
// it, so "sys_qran" becomes "sounds/sys_qran.ogg".
struct NamedSound {
  std::function<int()> play;
  const char* file;
};

// Every named sound plays its sample file; battle sounds go through the
// throttle, which a fresh name passes.
TEST_F(AudioManagerTest, EveryNamedSoundPlaysItsFile) {
  const NamedSound sounds[] = {
      {AudioManager::playFightWin, "sys_zdsl"},         {AudioManager::playFightLose, "sys_zdsb"},
      {AudioManager::playStarDown, "sys_zbxx"},         {AudioManager::playConfirmBtn, "sys_qran"},
      {AudioManager::playBackBtn, "sys_fhan"},          {AudioManager::playPanelOpen, "sys_tcmb"},
      {AudioManager::playBuildingLevelUp, "sys_jzsj"},  {AudioManager::playResGet, "sys_hdzy"},
      {AudioManager::playTaskComplete, "sys_rwwc"},     {AudioManager::playMissionPass, "sys_yh"},
      {AudioManager::playMailNew, "sys_xxts"},          {AudioManager::playAirbornerThrow, "sys_tfsb"},
      {AudioManager::playBeginFight, "battle_tkxs"},    {AudioManager::playPlaneWarning, "battle_fkjb"},
      {AudioManager::playPlaneFly, "battle_fjkx"},      {AudioManager::playBombFly, "battle_hdlx"},
      {AudioManager::playBombExplosion, "battle_hdbz"}, {AudioManager::playPlaneFire, "battle_zjckh"},
      {AudioManager::playAttackMiss, "battle_miss"},    {AudioManager::playLoginBGMusic, "bgm_login"},
      {AudioManager::playPVPBGMusic, "bgm_zd2"},        {AudioManager::playPVEBGMusic, "bgm_zd1"},
  };
  open();
  for (const NamedSound& sound : sounds) {
    // The file is looked up right after the start. The last three entries are background tracks,
    // and each of them stops the one before it.
    int id = sound.play();
    EXPECT_NE(id, -1) << sound.file;
    EXPECT_EQ(fileOf(id), AudioManager::SoundPath(sound.file));
  }
}

TEST_F(AudioManagerTest, BattleSoundsOfOneFileStartAtMostOncePer035Seconds) {
  open();
  EXPECT_NE(AudioManager::playArmyFire("tank_fire"), -1);
  // Only 0.2 s have passed since the first start, which is less than 0.35 s, so the next play of
  // this file is refused.
  audio().process(0.2f);
  EXPECT_EQ(AudioManager::playArmyFire("tank_fire"), -1);
  // Other files are not held back.
  EXPECT_NE(AudioManager::playArmyDead("tank_dead"), -1);
  // Timed from the first start: the refused play did not restart the wait.
  audio().process(0.15f);
  // The clock now stands at 0.2 + 0.15 = 0.35 s. Had the refused play restarted the wait, only
  // 0.15 s would have passed and this would fail.
  EXPECT_NE(AudioManager::playArmyFire("tank_fire"), -1) << "0.35 s after the first";
  // The same file by another operation shares the wait.
  EXPECT_EQ(AudioManager::playArmyDead("tank_fire"), -1);
  // Two ids remain: the first start and the one at 0.35 s. The two refused plays left none.
  EXPECT_EQ(engine()->idsOf("sounds/tank_fire.ogg").size(), 2u);

  // A file that did not start is not timed.
  EXPECT_EQ(AudioManager::playArmyFire("no_such_unit"), -1);
  // The query takes the full path, not the bare name. A failed start must not block a retry of
  // that file.
  EXPECT_TRUE(audio().isBattleAudioAllowed(AudioManager::SoundPath("no_such_unit")));
}

TEST_F(AudioManagerTest, SwitchesAndVolumeGateTheSounds) {
  open();
  // The sound switch covers both the plain sounds and the throttled battle sounds, so one of each
  // is tried here and again at volume 0.
  audio().setSoundOn(false);
  EXPECT_EQ(AudioManager::playConfirmBtn(), -1);
  EXPECT_EQ(AudioManager::playAttackMiss(), -1);
  audio().setSoundOn(true);
  audio().setSoundVolume(0);
  EXPECT_EQ(AudioManager::playConfirmBtn(), -1);
  EXPECT_EQ(AudioManager::playAttackMiss(), -1);
  // The refusals at volume 0 must not count as starts, otherwise the first battle sound after
  // turning the volume up would be held back.
  EXPECT_TRUE(audio().isBattleAudioAllowed(AudioManager::SoundPath("battle_miss")));
  // Music has a switch of its own: sound is on again here, yet the login track is refused.
  audio().setMusicOn(false);
  EXPECT_EQ(AudioManager::playLoginBGMusic(), -1);
  EXPECT_TRUE(engine()->records(Event::Play).empty());
}

struct FactionTrack {
  int faction;
  const char* file;
};

// Adds the faction and track pair as a test parameter on top of the same fixture, so the setup and
// cleanup above apply to each pair.
class AudioFactionTest : public AudioManagerTest, public testing::WithParamInterface<FactionTrack> {};

TEST_P(AudioFactionTest, TheMainCityTrackFollowsTheFaction) {
  const int faction = GetParam().faction;
  // The faction is set before the track is requested, because the file is chosen from it.
  PlayerFaction::set(faction);
  open();
  int id = AudioManager::playCommonBGMusic();
  EXPECT_EQ(fileOf(id), AudioManager::SoundPath(GetParam().file));
  EXPECT_TRUE(engine()->isLoop(id));
  EXPECT_EQ(audio().getBgType(), kBgCommon);
}

// Factions 1, 2 and 4 have different tracks, while 3 gets the same one as 1.
INSTANTIATE_TEST_SUITE_P(Factions, AudioFactionTest,
                         testing::Values(FactionTrack{1, "bgm_alliance"}, FactionTrack{2, "bgm_axis"},
                                         FactionTrack{4, "bgm_ussr"}, FactionTrack{3, "bgm_alliance"}));

TEST_F(AudioManagerTest, OneBackgroundTrackAtATimeAndOnlyStartedTracksAreRemembered) {
  open();
  int login = AudioManager::playLoginBGMusic();
  int pvp = AudioManager::playPVPBGMusic();
  EXPECT_FALSE(engine()->isPlaying(login));
  EXPECT_TRUE(engine()->isPlaying(pvp));
  // Asking for kBgNone returns the id of the running track without stopping it or changing the
  // remembered type.
  EXPECT_EQ(audio().playBGMusic(kBgNone), pvp);
  EXPECT_TRUE(engine()->isPlaying(pvp)) << "type 0 only reports";
  EXPECT_EQ(audio().getBgType(), kBgPVP);

  // Switching music off stops the track and clears its id but keeps its type, so the id and the
  // type have to be checked separately.
  audio().setMusicOn(false);
  EXPECT_FALSE(engine()->isPlaying(pvp));
  EXPECT_EQ(audio().getBgId(), -1);
  EXPECT_EQ(AudioManager::playPVEBGMusic(), -1);
  EXPECT_EQ(audio().getBgType(), kBgPVP) << "a track that did not start is not remembered";
  // Switching music on again always starts the main city's track.
  audio().setMusicOn(true);
  // The remembered type is still PVP here, yet the main city's track starts. No faction was set in
  // this test, so the default faction's file is expected.
  EXPECT_EQ(fileOf(audio().getBgId()), "sounds/bgm_alliance.ogg");
  EXPECT_EQ(audio().getBgType(), kBgCommon);
}

TEST_F(AudioManagerTest, MusicVolumeAppliesAtOnceSoundVolumeOnlyToLaterSounds) {
  open();
  int track = AudioManager::playLoginBGMusic();
  // The sound loops so that it is still playing when its volume is read after the change below.
  int loopSound = AudioManager::playSound("sys_qran", true);
  audio().setMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(engine()->getVolume(track), 0.5f);
  audio().setMusicVolume(0.5f);
  // Two calls with 0.5 give one record. This also shows that starting the track and the sound
  // added no volume record of their own.
  EXPECT_EQ(engine()->records(Event::Volume).size(), 1u) << "an unchanged volume is not applied again";
  AudioManager::updateSoundVolume(0.3f);
  // The running sound keeps the volume 1.0 it started with, and only the button sound started on
  // the next line gets 0.3.
  EXPECT_FLOAT_EQ(engine()->getVolume(loopSound), 1.0f);
  EXPECT_FLOAT_EQ(engine()->getVolume(AudioManager::playBackBtn()), 0.3f);
  AudioManager::updateMusicVolume(0.8f);
  EXPECT_FLOAT_EQ(engine()->getVolume(track), 0.8f);
}

TEST_F(AudioManagerTest, TheForegroundRestartsTheLastTrackAtTheStoredVolume) {
  // The storage has to exist and hold the volumes before open(), since opening is what brings them
  // into the manager: 0.4 for music and 0.7 for sounds.
  m_storage = std::make_unique<LocalStorage>();
  m_storage->init();
  m_storage->storeVolume(0.4f, 0.7f);
  open();
  EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(audio().getSoundVolume(), 0.7f);
  int battle = AudioManager::playPVEBGMusic();
  EXPECT_FLOAT_EQ(engine()->getVolume(battle), 0.4f);

  AudioManager::closeAudioSystem();
  EXPECT_FALSE(audio().isAudioOn());
  EXPECT_FALSE(engine()->isOpen());
  EXPECT_FALSE(engine()->isPlaying(battle));
  // The type outlives the closing. Reopening relies on it to know which track to start again.
  EXPECT_EQ(audio().getBgType(), kBgPVE);
  // The settings window changed the stored volume meanwhile.
  m_storage->storeVolume(0.6f, 0.7f);

  AudioManager::openAudioSystem();
  // Opening does not hand back an id, so the restarted track is found through the manager.
  int again = audio().getBgId();
  ASSERT_NE(again, -1);
  EXPECT_EQ(fileOf(again), "sounds/bgm_zd1.ogg");
  EXPECT_TRUE(engine()->isLoop(again));
  // A volume of 0.6 rather than the earlier 0.4 shows that each real opening reads the stored
  // values afresh.
  EXPECT_FLOAT_EQ(engine()->getVolume(again), 0.6f);
  // Opening an open system changes nothing.
  AudioManager::openAudioSystem();
  // An equal id means the running track was left alone, not stopped and started from its
  // beginning.
  EXPECT_EQ(audio().getBgId(), again);
}

TEST_F(AudioManagerTest, OpeningBeforeAnyTrackStartsNone) {
  open();
  // With no remembered type there is nothing to restart, so opening leaves the id at -1.
  EXPECT_EQ(audio().getBgId(), -1);
  EXPECT_TRUE(engine()->records(Event::Play).empty());
}

}  // namespace
}  // namespace zarn
