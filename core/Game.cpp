/*
 * Carries the game from an empty window to the login window and through lost connections. The view
 * and logo come first, and the next update creates the managers. Once the data is loaded and the
 * logo has had its time, the login window opens. Later updates handle a waiting disconnect code
 * first, and without one they run messages and the managers' per-frame work. The startup state and
 * the flags tested in update keep these steps in order.
 */
#include "core/Game.h"

#include "BuildConfig.h"

#include "battle/BattleManager.h"
#include "battle/FightConfig.h"
#include "battle/ParticleManager.h"
#include "battle/SceneManager.h"
#include "core/AudioManager.h"
#include "core/CalculateUtil.h"
#include "core/CustomShaderManager.h"
#include "core/GameConfig.h"
#include "core/GameStage.h"
#include "core/LangManager.h"
#include "core/LayerManager.h"
#include "core/LocalStorage.h"
#include "core/PreloadManager.h"
#include "core/ProcessManager.h"
#include "core/ResManager.h"
#include "core/ResponderManager.h"
#include "core/ScriptManager.h"
#include "core/Time.h"
#include "data/DataManager.h"
#include "net/CryptManager.h"
#include "net/MsgManager.h"
#include "platform/Director.h"
#include "platform/GLView.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"
#include "platform/ScriptEngine.h"
#include "platform/Sprite.h"
#include "platform/TextureCache.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

#include <cstring>

namespace zarn {

namespace {
// Shortest time the logo stays, counted from the update after the one that creates the managers.
constexpr float kLogoSeconds = 2.5f;
constexpr const char* kLogoFile = "logo.jpg";
}  // namespace

Game::~Game() {
  // A worker may still be building the game data with the managers below.
  if (m_preloadManager) m_preloadManager->shutdown();
  delete m_responderManager;
  delete m_msgManager;
  delete m_particleManager;
  delete m_battleManager;
  delete m_processManager;
  delete m_layerManager;
  delete m_moduleManager;
  delete m_sceneManager;
  delete m_dataManager;
  delete m_resManager;
  delete m_fightConfig;
  delete m_gameConfig;
  delete m_customShaderManager;
  delete m_langManager;
  delete m_scriptManager;
  delete m_time;
  delete m_audioManager;
  delete m_preloadManager;
  delete m_localStorage;
  delete m_cryptManager;
  // The guide manager lives on with the process.
  if (plat::ScriptEngineManager* engines = plat::ScriptEngineManager::getInstance()) {
    engines->removeScriptEngine();
  }
  plat::ScriptEngineManager::destroyInstance();
}

void Game::init() {
  plat::Director* director = plat::Director::getInstance();
  if (!director->getOpenGLView()) {
    director->setOpenGLView(plat::GLView::createWithRect("Zarn", plat::Rect(0, 0, 480, 852), 1.0f));
  }
  if (plat::GLView* view = director->getOpenGLView()) {
    // The scene is laid out in 640 by 1136 units whatever the window size, and EXACT_FIT stretches
    // each axis on its own. The 480 by 852 window scales both by 0.75, so nothing is distorted
    // there.
    view->setDesignResolutionSize(640, 1136, plat::ResolutionPolicy::EXACT_FIT);
  }
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0f / 60);

  m_stage = GameStage::create(this);
  if (m_stage) {
    director->runWithScene(m_stage);
    m_logo = plat::Sprite::create(kLogoFile);
    if (m_logo) {
      m_logo->setPosition(plat::Vec2(320, 568));
      m_stage->addChild(m_logo);
    }
  }
  m_logoShowing = true;
  m_logoTime = 0;
  m_startupState = kViewReady;
}

