// The desktop host: plays the app's part around the library. It creates the
// application delegate, lets it launch, then drives the frame loop at a fixed
// 1/60 s for a number of frames or simulated seconds, and shuts down cleanly.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "battle/BaseScene.h"
#include "battle/SceneManager.h"
#include "core/Game.h"
#include "core/GameConfig.h"
#include "core/Time.h"
#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/SceneSnapshot.h"

#include "platform/FileUtils.h"
#include "tools/host/RoadPlayer.h"
#include "tools/host/SheetRun.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/PCLoginModule.h"

namespace {

constexpr float kFrameDt = 1.0f / 60;
constexpr long kDefaultFrames = 300;
constexpr std::chrono::microseconds kFastFramePause(1000);
// A day of frames; more is surely a typo.
constexpr long kMaxFrames = 60L * 60 * 60 * 24;

struct Options {
  std::string assets = "assets";
  std::string writable;
  long frames = -1;
  double seconds = -1;
  bool realtime = false;
  // Where PNGs of the running scene go (none when empty), and every how many frames.
  std::string snapshotDir;
  long snapshotEvery = 0;
  // A road to play (none when empty), the game port of the test login, and
  // which login screen the road goes through ("" keeps GameConfig.xml's).
  std::string road;
  long gamePort = -1;
  std::string login;
  // The game server's HTTP port: the server list's and the payment
  // notices' addresses are derived from it (-1 keeps the files' own).
  long httpPort = -1;
  // A look-data editor to open once the game has started (0: none), and the
  // file of editing steps to play in it.
  int editScene = 0;
  std::string editSteps;
  // Where the sheet of every window's picture goes (none when empty).
  std::string sheetDir;
};

// The longest a road may run when no --frames or --seconds say otherwise.
constexpr long kRoadFrames = 60L * 120;

void printUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: zarn_host [options]\n"
               "  --assets DIR     resource root (default: assets)\n"
               "  --writable DIR   folder for stored files (default: a folder under the temp dir)\n"
               "  --frames N       run N frames of 1/60 s\n"
               "  --seconds S      run S seconds of simulated time (frames = S * 60, rounded)\n"
               "  --realtime       keep to the wall clock instead of running as fast as possible\n"
               "                   (otherwise the game's clock follows the simulated time)\n"
               "  --snapshot DIR   write a PNG of the running scene into DIR at the end (drawn in\n"
               "                   software: a developer's view, not what a device shows)\n"
               "  --snapshot-every N  with --snapshot, also every N frames\n"
               "  --road FILE      play the road (steps in FILE, see README) and stop when it\n"
               "                   arrives (exit 0) or a step fails (exit 2); with --snapshot, a\n"
               "                   PNG after each step\n"
               "  --login test|sdk the test login screen or the SDK one (default: the road's login\n"
               "                   step, else GameConfig.xml)\n"
               "  --game-port N    the game server's port for the test login (default 8096)\n"
               "  --http-port N    the game server's HTTP port: the server list is fetched from\n"
               "                   http://127.0.0.1:N/serverlist.xml and the stand-in SDK posts\n"
               "                   payments to http://127.0.0.1:N/pay (default: the addresses of\n"
               "                   GameConfig.xml and DesktopSdkAccount.xml)\n"
               "  --edit-weapon    open the unit picture look editor once the game has started\n"
               "  --edit-effect    open the effect look editor once the game has started\n"
               "  --edit-steps FILE  with an editor, play its steps (one a frame: box CAPTION TEXT,\n"
               "                   key LEFT|RIGHT|UP|DOWN|MINUS|PLUS, use, save), print the editor's\n"
               "                   state and stop (exit 2 when a step is not understood)\n"
               "  --sheet DIR      log in on a server of its own (the sample accounts), then open\n"
               "                   every window over the city, then the scenes from the HUD and\n"
               "                   a battle from the mission map, and write a PNG of each into DIR\n"
               "  --help           this text\n"
               "Without --frames or --seconds it runs %ld frames; a road or an editor runs until it\n"
               "ends, two minutes at most.\n",
               kDefaultFrames);
}

