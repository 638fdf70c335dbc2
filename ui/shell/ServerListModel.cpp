/*
 * Turns an XML server list into a suggested and a main list, and answers lookups on them by zone,
 * by id or by random pick. requestServerList() sends the GET, and its answer passes through
 * onServerListAnswer() into parseServerList(); once m_loaded is set, later answers are ignored.
 * The entries that getInfoById() and chooseCurrentServer() return point into the two vectors, so
 * they must not be kept across another parse, which appends and may move the entries.
 */
#include "ui/shell/ServerListModel.h"

#include <tinyxml2.h>

#include <utility>

#include "core/CalculateUtil.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace zarn {

namespace {

std::string textAttr(const tinyxml2::XMLElement* element, const char* name) {
  // Attribute() gives null for an absent attribute, and a std::string must not be built from null,
  // so absent reads as empty.
  const char* value = element->Attribute(name);
  return value ? value : "";
}

void readApp(const tinyxml2::XMLElement* app, SServerListApp& into) {
  into.id = textAttr(app, "id");
  into.bundleID = textAttr(app, "bundleID");
  into.lastestVersion = textAttr(app, "lastestVersion");
  into.forceUpdate = app->BoolAttribute("forceUpdate", false);
  into.updateUrl = textAttr(app, "updateUrl");
  into.checkServerID = textAttr(app, "checkServerID");
}

SServerInfo readServer(const tinyxml2::XMLElement* server) {
  SServerInfo info;
  info.id = textAttr(server, "id");
  info.serverName = textAttr(server, "serverName");
  info.serverIp = textAttr(server, "serverIp");
  // The second argument is what comes back when the attribute is absent or is not a number.
  info.serverPort = server->IntAttribute("serverPort", 0);
  info.suggested = server->BoolAttribute("suggested", false);
  info.serverNew = server->BoolAttribute("serverNew", false);
  info.serverState = server->IntAttribute("serverState", 0);
  info.requestClientVersion = textAttr(server, "requestClientVersion");
  return info;
}

}  // namespace

ServerListModel::ServerListModel() = default;

ServerListModel::~ServerListModel() = default;

bool ServerListModel::parseServerList(const char* text, std::size_t length) {
  if (!text || length == 0) return false;
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text, length) != tinyxml2::XML_SUCCESS) {
    plat::log("[ServerListModel] server list does not parse: %s", doc.ErrorStr());
    return false;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return false;

  // The App record is optional and only the first one is read. Without it m_app keeps its values
  // and the servers can still load.
  if (const tinyxml2::XMLElement* appMap = root->FirstChildElement("appMap")) {
    if (const tinyxml2::XMLElement* app = appMap->FirstChildElement("App")) readApp(app, m_app);
  }
  std::size_t servers = 0;
  if (const tinyxml2::XMLElement* list = root->FirstChildElement("servers")) {
    // After the first "Server", every element sibling is an entry whatever its name.
    for (const tinyxml2::XMLElement* server = list->FirstChildElement("Server"); server;
         server = server->NextSiblingElement()) {
      SServerInfo info = readServer(server);
      (info.suggested ? m_suggestedList : m_mainList).push_back(std::move(info));
      ++servers;
    }
  }
  // Returning here leaves m_loaded as it was, though an App record read above stays in m_app.
  if (servers == 0) {
    plat::log("[ServerListModel] server list holds no server");
    return false;
  }
  m_loaded = true;
  return true;
}

unsigned ServerListModel::requestServerList(const std::string& url, Completion done,
                                            std::weak_ptr<const void> owner) {
  plat::HttpRequest request;
  request.type = plat::HttpRequest::Type::Get;
  request.url = url;
  request.tag = kRequestTag;
  // The client holds the model's token: an answer after the model has gone
  // is dropped there. The requester's token is checked here, since the
  // model takes the list even when the screen that asked has closed.
  return plat::HttpClient::getInstance()->send(
      std::move(request),
      [this, done = std::move(done), owner = std::move(owner)](const plat::HttpResponse& response) {
        const bool loaded = onServerListAnswer(response);
        if (done && !owner.expired()) done(loaded);
      },
      m_alive);
}

