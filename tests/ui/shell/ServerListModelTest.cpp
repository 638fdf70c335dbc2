/*
 * Checks the server list model from raw XML up to a fetch over HTTP. The parsing tests feed it
 * generated XML, then query zones, id look-ups, the choice of current server and the state
 * colours. The answer tests hand it prepared responses to show which ones load a list, and that a
 * loaded list is kept. The fetch tests run real requests against a loopback server, where results
 * arrive only while frames run, so each waits in settle before asserting. Those tests also pin
 * down lifetimes: a callback needs both its owner and the model to be alive.
 */
#include "support/TestPaths.h"
#include "ui/shell/ServerListModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/DataManager.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "support/HttpFrameTest.h"
#include "support/LoopbackHttpServer.h"

namespace zarn {
namespace {

using testsupport::LoopbackHttpServer;

std::string serverXml(const std::string& id, bool suggested, int state = 1) {
  return "<Server id=\"" + id + "\" serverName=\"S" + id + "\" serverIp=\"10.0.0." + id +
         "\" serverPort=\"80" + id + "\" suggested=\"" + (suggested ? "true" : "false") +
         "\" serverState=\"" + std::to_string(state) + "\"/>";
}

// `suggested` suggested servers with ids s1.., then `main` main ones with
// ids 1.., suggested first.
std::string listXml(int suggested, int main) {
  // The "s" prefix keeps the two id ranges apart, so an id alone tells which list an entry came
  // from.
  std::string servers;
  for (int i = 1; i <= suggested; ++i) servers += serverXml("s" + std::to_string(i), true);
  for (int i = 1; i <= main; ++i) servers += serverXml(std::to_string(i), false);
  return "<list><servers>" + servers + "</servers></list>";
}

// Keeps the order of the input, so comparing the result checks order as well as membership.
std::vector<std::string> idsOf(const std::vector<SServerInfo>& servers) {
  std::vector<std::string> ids;
  for (const SServerInfo& info : servers) ids.push_back(info.id);
  return ids;
}

bool parse(ServerListModel& model, const std::string& xml) { return model.parseServerList(xml.data(), xml.size()); }

TEST(ServerInfoTest, AnEntryStartsZeroedWhateverTheMemoryHeld) {
  // The memory is filled with 0xAB first, so a field the type fails to initialise shows up as
  // garbage instead of a lucky zero.
  alignas(SServerInfo) unsigned char storage[sizeof(SServerInfo)];
  std::memset(storage, 0xAB, sizeof(storage));
  // No parentheses after the type: with them the language could zero the memory itself and hide a
  // missing member initialiser.
  auto* info = new (storage) SServerInfo;
  EXPECT_EQ(info->serverPort, 0);
  EXPECT_EQ(info->serverState, 0);
  EXPECT_FALSE(info->suggested);
  EXPECT_FALSE(info->serverNew);
  EXPECT_TRUE(info->id.empty());
  // Placement new has no matching delete, so the strings inside must be destroyed by hand; the
  // storage itself is a local array.
  info->~SServerInfo();
}

TEST(ServerListModelTest, ReadsEveryAttributeAndTheAppRecord) {
  ServerListModel model;
  plat::LogCapture log;
  ASSERT_TRUE(parse(model,
                    "<anyRoot><appMap><App id=\"7\" bundleID=\"b\" lastestVersion=\"1.2\" forceUpdate=\"true\" "
                    "updateUrl=\"u\" checkServerID=\"9\"/></appMap><servers>"
                    "<Server id=\"3\" serverName=\"North\" serverIp=\"1.2.3.4\" serverPort=\"8096\" "
                    "suggested=\"false\" serverNew=\"true\" serverState=\"2\" requestClientVersion=\"1.0\"/>"
                    "<Bare/>"  // a sibling of another name is an entry all the same
                    "</servers></anyRoot>"));
  EXPECT_TRUE(model.isLoaded());
  const SServerListApp& app = model.app();
  EXPECT_EQ(app.id, "7");
  EXPECT_EQ(app.bundleID, "b");
  EXPECT_EQ(app.lastestVersion, "1.2");
  EXPECT_TRUE(app.forceUpdate);
  EXPECT_EQ(app.updateUrl, "u");
  EXPECT_EQ(app.checkServerID, "9");

  // Both entries land in the main list: North says suggested="false" and Bare has no such
  // attribute, which counts as false.
  ASSERT_EQ(model.mainList().size(), 2u);
  const SServerInfo& north = model.mainList()[0];
  EXPECT_EQ(north.id, "3");
  EXPECT_EQ(north.serverName, "North");
  EXPECT_EQ(north.serverIp, "1.2.3.4");
  EXPECT_EQ(north.serverPort, 8096);
  EXPECT_FALSE(north.suggested);
  EXPECT_TRUE(north.serverNew);
  EXPECT_EQ(north.serverState, 2);
  EXPECT_EQ(north.requestClientVersion, "1.0");
  // Missing attributes: empty, 0, false.
  const SServerInfo& bare = model.mainList()[1];
  EXPECT_TRUE(bare.id.empty() && bare.serverName.empty() && bare.serverIp.empty());
  EXPECT_EQ(bare.serverPort, 0);
  EXPECT_EQ(bare.serverState, 0);
  EXPECT_FALSE(bare.suggested || bare.serverNew);
  EXPECT_TRUE(model.suggestedList().empty());
}

TEST(ServerListModelTest, ZonesOfTenWithTheSuggestedListApart) {
  ServerListModel model;
  ASSERT_TRUE(parse(model, listXml(3, 25)));
  // After the 99 come -1 for the suggested list and one zone per ten main servers, rounded up: 25
  // servers give zones 0, 1 and 2.
  std::vector<int> zones{99};  // appended to
  model.getServerZoneList(zones);
  EXPECT_EQ(zones, (std::vector<int>{99, -1, 0, 1, 2}));

  // Two blank entries go in, and neither may be left in front of s1.
  std::vector<SServerInfo> servers(2);  // zone -1 replaces the content
  model.getServerListById(-1, servers);
  EXPECT_EQ(idsOf(servers), (std::vector<std::string>{"s1", "s2", "s3"}));

  servers.clear();
  model.getServerListById(2, servers);
  EXPECT_EQ(idsOf(servers), (std::vector<std::string>{"21", "22", "23", "24", "25"}));
  // Numbers count from one: zone 2 starts at 2 * 10 + 1 = 21.
  EXPECT_EQ(ServerListModel::zoneFirstNumber(2), 21);
  EXPECT_EQ(ServerListModel::zoneLastNumber(2), 30);  // a short last zone still spans ten

  for (int zone : {0, 1, 2}) {
    std::vector<SServerInfo> listed;
    model.getServerListById(zone, listed);
    for (const SServerInfo& info : listed) EXPECT_FALSE(info.suggested) << zone << " " << info.id;
  }
  servers.clear();
  model.getServerListById(0, servers);
  model.getServerListById(1, servers);  // numbered zones append
  EXPECT_EQ(servers.size(), 20u);
  EXPECT_EQ(servers[10].id, "11");

  std::vector<SServerInfo> none;
  // Zone 3 would start at number 31, past the 25 servers, and of the negative zones only -1 has a
  // meaning. Both calls must leave the vector as it was.
  model.getServerListById(3, none);
  model.getServerListById(-2, none);
  EXPECT_TRUE(none.empty());

  // The boundary case: exactly ten main servers fill zone 0 without opening an empty zone 1, and
  // with no suggested servers there is no -1 entry.
  ServerListModel plain;
  ASSERT_TRUE(parse(plain, listXml(0, 10)));
  std::vector<int> plainZones;
  plain.getServerZoneList(plainZones);
  EXPECT_EQ(plainZones, std::vector<int>{0});
}

TEST(ServerListModelTest, LookUpPrefersTheSuggestedEntryOfAnId) {
  ServerListModel model;
  // The main entry comes first in the XML, so a look-up that simply took the first match in
  // document order would fail here.
  ASSERT_TRUE(parse(model, "<l><servers>" + serverXml("5", false) +
                               "<Server id=\"5\" serverName=\"picked\" suggested=\"true\"/></servers></l>"));
  const SServerInfo* found = model.getInfoById("5");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->serverName, "picked");
  EXPECT_EQ(model.getInfoById("6"), nullptr);
}

TEST(ServerListModelTest, CurrentServerChoice) {
  struct Case {
    const char* name;
    int suggested;
    int main;
    std::string storedId;
    float draw;
    const char* expected;  // null: none
  };
  // A draw is cut to a whole number and taken modulo the list size as an index: 7.9 becomes 7, 7 %
  // 3 = 1, the second suggested server, s2. The out-of-range rows are picked to show the range
  // check: 250000 % 12 is 4 and would give id 5, while -3 % 12 is negative in C++ and no valid
  // index.
  const Case cases[] = {
      {"stored main id", 3, 12, "11", 0, "11"},
      {"stored suggested id", 3, 12, "s2", 0, "s2"},
      {"stored id gone: random suggested", 3, 12, "77", 7.9f, "s2"},  // 7 % 3
      {"no stored id: random suggested", 3, 12, "", 99999.5f, "s1"},  // 99999 % 3
      {"no suggested: random main", 0, 12, "77", 25.0f, "2"},        // 25 % 12
      {"no servers: none", 0, 0, "77", 1.0f, nullptr},
      {"draw out of range takes the first", 0, 12, "", 250000.0f, "1"},
      {"negative draw takes the first", 0, 12, "", -3.0f, "1"},
  };
  plat::LogCapture log;  // the empty list logs
  for (const Case& c : cases) {
    ServerListModel model;
    // The result is not asserted because the table includes a row without servers.
    parse(model, listXml(c.suggested, c.main));
    std::vector<std::pair<float, float>> ranges;
    // Replaces the generator with a fixed draw and records the bounds asked for, so the test sees
    // both the pick and whether a draw took place.
    model.setRandomSource([&](float low, float high) {
      ranges.emplace_back(low, high);
      return c.draw;
    });
    const SServerInfo* current = model.chooseCurrentServer(c.storedId);
    if (!c.expected) {
      EXPECT_EQ(current, nullptr) << c.name;
      // Leaves before the pointer is used; the number of draws is not checked for an empty list.
      continue;
    }
    ASSERT_NE(current, nullptr) << c.name;
    EXPECT_EQ(current->id, c.expected) << c.name;
    // A draw is expected only when the stored id is empty or unknown; a stored id that is found
    // must be used without touching the generator.
    const bool drew = c.storedId.empty() || !model.getInfoById(c.storedId);
    EXPECT_EQ(ranges.size(), drew ? 1u : 0u) << c.name;
    if (drew) {
      EXPECT_EQ(ranges[0], std::make_pair(0.0f, 100000.0f)) << c.name;
    }
  }
}

TEST(ServerListModelTest, TheClientsGeneratorPicksAListedEntryByDefault) {
  ServerListModel model;
  ASSERT_TRUE(parse(model, listXml(0, 7)));
  // No random source is set here, so the pick can't be predicted. Repeating it checks that each
  // draw lands on a real entry, as every generated one has an id.
  for (int i = 0; i < 50; ++i) {
    const SServerInfo* current = model.chooseCurrentServer("");
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->id.empty());
  }
}