bool parseLong(const char* text, long* out) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < 0 || value > kMaxFrames) return false;
  *out = value;
  return true;
}

bool parseSeconds(const char* text, double* out) {
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !std::isfinite(value) || value < 0 ||
      value * 60 > static_cast<double>(kMaxFrames))
    return false;
  *out = value;
  return true;
}

// 0 to go on, else the exit code (1 for an error, -1 for --help).
int parseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      printUsage(stdout);
      return -1;
    } else if (arg == "--realtime") {
      options->realtime = true;
    } else if (arg == "--assets" && hasValue) {
      options->assets = argv[++i];
    } else if (arg == "--writable" && hasValue) {
      options->writable = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      if (!parseLong(argv[++i], &options->frames)) {
        std::fprintf(stderr, "zarn_host: --frames takes a whole number from 0 to %ld\n", kMaxFrames);
        return 1;
      }
    } else if (arg == "--edit-weapon" || arg == "--edit-effect") {
      options->editScene =
          arg == "--edit-weapon" ? zarn::SceneManager::kWeaponEditScene : zarn::SceneManager::kEffectEditScene;
    } else if (arg == "--edit-steps" && hasValue) {
      options->editSteps = argv[++i];
    } else if (arg == "--sheet" && hasValue) {
      options->sheetDir = argv[++i];
      if (options->login.empty()) options->login = "test";
    } else if (arg == "--road" && hasValue) {
      options->road = argv[++i];
    } else if (arg == "--login" && hasValue) {
      options->login = argv[++i];
      if (options->login != "test" && options->login != "sdk") {
        std::fprintf(stderr, "zarn_host: --login takes test or sdk\n");
        return 1;
      }
    } else if ((arg == "--game-port" || arg == "--http-port") && hasValue) {
      long* port = arg == "--game-port" ? &options->gamePort : &options->httpPort;
      if (!parseLong(argv[++i], port) || *port == 0 || *port > 65535) {
        std::fprintf(stderr, "zarn_host: %s takes a port from 1 to 65535\n", arg.c_str());
        return 1;
      }
    } else if (arg == "--snapshot" && hasValue) {
      options->snapshotDir = argv[++i];
    } else if (arg == "--snapshot-every" && hasValue) {
      if (!parseLong(argv[++i], &options->snapshotEvery) || options->snapshotEvery == 0) {
        std::fprintf(stderr, "zarn_host: --snapshot-every takes a whole number from 1 to %ld\n", kMaxFrames);
        return 1;
      }
    } else if (arg == "--seconds" && hasValue) {
      if (!parseSeconds(argv[++i], &options->seconds)) {
        std::fprintf(stderr, "zarn_host: --seconds takes a number from 0 to %ld\n", kMaxFrames / 60);
        return 1;
      }
    } else {
      std::fprintf(stderr, "zarn_host: unknown or incomplete option %s\n", arg.c_str());
      printUsage(stderr);
      return 1;
    }
  }
  if (options->editScene != 0 && !options->road.empty()) {
    std::fprintf(stderr, "zarn_host: an editor and a road do not go together\n");
    return 1;
  }
  if (!options->sheetDir.empty() && (options->editScene != 0 || !options->road.empty())) {
    std::fprintf(stderr, "zarn_host: --sheet goes with neither a road nor an editor\n");
    return 1;
  }
  if (!options->editSteps.empty() && options->editScene == 0) {
    std::fprintf(stderr, "zarn_host: --edit-steps needs --edit-weapon or --edit-effect\n");
    return 1;
  }
  return 0;
}

// An editor opened over the started game, its steps played one a frame.
class EditorRun {
public:
  EditorRun(int scene, std::vector<std::string> steps) : m_sceneId(scene), m_steps(std::move(steps)) {}

