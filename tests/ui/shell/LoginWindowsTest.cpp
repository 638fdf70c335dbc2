// The login road's windows one by one: the waiting veil and the network-
// error window, the opening film, role creation's carousel, flags, names and
// request, the test login's checks and the SDK login screen's states,
// server texts and its login button without a server.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/ResponderManager.h"
#include "net/protocol/ProtocolTestUtil.h"
#include "platform/AudioEngine.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tools/loopback/LoopbackServer.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/CreateRoleModule.h"
#include "ui/shell/GuideBattleFilmModule.h"
#include "ui/shell/LoginModule.h"
#include "ui/shell/LoginWorld.h"
#include "ui/shell/NetErrorModule.h"
#include "ui/shell/NetRequestModule.h"
#include "ui/shell/PCLoginModule.h"

namespace zarn {
namespace {

// Counts the events of one id.
class Counter : public IResponder {
public:
  // Registered for exactly its own lifetime, so a Counter made inside a loop counts that pass
  // alone. m_id is set before the registration because listResponder reads it.
  explicit Counter(int id) : m_id(id) { ResponderManager::add(this); }
  ~Counter() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {m_id}; }
  // The event's arguments are left unread, so the class fits an id with any argument list.
  void handleResponder(int, ...) override { ++count; }
  int count = 0;

private:
  int m_id;
};

// A missing label gives a readable value in the failed comparison instead of a null dereference.
std::string textOf(plat::Node* root, const std::string& path) {
  auto* text = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
  return text ? text->getString() : "<none>";
}

// A missing node counts as hidden, so an EXPECT_FALSE on this does not prove that the node exists.
bool visible(plat::Node* root, const std::string& path) {
  plat::Node* node = DisplayUtil::GetChildByName(root, path);
  return node && node->isVisible();
}

class LoginWindowsTest : public test::LoginWorldTest {
protected:
  // The tests below pass 1 where work is put off to the next frame and 30 where a carousel move or
  // a page slide has to finish.
  void frames(int n) {
    for (int i = 0; i < n; ++i) step();
  }
};

// --- the waiting veil and the network-error window ---

TEST_F(LoginWindowsTest, TheVeilClosesOnTheEventsOfItsTypeAndOnEveryChangeOfTheConnection) {
  struct Case {
    ENetRequestType type;
    int event;
    bool closes;
  };
  // Each type is paired with an event that must close it and one that must not. The last two rows
  // show that a failed or lost connection also closes a veil that waits for something else.
  const Case cases[] = {
      {kNetRequestBattleResult, kEventBattleResult, true}, {kNetRequestBattleResult, kEventDataArrived, false},
      {kNetRequestQuestList, kEventDataArrived, true},     {kNetRequestQuestList, kEventBattleResult, false},
      {kNetRequestActivity, kEventDataArrived, true},      {kNetRequestActivity, kEventBattleResult, false},
      {kNetRequestConnect, kEventDataArrived, false},      {kNetRequestConnect, kEventConnected, true},
      {kNetRequestBattleResult, kEventConnectFailed, true}, {kNetRequestQuestList, kEventDisconnected, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " on " + std::to_string(c.event));
    NetRequestModule* veil = NetRequestModule::showByType(c.type);
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getParent(), LayerManager::TopLayer());
    // Closing takes the veil off its parent, which may hold the last reference; the guard keeps
    // the object alive for the getParent() check after the event.
    plat::RefGuard keep(veil);
    // The event id is a template argument of dispatch, so an id known only at run time has to be
    // spelled out case by case. The default stands for kEventDisconnected.
    switch (c.event) {
      case kEventBattleResult: ResponderManager::dispatch<kEventBattleResult>(); break;
      case kEventDataArrived: ResponderManager::dispatch<kEventDataArrived>(); break;
      case kEventConnected: ResponderManager::dispatch<kEventConnected>(); break;
      case kEventConnectFailed: ResponderManager::dispatch<kEventConnectFailed>(); break;
      default: ResponderManager::dispatch<kEventDisconnected>(); break;
    }
    EXPECT_EQ(veil->getParent() == nullptr, c.closes);
    // A case that leaves the veil open must still end without it: the next showByType would reuse
    // the open veil instead of making a new one.
    veil->remove();
    test::TestWorld::endFrame();
  }
}

