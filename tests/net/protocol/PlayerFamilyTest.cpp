// The player family: request bytes, what each reply reads, and how the
// login chain steps on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "data/PlayerModel.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/HumanWire.h"
#include "net/protocol/PlayerCGMessage.h"
#include "net/protocol/PlayerGCMessage.h"
#include "net/protocol/PlayerHandler.h"
#include "net/protocol/PlayerWire.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Replies are handed to the client's transport, which runs their registered handlers, and the
// tests check what came of it: frames at the loopback server, lines the UI recorder holds, events,
// the state of the game and transport, and records in the player model. Handlers and senders find
// these objects without being passed them, so the fixture's members must be alive while a reply is
// handled. In the login chain a good reply triggers the next request: 602 leads to 604, 605 to 608
// and 609 to 612. A test that expects a request must call connect() first, and sentFrames() takes
// what arrived since its last call.
class PlayerFamilyTest : public test::ProtocolTest {
protected:
  // The index counts from 0 and follows the list on the wire. Fields other than the id and name
  // keep their defaults.
  void deliverRoles(const std::vector<long long>& ids, int index) {
    ByteArray body;
    std::vector<RoleInfoData> roles;
    for (long long id : ids) {
      roles.emplace_back();
      roles.back().roleId = id;
      roles.back().roleName = "r";
    }
    writeWire(body, roles);
    writeWire(body, index);
    deliver(605, body);
  }
  // 602, 607, 609 and 618 all carry an int32 and a string.
  void deliverResult(short id, int result, const std::string& message) {
    // writeWire picks the width from the C++ type, so result has to stay an int: a short would
    // write two bytes and shift the text after it.
    ByteArray body;
    writeWire(body, result);
    writeWire(body, message);
    deliver(id, body);
  }

  // The handlers store into this object. Each test gets a new one, so no scene or human data
  // carries over.
  PlayerModel player;
};

