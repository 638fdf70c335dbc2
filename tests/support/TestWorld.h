// The one world the fixtures build on: the game's stage, the managers of
// Game::initMgrs that a test asks for (built in that order, freed after the
// stage's windows), the sample assets as resource root over a scratch
// writable folder, frames run as the main loop runs them, a tap on a window's
// node by window type and path, the loopback game server on demand, and
// recorders of what the player was shown (toasts, banners, dialogs, stand-in
// windows) and of the requests a loopback server received, on the real
// calls.
#pragma once
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/Game.h"
#include "core/GameConfig.h"
#include "core/GameStage.h"
#include "core/LangManager.h"
#include "core/LayerManager.h"
#include "core/PreloadManager.h"
#include "core/ProcessManager.h"
#include "core/ResManager.h"
#include "core/ResponderManager.h"
#include "core/ScriptManager.h"
#include "data/BaseData.h"
#include "data/template/EconomyTemplates.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/LuaEngine.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"
#include "platform/TouchInjector.h"
#include "platform/UserDefault.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "net/ByteArray.h"
#include "net/protocol/ProtocolTestUtil.h"
#include "support/SentRequests.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/LoopbackServer.h"
#include "ui/city/building/QueueListModule.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/QuestFinishPopupNotice.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/shell/GameNoticeDetailModule.h"
#include "ui/store/ItemGetAllModule.h"
#include "ui/store/ItemTipsModule.h"

namespace zarn::test {

class TestWorld {
public:
  // The managers a test may ask for; built in the order of Game::initMgrs.
  enum Manager : unsigned {
    kConfig = 1u << 0,
    kResources = 1u << 1,
    kWindows = 1u << 2,  // ModuleManager
    kLayers = 1u << 3,
    kProcesses = 1u << 4,
    kBus = 1u << 5,
    kLang = 1u << 6,  // with the script host and the sample script's texts
    kAudio = 1u << 7,
    kPreload = 1u << 8,
  };
  static constexpr float kDt = 1.0f / 60;

  TestWorld() = default;
  // Open from the start, for fixtures whose members need the world.
  explicit TestWorld(unsigned managers) { open(managers); }
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;
  ~TestWorld() { close(); }