TEST_F(LoginWindowsTest, ASecondVeilRequestReusesTheOpenVeilWithTheNewType) {
  NetRequestModule* first = NetRequestModule::showByType(kNetRequestBattleResult);
  ASSERT_NE(first, nullptr);
  NetRequestModule* second = NetRequestModule::showByType(kNetRequestActivity);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->getRequestType(), kNetRequestActivity);
  // One child means that the second request did not stack another veil on the first.
  EXPECT_EQ(LayerManager::TopLayer()->getChildren().size(), 1u);
  // The event of the first type must now do nothing, which shows that the new type replaces the
  // old one and is not added to it.
  ResponderManager::dispatch<kEventBattleResult>();
  EXPECT_NE(first->getParent(), nullptr) << "no longer waiting for a battle";
}

TEST_F(LoginWindowsTest, AConnectThatFailsClosesTheVeilAtOnceAndShowsTheFailure) {
  // A port nobody listens on: the connect is refused.
  loopback::LoopbackServer closed;
  ASSERT_TRUE(closed.listen());
  // The number is read while the listener is still open; closing it afterwards leaves a port that
  // refuses the connect.
  const unsigned short port = closed.port();
  closed.closeListener();
  // A static setting, made before any login screen exists and read when the connect starts.
  PCLoginModule::setServerPort(port);
  m_modules->showLoginModule();
  auto* login = open<PCLoginModule>(module::kPCLogin);
  ASSERT_NE(login, nullptr);
  login->getNameBox()->setText("tester");
  login->getAddressBox()->setText("127.0.0.1");
  ASSERT_TRUE(m_testWorld.tap(module::kPCLogin, "btn_login"));
  // Checked straight after the tap with no step() in between, so a failure handled in a later
  // frame would not pass.
  EXPECT_EQ(login->getState(), PCLoginModule::kConnectFailed);
  EXPECT_EQ(textOf(login->getContentRoot(), "txt_info"), "Could not connect to the server");
  EXPECT_TRUE(visible(login->getContentRoot(), "btn_login"));
  // Off the screen at once, and gone at the frame's end.
  auto* veil = open<NetRequestModule>(module::kNetRequest);
  // Both stages of the removal are accepted here: already out of the registry, or still in it but
  // without a parent. The check after the frame's end allows only the first.
  EXPECT_TRUE(!veil || !veil->getParent());
  test::TestWorld::endFrame();
  EXPECT_EQ(open<NetRequestModule>(module::kNetRequest), nullptr);
}

TEST_F(LoginWindowsTest, RetryTakesTheErrorWindowAwayBeforeTheLoginScreenOpens) {
  // Starts as true, so the test also fails if the builder below never runs.
  bool errorStillShown = true;
  // The builder is called at the moment the login screen is made, which makes it a probe for what
  // is still on the screen then. It goes on to build the real screen, so the retry completes as
  // usual.
  m_modules->setBuilder(module::kPCLogin, [&]() -> BaseUIModule* {
    auto* error = open<NetErrorModule>(module::kNetError);
    errorStillShown = error && error->getParent();
    return plat::createAndInit<PCLoginModule>();
  });
  ASSERT_NE(m_modules->showModule(module::kNetError), nullptr);
  EXPECT_EQ(open<NetErrorModule>(module::kNetError)->getParent(), LayerManager::TopLayer());
  ASSERT_TRUE(m_testWorld.tap(module::kNetError, "btn_retry"));
  EXPECT_FALSE(errorStillShown);
  EXPECT_NE(open<PCLoginModule>(module::kPCLogin), nullptr);
}

// --- the opening film ---