void Game::initMgrs() {
  m_startupState = kCreatingManagers;
  m_time = new Time();
  m_gameConfig = new GameConfig();
  m_localStorage = new LocalStorage();
  m_resManager = new ResManager();
  m_dataManager = new DataManager();
  m_sceneManager = new SceneManager();
  m_moduleManager = new ModuleManager();
  m_layerManager = new LayerManager();
  m_guideManager = new GuideManager();
  m_processManager = new ProcessManager();
  m_particleManager = new ParticleManager();
  m_msgManager = new MsgManager();
  m_fightConfig = new FightConfig();
  m_responderManager = new ResponderManager();
  m_customShaderManager = new CustomShaderManager();
  m_langManager = new LangManager();
  m_scriptManager = new ScriptManager();
  m_battleManager = new BattleManager();
  m_audioManager = new AudioManager();
  m_preloadManager = new PreloadManager();
  m_cryptManager = new CryptManager();

  m_cryptManager->init();
  CalculateUtil::ResetRandomSeed();
  plat::LuaEngine* lua = plat::LuaEngine::getInstance();
  plat::ScriptEngineManager::getInstance()->setScriptEngine(lua);
  lua->setXXTEAKeyAndSign(build::kScriptKey, static_cast<int>(std::strlen(build::kScriptKey)),
                          build::kScriptSign, static_cast<int>(std::strlen(build::kScriptSign)));
  // Set before gameDataInit, so textures created from then on reach the resource manager. The hook
  // captures nothing and calls a static method, so it holds no pointer to this object.
  plat::TextureCache::getInstance()->setCreateHook([](plat::Texture2D* texture) {
    if (texture) ResManager::OnTextureCreate(texture->getPath(), texture);
  });
  m_gameConfig->init();
  m_localStorage->init();
  m_customShaderManager->init();
  // Last of the inits because the data step works with the managers, which must all exist by then.
  m_preloadManager->gameDataInit();
  m_startupState = kManagersReady;
  plat::log("[Game] managers created");
}

// Uses the managers without checking them, so initMgrs must have created them first.
void Game::initDatas() {
  m_scriptManager->init(plat::LuaEngine::getInstance());
  m_resManager->initConfig();
  m_langManager->init();
  m_dataManager->init();
  m_fightConfig->init();
  m_guideManager->init();
}

// Runs once: the flag makes a second call return before it opens another login window.
void Game::start() {
  if (m_started) return;
  m_logoShowing = false;
  m_started = true;
  AudioManager::openAudioSystem();
  if (m_moduleManager) m_moduleManager->showLoginModule();
  if (m_logo) {
    m_logo->removeFromParent();
    // The sprite may be gone once its parent lets go of it, so the pointer is cleared. The texture
    // is dropped last, when the logo has left the scene.
    m_logo = nullptr;
    plat::TextureCache::getInstance()->removeTextureForKey(kLogoFile);
  }
}

void Game::pause() { AudioManager::closeAudioSystem(); }

void Game::resume() { AudioManager::openAudioSystem(); }

void Game::update(float dt) {
  if (!m_managersCreated) {
    if (m_startupState == kViewReady) {
      initMgrs();
      m_managersCreated = true;
    }
    return;
  }
  if (!m_started && m_logoShowing) {
    m_logoTime += dt;
    // Both must hold: data ready after 1 second waits until just past 2.5, data ready after 4
    // seconds starts the game then.
    if (m_logoTime > kLogoSeconds && m_dataLoaded) {
      start();
      return;
    }
  }
  // The worker builds the data a drop resets and the login window reads: a
  // code that comes before the data step has ended waits for its end.
  if (disconnectCode != kNoDisconnect && m_dataLoaded) {
    int code = disconnectCode;
    // Cleared before the handling, so a code set while onDisconnect runs is kept for the next
    // update. Any code but kToNetError leads to the login window.
    disconnectCode = kNoDisconnect;
    onDisconnect(code == kToNetError);
    return;
  }
  // These also run while the logo is up, so messages and preloading go on before start.
  if (m_msgManager) m_msgManager->processMsg();
  if (m_processManager) m_processManager->process(dt);
  if (m_audioManager) m_audioManager->process(dt);
  if (m_preloadManager) m_preloadManager->process(dt);
}

void Game::onDisconnect(bool toNetError) {
  if (m_guideManager) m_guideManager->reset();
  if (m_msgManager) m_msgManager->disconnect();
  if (m_moduleManager) m_moduleManager->removeAllModules();
  // Sent with the old modules removed but the data manager not yet reset, so a handler runs before
  // the lost session's data is cleared below.
  ResponderManager::dispatch<kEventDisconnected>();
  if (m_moduleManager) {
    if (toNetError) {
      m_moduleManager->showModule(module::kNetError);
    } else {
      m_moduleManager->showLoginModule();
    }
  }
  if (m_dataManager) m_dataManager->reset();
}

}  // namespace zarn