  // The stage and the managers asked for. The stage's own update is off: it
  // would build the whole set of managers again on its first frame.
  void open(unsigned managers, bool withGame = true) {
    scratch = std::filesystem::temp_directory_path() /
              ("zarn-world-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(scratch);
    m_open = true;
    m_ownsLua = (managers & kLang) != 0;
    director()->reset();
    plat::FileUtils* files = plat::FileUtils::getInstance();
    files->setResourceRoot(ZARN_ASSETS_DIR);
    files->setWritablePath(scratch.string());
    files->setLookInWritableFirst(true);
    if (withGame) {
      game = new Game();
      game->init();
      if (game->stage()) game->stage()->unscheduleUpdate();
    }
    if (managers & kConfig) {
      config = new GameConfig();
      config->init();
    }
    if (managers & kResources) resources = new ResManager();
    if (managers & kWindows) modules = new ModuleManager();
    if (managers & kLayers) layers = new LayerManager();
    if (managers & kProcesses) processes = new ProcessManager();
    if (managers & kBus) bus = new ResponderManager();
    if (managers & kLang) {
      lang = new LangManager();
      script = new ScriptManager();
      script->init(plat::LuaEngine::getInstance());
      lang->init();
    }
    if (managers & kAudio) {
      audio = new AudioManager();
      AudioManager::openAudioSystem();
    }
    if (managers & kPreload) preload = new PreloadManager();
    plat::AudioEngine::getInstance()->clearRecords();
  }

  // Windows, toasts and dialogs go with the stage while the managers they
  // talk to still exist; then the managers in reverse order.
  void close() {
    if (!m_open) return;
    m_open = false;
    server.reset();
    director()->reset();
    deleteOne(layers);
    deleteOne(preload);
    deleteOne(audio);
    deleteOne(script);
    deleteOne(lang);
    deleteOne(bus);
    deleteOne(processes);
    deleteOne(modules);
    deleteOne(resources);
    deleteOne(config);
    deleteOne(game);
    director()->reset();
    if (m_ownsLua) plat::LuaEngine::destroyInstance();
    plat::AudioEngine::destroyInstance();
    plat::SpriteFrameCache::destroyInstance();
    plat::TextureCache::destroyInstance();
    plat::UserDefault::destroyInstance();
    plat::FileUtils::destroyInstance();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }

  static plat::Director* director() { return plat::Director::getInstance(); }
  // The engine, then the per-frame processes, as the main loop runs them.
  void frame(float dt = kDt) {
    director()->mainLoop(dt);
    if (processes) processes->process(dt);
  }
  void frames(int count, float dt = kDt) {
    for (int i = 0; i < count; ++i) frame(dt);
  }
  // The end of a frame without running one: objects nobody kept are freed.
  static void endFrame() { plat::AutoreleasePool::getInstance().drain(); }

  // A finger on the node at the layout path (below the window's content
  // root) in the open window of the type; false when the window is not open
  // or the tap cannot reach the node.
  bool tap(ModuleType type, const std::string& path) {
    BaseUIModule* window = modules ? modules->getModule(type) : nullptr;
    if (!window) {
      ADD_FAILURE() << "no open window of type " << type;
      return false;
    }
    plat::Node* root = window->getContentRoot();
    return plat::ui::tapWidget(root ? root : window, path);
  }

  // The loopback game server, made on first use.
  loopback::LoopbackGameServer& gameServer() {
    if (!server) server = std::make_unique<loopback::LoopbackGameServer>();
    return *server;
  }

  std::filesystem::path scratch;
  Game* game = nullptr;
  GameConfig* config = nullptr;
  ResManager* resources = nullptr;
  ModuleManager* modules = nullptr;
  LayerManager* layers = nullptr;
  ProcessManager* processes = nullptr;
  ResponderManager* bus = nullptr;
  LangManager* lang = nullptr;
  ScriptManager* script = nullptr;
  AudioManager* audio = nullptr;
  PreloadManager* preload = nullptr;

private:
  template <typename T>
  static void deleteOne(T*& manager) {
    delete manager;
    manager = nullptr;
  }

  bool m_open = false;
  bool m_ownsLua = false;
  std::unique_ptr<loopback::LoopbackGameServer> server;
};

// The requests a loopback server received since the last call (waiting up
// to waitMs for at least atLeast of them, pings left out), each as hex of
// its whole frame (length, id, body); the server forgets them.
inline std::vector<std::string> takeSentFrames(loopback::LoopbackServer& server, std::size_t atLeast,
                                               int waitMs) {
  std::vector<std::string> out;
  for (const loopback::Frame& f : takeRequests(server, atLeast, waitMs)) {
    ByteArray frame;
    frame.writeInt(f.length);
    frame.writeShort(f.id);
    frame.writeData(f.body.data(), static_cast<unsigned>(f.body.size()));
    out.push_back(hexOf(frame));
  }
  return out;
}

// A fixture over a world of the given managers, which it names as the
// fixtures always have (m_modules, m_layers, ...).
class WorldTest : public testing::Test {
protected:
  explicit WorldTest(unsigned managers) : m_managers(managers) {}
  void SetUp() override { m_testWorld.open(m_managers); }
  void TearDown() override { m_testWorld.close(); }