  // False once the run is over (its state printed); status tells how it went.
  bool afterFrame() {
    zarn::Game* game = zarn::Game::Instance();
    zarn::SceneManager* scenes = zarn::SceneManager::Instance();
    if (!m_entered) {
      if (!game || !game->started() || !scenes) return true;
      if (zarn::ModuleManager* modules = zarn::ModuleManager::Instance()) modules->removeAllModules();
      m_entered = scenes->enterScene(m_sceneId);
      std::printf("[editor] scene %d %s\n", m_sceneId, m_entered ? "entered" : "not entered");
      if (!m_entered) return finish(2);
      return true;
    }
    zarn::BaseScene* scene = scenes ? scenes->GetScene(m_sceneId) : nullptr;
    if (!scene) {
      std::printf("[editor] the scene went away\n");
      return finish(2);
    }
    if (m_next < m_steps.size()) {
      const std::string& step = m_steps[m_next++];
      std::printf("[editor] %s\n", step.c_str());
      if (!scene->runStep(step)) {
        std::printf("[editor] step not understood: %s\n", step.c_str());
        return finish(2);
      }
      return true;
    }
    for (const std::string& line : scene->describe()) std::printf("[editor] %s\n", line.c_str());
    return finish(0);
  }
  int status() const { return m_status; }
  bool entered() const { return m_entered; }

private:
  bool finish(int status) {
    m_status = status;
    std::fflush(stdout);
    return false;
  }

  int m_sceneId;
  std::vector<std::string> m_steps;
  std::size_t m_next = 0;
  bool m_entered = false;
  int m_status = 2;
};

// The editing steps: one a line, blank lines and lines from '#' left out.
bool loadEditSteps(const std::string& path, std::vector<std::string>& steps) {
  if (path.empty()) return true;
  std::ifstream in(path);
  if (!in) {
    std::printf("[editor] cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    steps.push_back(line.substr(first));
  }
  return true;
}

bool prepareFolders(Options* options) {
  std::error_code error;
  if (!std::filesystem::is_directory(options->assets, error)) {
    plat::logTag("host", "[Host] no resource folder %s", options->assets.c_str());
    return false;
  }
  if (options->writable.empty()) {
    options->writable = (std::filesystem::temp_directory_path(error) / "zarn_host").string();
  }
  std::filesystem::create_directories(options->writable, error);
  if (!std::filesystem::is_directory(options->writable, error)) {
    plat::logTag("host", "[Host] cannot make the writable folder %s", options->writable.c_str());
    return false;
  }
  for (const std::string& dir : {options->snapshotDir, options->sheetDir}) {
    if (dir.empty()) continue;
    std::filesystem::create_directories(dir, error);
    if (!std::filesystem::is_directory(dir, error)) {
      plat::logTag("host", "[Host] cannot make the picture folder %s", dir.c_str());
      return false;
    }
  }
  plat::FileUtils::getInstance()->setResourceRoot(options->assets);
  plat::FileUtils::getInstance()->setWritablePath(options->writable);
  return true;
}

// The value of the first attribute NAME="..." after `from` in the text set
// to `value`; false when there is none.
bool setAttribute(std::string& text, const std::string& name, const std::string& value, std::size_t from = 0) {
  const std::string key = name + "=\"";
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) return false;
  const std::size_t start = at + key.size();
  const std::size_t end = text.find('"', start);
  if (end == std::string::npos) return false;
  text.replace(start, end - start, value);
  return true;
}

// A copy of a resource file in the writable folder, read before the
// resource's own, edited by `edit` (false: the file cannot be edited so).
// No copy is left from an earlier run.
bool writeEditedCopy(const Options& options, const std::string& file,
                     const std::function<bool(std::string&)>& edit, bool wanted) {
  const std::filesystem::path copy = std::filesystem::path(options.writable) / file;
  std::error_code error;
  std::filesystem::remove(copy, error);
  if (!wanted) return true;
  plat::FileUtils* files = plat::FileUtils::getInstance();
  std::string text;
  if (!files->getContents(file, text)) {
    plat::logTag("host", "[Host] no %s to copy", file.c_str());
    return false;
  }
  if (!edit(text)) return false;
  std::ofstream(copy) << text;
  files->setLookInWritableFirst(true);
  return true;
}