TEST_F(LoginWindowsTest, TheFilmEndsOnceWhetherSkippedInItsFirstFrameOrPlayedToTheEnd) {
  for (bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped" : "played");
    // A new counter and a new film for each pass, so both passes expect exactly one event.
    Counter ended(kEventFilmEnded);
    GuideBattleFilmModule* film = GuideBattleFilmModule::create();
    ASSERT_NE(film, nullptr);
    LayerManager::ModuleLayer()->addChild(film);
    film->show();
    if (skip) {
      // No frame has run since show(), so this is the earliest moment at which the film can be
      // skipped.
      ASSERT_TRUE(plat::ui::tapWidget(film->getContentRoot(), "btn_pass"));
      EXPECT_EQ(ended.count, 1);
    }
    // When the film was skipped, these frames give a timeline that still runs the chance to end it
    // a second time, which would raise the count to 2. When it was not, they play it to its end.
    frames(200);
    EXPECT_EQ(ended.count, 1);
    film->remove();
  }
}

// --- role creation ---

class CreateRoleTest : public LoginWindowsTest {
protected:
  void SetUp() override {
    LoginWindowsTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // lines below would run on a half-built world.
    if (HasFatalFailure()) return;
    // The selected country is static and would otherwise carry over from the test before.
    CreateRoleModule::onSelectedFlag = 0;
    create = CreateRoleModule::create();
    ASSERT_NE(create, nullptr);
    LayerManager::ModuleLayer()->addChild(create);
    create->show();
    // The opening camp can come from a random draw, as startCampOf shows, so the tests start from
    // a fixed one.
    create->setCamp(2);
  }
  // A level drag, positive to the right, followed by enough frames for the carousel to come to
  // rest. The camp can be read as soon as this returns.
  void swipe(float dx) {
    plat::TouchInjector finger;
    finger.drag(plat::Vec2(320, 550), plat::Vec2(320 + dx, 550));
    frames(30);
  }
  // The ids come in the grid's order, so comparing them checks the sorting as well as the content.
  std::vector<int> flags() const {
    std::vector<int> ids;
    for (FlagItem* item : create->getFlagGrid()->getItems()) ids.push_back(item->getCountryId());
    return ids;
  }
  CreateRoleModule* create = nullptr;
};

TEST_F(CreateRoleTest, ASwipeMustGoEightPointsRightOrFiveLeft) {
  struct Case {
    int from;
    float dx;
    int to;
  };
  // The camps form a ring without a 3: swipes to the right go 2, 1, 4, 2 and swipes to the left
  // the other way round. The limits differ by side: 6 points right stay on camp 2 and 8 move,
  // while 4 left stay and 5 move.
  const Case cases[] = {{2, 6, 2}, {2, -6, 4}, {2, 8, 1}, {1, 8, 4}, {4, 8, 2},
                        {2, -5, 4}, {1, -5, 2}, {4, -5, 1}, {2, -4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.dx));
    create->setCamp(c.from);
    ASSERT_EQ(create->getCamp(), c.from);
    swipe(c.dx);
    EXPECT_EQ(create->getCamp(), c.to);
    EXPECT_FALSE(create->isCarouselPlaying());
  }
}

TEST_F(CreateRoleTest, ATapWhileTheCarouselMovesIsIgnoredAndTheEndShowsTheCamp) {
  ASSERT_TRUE(plat::ui::tapWidget(create->getSelectView(), "node_camp.cr_camp_1.size"));
  EXPECT_EQ(create->getCamp(), 1);
  // Has to hold for the rest to mean anything: with the carousel at rest, the next tap would
  // rightly change the camp.
  ASSERT_TRUE(create->isCarouselPlaying());
  // The tap's own result is left unchecked, since whether the widget takes it does not matter,
  // only that the camp stays at 1.
  plat::ui::tapWidget(create->getSelectView(), "node_camp.cr_camp_4.size");
  EXPECT_EQ(create->getCamp(), 1);
  frames(30);
  EXPECT_FALSE(create->isCarouselPlaying());
  EXPECT_EQ(textOf(create->getSelectView(), "txt_name"), "Allied Command");
  EXPECT_TRUE(visible(create->getSelectView(), "node_bg_1"));
  EXPECT_FALSE(visible(create->getSelectView(), "node_bg_2"));
}

