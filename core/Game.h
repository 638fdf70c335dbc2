// The spine of the client: creates the managers, runs the per-frame main
// loop, gives way from the logo to the login screen, and handles disconnects.
#pragma once

#include "core/Singleton.h"

namespace plat {
class Sprite;
}

namespace zarn {

class GameStage;
class Time;
class GameConfig;
class LocalStorage;
class ResManager;
class DataManager;
class SceneManager;
class ModuleManager;
class LayerManager;
class GuideManager;
class ProcessManager;
class ParticleManager;
class MsgManager;
class FightConfig;
class ResponderManager;
class CustomShaderManager;
class LangManager;
class ScriptManager;
class BattleManager;
class AudioManager;
class PreloadManager;
class CryptManager;

class Game : public Singleton<Game> {
public:
  // Start-up states; only kViewReady is ever tested.
  enum StartupState { kConstructed = 0, kViewReady = 1, kCreatingManagers = 2, kManagersReady = 3 };
  // Pending disconnect codes, acted on at the start of the next frame once
  // the game data are loaded.
  enum DisconnectCode { kNoDisconnect = 0, kToLogin = 1, kToNetError = 2 };

  Game() = default;
  virtual ~Game();

  void init();
  void initMgrs();
  void initDatas();
  void onDataLoaded() { m_dataLoaded = true; }
  void start();
  void pause();
  void resume();
  void update(float dt);
  void onDisconnect(bool toNetError);

  bool managersCreated() const { return m_managersCreated; }
  int startupState() const { return m_startupState; }
  bool started() const { return m_started; }
  bool logoShowing() const { return m_logoShowing; }
  float logoTime() const { return m_logoTime; }
  bool dataLoaded() const { return m_dataLoaded; }
  GameStage* stage() const { return m_stage; }

  // Written directly by the transport, the SDK bridge, the login handlers and
  // the settings window; a second write before the next frame replaces the first.
  int disconnectCode = kNoDisconnect;

private:
  bool m_managersCreated = false;
  int m_startupState = kConstructed;
  bool m_started = false;
  bool m_logoShowing = false;
  float m_logoTime = 0;
  plat::Sprite* m_logo = nullptr;
  bool m_dataLoaded = false;

  Time* m_time = nullptr;
  GameStage* m_stage = nullptr;
  GameConfig* m_gameConfig = nullptr;
  LocalStorage* m_localStorage = nullptr;
  ResManager* m_resManager = nullptr;
  DataManager* m_dataManager = nullptr;
  SceneManager* m_sceneManager = nullptr;
  ModuleManager* m_moduleManager = nullptr;
  LayerManager* m_layerManager = nullptr;
  GuideManager* m_guideManager = nullptr;
  ProcessManager* m_processManager = nullptr;
  ParticleManager* m_particleManager = nullptr;
  MsgManager* m_msgManager = nullptr;
  FightConfig* m_fightConfig = nullptr;
  ResponderManager* m_responderManager = nullptr;
  CustomShaderManager* m_customShaderManager = nullptr;
  LangManager* m_langManager = nullptr;
  ScriptManager* m_scriptManager = nullptr;
  BattleManager* m_battleManager = nullptr;
  AudioManager* m_audioManager = nullptr;
  PreloadManager* m_preloadManager = nullptr;
  CryptManager* m_cryptManager = nullptr;
};

}  // namespace zarn
