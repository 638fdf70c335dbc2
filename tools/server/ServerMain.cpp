// zarn_server: the game server to play the client against, on 127.0.0.1,
// with the server list and the publisher's payment notices over HTTP.
//   zarn_server [--port 8096] [--http-port 8080]
//               [--account assets/ServerAccounts.xml] [--assets assets]
//               [--seconds 60]
// The game's tables that some replies read (air-force rows, ...) come from
// the sample scripts the client ships, under the assets folder.
// It stops by itself after the seconds, or on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ResManager.h"
#include "core/ScriptManager.h"
#include "data/template/TemplateLoadOrder.h"
#include "platform/FileUtils.h"
#include "platform/LuaEngine.h"
#include "tools/loopback/PlayableServer.h"
#include "tools/loopback/RequestNames.h"

namespace {

// A volatile sig_atomic_t is the kind of variable a signal handler may write. The server's run
// loop reads it through the predicate passed in main.
volatile std::sig_atomic_t g_stop = 0;

// Does no more than set the flag, since printing or freeing memory is not allowed in a signal
// handler.
void onSignal(int) { g_stop = 1; }

// The port is written only on success, so a refused text leaves the default. The range is tested
// before the cast, as 65536 would otherwise wrap to 0. Trailing characters, as in 80x, are
// refused.
bool readPort(const char* text, unsigned short& port) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!end || *end || value < 0 || value > 65535) return false;
  port = static_cast<unsigned short>(value);
  return true;
}

// Returns 2 for main to pass on, which sets a wrong command line apart from a failed start, which
// gives 1.
int usage() {
  std::fprintf(stderr,
               "usage: zarn_server [--port N] [--http-port N] [--account FILE] [--seconds N]\n"
               "  --port       the game port (8096; 0 picks one)\n"
               "  --http-port  the HTTP port of the server list and of payment notices, POST /pay\n"
               "               (8080; 0 picks one)\n"
               "  --account    the account file (assets/ServerAccounts.xml)\n"
               "  --assets     the folder of the game's sample tables (assets)\n"
               "  --seconds    stop after this long (60)\n"
               "  --list-requests  print every request the client can send (ID NAME) and stop\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned short gamePort = 8096;
  unsigned short httpPort = 8080;
  std::string accounts = "assets/ServerAccounts.xml";
  std::string assets = "assets";
  double seconds = 60;
  for (int i = 1; i < argc; ++i) {
    // An option that needs a value but stands last matches no branch and ends in the usage text.
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--port") && hasValue) {
      if (!readPort(argv[++i], gamePort)) return usage();
    } else if (!std::strcmp(argv[i], "--http-port") && hasValue) {
      if (!readPort(argv[++i], httpPort)) return usage();
    } else if (!std::strcmp(argv[i], "--account") && hasValue) {
      accounts = argv[++i];
    } else if (!std::strcmp(argv[i], "--assets") && hasValue) {
      assets = argv[++i];
    } else if (!std::strcmp(argv[i], "--list-requests")) {
      // Answered while the arguments are read, before the account file or the tables are touched.
      for (short id : zarn::loopback::requestIds())
        std::printf("%d %s\n", id, zarn::loopback::requestName(id));
      return 0;
    } else if (!std::strcmp(argv[i], "--seconds") && hasValue) {
      char* end = nullptr;
      seconds = std::strtod(argv[++i], &end);
      // Written as a negated comparison so that NaN is refused too, along with zero and negative
      // times.
      if (!end || *end || !(seconds > 0)) return usage();
    } else {
      return usage();
    }
  }
  zarn::loopback::AccountBook book;
  std::string error;
  if (!zarn::loopback::loadAccountBook(accounts, book, error)) {
    std::fprintf(stderr, "zarn_server: %s\n", error.c_str());
    return 1;
  }
  // The root must be set before the scripts and tables start, since the tables are read from under
  // it. The tables then load in the order templateLoadOrder gives.
  plat::FileUtils::getInstance()->setResourceRoot(assets);
  zarn::ResManager resources;
  zarn::ScriptManager scripts;
  scripts.init(plat::LuaEngine::getInstance());
  for (const zarn::TemplateLoader& table : zarn::templateLoadOrder()) table.init();
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // A client that closes its connection early would otherwise end the whole process at the next
  // write to it.
  std::signal(SIGPIPE, SIG_IGN);
  // The book is moved into the server and must not be used afterwards. Each log line is flushed,
  // so it shows at once even through a pipe.
  zarn::loopback::PlayableServer server(std::move(book), [](const std::string& line) {
    std::printf("[zarn_server] %s\n", line.c_str());
    std::fflush(stdout);
  });
  if (!server.start(gamePort, httpPort, error)) {
    std::fprintf(stderr, "zarn_server: %s\n", error.c_str());
    return 1;
  }
  // Blocks until the time is up or the predicate turns true; the flag then tells the last line
  // which of the two it was.
  server.run(seconds, [] { return g_stop != 0; });
  std::printf("[zarn_server] %s, stopping\n", g_stop ? "signalled" : "time is up");
  return 0;
}