TEST_F(CreateRoleTest, EveryCampCanBeTappedAfterEveryCarouselMove) {
  // Three camps, two directions and three targets make 18 combinations. Both distances are beyond
  // the limit of their side, so the swipe moves the carousel each time.
  for (int from : {1, 2, 4}) {
    for (float dx : {8.0f, -6.0f}) {
      for (int camp : {1, 2, 4}) {
        // Set afresh, so the swipe starts from the camp's resting pose.
        create->setCamp(from == 2 ? 1 : 2);
        create->setCamp(from);
        swipe(dx);
        // Read back after the swipe for the trace. From camp 1 a swipe of 8 leads to camp 4, so a
        // tap on the camp that is already in front is among the cases and must keep it.
        const int at = create->getCamp();
        SCOPED_TRACE("from " + std::to_string(from) + " by " + std::to_string(dx) + " to " + std::to_string(at) +
                     ", camp " + std::to_string(camp));
        EXPECT_TRUE(plat::ui::tapWidget(create->getSelectView(), "node_camp.cr_camp_" + std::to_string(camp) + ".size"));
        frames(30);
        EXPECT_EQ(create->getCamp(), camp);
      }
    }
  }
}

TEST_F(CreateRoleTest, TheStartCampFollowsTheRandomDraw) {
  // The values sit on both sides of each limit: 0.3 still gives camp 2 and 0.31 gives 1, 0.65
  // still gives 1 and 0.66 gives 4. The draw is an argument, so no random source is needed.
  EXPECT_EQ(CreateRoleModule::startCampOf(0.0f), 2);
  EXPECT_EQ(CreateRoleModule::startCampOf(0.3f), 2);
  EXPECT_EQ(CreateRoleModule::startCampOf(0.31f), 1);
  EXPECT_EQ(CreateRoleModule::startCampOf(0.65f), 1);
  EXPECT_EQ(CreateRoleModule::startCampOf(0.66f), 4);
}

TEST_F(CreateRoleTest, ConfirmingAnotherCampShowsItsCountriesWithTheFirstSelected) {
  create->setCamp(1);
  ASSERT_TRUE(plat::ui::tapWidget(create->getSelectView(), "btn_selected"));
  // Camp 1 owns countries 1 and 2. Confirming the camp fills the grid and selects the first of
  // them without a tap on a flag.
  EXPECT_EQ(flags(), (std::vector<int>{1, 2}));
  EXPECT_EQ(CreateRoleModule::onSelectedFlag, 1);
  ASSERT_TRUE(plat::ui::tapWidget(create->getCreateView(), "btn_back"));
  EXPECT_FALSE(create->getCreateView()->isVisible());
  create->setCamp(4);
  ASSERT_TRUE(plat::ui::tapWidget(create->getSelectView(), "btn_selected"));
  // The grid is filled anew for camp 4: nothing of camp 1 is left, and the selection moves from 1
  // to 5 along with it.
  EXPECT_EQ(flags(), (std::vector<int>{5, 6}));
  EXPECT_EQ(CreateRoleModule::onSelectedFlag, 5);
  EXPECT_EQ(textOf(create->getCreateView(), "txt_name"), "Volgaria");
  EXPECT_EQ(textOf(create->getCreateView(), "node_camp.camp_4.txt_camp"), "Red Front");
  // A reference to the grid's own list, so the checks before and after the tap look at the same
  // two flags.
  const std::vector<FlagItem*>& items = create->getFlagGrid()->getItems();
  EXPECT_TRUE(visible(items[0]->getLayoutNode(), "node_selected"));
  EXPECT_FALSE(visible(items[1]->getLayoutNode(), "node_selected"));
  // A tap on the second flag moves the mark.
  frames(2);
  ASSERT_TRUE(plat::ui::tapWidget(items[1]->getLayoutNode(), "size"));
  EXPECT_EQ(CreateRoleModule::onSelectedFlag, 6);
  // The old flag must lose its mark as well as the new one gain it; a check of the new one alone
  // would miss two marked flags.
  EXPECT_FALSE(visible(items[0]->getLayoutNode(), "node_selected"));
  EXPECT_TRUE(visible(items[1]->getLayoutNode(), "node_selected"));
  EXPECT_EQ(textOf(create->getCreateView(), "txt_name"), "Karelia");
}

