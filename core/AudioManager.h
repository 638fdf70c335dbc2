// Background music and sound effects through the engine's audio engine: the
// player's switches and volumes, the background track to restart when the
// audio system is reopened, and a throttle that keeps a hundred units firing
// at once from playing the same file a hundred times. Main thread.
#pragma once

#include <string>
#include <unordered_map>

#include "core/Singleton.h"

namespace zarn {

// The background tracks; 0 is none.
enum EBgSoundType { kBgNone = 0, kBgLogin = 1, kBgCommon = 2, kBgPVP = 3, kBgPVE = 4 };

class AudioManager : public Singleton<AudioManager> {
public:
  // One battle sound file starts at most once in this many seconds of frames.
  static constexpr float kBattleSoundGap = 0.35f;

  AudioManager() = default;
  ~AudioManager() override = default;

  // "sounds/<name>.ogg".
  static std::string SoundPath(std::string const& name);

  // Every static operation does nothing and gives -1 while the manager does
  // not exist.
  // At the sound volume; -1 while closed, with sound off or a volume of 0.
  static int playSound(std::string const& name, bool loop = false);
  // At the music volume; -1 while closed or with music off.
  static int playMusic(std::string const& name, bool loop = false);

  static int playLoginBGMusic();
  // By the player's faction: 2 axis, 4 ussr, any other alliance.
  static int playCommonBGMusic();
  static int playPVPBGMusic();
  static int playPVEBGMusic();

  static int playFightWin();
  static int playFightLose();
  static int playStarDown();
  static int playConfirmBtn();
  static int playBackBtn();
  static int playPanelOpen();
  static int playBuildingLevelUp();
  static int playResGet();
  static int playTaskComplete();
  static int playMissionPass();
  static int playMailNew();
  static int playAirbornerThrow();

  static int playBeginFight();
  static int playPlaneWarning();
  static int playPlaneFly();
  static int playBombFly();
  static int playBombExplosion();
  static int playPlaneFire();
  static int playAttackMiss();
  // A unit's sounds from its table row.
  static int playArmyFire(std::string const& name);
  static int playArmyDead(std::string const& name);
  // Through the throttle.
  static int playBattleSound(std::string const& name, bool loop = false);

  // The settings window's sliders.
  static void updateMusicVolume(float volume);
  static void updateSoundVolume(float volume);
  // Takes the stored volumes, then opens; called by the game's start and
  // its return to the foreground.
  static void openAudioSystem();
  // Called when the game goes to the background.
  static void closeAudioSystem();

  // Type 0 gives the playing track's id and does nothing else. Otherwise the
  // current track stops and the type's track starts, looping; the type is
  // remembered only when the track really started. Returns the id.
  int playBGMusic(EBgSoundType type);
  // The remembered type stays, so reopening can restart it.
  void stopBGMusic();
  void stopSound(int id);
  // Applied at once to the playing track.
  void setMusicVolume(float volume);
  // Only sounds started later use it.
  void setSoundVolume(float volume);
  // On starts the main-city track, off stops the track.
  void setMusicOn(bool on);
  void setSoundOn(bool on);
  // Opens the audio system and restarts the remembered track.
  void setAudioOn();
  // Stops the track and closes the audio system.
  void setAudioOff();
  // The clock the throttle reads; advanced every frame.
  void process(float dt) { m_clock += dt; }

  bool isBattleAudioAllowed(std::string const& path) const;
  void addBattleAudio(int id, std::string const& path, bool loop);

  bool isAudioOn() const { return m_audioOn; }
  bool isMusicOn() const { return m_musicOn; }
  bool isSoundOn() const { return m_soundOn; }
  float getMusicVolume() const { return m_musicVolume; }
  float getSoundVolume() const { return m_soundVolume; }
  float getClock() const { return m_clock; }
  int getBgId() const { return m_bgId; }
  int getBgType() const { return m_bgType; }

private:
  int play(std::string const& name, bool loop, float volume);

  bool m_audioOn = false;
  bool m_musicOn = true;
  bool m_soundOn = true;
  float m_musicVolume = 1.0f;
  float m_soundVolume = 1.0f;
  float m_clock = 0;
  int m_bgId = -1;
  int m_bgType = kBgNone;
  // Sound path -> clock when it last started; bounded by the sound names in
  // the tables.
  std::unordered_map<std::string, float> m_battleSoundTimes;
};

}  // namespace zarn