bool ServerListModel::onServerListAnswer(const plat::HttpResponse& response) {
  // parseServerList() appends, so a second answer would list the servers twice. The requester of
  // such a late answer is told false although a list is there; isLoaded() tells the two cases
  // apart.
  if (m_loaded) return false;
  const bool twoHundreds = response.statusCode >= 200 && response.statusCode < 300;
  if (!response.succeeded || !twoHundreds) {
    plat::log("[ServerListModel] server list request failed: status %ld %s", response.statusCode,
              response.errorText.c_str());
    return false;
  }
  if (response.body.size() < kMinAnswerBytes) {
    plat::log("[ServerListModel] server list answer of %zu bytes", response.body.size());
    return false;
  }
  return parseServerList(response.body.data(), response.body.size());
}

void ServerListModel::getServerZoneList(std::vector<int>& zones) const {
  if (!m_suggestedList.empty()) zones.push_back(kSuggestedZone);
  // Division rounded up: 23 servers give (23 + 9) / 10 = 3 zones, numbered 0 to 2; 20 give 2, and
  // an empty list gives none.
  const std::size_t count = (m_mainList.size() + kZoneSize - 1) / kZoneSize;
  for (std::size_t zone = 0; zone < count; ++zone) zones.push_back(static_cast<int>(zone));
}

void ServerListModel::getServerListById(int zone, std::vector<SServerInfo>& servers) const {
  if (zone == kSuggestedZone) {
    servers = m_suggestedList;
    return;
  }
  // Must come before the cast below, which would turn a negative zone into a huge index.
  if (zone < 0) return;
  const std::size_t first = static_cast<std::size_t>(zone) * kZoneSize;
  // With 23 servers, zone 2 starts at index 20 and stops at the end of the list after three
  // entries; zone 3 starts past the end and adds nothing.
  for (std::size_t i = first; i < first + kZoneSize && i < m_mainList.size(); ++i) servers.push_back(m_mainList[i]);
}

const SServerInfo* ServerListModel::getInfoById(const std::string& id) const {
  for (const std::vector<SServerInfo>* list : {&m_suggestedList, &m_mainList}) {
    for (const SServerInfo& info : *list) {
      if (info.id == id) return &info;
    }
  }
  return nullptr;
}

const SServerInfo* ServerListModel::chooseCurrentServer(const std::string& storedId) const {
  if (!storedId.empty()) {
    // A stored id that is no longer listed falls through to the random pick.
    if (const SServerInfo* stored = getInfoById(storedId)) return stored;
  }
  if (!m_suggestedList.empty()) return randomEntry(m_suggestedList);
  if (!m_mainList.empty()) return randomEntry(m_mainList);
  return nullptr;
}

// The list must not be empty, since the index is taken modulo its size; chooseCurrentServer()
// checks that before each call.
const SServerInfo* ServerListModel::randomEntry(const std::vector<SServerInfo>& list) const {
  const float value = m_random ? m_random(0.0f, kRandomRange) : CalculateUtil::Random(0.0f, kRandomRange);
  // A source outside its range must not index outside the list.
  const std::size_t draw = value >= 0.0f && value < kRandomRange ? static_cast<std::size_t>(value) : 0;
  return &list[draw % list.size()];
}

std::string ServerListModel::stateTextKey(int serverState) {
  // State 2 gives "login_ping_2". The number is not checked, so a state without a colour still
  // gets a key.
  return "login_ping_" + std::to_string(serverState);
}

bool ServerListModel::stateColor(int serverState, plat::Color3B& color) {
  switch (serverState) {
    case 1:
      color = plat::Color3B(0, 255, 0);
      return true;
    case 2:
      color = plat::Color3B(255, 255, 0);
      return true;
    case 3:
      color = plat::Color3B(255, 0, 0);
      return true;
    default:
      // The caller's colour is left untouched here, so it must look at the result before using it.
      return false;
  }
}

}  // namespace zarn