TEST_F(CreateRoleTest, NamesUpToTwentyFourBytesAreSentWithTheCampAndCountry) {
  loopback::LoopbackServer peer;
  ASSERT_TRUE(peer.listen());
  transport.setIP("127.0.0.1");
  transport.setPort(peer.port());
  // A real connection, so the test can read the bytes that leave the client. The connect can
  // finish before accept is called, because a listening socket queues it.
  ASSERT_TRUE(transport.connect());
  ASSERT_TRUE(peer.accept(3000));
  create->setCamp(4);
  ASSERT_TRUE(plat::ui::tapWidget(create->getSelectView(), "btn_selected"));

  // Eight characters of three bytes each, then one byte more.
  const std::string longest = "\xe6\x88\x98\xe6\x88\x98\xe6\x88\x98\xe6\x88\x98\xe6\x88\x98\xe6\x88\x98\xe6\x88\x98\xe6\x88\x98";
  // The lengths are 0, 25 and 24 bytes. The refused names come first and the valid one last, so
  // the single frame expected below can only be the third name's.
  for (const std::string& name : {std::string(), longest + "x", longest}) {
    SCOPED_TRACE(name.size());
    create->getNameBox()->setText(name);
    create->editBoxEditingDidEnd(create->getNameBox());
    ASSERT_TRUE(plat::ui::tapWidget(create->getCreateView(), "btn_creat"));
  }
  ui.collect();
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"notice|The name cannot be empty",
                                                "notice|The name may be at most 24 bytes long"}));
  // Each round lets the transport write some of what is queued. The limit of 20 turns a queue that
  // never empties into a failed comparison instead of a hang.
  for (int i = 0; i < 20 && transport.queuedSendBytes() > 0; ++i) transport.processMsg();
  // 606: the name (int16 length, then its bytes), camp 4, country 5.
  EXPECT_EQ(test::takeSentFrames(peer, 1, 3000),
            (std::vector<std::string>{"28 00 00 00 5E 02 18 00 " + test::hexOf(longest) + " 04 00 00 00 05 00 00 00"}));
}

TEST_F(CreateRoleTest, ACampChangeDropsTheCountryAndCreationWaitsForANewOne) {
  ASSERT_TRUE(plat::ui::tapWidget(create->getSelectView(), "btn_selected"));
  // SetUp chose camp 2, whose first country is 3.
  EXPECT_EQ(CreateRoleModule::onSelectedFlag, 3);
  ASSERT_TRUE(plat::ui::tapWidget(create->getCreateView(), "btn_back"));
  create->setCamp(1);
  EXPECT_EQ(CreateRoleModule::onSelectedFlag, 0);
  // The panel of the old camp, shown again without confirming the new one.
  create->getCreateView()->setVisible(true);
  // The name is valid, so the missing country is all that can stop the request.
  create->getNameBox()->setText("Rex");
  create->editBoxReturn(create->getNameBox());
  ASSERT_TRUE(plat::ui::tapWidget(create->getCreateView(), "btn_creat"));
  ui.collect();
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"notice|Choose a country of your camp first"}));
}