  TestWorld m_testWorld;
  std::filesystem::path& m_scratch = m_testWorld.scratch;
  Game*& m_game = m_testWorld.game;
  GameConfig*& m_config = m_testWorld.config;
  ResManager*& m_resources = m_testWorld.resources;
  ModuleManager*& m_modules = m_testWorld.modules;
  LayerManager*& m_layers = m_testWorld.layers;
  ProcessManager*& m_processes = m_testWorld.processes;
  ResponderManager*& m_bus = m_testWorld.bus;
  LangManager*& m_lang = m_testWorld.lang;
  ScriptManager*& m_script = m_testWorld.script;
  AudioManager*& m_audio = m_testWorld.audio;
  PreloadManager*& m_preload = m_testWorld.preload;

private:
  unsigned m_managers;
};

// What the player was shown, one line per thing in the order it happened:
// "notice|text", "questFinish|text|kind", "info|title|text|button",
// "ask|title|text|extra|yes|no", "res|id|amount",
// "buyToken|kind|key|interval|get|cost|bought|max", and what the stand-in
// windows were asked ("charge", "queue|tab", the real notice detail's
// "noticeDetail|title|text|0/1",
// "itemTip|item" and "showDrop|item" for the item tip, "getAll|idxcount|..."
// and "getAll|airForce" / "getAll|officer" / "getAll|soldier" for the
// items-received window, "module|type", "panel|type", "remove|type").
// The queue list (35) is the real one. Toasts, banners and resource
// notices are seen when the recorder looks (collect(), and before each line
// of a dialog or stand-in), so at most three toasts may come between looks.
// The dialogs are the real ones; onYes, onNo and onConfirm press the last
// one's buttons.
class UiRecorder {
public:
  // Stand-in windows for these types join the registry; each records how it
  // was placed and removed. Window 90 always has a stand-in that records
  // only what it is asked; 35 and 112 are the real windows, recording.
  UiRecorder() = default;
  explicit UiRecorder(std::vector<ModuleType> standIns) { install(std::move(standIns)); }
  void install(std::vector<ModuleType> standIns = {}) {
    s_current = this;
    ModuleManager* windows = ModuleManager::Instance();
    if (!windows) return;
    windows->setBuilder(module::kTipsAsk, &plat::createAndInit<RecordedAsk>);
    windows->setBuilder(module::kTipsInfo, &plat::createAndInit<RecordedInfo>);
    windows->setBuilder(module::kBuyToken, &plat::createAndInit<RecordedBuyToken>);
    // The item tip and the items-received window are the real ones,
    // recording what they are handed.
    for (auto it = standIns.begin(); it != standIns.end();) {
      if (*it == module::kItemTips) {
        windows->setBuilder(*it, &plat::createAndInit<RecordedTip>);
      } else if (*it == module::kItemGetAll) {
        windows->setBuilder(*it, &plat::createAndInit<RecordedGetAll>);
      } else {
        ++it;
        continue;
      }
      it = standIns.erase(it);
    }
    const std::size_t placed = standIns.size();
    standIns.insert(standIns.end(), {90});
    windows->setBuilder(module::kQueueList, &plat::createAndInit<RecordedQueueList>);
    windows->setBuilder(module::kNoticeDetail, &plat::createAndInit<RecordedNoticeDetail>);
    for (std::size_t i = 0; i < standIns.size(); ++i) {
      const ModuleType type = standIns[i];
      const bool tellsPlace = i < placed;
      windows->setBuilder(type, [type, tellsPlace]() -> BaseUIModule* {
        auto* window = new StandIn(type, tellsPlace);
        if (!window->init()) {
          delete window;
          return nullptr;
        }
        window->autorelease();
        return window;
      });
    }
  }
  ~UiRecorder() {
    if (s_current == this) s_current = nullptr;
  }
  UiRecorder(const UiRecorder&) = delete;
  UiRecorder& operator=(const UiRecorder&) = delete;

  // Forgets what it saw and lets go of the toasts and dialogs it kept; for
  // a fixture to call before its world closes.
  void reset() {
    calls.clear();
    onYes = nullptr;
    onNo = nullptr;
    onConfirm = nullptr;
    m_kept.clear();
    m_seen.clear();
    m_notices = nullptr;
    m_seenNotices = 0;
  }

  void add(std::string line) {
    collect();
    calls.push_back(std::move(line));
  }