TEST(ServerListModelTest, StateTextsAndColours) {
  struct Case {
    int state;
    bool coloured;
    plat::Color3B colour;
  };
  const Case cases[] = {
      {1, true, {0, 255, 0}}, {2, true, {255, 255, 0}}, {3, true, {255, 0, 0}},
      {0, false, {}},         {4, false, {}},           {-1, false, {}},
  };
  for (const Case& c : cases) {
    // Starts from a colour no state uses, so a write for an unknown state would be noticed.
    plat::Color3B colour(1, 2, 3);
    EXPECT_EQ(ServerListModel::stateColor(c.state, colour), c.coloured) << c.state;
    EXPECT_EQ(colour, c.coloured ? c.colour : plat::Color3B(1, 2, 3)) << c.state;  // else untouched
    // The key is built for every number, including states without a colour: -1 gives
    // "login_ping_-1".
    EXPECT_EQ(ServerListModel::stateTextKey(c.state), "login_ping_" + std::to_string(c.state));
  }
}

// Builds a response as if the HTTP client had delivered it, with the success flag derived from the
// status: 200 to 299 counts as success.
plat::HttpResponse answer(long status, std::string body) {
  plat::HttpResponse response;
  response.tag = ServerListModel::kRequestTag;
  response.statusCode = status;
  response.succeeded = status >= 200 && status < 300;
  response.body = std::move(body);
  return response;
}