// A copy of GameConfig.xml that an older host left in the writable folder
// goes: it holds the whole configuration, the test password included.
void removeOldConfigCopy(const Options& options) {
  std::error_code error;
  std::filesystem::remove(std::filesystem::path(options.writable) / zarn::GameConfig::fileName(), error);
}

// The chosen login screen and the server list on the host's HTTP port, set
// on the game's configuration once it has read GameConfig.xml (damaged or
// not) and before the login screen opens; no file is written. True once
// done or when nothing is chosen.
bool chooseLogin(const Options& options) {
  if (options.login.empty() && options.httpPort <= 0) return true;
  zarn::GameConfig* config = zarn::GameConfig::Instance();
  if (!config) return false;
  if (!options.login.empty()) config->setSdkControl(options.login == "sdk");
  if (options.httpPort > 0) {
    config->setServerListUrl("http://127.0.0.1:" + std::to_string(options.httpPort) + "/serverlist.xml");
    plat::logTag("host", "[Host] server list at %s", config->serverListUrl().c_str());
  }
  return true;
}

// The payment notices of the desktop stand-in SDK go to the host's HTTP
// port: a copy of its account file, which holds no secret. The server list
// follows the same port through the configuration (chooseLogin).
bool writeConfigCopies(const Options& options) {
  const std::string http = "http://127.0.0.1:" + std::to_string(options.httpPort);
  return writeEditedCopy(
      options, "DesktopSdkAccount.xml",
      [&](std::string& text) {
        if (setAttribute(text, "notifyUrl", http + "/pay")) return true;
        plat::logTag("host", "[Host] DesktopSdkAccount.xml has no notifyUrl to set");
        return false;
      },
      options.httpPort > 0);
}