// A frame is an int32 length that counts itself, a two-byte id and the body, low byte first.
// CG_SELECT_ROLE gives 4 + 2 + 8 = 14, so 0E, then 60 02 for 608. Its role id has eight different
// bytes, so a wrong byte order would show.
TEST_F(PlayerFamilyTest, RequestBytes) {
  connect();
  struct Case {
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*send)();
    const char* frame;
  };
  // Texts are a two-byte length and then the characters: "ab" is 02 00 61 62. That makes the role
  // creation frame 4 + 2 + 4 + 4 + 4 = 18, or 12 in hex.
  const Case cases[] = {
      {[] { PlayerCGMessage::CG_SELECT_ROLE(0x0102030405060708LL); },
       "0E 00 00 00 60 02 08 07 06 05 04 03 02 01"},
      {[] { PlayerCGMessage::CG_ROLE_LIST(); }, "06 00 00 00 5C 02"},
      {[] { PlayerCGMessage::CG_CREATE_ROLE("ab", 2, 5); },
       "12 00 00 00 5E 02 02 00 61 62 02 00 00 00 05 00 00 00"},
      {[] { PlayerCGMessage::CG_ENTER_GAME(); }, "06 00 00 00 64 02"},
      {[] { PlayerCGMessage::CG_ENTER_SCENE(); }, "06 00 00 00 67 02"},
      {[] { PlayerCGMessage::CG_PLAYER_REGISTER("a", "b"); }, "0C 00 00 00 5B 02 01 00 61 01 00 62"},
      {[] { PlayerCGMessage::CG_CS_REPORT(0, "hi"); }, "0E 00 00 00 6B 02 00 00 00 00 02 00 68 69"},
  };
  for (const Case& c : cases) {
    c.send();
    // Taking the frames inside the loop keeps a request from being compared along with the one
    // before it.
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(PlayerFamilyTest, LoginRequestCarriesTheConfigurationInOrder) {
  // The login sender gets only the login text as an argument and finds this object by itself, so
  // it must exist before the send.
  GameConfig config;
  // Six different letters make a swapped field visible. The wire order is not the argument order:
  // T, V, G, M, I, an empty text, then C.
  config.setDeviceInfo("T", "V", "M", "I", "C", "G");
  connect();
  PlayerCGMessage::sendPlayerLogin("L");
  const std::vector<std::string> frames = sentFrames(1);
  // Stops the test here if nothing arrived, since frames[0] would then read past the end.
  ASSERT_EQ(frames.size(), 1u);
  // login text, language code, version and platform (empty here), the
  // device type, system version, GUID, MAC, IMEI, the spare text, the
  // connection type, 0, three empty texts, two versions, app id, language.
  EXPECT_EQ(
      frames[0],
      "45 00 00 00 59 02 01 00 4C 00 00 00 00 00 00 01 00 54 01 00 56 01 00 47 01 00 4D 01 00 49 00 00 01 00 "
      "43 00 00 00 00 00 00 00 00 00 00 07 00 31 2E 30 2E 30 2E 30 07 00 31 2E 30 2E 30 2E 30 00 00 00 00 00 "
      "00");
}

// Only the parsers run here: readReply looks up the id and renders the values, so no handler acts
// and no connection is needed.
TEST_F(PlayerFamilyTest, WhatEachReplyReads) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // Lists start with an int32 count. 613 carries a list of scenes, while 614 is a single scene and
  // starts directly with its id, 03 00. 617 has a two-byte number where 602, 607, 609 and 618 have
  // four bytes.
  const Case cases[] = {
      {602, "FD FF FF FF 01 00 6D", "(-3, \"m\")"},
      {605, "01 00 00 00 09 00 00 00 00 00 00 00 01 00 61 01 07 00 00 00 00 00 00 00",
       "([{roleId=9, roleName=\"a\", flag=true, value=7}], 0)"},
      {607, "01 00 00 00 00 00", "(1, \"\")"},
      {609, "01 00 00 00 00 00", "(1, \"\")"},
      {613, "01 00 00 00 03 00 01 00 02 00 01 00 04 00 01 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00",
       "([{sceneId=3, valueA=1, valueB=2, flagA=true, flagB=false, valueC=4, functions=[{id=5, text1=\"\", "
       "text2=\"\"}], resources=[]}])"},
      {614,
       "03 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
       "00 "
       "00 00",
       "({sceneId=3, valueA=0, valueB=0, flagA=false, flagB=false, valueC=0, functions=[], resources=[{id=6, "
       "text1=\"\", text2=\"\", value1=0, value2=0, text3=\"\"}]})"},
      {616, "", "()"},
      {617, "05 00 01 00 78", "(5, \"x\")"},
      {618, "07 00 00 00 00 00", "(7, \"\")"},
  };
  // A message added to the family without a row here fails the test instead of going unchecked.
  ASSERT_EQ(PlayerGCMessage::messages().size(), std::size(cases));
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(PlayerFamilyTest, LoginReplyStepsOnOrRefuses) {
  EventRecorder events({kEventDisconnected});
  connect();
  // Both 0 and -1 count as success: the client asks for the role list (604) and the text "fine" is
  // not shown.
  for (int result : {0, -1}) {
    deliverResult(602, result, "fine");
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 5C 02"}) << result;
  }
  EXPECT_TRUE(ui.calls.empty());
  EXPECT_TRUE(events.seen.empty());
  EXPECT_TRUE(transport.isConnected());

  // A result of 3 refuses the login: the text is shown, the connection closes at once and event
  // 100004 is raised.
  deliverResult(602, 3, "go away");
  EXPECT_EQ(ui.calls, std::vector<std::string>{"info|tip_title|go away|confirm"});
  EXPECT_FALSE(transport.isConnected());
  EXPECT_EQ(events.seen, std::vector<std::string>{"100004"});
  // Asking for at least 0 frames accepts an empty result. The refusal must not ask for the role
  // list.
  EXPECT_TRUE(sentFrames(0).empty());
}

// The index counts from 0, so 2 picks the third role, 0x33. With three roles, 7 is past the end
// and -1 is before the start, and both fall back to the first, 0x11, rather than failing.
TEST_F(PlayerFamilyTest, RoleListSelectsTheIndexedRoleOrTheFirst) {
  connect();
  struct Case {
    int index;
    const char* frame;
  };
  const Case cases[] = {
      {2, "0E 00 00 00 60 02 33 00 00 00 00 00 00 00"},
      {0, "0E 00 00 00 60 02 11 00 00 00 00 00 00 00"},
      {7, "0E 00 00 00 60 02 11 00 00 00 00 00 00 00"},
      {-1, "0E 00 00 00 60 02 11 00 00 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    deliverRoles({0x11, 0x22, 0x33}, c.index);
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame}) << c.index;
  }
}