TEST_F(CreateRoleTest, TheDiceRollsANameFromTheNameTablesAndNewlinesAreDropped) {
  create->getNameBox()->setText("");
  ASSERT_TRUE(plat::ui::tapWidget(create->getSelectView(), "btn_selected"));
  ASSERT_TRUE(plat::ui::tapWidget(create->getCreateView(), "btn_dice"));
  const std::string rolled = create->getRoleName();
  // The roll is random, so only its form is checked: it must contain a space. The box must then
  // show the same name that the module keeps.
  EXPECT_NE(rolled.find(' '), std::string::npos) << rolled;
  EXPECT_EQ(create->getNameBox()->getText(), rolled);
  create->getNameBox()->setText("Re\nx\n");
  // The end of the edit cleans the text and writes it back, so the module's name and the box agree
  // on "Rex".
  create->editBoxEditingDidEnd(create->getNameBox());
  EXPECT_EQ(create->getRoleName(), "Rex");
  EXPECT_EQ(create->getNameBox()->getText(), "Rex");
}

// --- the test login screen ---

TEST_F(LoginWindowsTest, TheTestLoginChecksNameAndAddressWhenAnEditEnds) {
  struct Case {
    const char* name;
    const char* address;
    int state;
    const char* addressAfter;
    const char* info;
  };
  // A name of blanks only counts as empty. A lone 17 is completed to a full address with 17 as its
  // last part, while three or five parts are refused. Blanks around a full address are accepted
  // and stay in the box as typed.
  const Case cases[] = {
      {"   ", "127.0.0.1", PCLoginModule::kInputEmpty, "127.0.0.1", "user name or ip is null..."},
      {"rex", "", PCLoginModule::kInputEmpty, "", "user name or ip is null..."},
      {"rex", "17", PCLoginModule::kIdle, "192.168.1.17", ""},
      {"rex", "10.0.0", PCLoginModule::kAddressWrong, "10.0.0", "ip is wrong ..."},
      {"rex", "1.2.3.4.5", PCLoginModule::kAddressWrong, "1.2.3.4.5", "ip is wrong ..."},
      {"rex", " 10.0.0.7 ", PCLoginModule::kIdle, " 10.0.0.7 ", ""},
  };
  m_modules->showLoginModule();
  auto* login = open<PCLoginModule>(module::kPCLogin);
  ASSERT_NE(login, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "@" + c.address);
    login->getNameBox()->setText(c.name);
    login->getAddressBox()->setText(c.address);
    // The end of an edit in the address box checks both fields, so the name set above needs no
    // call of its own.
    login->editBoxEditingDidEnd(login->getAddressBox());
    EXPECT_EQ(login->getState(), c.state);
    EXPECT_EQ(login->getAddressBox()->getText(), c.addressAfter);
    EXPECT_EQ(textOf(login->getContentRoot(), "txt_info"), c.info);
    // The button shows in the idle state alone, so a refused entry cannot be sent with it.
    EXPECT_EQ(visible(login->getContentRoot(), "btn_login"), c.state == PCLoginModule::kIdle);
  }
  // A blank name also stops the button.
  login->getNameBox()->setText(" ");
  // Puts the screen back to idle without ending an edit, so the blank name has not been checked
  // yet and the tap itself has to do it.
  login->updateView(PCLoginModule::kIdle);
  ASSERT_TRUE(m_testWorld.tap(module::kPCLogin, "btn_login"));
  EXPECT_EQ(login->getState(), PCLoginModule::kInputEmpty);
  EXPECT_FALSE(transport.isConnected());
}

// --- the SDK login screen ---

class SdkLoginTest : public LoginWindowsTest {
protected:
  void SetUp() override {
    LoginWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    // With sdkControl on, showLoginModule opens the kLogin screen. The stream is a temporary that
    // closes at the end of the statement, so the file is complete when init() reads it.
    std::ofstream(m_scratch / "GameConfig.xml") << "<GameConfig><sdkControl value=\"true\"/><inBattleTest value=\""
                                                << (battleTest ? "true" : "false") << "\"/></GameConfig>";
    m_config->init();
  }
  LoginModule* openLogin() {
    m_modules->showLoginModule();
    return open<LoginModule>(module::kLogin);
  }
  // Counts the login music among the records kept so far, so a caller takes the count before an
  // action and compares it afterwards.
  static int loginMusicStarts() {
    int n = 0;
    for (const auto& record : plat::AudioEngine::getInstance()->records(plat::AudioEngine::Event::Play))
      n += record.file.find("bgm_login") != std::string::npos;
    return n;
  }
  bool battleTest = false;
};