TEST(ServerListModelTest, UnusableAnswersLeaveTheListUnloaded) {
  const std::string good = listXml(1, 2);
  plat::HttpResponse refused = answer(0, "");
  refused.errorText = "Couldn't connect";
  plat::HttpResponse claimsSuccess = answer(404, good);
  claimsSuccess.succeeded = true;  // the status decides, not the flag alone
  struct Case {
    const char* name;
    plat::HttpResponse response;
  };
  // The rows with a bad status carry a valid list, so only the status can cause the refusal. The
  // rows with status 200 vary only the body.
  const Case cases[] = {
      {"no answer", refused},
      {"not found", answer(404, good)},
      {"server error", answer(500, good)},
      {"redirect", answer(302, good)},
      {"404 marked succeeded", claimsSuccess},
      {"empty body", answer(200, "")},
      {"shorter than ten bytes", answer(200, "<a></a>")},
      {"bad XML", answer(200, "<list><servers><Server id=\"1\"></list>")},
      {"not XML", answer(200, "Service Unavailable, try again later")},
      {"no servers element", answer(200, "<list><appMap><App id=\"1\"/></appMap></list>")},
      {"servers without a server", answer(200, "<list><servers></servers></list>")},
      {"servers of text only", answer(200, "<list><servers>none today</servers></list>")},
  };
  for (const Case& c : cases) {
    // A capture for each row, so the count below concerns this answer alone.
    plat::LogCapture log;
    ServerListModel model;
    EXPECT_FALSE(model.onServerListAnswer(c.response)) << c.name;
    EXPECT_FALSE(model.isLoaded()) << c.name;
    EXPECT_TRUE(model.mainList().empty() && model.suggestedList().empty()) << c.name;
    EXPECT_GE(log.count("[ServerListModel]"), 1u) << c.name;
    // The next showing asks again, and a good answer then loads.
    EXPECT_TRUE(model.onServerListAnswer(answer(200, good))) << c.name;
    EXPECT_TRUE(model.isLoaded()) << c.name;
  }
}

