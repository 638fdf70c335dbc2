/*
 * Starts and stops the game's sounds on the audio engine, deciding first whether a request may be
 * heard. Static calls look up the single manager and check its open state and switches; interface
 * sounds and music then go through play, while battle sounds pass a time throttle kept per file.
 * Background tracks run through playBGMusic, which keeps the engine's id in m_bgId and the last
 * started type in m_bgType. Closing drops the id but keeps the type, so opening again can restart
 * the track. The clock has to advance through process, or a battle sound once started stays
 * refused.
 */
#include "core/AudioManager.h"

#include "core/LocalStorage.h"
#include "core/PlayerFaction.h"
#include "platform/AudioEngine.h"
#include "platform/Log.h"

namespace zarn {

namespace {

constexpr int kNoAudio = plat::AudioEngine::kInvalidId;

float clampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;
  return volume > 1.0f ? 1.0f : volume;
}

int playInterfaceSound(const char* name) { return AudioManager::playSound(name, false); }
int playBattle(const char* name) { return AudioManager::playBattleSound(name, false); }

// The track of a background type; null for none or an unknown type.
const char* trackOf(int type) {
  switch (type) {
    case kBgLogin:
      return "bgm_login";
    case kBgCommon:
      // The faction is read when the track starts; a later change is heard only at the next start.
      switch (PlayerFaction::get()) {
        case 2:
          return "bgm_axis";
        case 4:
          return "bgm_ussr";
        default:
          return "bgm_alliance";
      }
    case kBgPVP:
      return "bgm_zd2";
    case kBgPVE:
      return "bgm_zd1";
    default:
      return nullptr;
  }
}

}  // namespace

std::string AudioManager::SoundPath(std::string const& name) { return "sounds/" + name + ".ogg"; }

int AudioManager::play(std::string const& name, bool loop, float volume) {
  return plat::AudioEngine::getInstance()->play(SoundPath(name), loop, volume);
}

int AudioManager::playSound(std::string const& name, bool loop) {
  AudioManager* self = Instance();
  if (!self || !self->m_audioOn || !self->m_soundOn || self->m_soundVolume <= 0.0f) return kNoAudio;
  return self->play(name, loop, self->m_soundVolume);
}

int AudioManager::playMusic(std::string const& name, bool loop) {
  AudioManager* self = Instance();
  // Unlike in playSound, a volume of 0 is no reason to refuse: the track starts silent and keeps
  // an id, so raising the slider later makes it audible through setMusicVolume.
  if (!self || !self->m_audioOn || !self->m_musicOn) return kNoAudio;
  return self->play(name, loop, self->m_musicVolume);
}

int AudioManager::playLoginBGMusic() { return Instance() ? Instance()->playBGMusic(kBgLogin) : kNoAudio; }
int AudioManager::playCommonBGMusic() { return Instance() ? Instance()->playBGMusic(kBgCommon) : kNoAudio; }
int AudioManager::playPVPBGMusic() { return Instance() ? Instance()->playBGMusic(kBgPVP) : kNoAudio; }
int AudioManager::playPVEBGMusic() { return Instance() ? Instance()->playBGMusic(kBgPVE) : kNoAudio; }

int AudioManager::playFightWin() { return playInterfaceSound("sys_zdsl"); }
int AudioManager::playFightLose() { return playInterfaceSound("sys_zdsb"); }
int AudioManager::playStarDown() { return playInterfaceSound("sys_zbxx"); }
int AudioManager::playConfirmBtn() { return playInterfaceSound("sys_qran"); }
int AudioManager::playBackBtn() { return playInterfaceSound("sys_fhan"); }
int AudioManager::playPanelOpen() { return playInterfaceSound("sys_tcmb"); }
int AudioManager::playBuildingLevelUp() { return playInterfaceSound("sys_jzsj"); }
int AudioManager::playResGet() { return playInterfaceSound("sys_hdzy"); }
int AudioManager::playTaskComplete() { return playInterfaceSound("sys_rwwc"); }
int AudioManager::playMissionPass() { return playInterfaceSound("sys_yh"); }
int AudioManager::playMailNew() { return playInterfaceSound("sys_xxts"); }
int AudioManager::playAirbornerThrow() { return playInterfaceSound("sys_tfsb"); }

int AudioManager::playBeginFight() { return playBattle("battle_tkxs"); }
int AudioManager::playPlaneWarning() { return playBattle("battle_fkjb"); }
int AudioManager::playPlaneFly() { return playBattle("battle_fjkx"); }
int AudioManager::playBombFly() { return playBattle("battle_hdlx"); }
int AudioManager::playBombExplosion() { return playBattle("battle_hdbz"); }
int AudioManager::playPlaneFire() { return playBattle("battle_zjckh"); }
int AudioManager::playAttackMiss() { return playBattle("battle_miss"); }
int AudioManager::playArmyFire(std::string const& name) { return playBattleSound(name, false); }
int AudioManager::playArmyDead(std::string const& name) { return playBattleSound(name, false); }

