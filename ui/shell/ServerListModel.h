// The game servers the login screen offers, fetched once per process from an
// XML document over HTTP and kept for every later return to the login screen.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/Geometry.h"

namespace plat {
struct HttpResponse;
}

namespace zarn {

// One server entry. Everything starts zeroed, so an entry read from a
// document without the attribute (or the screen's empty entry) carries no
// stray port or state.
struct SServerInfo {
  std::string id;  // the key of lookups and of the stored "serverId"
  std::string serverName;
  std::string serverIp;  // dotted IPv4
  int serverPort = 0;
  bool suggested = false;  // in the suggested list only
  bool serverNew = false;
  int serverState = 0;  // load: 1 green, 2 yellow, 3 red
  std::string requestClientVersion;
};

// The document's "App" record; kept, not read by the client.
struct SServerListApp {
  std::string id;
  std::string bundleID;
  std::string lastestVersion;
  bool forceUpdate = false;
  std::string updateUrl;
  std::string checkServerID;
};

class ServerListModel : public Singleton<ServerListModel> {
public:
  // Servers per zone of the main list; zone -1 is the suggested list.
  static constexpr int kZoneSize = 10;
  static constexpr int kSuggestedZone = -1;
  // Answers shorter than this cannot be a list.
  static constexpr std::size_t kMinAnswerBytes = 10;
  // The random pick draws over [0, kRandomRange).
  static constexpr float kRandomRange = 100000.0f;
  static constexpr const char* kRequestTag = "request server list";

  // Gives low <= value < high.
  using RandomSource = std::function<float(float low, float high)>;
  // Told whether this answer loaded the list.
  using Completion = std::function<void(bool loaded)>;

  ServerListModel();
  ~ServerListModel() override;

  // Appends the document's entries to the two lists and keeps its App
  // record. The list counts as loaded only when the document parses and
  // holds at least one server; false otherwise, so the next showing asks
  // again.
  bool parseServerList(const char* text, std::size_t length);

  // GET of the document (main thread). The answer fills the model when it is
  // usable, even if the requester has gone; `done` runs only while `owner`
  // still lives (no owner, no call), so a closed screen is never reached.
  // Nothing reaches the model once it is destroyed. 0 when the HTTP client
  // refused the request (an empty address, for one).
  unsigned requestServerList(const std::string& url, Completion done = {}, std::weak_ptr<const void> owner = {});
  // Takes an answer: only a 2xx whose body of at least kMinAnswerBytes
  // parses and holds a server loads the list; any answer once loaded is
  // ignored. True when this answer loaded it.
  bool onServerListAnswer(const plat::HttpResponse& response);

  bool isLoaded() const { return m_loaded; }
  const SServerListApp& app() const { return m_app; }
  const std::vector<SServerInfo>& mainList() const { return m_mainList; }
  const std::vector<SServerInfo>& suggestedList() const { return m_suggestedList; }

  // Appends -1 when there are suggested servers, then one zone for every
  // started ten of the main list.
  void getServerZoneList(std::vector<int>& zones) const;
  // Zone -1 replaces `servers` with the suggested list; zone z >= 0 appends
  // main entries 10z to 10z+9 (fewer at the end of the list).
  void getServerListById(int zone, std::vector<SServerInfo>& servers) const;
  // The first entry of that id, suggested list first; null when none.
  const SServerInfo* getInfoById(const std::string& id) const;

  // The server to make current: the stored id's entry when listed, else a
  // random suggested one, else a random main one, else null.
  const SServerInfo* chooseCurrentServer(const std::string& storedId) const;
  // Null restores the client's generator.
  void setRandomSource(RandomSource source) { m_random = std::move(source); }

  // The language key of a load state's text ("login_ping_<state>").
  static std::string stateTextKey(int serverState);
  // The colour of load states 1 to 3; false for other states, which keep
  // the layout's colour.
  static bool stateColor(int serverState, plat::Color3B& color);
  // Label values of a zone tab: first and last server number; a zone always
  // spans ten, even the last one.
  static int zoneFirstNumber(int zone) { return zone * kZoneSize + 1; }
  static int zoneLastNumber(int zone) { return zone * kZoneSize + kZoneSize; }

private:
  const SServerInfo* randomEntry(const std::vector<SServerInfo>& list) const;

  bool m_loaded = false;
  SServerListApp m_app;
  std::vector<SServerInfo> m_mainList;
  std::vector<SServerInfo> m_suggestedList;
  RandomSource m_random;
  // Answers in flight hold it weakly: they drop once the model is gone.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace zarn