  // Takes in the toasts, banners and resource notices shown since the last look.
  void collect() {
    for (auto it = TipsPopupNotice::popups.rbegin(); it != TipsPopupNotice::popups.rend(); ++it) {
      if (!keep(*it)) continue;
      auto* label = DisplayUtil::GetChildAs<plat::ui::Text>((*it)->getContent(), "Text_1");
      calls.push_back("notice|" + (label ? label->getString() : std::string()));
    }
    for (auto it = QuestFinishPopupNotice::popups.rbegin(); it != QuestFinishPopupNotice::popups.rend(); ++it) {
      if (!keep(*it)) continue;
      plat::Node* content = (*it)->getContent();
      auto* label = DisplayUtil::GetChildAs<plat::ui::Text>(content, "txt");
      plat::Node* quest = DisplayUtil::GetChildByName(content, "quest_finish_1");
      plat::Node* items = DisplayUtil::GetChildByName(content, "items_finish");
      const int kind = quest && quest->isVisible() ? 0 : items && items->isVisible() ? 1 : -1;
      calls.push_back("questFinish|" + (label ? label->getString() : std::string()) + "|" +
                      std::to_string(kind));
    }
    ModuleManager* windows = ModuleManager::Instance();
    auto* notices = windows ? windows->getModule<TipsResNotice>(module::kResNotice) : nullptr;
    if (notices != m_notices) m_seenNotices = 0;
    m_notices = notices;
    if (notices) {
      const auto& pending = notices->getPending();
      if (pending.size() < m_seenNotices) m_seenNotices = 0;
      for (std::size_t i = m_seenNotices; i < pending.size(); ++i)
        calls.push_back("res|" + std::to_string(pending[i].first) + "|" + std::to_string(pending[i].second));
      m_seenNotices = pending.size();
    }
  }

  std::vector<std::string> calls;
  std::function<void()> onYes;
  std::function<void()> onNo;
  std::function<void()> onConfirm;

private:
  // The recorder that the registry's builders report to.
  static inline UiRecorder* s_current = nullptr;

  static std::string textAt(plat::Node* root, const char* path) {
    auto* text = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
    return text ? text->getString() : std::string();
  }
  static std::string titleAt(plat::Node* root, const char* path) {
    auto* button = DisplayUtil::GetChildAs<plat::ui::Button>(root, path);
    return button ? button->getTitleText() : std::string();
  }

  // Kept until the recorder goes, so a freed node's address is never taken
  // for a new one; false when already seen.
  bool keep(plat::Ref* node) {
    if (!m_seen.insert(node).second) return false;
    m_kept.push_back(std::make_unique<plat::RefGuard>(node));
    return true;
  }

  class RecordedAsk : public TipsPanelAskModule {
  public:
    void show() override {
      TipsPanelAskModule::show();
      UiRecorder* ui = s_current;
      if (!ui) return;
      ui->keep(this);
      ui->add("ask|" + textAt(m_pContentNode, "txt_title") + "|" + textAt(m_pContentNode, "txt_tips") + "|" +
              getExtraText() + "|" + titleAt(m_pContentNode, "btn_yes") + "|" +
              titleAt(m_pContentNode, "btn_no"));
      ui->onYes = [ui, this] {
        onYesClick();
        ui->collect();
      };
      ui->onNo = [ui, this] {
        onNoClick();
        ui->collect();
      };
    }
  };

  class RecordedInfo : public TipsPanelInfoModule {
  public:
    void show() override {
      TipsPanelInfoModule::show();
      UiRecorder* ui = s_current;
      if (!ui) return;
      ui->keep(this);
      ui->add("info|" + textAt(m_pContentNode, "txt_title") + "|" + textAt(m_pContentNode, "txt_tips") + "|" +
              titleAt(m_pContentNode, "btn_yes"));
      ui->onConfirm = [ui, this] {
        onYesClick();
        ui->collect();
      };
    }
  };

  class RecordedBuyToken : public TipsBuyTokenModule {
  public:
    void setData(int kind, const std::string& key, int interval, int perPurchase, int price, int bought,
                 int limit) override {
      TipsBuyTokenModule::setData(kind, key, interval, perPurchase, price, bought, limit);
      if (UiRecorder* ui = s_current) {
        ui->add("buyToken|" + std::to_string(kind) + "|" + key + "|" + std::to_string(interval) + "|" +
                std::to_string(perPurchase) + "|" + std::to_string(price) + "|" + std::to_string(bought) +
                "|" + std::to_string(limit));
      }
    }
  };

  // The real notice detail, saying what it was asked to show.
  class RecordedNoticeDetail : public GameNoticeDetailModule {
  public:
    void setNoticeContent(const std::string& title, const std::string& text) override {
      GameNoticeDetailModule::setNoticeContent(title, text);
      if (UiRecorder* ui = s_current)
        ui->add("noticeDetail|" + title + "|" + text + "|" + (fromNoticeQueue() ? "1" : "0"));
    }
  };