TEST_F(SdkLoginTest, TheLoginButtonWithoutAServerAsksForTheListAgainAndConnectsNowhere) {
  LoginModule* login = openLogin();
  ASSERT_NE(login, nullptr);
  // Stands for the SDK's answer. The screen acts on it in the next frame, hence the frame before
  // the state is read.
  ResponderManager::dispatch<kEventLoginSucceeded>();
  frames(1);
  ASSERT_TRUE(login->isSdkLoggedIn());
  // Port 0 means that no server is chosen. The button, which after the SDK login enters a server,
  // then has nowhere to connect to.
  EXPECT_EQ(login->getCurServer().serverPort, 0);
  ASSERT_TRUE(m_testWorld.tap(module::kLogin, "node_1.btn_login"));
  ui.collect();
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"notice|No server to join yet, asking for the list again"}));
  EXPECT_FALSE(transport.isConnected());
  EXPECT_EQ(open<NetRequestModule>(module::kNetRequest), nullptr);
}

TEST_F(SdkLoginTest, TheSdkCallbacksSetTheStatesAndTheMusicStartsOnceInTheNextFrame) {
  LoginModule* login = openLogin();
  ASSERT_NE(login, nullptr);
  plat::Node* root = login->getContentRoot();
  // Before the SDK login this button starts the login, and the screen stays in kLoggingIn until
  // one of the callback events below arrives.
  ASSERT_TRUE(m_testWorld.tap(module::kLogin, "node_1.btn_login"));
  EXPECT_EQ(login->getState(), LoginModule::kLoggingIn);
  EXPECT_EQ(textOf(root, "node_1.txt_info"), "Logging in...");
  EXPECT_FALSE(visible(root, "node_1.btn_login"));

  ResponderManager::dispatch<kEventLoginFailed>();
  EXPECT_EQ(login->getState(), LoginModule::kSdkFailed);
  auto* button = DisplayUtil::GetChildAs<plat::ui::Button>(root, "node_1.btn_login");
  EXPECT_EQ(button->getTitleText(), "Log in");
  EXPECT_TRUE(button->isVisible());

  const int before = loginMusicStarts();
  ResponderManager::dispatch<kEventLoginSucceeded>();
  EXPECT_EQ(login->getState(), LoginModule::kSdkFailed) << "the work waits for the next frame";
  frames(1);
  EXPECT_EQ(login->getState(), LoginModule::kSdkLoggedIn);
  EXPECT_EQ(button->getTitleText(), "Enter");
  // Three more frames give a second start of the music the chance to show up in the count.
  frames(3);
  EXPECT_EQ(loginMusicStarts(), before + 1);

  // A lost game connection does not undo the SDK login on this screen.
  ResponderManager::dispatch<kEventDisconnected>();
  EXPECT_EQ(login->getState(), LoginModule::kSdkLoggedIn);
}

TEST_F(SdkLoginTest, AfterADisconnectANewScreenStartsLoggedOut) {
  LoginModule* login = openLogin();
  ASSERT_NE(login, nullptr);
  // Here the event comes before any SDK login, so there is none to keep and the screen stays idle.
  ResponderManager::dispatch<kEventDisconnected>();
  EXPECT_EQ(login->getState(), LoginModule::kIdle);
}

