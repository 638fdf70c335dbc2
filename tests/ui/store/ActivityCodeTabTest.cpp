// The gift-code page sends the code as typed, up to 32 code points, once;
// the timing-token page's button follows the server's draw flag.
#include <gtest/gtest.h>

#include "ui/store/ActivityCodeTab.h"
#include "ui/store/ActivityFixture.h"

namespace zarn {
namespace {

// Opens the activity window on its gift-code or timing-token page, acts on it as a player would,
// and compares the requests on the wire with what was typed or allowed. Reading the wire also
// empties it, so each check sees just what was sent since the one before; openCode uses this to
// drop the opening traffic.
class ActivityCodeTabTest : public test::ActivityWindowTest {
protected:
  ActivityCodeTab* openCode() {
    openWindow();
    // An empty list is enough: the code page is there without any activity from the server.
    listArrives({});
    sentIds(1);
    return page<ActivityCodeTab>(ActivityModule::kCodeTab);
  }
  static void type(ActivityCodeTab* tab, const std::string& text) {
    plat::ui::EditBox* box = tab->getEditBox();
    box->openKeyboard();
    box->insertText(text);
    box->pressReturn();
  }
  static std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  }
};

TEST_F(ActivityCodeTabTest, ACodeIsSentAsTypedUpTo32CodePointsAndTheFieldEmpties) {
  struct Case {
    const char* name;
    std::string typed;
    std::string sent;
  };
  // The three strings hold 32 code points each but 32, 64 and 96 bytes. A limit counted in bytes
  // would cut the second after 16 signs and the third inside its eleventh.
  const std::string a32 = repeat("a", 32);
  const std::string e32 = repeat("\xC3\xA9", 32);  // é, two bytes each
  const std::string k32 = repeat("\xE4\xB8\x80", 32);  // a CJK sign, three bytes
  for (const Case& c : std::vector<Case>{{"ascii 32", a32, a32},
                                         {"ascii 33", a32 + "b", a32},
                                         {"two-byte 32", e32, e32},
                                         {"three-byte 33", k32 + "\xE4\xB8\x80", k32},
                                         {"spaces kept", " AB-12 ", " AB-12 "},
                                         {"punctuation", "'; DROP--", "'; DROP--"}}) {
    SCOPED_TRACE(c.name);
    ActivityCodeTab* tab = openCode();
    ASSERT_NE(tab, nullptr);
    type(tab, c.typed);
    EXPECT_TRUE(tapIn(tab->getContentRoot(), "btn_1"));
    std::vector<loopback::Frame> frames = wire.take(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 3878);
    EXPECT_EQ(std::string(frames[0].body.begin(), frames[0].body.end()), test::wireBody(c.sent));
    EXPECT_EQ(text(tab->getContentRoot(), "text_input"), "");
    // The field is empty now: a second press sends nothing.
    EXPECT_TRUE(tapIn(tab->getContentRoot(), "btn_1"));
    EXPECT_TRUE(sentIds().empty());
    // The code must not turn up in any log line.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(c.sent), std::string::npos) << line;
    // The window goes and a frame runs, so the next case starts with a new one.
    window()->remove();
    world.frames(1);
  }
}

TEST_F(ActivityCodeTabTest, AnEmptyFieldOnlyPlaysTheSound) {
  ActivityCodeTab* tab = openCode();
  ASSERT_NE(tab, nullptr);
  // Cleared after opening, so that a sound found below comes from the tap.
  plat::AudioEngine::getInstance()->clearRecords();
  EXPECT_TRUE(tapIn(tab->getContentRoot(), "btn_1"));
  EXPECT_TRUE(sentIds().empty());
  EXPECT_FALSE(plat::AudioEngine::getInstance()->records().empty());
}

TEST_F(ActivityCodeTabTest, TheTokenButtonFollowsTheDrawFlagEvenRightAfterShow) {
  // Set before the window opens: the button must be right from the model alone, before the first
  // info message arrives.
  activities.tokenActivity.drawAllowed = true;
  openWindow();
  activities.m_showTab = 2;
  listArrives({activity(2)});
  auto* tab = page<ActivityTimingTokenTab>(2);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(sent(2), (std::vector<std::string>{"3851", "3854:02 00 00 00"}));
  EXPECT_TRUE(enabled(tab->getContentRoot(), "btn_1"));
  // The two messages differ only in their fourth argument, the draw flag, so the button's change
  // can come from nothing else.
  ActivityHandler::GC_TOKEN_ACTIVITY_INFO(1, 2, true, false, 60);
  EXPECT_FALSE(enabled(tab->getContentRoot(), "btn_1"));
  ActivityHandler::GC_TOKEN_ACTIVITY_INFO(1, 2, true, true, 60);
  EXPECT_TRUE(tapIn(tab->getContentRoot(), "btn_1"));
  EXPECT_EQ(sentIds(1), std::vector<short>{3856});
  EXPECT_EQ(window()->getActivityItemGetBtn(2, 1), tab->getContentNode("btn_1"));
}

}  // namespace
}  // namespace zarn