TEST(ServerListModelTest, AnAnswerAfterTheListLoadedChangesNothing) {
  ServerListModel model;
  // The two answers differ in both counts, 1 and 2 against 4 and 9, so a replaced or merged list
  // would show.
  ASSERT_TRUE(model.onServerListAnswer(answer(200, listXml(1, 2))));
  EXPECT_FALSE(model.onServerListAnswer(answer(200, listXml(4, 9))));
  EXPECT_EQ(model.suggestedList().size(), 1u);
  EXPECT_EQ(model.mainList().size(), 2u);
}

TEST(ServerListModelTest, MadeWithTheModelsAndNeverReset) {
  plat::LogCapture log;
  DataManager data;
  data.createModels();
  ServerListModel* model = ServerListModel::Instance();
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(parse(*model, listXml(1, 1)));
  // A data reset must keep the model's list as well as the object, so the pointer taken above
  // stays usable until deleteModels.
  data.reset();
  EXPECT_TRUE(model->isLoaded());
  EXPECT_EQ(model->mainList().size(), 1u);
  data.deleteModels();
  EXPECT_EQ(ServerListModel::Instance(), nullptr);
}

class ServerListFetchTest : public testsupport::HttpFrameTest {
protected:
  // Every answer handed out, including any posted late.
  static bool settle(const LoopbackHttpServer& server, int answers) {
    // The count is cumulative over the server's life, so a test that sends a second request to the
    // same server waits for 2. The pending count must also reach zero, since a served answer may
    // not have been handled by the client yet.
    const bool done = runFramesUntil([&] {
      return server.answered() >= answers && plat::HttpClient::getInstance()->pendingCount() == 0;
    });
    // The pause and the extra drain give a stray callback its chance to run. Without them, a test
    // asserting that nothing was called could pass merely by looking too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    plat::drainMainThreadQueue();
    return done;
  }