  // The real queue list, saying which tab it was asked for.
  class RecordedQueueList : public QueueListModule {
  public:
    void showTab(int tab) override {
      if (UiRecorder* ui = s_current) ui->add("queue|" + std::to_string(tab));
      QueueListModule::showTab(tab);
    }
  };

  // The item tip clears its show-drop flag with each item.
  class RecordedTip : public ItemTipsModule {
  public:
    void setData(const ItemTemplate& item) override {
      ItemTipsModule::setData(item);
      record("itemTip|" + std::to_string(item.id));
    }
    void setShowDrop(bool showDrop) override {
      ItemTipsModule::setShowDrop(showDrop);
      if (showDrop) record("showDrop|" + std::to_string(getItem().id));
    }
  };

  class RecordedGetAll : public ItemGetAllModule {
  public:
    void setData(const std::vector<KeyValuePairIntData>& items) override {
      ItemGetAllModule::setData(items);
      std::string line = "getAll";
      for (const KeyValuePairIntData& pair : items)
        line += "|" + std::to_string(pair.key) + "x" + std::to_string(pair.value);
      record(std::move(line));
    }
    void setData(const SAirForceDetailTmplData& unit) override {
      ItemGetAllModule::setData(unit);
      record("getAll|airForce");
    }
    void setData(const PetTemplate& officer) override {
      ItemGetAllModule::setData(officer);
      record("getAll|officer");
    }
    void setData(const SoldierTemplate& soldier) override {
      ItemGetAllModule::setData(soldier);
      record("getAll|soldier");
    }
  };

  static void record(std::string line) {
    if (UiRecorder* ui = s_current) ui->add(std::move(line));
  }

  // A window not built yet: says where it was placed and what it was asked.
  class StandIn : public BaseUIModule {
  public:
    StandIn(ModuleType type, bool tellsPlace) : BaseUIModule(type), m_tellsPlace(tellsPlace) {}
    void listResponder() override { m_responderIds.clear(); }
    void handleResponder(int, ...) override {}
    void show() override {}
    void remove() override {
      record("remove|" + std::to_string(getModuleType()));
      removeFromParent();
    }
    void onEnter() override {
      BaseUIModule::onEnter();
      if (getModuleType() == 90) {
        record("charge");
      } else if (!m_tellsPlace) {
        return;
      } else if (getParent() == LayerManager::ModuleLayer()) {
        record("module|" + std::to_string(getModuleType()));
      } else if (getParent() == LayerManager::PanelLayer()) {
        record("panel|" + std::to_string(getModuleType()));
      }
    }

  private:
    bool m_tellsPlace;
  };

  std::set<const plat::Ref*> m_seen;
  std::vector<std::unique_ptr<plat::RefGuard>> m_kept;
  const TipsResNotice* m_notices = nullptr;
  std::size_t m_seenNotices = 0;
};

// One kind of line among what a recorder saw, without its prefix (the
// toasts' texts for "notice|"), for tests that look at that kind only;
// clear() forgets everything the recorder saw.
class ShownLines {
public:
  ShownLines(UiRecorder& ui, std::string prefix) : m_ui(ui), m_prefix(std::move(prefix)) {}
  std::vector<std::string> texts() const {
    m_ui.collect();
    std::vector<std::string> out;
    for (const std::string& line : m_ui.calls)
      if (line.rfind(m_prefix, 0) == 0) out.push_back(line.substr(m_prefix.size()));
    return out;
  }
  bool empty() const { return texts().empty(); }
  std::size_t size() const { return texts().size(); }
  void clear() {
    m_ui.collect();
    m_ui.calls.clear();
  }
  std::string back() const { return texts().back(); }
  friend bool operator==(const ShownLines& shown, const std::vector<std::string>& texts) {
    return shown.texts() == texts;
  }
  friend std::ostream& operator<<(std::ostream& out, const ShownLines& shown) {
    return out << testing::PrintToString(shown.texts());
  }

private:
  UiRecorder& m_ui;
  std::string m_prefix;
};

}  // namespace zarn::test