// With an empty list there is no first role to fall back to, so the index does not matter: 0 and 4
// both raise 100100, once per reply, and no role selection goes out.
TEST_F(PlayerFamilyTest, NoRoleRaisesRoleCreationAndSendsNothing) {
  EventRecorder events({kEventNoRole});
  connect();
  deliverRoles({}, 0);
  deliverRoles({}, 4);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"100100", "100100"}));
  EXPECT_TRUE(sentFrames(0).empty());
}

TEST_F(PlayerFamilyTest, CreatedRoleAsksForTheListWhateverItsResult) {
  connect();
  // The results differ in sign on purpose. Unlike 602 and 609, this reply has no refusal path, and
  // both texts go unused.
  deliverResult(607, 5, "x");
  deliverResult(607, -5, "");
  EXPECT_EQ(sentFrames(2), (std::vector<std::string>{"06 00 00 00 5C 02", "06 00 00 00 5C 02"}));
}

TEST_F(PlayerFamilyTest, RoleSelectionEntersOrDefersTheDisconnect) {
  connect();
  // Result 0 goes straight on to the enter game request, 612, and leaves the disconnect code
  // alone.
  deliverResult(609, 0, "");
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 64 02"});
  EXPECT_EQ(game.disconnectCode, Game::kNoDisconnect);

  // Here a refusal sets a code on the game and leaves the socket open, whereas a refused login
  // (602) closes it inside the handler.
  deliverResult(609, 1, "full");
  EXPECT_EQ(ui.calls, std::vector<std::string>{"info|tip_title|full|confirm"});
  EXPECT_EQ(game.disconnectCode, Game::kToNetError);
  EXPECT_TRUE(transport.isConnected());
  EXPECT_TRUE(sentFrames(0).empty());
}

TEST_F(PlayerFamilyTest, ExceptionNoticeButtonReturnsToLogin) {
  // With an empty text the notice falls back to a default line that includes the result number, 7.
  // A text from the server replaces that line.
  deliverResult(618, 7, "");
  EXPECT_EQ(ui.calls, std::vector<std::string>{"info|tip_title|default_notify_exception 7|confirm"});
  deliverResult(618, 7, "kicked");
  EXPECT_EQ(ui.calls.back(), "info|tip_title|kicked|confirm");
  // Showing the notice changes nothing yet. The code moves to kToLogin when the confirm callback
  // runs.
  EXPECT_EQ(game.disconnectCode, Game::kNoDisconnect);
  ASSERT_TRUE(ui.onConfirm);
  ui.onConfirm();
  EXPECT_EQ(game.disconnectCode, Game::kToLogin);
}

TEST_F(PlayerFamilyTest, FailedMessageOnlyShowsItsText) {
  ByteArray body;
  // The cast matters: a bare 3 is an int and would write four bytes, while this reply reads two.
  writeWire(body, static_cast<short>(3));
  writeWire(body, std::string("no"));
  deliver(617, body);
  EXPECT_EQ(ui.calls, std::vector<std::string>{"info|tip_title|no|confirm"});
  // Unlike 618, this notice leaves the disconnect code unset.
  EXPECT_EQ(game.disconnectCode, Game::kNoDisconnect);
}

TEST_F(PlayerFamilyTest, SceneRecordsAreStoredAndAnUpdateReplacesOneWhole) {
  // The argument is read for the update event alone, because va_arg on an argument that was not
  // passed is undefined. An empty text leaves the recorded line as the bare id.
  EventRecorder events({kEventSceneInfo, kEventSceneInfoUpdate}, [](int id, va_list args) {
    return id == kEventSceneInfoUpdate ? std::to_string(va_arg(args, int)) : std::string();
  });
  // Scene 1 starts with valueA 10 and two functions, so that the update has something to wipe out.
  std::vector<SceneInfoData> scenes(2);
  scenes[0].sceneId = 1;
  scenes[0].valueA = 10;
  scenes[0].functions.resize(2);
  scenes[1].sceneId = 2;
  ByteArray all;
  writeWire(all, scenes);
  deliver(613, all);
  ASSERT_NE(player.getSceneData(1), nullptr);
  EXPECT_EQ(player.getSceneData(1)->functions.size(), 2u);

  // The update sets valueA to 20, has one resource and leaves functions empty. If records were
  // merged, the two old functions would survive.
  SceneInfoData update;
  update.sceneId = 1;
  update.valueA = 20;
  update.resources.resize(1);
  ByteArray one;
  writeWire(one, update);
  deliver(614, one);
  // The same record under an unknown id is added instead of dropped, which makes 2 + 1 = 3 scenes.
  update.sceneId = 5;
  // A new body is needed because writeWire appends: reusing the first would leave scene 1 at the
  // front.
  ByteArray added;
  writeWire(added, update);
  deliver(614, added);

  EXPECT_EQ(player.getSceneData(1)->valueA, 20);
  EXPECT_TRUE(player.getSceneData(1)->functions.empty());
  EXPECT_EQ(player.getSceneData(1)->resources.size(), 1u);
  ASSERT_NE(player.getSceneData(5), nullptr);
  EXPECT_EQ(player.getSceneDatas().size(), 3u);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"613", "614|1", "614|5"}));
}

