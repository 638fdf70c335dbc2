/*
 * Opens the help windows through the real window registry over small hand-made tables and checks
 * what they show, which jumps they make and which messages they send. The helpers lv1 and lv2
 * write the table rows, and the fixture loads texts, jumps and tables before a test opens its
 * first window. Taps go to widgets by their layout paths, and the results are read back from
 * recorders of UI calls, toasts and sent messages. A window that closes itself is looked up in the
 * registry after a frame has ended, since the removal is completed there.
 */
#include "ui/shell/HelpModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LayerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/JumpUtil.h"
#include "ui/shell/GuideFixture.h"
#include "ui/shell/GuideModule.h"
#include "ui/shell/HelpFeedbackModule.h"
#include "ui/shell/SpGuideModule.h"

namespace zarn {
namespace {

// The name carries its own quotation marks while the numbers go in bare. requiredLevel is fixed at
// 1, so no test here varies it.
std::string lv1(int id, int type, const char* name, int suggest = 0) {
  return test::row<HelpLv1FuncTemplate>({{"id", std::to_string(id)},
                                         {"type", std::to_string(type)},
                                         {"name", std::string("\"") + name + "\""},
                                         {"requiredLevel", "1"},
                                         {"suggestOption", std::to_string(suggest)}});
}

// The jump is quoted like the name even when it is a number: 18 is passed as text. An entry names
// a type, not a topic id, so both topics of type 1 list the same entries.
std::string lv2(int id, int type, int location, const char* name, const char* jump) {
  return test::row<HelpLv2FuncTemplate>({{"id", std::to_string(id)},
                                         {"type", std::to_string(type)},
                                         {"location", std::to_string(location)},
                                         {"name", std::string("\"") + name + "\""},
                                         {"jumpGuild", std::string("\"") + jump + "\""},
                                         {"requiredLevel", "1"}});
}

class HelpWindowsTest : public test::GuideTest {
protected:
  void SetUp() override {
    GuideTest::SetUp();
    ASSERT_TRUE(run(R"(
      Lang.help_title = "Help"
      Lang.help_feedback_error1 = "describe it"
      Lang.help_feedback_error2 = "how to reach you"
      Lang.help_feedback_success = "sent"
      Lang.help_feedback_place1 = "what happened"
      Lang.help_feedback_place2 = "your contact"
    )"));
    m_lang.init();
    // Chat (18) and VIP (1) are the jumps' windows here.
    m_ui.install({module::kChat, module::kVip});
    JumpUtil::Init();
    // Two topics share type 1 and one stands alone in type 3. The entries are stored against their
    // locations, Chat at 2 before VIP at 1, so a menu that kept the table's order would fail.
    loadTables<HelpLv1FuncTemplate, HelpLv2FuncTemplate>({
        test::table<HelpLv1FuncTemplate>({lv1(1, 3, "Officers"), lv1(2, 1, "Grow", 1), lv1(3, 1, "Grow more")}),
        test::table<HelpLv2FuncTemplate>({lv2(1, 1, 2, "Chat", "18"), lv2(2, 1, 1, "VIP", "1")}),
    });
    // Level 5 is above the requiredLevel 1 of all the rows.
    BuildingInfoData headquarters;
    headquarters.buildingType = 1;
    headquarters.level = 5;
    m_buildings.updateBuildingData(headquarters);
  }
  // Null when no window opened or when it is of another class, so each test asserts on the result
  // before using it.
  template <typename T>
  T* openWindow(ModuleType type) {
    return dynamic_cast<T*>(m_windows->showModuleInLayer(type, LayerManager::PanelLayer()));
  }
  // A missing button and a hidden one both read as "-", so one joined string checks the order, the
  // texts and the end of the list.
  static std::string title(plat::Node* root, const std::string& path) {
    auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(root, path);
    return button && button->isVisible() ? button->getTitleText() : "-";
  }
  // A missing node counts as hidden, so a wrong path would also pass an EXPECT_FALSE.
  static bool shown(plat::Node* root, const std::string& path) {
    plat::Node* node = DisplayUtil::FindChildByName(root, path);
    return node && node->isVisible();
  }
};

TEST_F(HelpWindowsTest, TheHelpMenuListsTopicsThenEntriesAndAChoiceJumpsAndCloses) {
  auto* menu = openWindow<GuideModule>(module::kGuide);
  ASSERT_NE(menu, nullptr);
  plat::Node* root = menu->getContentRoot();
  EXPECT_EQ(title(root, "btn_1") + "|" + title(root, "btn_2") + "|" + title(root, "btn_3") + "|" + title(root, "btn_4"),
            "Officers|Grow|Grow more|-");
  EXPECT_TRUE(shown(root, "icon_good_2"));
  EXPECT_FALSE(shown(root, "icon_good_1"));
  // Types 3, 1, 1: type 1 is the last of them.
  menu->setType(1);
  EXPECT_EQ(menu->getSelectedTopic(), 3);
  EXPECT_EQ(title(root, "btn_1") + "|" + title(root, "btn_2") + "|" + title(root, "btn_3"), "VIP|Chat|-")
      << "sorted by location";
  menu->setType(9);
  EXPECT_EQ(menu->getSelectedTopic(), 0) << "no topic of that type: the first level";
  // The same button is tapped twice with two meanings: first it is topic 2, Grow, and once the
  // entries have replaced the topics it is Chat, second by location.
  ASSERT_TRUE(plat::ui::tapWidget(root, "btn_2"));
  EXPECT_EQ(menu->getSelectedTopic(), 2);
  ASSERT_TRUE(plat::ui::tapWidget(root, "btn_2"));
  m_testWorld.frames(1);
  // The jump id 18 comes out as window 6; the two are separate numberings.
  EXPECT_EQ(m_ui.calls, std::vector<std::string>{"module|6"}) << "the chat's jump";
  EXPECT_EQ(m_windows->getModule(module::kGuide), nullptr) << "closed after the choice";
}

TEST_F(HelpWindowsTest, TheSpecialPanelShowsTheGroupOfItsJumps) {
  struct Case {
    const char* jump2;
    const char* jump3;
    const char* group;
  };
  // A jump3 of 15 leads to node_3 and a jump2 of 1 to node_1; the last case leads to node_2.
  const Case cases[] = {{"", "15", "node_3"}, {"1", "", "node_1"}, {"", "", "node_2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    auto* panel = openWindow<SpGuideModule>(module::kSpGuide);
    ASSERT_NE(panel, nullptr);
    HelpSpecialFuncTemplate row;
    row.id = 8;
    row.desc = "Short";
    row.name1 = "Chat";
    row.jump1 = "18";
    row.suggestOption1 = 1;
    row.jump2 = c.jump2;
    row.jump3 = c.jump3;
    panel->setData(row);
    plat::Node* root = panel->getContentRoot();
    // The other two groups must be hidden as well. The std::string makes this a comparison of
    // text; two char pointers would compare addresses.
    for (const char* group : {"node_1", "node_2", "node_3"}) EXPECT_EQ(shown(root, group), group == std::string(c.group));
    EXPECT_EQ(title(root, std::string(c.group) + ".btn_1"), "Chat");
    EXPECT_TRUE(shown(root, std::string(c.group) + ".icon_good_1"));
    EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Text>(root, "txt_1")->getString(), "Short");
    // The record outlives a pass of the loop, so the jump of the case before has to go first.
    m_ui.calls.clear();
    ASSERT_TRUE(plat::ui::tapWidget(root, std::string(c.group) + ".btn_1"));
    m_testWorld.frames(1);
    EXPECT_EQ(m_ui.calls, std::vector<std::string>{"module|6"});
    EXPECT_EQ(m_windows->getModule(module::kSpGuide), nullptr);
    m_windows->removeAllModules();
    m_testWorld.frames(1);
  }
}

TEST_F(HelpWindowsTest, TheHelpWindowAsksForTheContactTextEachTimeAndShowsIt) {
  auto* help = openWindow<HelpModule>(module::kHelp);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(m_sent.takeIds(1), std::vector<short>{528});
  const char* contact = "Write to us";
  ResponderManager::dispatch<kEventContactInfo>(contact);
  EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Text>(help->getContentRoot(), "txt_1")->getString(), "Write to us");
  // The window is already open and has its text, yet showing it again must send a new request.
  help->show();
  EXPECT_EQ(m_sent.takeIds(1), std::vector<short>{528});
}

TEST_F(HelpWindowsTest, FeedbackIsRefusedUntilBothFieldsHoldTextThenSentAsOneReport) {
  auto* form = openWindow<HelpFeedbackModule>(module::kHelpFeedback);
  ASSERT_NE(form, nullptr);
  plat::ui::EditBox* first = form->getFirstBox();
  plat::ui::EditBox* second = form->getSecondBox();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->getMaxLength(), 256);
  EXPECT_EQ(second->getMaxLength(), 45);
  EXPECT_EQ(first->getPlaceHolder(), "what happened");
  // Wraps the text in the begin and end calls of an edit, which setText alone does not make.
  auto type = [form](plat::ui::EditBox* box, const std::string& text) {
    form->editBoxEditingDidBegin(box);
    box->setText(text);
    form->editBoxEditingDidEnd(box);
  };
  type(first, "   ");
  form->onConsume();
  EXPECT_EQ(m_toasts.back(), "describe it") << "blanks only are nothing";
  type(first, " a ");
  form->onConsume();
  EXPECT_EQ(m_toasts.back(), "how to reach you");
  // Two refusals so far, and neither has put anything on the wire.
  EXPECT_EQ(m_sent.takeIds(), std::vector<short>{});
  // Editing again starts from what the field shows.
  form->editBoxEditingDidBegin(first);
  EXPECT_EQ(first->getText(), "a");
  form->editBoxEditingDidEnd(first);
  type(second, "b");
  form->onConsume();
  const std::vector<loopback::Frame> frames = m_sent.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 619);
  // The two fields travel as one string joined by a newline, after a leading 0.
  EXPECT_EQ(frames[0].body, test::wireBody(0, std::string("a\nb")));
  EXPECT_EQ(m_toasts.back(), "sent");
  test::TestWorld::endFrame();
  EXPECT_EQ(m_windows->getModule(module::kHelpFeedback), nullptr);
}

}  // namespace
}  // namespace zarn