// The road's steps, or false with the reason printed.
bool loadRoad(const std::string& path, std::vector<zarn::road::Step>& steps) {
  std::ifstream in(path);
  if (!in) {
    std::printf("[road] cannot read %s\n", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!zarn::road::parseRoad(text.str(), steps, error)) {
    std::printf("[road] %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// A PNG of the running scene into the snapshot folder, named by its label.
void writeSnapshot(const Options& options, const std::string& label) {
  if (options.snapshotDir.empty()) return;
  std::string path = (std::filesystem::path(options.snapshotDir) / (label + ".png")).string();
  if (plat::SceneSnapshot::captureRunningScene(path)) {
    std::printf("[Host] snapshot %s\n", path.c_str());
  } else {
    plat::logTag("host", "[Host] no snapshot %s (no running scene or the file cannot be written)", path.c_str());
  }
}

std::string frameLabel(long frame) {
  char label[32];
  std::snprintf(label, sizeof label, "frame_%06ld", frame);
  return label;
}

void shutDown(std::unique_ptr<plat::Application>& app) {
  plat::Director::getInstance()->end();
  app.reset();
  plat::AutoreleasePool::getInstance().drain();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int parsed = parseOptions(argc, argv, &options);
  if (parsed != 0) return parsed < 0 ? 0 : 1;
  if (!prepareFolders(&options)) return 1;
  removeOldConfigCopy(options);
  std::unique_ptr<zarn::road::RoadPlayer> road;
  std::vector<zarn::road::Step> steps;
  if (!options.road.empty() && !loadRoad(options.road, steps)) return 2;
  // The road names the login screen it starts on, unless told otherwise.
  if (options.login.empty()) options.login = zarn::road::roadLogin(steps);
  if (!writeConfigCopies(options)) return 1;
  if (options.gamePort > 0) zarn::PCLoginModule::setServerPort(static_cast<unsigned>(options.gamePort));
  if (!options.road.empty()) {
    const std::string name = std::filesystem::path(options.road).stem().string();
    road = std::make_unique<zarn::road::RoadPlayer>(name, std::move(steps), [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    });
  }

  std::unique_ptr<EditorRun> editor;
  if (options.editScene != 0) {
    std::vector<std::string> steps;
    if (!loadEditSteps(options.editSteps, steps)) return 2;
    editor = std::make_unique<EditorRun>(options.editScene, std::move(steps));
  }

  std::unique_ptr<zarn::SheetRun> sheet;
  if (!options.sheetDir.empty()) {
    sheet = std::make_unique<zarn::SheetRun>(options.sheetDir, [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    });
    if (!sheet->start((std::filesystem::path(options.assets) / "ServerAccounts.xml").string())) return 2;
  }

  long frames = kDefaultFrames;
  if (options.frames >= 0) {
    frames = options.frames;
  } else if (options.seconds >= 0) {
    frames = std::lround(options.seconds * 60);
  } else if (road || editor || sheet) {
    frames = kRoadFrames;
  }

  // Run as fast as possible, the game's clock follows the simulated time,
  // so what the game times (a button's repeat guard, countdowns, the
  // keep-alive) sees the seconds the road's steps count.
  static long simulatedFrames = 0;
  const zarn::WallTime startWall = zarn::Time::now();
  if (!options.realtime) {
    zarn::Time::setWallClock([startWall] {
      const long long us = startWall.microseconds + std::llround(simulatedFrames * double(kFrameDt) * 1e6);
      return zarn::WallTime{startWall.seconds + us / 1000000, us % 1000000};
    });
  }

  std::unique_ptr<plat::Application> app(plat::createApplicationDelegate());
  if (!app) {
    plat::logTag("host", "[Host] no application delegate");
    return 1;
  }
  app->initGLContextAttrs();
  if (!app->applicationDidFinishLaunching()) {
    plat::logTag("host", "[Host] the application did not finish launching");
    shutDown(app);
    return 1;
  }

  plat::Director* director = plat::Director::getInstance();
  auto start = std::chrono::steady_clock::now();
  long ran = 0;
  bool loginChosen = false;
  // A road's steps wait in simulated and in wall time alike, so a road
  // still waiting when its frames are used up goes on for up to as long
  // on the wall clock.
  const auto roadWaits = [&] {
    return road && road->result() == zarn::road::RoadPlayer::kRunning && options.frames < 0 &&
           options.seconds < 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(kRoadFrames / 60);
  };
  for (; ran < frames || roadWaits(); ++ran) {
    simulatedFrames = ran + 1;
    director->mainLoop(kFrameDt);
    if (!loginChosen) loginChosen = chooseLogin(options);
    if (road) {
      const std::size_t before = road->stepsMet();
      const zarn::road::RoadPlayer::Result result = road->afterFrame(kFrameDt);
      if (road->stepsMet() != before) writeSnapshot(options, "step_" + std::to_string(road->stepsMet()));
      if (result != zarn::road::RoadPlayer::kRunning) {
        ++ran;
        break;
      }
    }
    if (sheet && !sheet->afterFrame(kFrameDt)) {
      ++ran;
      break;
    }
    if (editor && !editor->afterFrame()) {
      ++ran;
      break;
    }
    if (options.snapshotEvery > 0 && (ran + 1) % options.snapshotEvery == 0) writeSnapshot(options, frameLabel(ran + 1));
    if (options.realtime) {
      std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>((ran + 1) * double(kFrameDt))));
    } else {
      // Simulated frames outrun the worker threads (the preloader's steps)
      // by far; a short pause lets them keep up with the story being told.
      std::this_thread::sleep_for(kFastFramePause);
    }
  }

  if (!road && (options.snapshotEvery == 0 || ran % options.snapshotEvery != 0))
    writeSnapshot(options, frameLabel(ran));
  int status = 0;
  if (road && road->result() != zarn::road::RoadPlayer::kArrived) {
    if (road->result() == zarn::road::RoadPlayer::kRunning) road->stop("the run ended");
    status = 2;
  }
  if (editor && !editor->entered()) std::printf("[editor] the game did not start within %ld frames\n", ran);
  if (editor) status = editor->status();
  if (sheet) status = sheet->status();
  sheet.reset();
  const std::string last = road ? road->lastLine() : std::string();
  road.reset();
  shutDown(app);
  zarn::Time::setWallClock(nullptr);
  std::printf("[Host] ran %ld frames, %.3f simulated seconds\n", ran, ran * double(kFrameDt));
  // The road's verdict is the last line.
  if (!last.empty()) std::printf("%s\n", last.c_str());
  return status;
}