TEST_F(PlayerFamilyTest, EnterSceneIsRaisedWithoutTheFunctionModelToo) {
  EventRecorder events({kEventEnterScene});
  // The reply has no body, and the test sets up no function model, so the event must not depend on
  // one.
  deliver(616);
  EXPECT_EQ(events.seen, std::vector<std::string>{"616"});
}

// The server's side of each step as bytes on the socket.
std::string bytesOf(const ByteArray& body) { return std::string(body.getData(), body.size()); }

TEST_F(PlayerFamilyTest, LoginChainOverARealSocketEntersTheGame) {
  EventRecorder events({kEventSceneInfo, kEventHumanDetailInfo, kEventEnterScene});
  connect();
  PlayerCGMessage::sendPlayerLogin("{}");
  // Takes the login frame off the server's record, so that the first step below sees only the role
  // list request.
  ASSERT_EQ(sentFrames(1).size(), 1u);

  // Result 0 and an empty text make six zero bytes, which serve as the success body of both 602
  // and 609.
  ByteArray ok;
  writeWire(ok, 0);
  writeWire(ok, std::string());
  std::vector<RoleInfoData> roles(1);
  roles[0].roleId = 0x42;
  ByteArray list;
  writeWire(list, roles);
  writeWire(list, 0);
  struct Step {
    short reply;
    std::string body;
    const char* request;
  };
  // The role id 0x42 from the 605 body has to come back in the 608 request, which shows that the
  // steps pass data on.
  const Step steps[] = {
      {602, bytesOf(ok), "06 00 00 00 5C 02"},
      {605, bytesOf(list), "0E 00 00 00 60 02 42 00 00 00 00 00 00 00"},
      {609, bytesOf(ok), "06 00 00 00 64 02"},
  };
  // The steps run in order, and a reply goes out only after the request before it has been taken.
  // ASSERT ends the chain at the first step that gets no answer.
  for (const Step& step : steps) {
    ASSERT_TRUE(server.sendFrame(step.reply, step.body));
    // The server reads only while it waits; the client answers once polled.
    ASSERT_TRUE(pollUntil([&] { return server.waitForFrames(1, 1); })) << step.reply;
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{step.request}) << step.reply;
  }

  std::vector<SceneInfoData> scenes(1);
  scenes[0].sceneId = 1;
  ByteArray sceneBody;
  writeWire(sceneBody, scenes);
  HumanInfoData human;
  human.name = "Rex";
  ByteArray humanBody;
  writeWire(humanBody, human);
  // These three frames go out with no wait between them, so the client has to split them and
  // handle them in order. Scenes and human data are in place before 616 raises the enter scene
  // event.
  ASSERT_TRUE(server.sendFrame(613, bytesOf(sceneBody)));
  ASSERT_TRUE(server.sendFrame(701, bytesOf(humanBody)));
  ASSERT_TRUE(server.sendFrame(616));
  ASSERT_TRUE(pollUntil([&] { return events.seen.size() == 3; }));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"613", "701", "616"}));
  EXPECT_TRUE(player.isHumanDataReady());
  EXPECT_EQ(player.getHuman().name, "Rex");
  EXPECT_NE(player.getSceneData(1), nullptr);
}

TEST_F(PlayerFamilyTest, ATruncatedLoginReplyIsDroppedNotReadAsSuccess) {
  connect();
  // The int32 result has only two of its bytes. Filled up with zeros it would read as 0, a
  // success, and send the role list request.
  deliver(602, "00 00");
  // The count promises three roles but two bytes follow. A partly read list must not lead to a
  // role selection. deliver() still checks that the transport takes in the whole frame.
  deliver(605, "03 00 00 00 11 00");
  EXPECT_TRUE(sentFrames(0).empty());
}

}  // namespace
}  // namespace zarn