  static std::string sampleList() {
    // If the file can't be opened the result is an empty string, which the model refuses as a
    // body, so the fetch test fails on its loaded flag.
    std::ifstream file(std::string(ZARN_ASSETS_DIR) + "/ServerList.xml");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  plat::LogCapture m_log;
};

TEST_F(ServerListFetchTest, FetchesTheSampleListFromALoopbackServer) {
  LoopbackHttpServer server(sampleList());
  ServerListModel model;
  // Stands for the requester's lifetime; only its being alive matters, not the value. It must
  // outlive the wait or the callback is skipped.
  auto owner = std::make_shared<int>(0);
  std::vector<bool> done;
  ASSERT_NE(model.requestServerList(server.url("/serverlist.xml"), [&](bool loaded) { done.push_back(loaded); },
                                    owner),
            0u);
  ASSERT_TRUE(settle(server, 1));
  EXPECT_EQ(done, std::vector<bool>{true});
  ASSERT_TRUE(model.isLoaded());
  ASSERT_EQ(model.suggestedList().size(), 1u);
  ASSERT_EQ(model.mainList().size(), 1u);
  EXPECT_EQ(model.suggestedList()[0].serverIp, "127.0.0.1");
  EXPECT_EQ(model.suggestedList()[0].serverPort, 8096);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/serverlist.xml");
}

TEST_F(ServerListFetchTest, AFailedFetchIsAskedAgain) {
  ServerListModel model;
  auto owner = std::make_shared<int>(0);
  std::vector<bool> done;
  {
    // The body is a valid list, so the 503 alone makes this fetch fail.
    LoopbackHttpServer failing(listXml(1, 1), 503);
    model.requestServerList(failing.url(), [&](bool loaded) { done.push_back(loaded); }, owner);
    ASSERT_TRUE(settle(failing, 1));
  }
  EXPECT_FALSE(model.isLoaded());
  LoopbackHttpServer good(listXml(1, 1));
  model.requestServerList(good.url(), [&](bool loaded) { done.push_back(loaded); }, owner);
  ASSERT_TRUE(settle(good, 1));
  // One callback per request, in order: the failure is reported too, and does not block the second
  // request.
  EXPECT_EQ(done, (std::vector<bool>{false, true}));
  EXPECT_TRUE(model.isLoaded());
}

TEST_F(ServerListFetchTest, NoAddressSendsNothing) {
  ServerListModel model;
  // A return of 0 means no request was started, and the callback must not run even to report
  // failure.
  EXPECT_EQ(model.requestServerList("", [](bool) { ADD_FAILURE(); }, std::make_shared<int>(0)), 0u);
  EXPECT_EQ(plat::HttpClient::getInstance()->pendingCount(), 0u);
}

TEST_F(ServerListFetchTest, ALateAnswerReachesNoRequesterOrModelThatHasGone) {
  LoopbackHttpServer server(listXml(1, 1));
  // The screen closed first: the model still takes the list, the screen
  // hears nothing.
  {
    ServerListModel model;
    auto screen = std::make_shared<int>(0);
    bool called = false;
    model.requestServerList(server.url(), [&](bool) { called = true; }, screen);
    // Drops the last reference before any frames are run. This works only because the model does
    // not keep the owner alive itself.
    screen.reset();
    ASSERT_TRUE(settle(server, 1));
    EXPECT_FALSE(called);
    EXPECT_TRUE(model.isLoaded());
  }
  // The model went too: the answer is dropped before it touches either.
  auto screen = std::make_shared<int>(0);
  bool called = false;
  {
    auto model = std::make_unique<ServerListModel>();
    // Here the owner stays alive and the model is destroyed at the closing brace, so a silent
    // callback can only be due to the model's end.
    model->requestServerList(server.url(), [&](bool) { called = true; }, screen);
  }
  // A live model at the time of the answer must not receive a list that another model asked for.
  ServerListModel successor;
  ASSERT_TRUE(settle(server, 2));
  EXPECT_FALSE(called);
  EXPECT_FALSE(successor.isLoaded());
  // A requester that gave no owner is never called back.
  bool ownerless = false;
  ServerListModel third;
  // The owner argument is left out: the list still loads, but the callback is dropped, so a caller
  // that wants to hear the result must pass an owner.
  third.requestServerList(server.url(), [&](bool) { ownerless = true; });
  ASSERT_TRUE(settle(server, 3));
  EXPECT_FALSE(ownerless);
  EXPECT_TRUE(third.isLoaded());
}

}  // namespace
}  // namespace zarn