TEST_F(SdkLoginTest, ServerStatesAndZonesShowOnBothPages) {
  ServerListModel* servers = ServerListModel::Instance();
  ASSERT_NE(servers, nullptr);
  std::string doc = "<list><servers>";
  // The state is i % 4, so server 2 gets state 2, shown as Busy, and server 12 gets state 0, shown
  // as Unknown. Twelve servers fill two zones of up to ten, and the suggested zone in front makes
  // three.
  for (int i = 1; i <= 12; ++i)
    doc += "<Server id=\"" + std::to_string(i) + "\" serverName=\"S" + std::to_string(i) +
           "\" serverIp=\"127.0.0.1\" serverPort=\"9" + std::to_string(i) + "\" serverState=\"" +
           std::to_string(i % 4) + "\"/>";
  // The only suggested server, so the first zone holds a single row.
  doc += "<Server id=\"s\" serverName=\"Best\" serverIp=\"127.0.0.1\" suggested=\"true\" serverState=\"3\"/>";
  doc += "</servers></list>";
  ASSERT_TRUE(servers->parseServerList(doc.data(), doc.size()));
  // Stored before the screen opens, which takes its current server from this id.
  storage->storeServerId("2");
  LoginModule* login = openLogin();
  ASSERT_NE(login, nullptr);
  plat::Node* root = login->getContentRoot();
  EXPECT_EQ(login->getCurServer().id, "2");
  EXPECT_EQ(textOf(root, "node_1.txt_name"), "S2");
  EXPECT_EQ(textOf(root, "node_2.node_server_current.txt_ping"), "Busy");
  auto* ping = DisplayUtil::GetChildAs<plat::ui::Text>(root, "node_1.txt_ping");
  EXPECT_EQ(ping->getTextColor(), plat::Color4B(255, 255, 0, 255));

  const auto& zones = login->getZoneGrid()->getItems();
  ASSERT_EQ(zones.size(), 3u);
  EXPECT_EQ(textOf(zones[0]->getLayoutNode(), "txt_zone"), "Suggested");
  EXPECT_EQ(textOf(zones[2]->getLayoutNode(), "txt_zone"), "Servers 11 - 20");
  EXPECT_TRUE(visible(zones[0]->getLayoutNode(), "img_select"));
  // The suggested zone is the one selected at the start, so the grid shows its single server.
  ASSERT_EQ(login->getServerGrid()->getItems().size(), 1u);

  ASSERT_TRUE(m_testWorld.tap(module::kLogin, "node_1.btn_serverlist"));
  frames(30);
  ASSERT_TRUE(plat::ui::tapWidget(zones[2]->getLayoutNode(), "btn_zone"));
  EXPECT_FALSE(visible(zones[0]->getLayoutNode(), "img_select"));
  EXPECT_TRUE(visible(zones[2]->getLayoutNode(), "img_select"));
  const auto& rows = login->getServerGrid()->getItems();
  // Servers 11 and 12 are all that the third zone holds, so rows[1] is server 12.
  ASSERT_EQ(rows.size(), 2u);
  // State 0 keeps the layout's colour.
  auto* rowPing = DisplayUtil::GetChildAs<plat::ui::Text>(rows[1]->getLayoutNode(), "txt_ping");
  EXPECT_EQ(rowPing->getString(), "Unknown");
  EXPECT_EQ(rowPing->getTextColor(), plat::Color4B(255, 255, 255, 255));
  frames(1);
  ASSERT_TRUE(plat::ui::tapWidget(rows[1]->getLayoutNode(), "btn_1"));
  EXPECT_EQ(login->getCurServer().id, "12");
  frames(30);
  // Picking a server slides the first page back, and x = 0 is its place on the screen.
  EXPECT_EQ(DisplayUtil::GetChildByName(root, "node_1")->getPositionX(), 0);
  EXPECT_EQ(textOf(root, "node_1.txt_name"), "S12");
}

class SdkBattleTestLogin : public SdkLoginTest {
protected:
  // The test framework constructs the fixture before it calls SetUp, so the flag is already set
  // when the configuration file is written from it.
  SdkBattleTestLogin() { battleTest = true; }
};

TEST_F(SdkBattleTestLogin, AReturningPlayerSeesTheFilmWhileTheBattleTestIsOn) {
  LoginModule* login = openLogin();
  ASSERT_NE(login, nullptr);
  ResponderManager::dispatch<kEventEnterScene>();
  EXPECT_NE(login->getFilmModule(), nullptr);
  // No main face means that the player is not in the city: the film has come first.
  EXPECT_EQ(m_modules->getMainFace(), nullptr);
}

}  // namespace
}  // namespace zarn