int AudioManager::playBattleSound(std::string const& name, bool loop) {
  AudioManager* self = Instance();
  if (!self || !self->m_audioOn || !self->m_soundOn) return kNoAudio;
  const std::string path = SoundPath(name);
  if (!self->isBattleAudioAllowed(path)) return kNoAudio;
  if (self->m_soundVolume <= 0.0f) return kNoAudio;
  int id = plat::AudioEngine::getInstance()->play(path, loop, self->m_soundVolume);
  self->addBattleAudio(id, path, loop);
  return id;
}

bool AudioManager::isBattleAudioAllowed(std::string const& path) const {
  auto it = m_battleSoundTimes.find(path);
  // A path with no entry has not started yet and passes. With the gap of 0.35, a file started at
  // clock 10.0 is refused at 10.2 and allowed at 10.4.
  return it == m_battleSoundTimes.end() || m_clock - it->second >= kBattleSoundGap;
}

void AudioManager::addBattleAudio(int id, std::string const& path, bool) {
  // A start that failed leaves no time behind, so the next request for the file may try at once.
  if (id == kNoAudio) return;
  m_battleSoundTimes[path] = m_clock;
}

void AudioManager::updateMusicVolume(float volume) {
  if (Instance()) Instance()->setMusicVolume(volume);
}

void AudioManager::updateSoundVolume(float volume) {
  if (Instance()) Instance()->setSoundVolume(volume);
}

void AudioManager::openAudioSystem() {
  AudioManager* self = Instance();
  if (!self || self->m_audioOn) return;
  // Read before setAudioOn, so the restarted track begins at the stored volume. Without a storage
  // the present volumes stay.
  if (LocalStorage* storage = LocalStorage::Instance()) {
    self->m_musicVolume = clampVolume(storage->musicVolume());
    self->m_soundVolume = clampVolume(storage->soundVolume());
  }
  self->setAudioOn();
}

void AudioManager::closeAudioSystem() {
  AudioManager* self = Instance();
  if (!self || !self->m_audioOn) return;
  self->setAudioOff();
}

int AudioManager::playBGMusic(EBgSoundType type) {
  if (type == kBgNone) return m_bgId;
  const char* track = trackOf(type);
  // Checked before the stop below, so an unknown type leaves the current track playing.
  if (!track) {
    plat::log("[AudioManager] no background track of type %d", static_cast<int>(type));
    return kNoAudio;
  }
  // The type is not compared with the playing one: asking for the same track again starts it over.
  stopBGMusic();
  m_bgId = playMusic(track, true);
  if (m_bgId != kNoAudio) m_bgType = type;
  return m_bgId;
}

void AudioManager::stopBGMusic() {
  if (m_bgId != kNoAudio) plat::AudioEngine::getInstance()->stop(m_bgId);
  m_bgId = kNoAudio;
}

void AudioManager::stopSound(int id) { plat::AudioEngine::getInstance()->stop(id); }

void AudioManager::setMusicVolume(float volume) {
  volume = clampVolume(volume);
  if (volume == m_musicVolume) return;
  m_musicVolume = volume;
  if (m_bgId != kNoAudio) plat::AudioEngine::getInstance()->setVolume(m_bgId, volume);
}

void AudioManager::setSoundVolume(float volume) { m_soundVolume = clampVolume(volume); }

void AudioManager::setMusicOn(bool on) {
  // Set before the call below, because playMusic refuses while the switch is off.
  m_musicOn = on;
  if (on) {
    playCommonBGMusic();
  } else {
    stopBGMusic();
  }
}

void AudioManager::setSoundOn(bool on) { m_soundOn = on; }

void AudioManager::setAudioOn() {
  if (m_audioOn) return;
  plat::AudioEngine::getInstance()->open();
  // Has to be true before playBGMusic runs, since playMusic gives no track while the system counts
  // as closed.
  m_audioOn = true;
  if (m_bgType != kBgNone) playBGMusic(static_cast<EBgSoundType>(m_bgType));
}

void AudioManager::setAudioOff() {
  if (!m_audioOn) return;
  // Done while the engine is still open. It also clears m_bgId; otherwise a later setMusicVolume
  // would hand the engine an id from before the close.
  stopBGMusic();
  plat::AudioEngine::getInstance()->close();
  m_audioOn = false;
}

}  // namespace zarn
