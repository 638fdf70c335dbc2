// The levy window: 813 once on opening, nothing levied before a slot is
// chosen, the first state choosing gold, results updating their own entry
// with or without the animation, unknown resources skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildingFixture.h"
#include "ui/city/building/ResourceLevyModule.h"

namespace zarn {
namespace {

LevyResourceInfoData levy(int resId, int first, int second, int bonus) {
  LevyResourceInfoData data;
  data.resId = resId;
  data.amount1 = first;
  data.amount2 = second;
  data.bonusPercent = bonus;
  return data;
}

class LevyTest : public test::BuildingTest {
protected:
  // Ends the frame after opening, so the tests start from a window that has been through one. The
  // result is null if the registry gives another type.
  ResourceLevyModule* openLevy() {
    auto* window = dynamic_cast<ResourceLevyModule*>(m_modules->showModule(module::kResourceLevy));
    endFrame();
    return window;
  }
  // Raises the event that a server state would raise, so the window is tested without a reply. The
  // entries are passed by pointer and need to live through the dispatch.
  void state(bool activity, const std::vector<LevyResourceInfoData>& entries) {
    ResponderManager::dispatch<kEventLevyResourceInfo>(activity ? 1 : 0, &entries);
  }
  // The flag is the third argument of the event and decides whether the window plays the
  // animation; the entry carries the new amounts.
  void result(bool flag, const LevyResourceInfoData& entry) {
    ResponderManager::dispatch<kEventLevyResource>(1, 2, flag ? 1 : 0, &entry);
  }
};

TEST_F(LevyTest, NothingIsLeviedBeforeTheFirstStateWhichChoosesGold) {
  ResourceLevyModule* window = openLevy();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(takeIds(1), std::vector<short>{813});
  plat::Node* root = window->getContentRoot();
  // No state has arrived, so the selection is still 0, meaning no slot, and the tap must send
  // nothing.
  ASSERT_TRUE(tapAt(root, "btn_levy"));
  EXPECT_TRUE(takeIds().empty());
  EXPECT_EQ(window->getSelected(), 0);

  // An entry's slot follows from its resource, not from its place in the list: 3 goes to slot 1, 6
  // to slot 2 and 5 to slot 3, though 5 comes last here. Slot 4 is for food, which is absent.
  state(true, {levy(3, 5, 2, 10), levy(6, 7, 1, 0), levy(9, 1, 1, 1), levy(5, 4, 4, 4)});
  EXPECT_EQ(window->getSelected(), 1);
  EXPECT_EQ(window->entry(2)->amount1, 7);
  EXPECT_EQ(window->entry(4), nullptr) << "no food entry; resource 9 skipped";
  EXPECT_EQ(textAt(root, "node_res.txt_1"), "5");
  EXPECT_EQ(textAt(root, "node_activity.txt"), "Bonus +10%");
  EXPECT_TRUE(visibleAt(root, "node_activity"));
  EXPECT_TRUE(visibleAt(root, "res_1.img_selected"));
  ASSERT_TRUE(tapAt(root, "btn_levy"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 815);
  // The body carries the resource id and not the slot: slot 1 sends 3, and slot 3 further down
  // sends 5.
  EXPECT_EQ(sent[0].body, test::wireBody(3));

  ASSERT_TRUE(tapAt(root, "res_3.btn"));
  EXPECT_FALSE(visibleAt(root, "res_1.img_selected"));
  ASSERT_TRUE(tapAt(root, "btn_levy"));
  sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, test::wireBody(5));
  // Gold is in this state and slot 3 is not, yet the player's choice stays; choosing gold is for
  // the first state alone.
  state(false, {levy(3, 5, 2, 10)});
  EXPECT_FALSE(visibleAt(root, "node_activity"));
  EXPECT_EQ(window->getSelected(), 3) << "later states keep the slot";
}

TEST_F(LevyTest, AResultChangesItsOwnEntryWithTheAnimationOnlyWhenFlagged) {
  ResourceLevyModule* window = openLevy();
  plat::Node* root = window->getContentRoot();
  state(false, {levy(3, 5, 2, 10), levy(5, 4, 4, 4)});
  plat::Node* numUp = DisplayUtil::FindChildByName(root, "node_num_up");
  // Changes slot 3 while gold is selected, so the stored amounts move but the labels do not. The
  // 99 is ignored and the bonus remains the 4 from the state.
  result(false, levy(5, 9, 8, 99));
  EXPECT_EQ(numUp->getChildrenCount(), 0u);
  EXPECT_EQ(window->entry(3)->amount1, 9);
  EXPECT_EQ(window->entry(3)->bonusPercent, 4) << "the third value stays";
  EXPECT_EQ(textAt(root, "node_res.txt_1"), "5") << "gold is still shown";
  // This time the entry is the one on display and the flag is set, so the labels follow and one
  // child is added for the animation.
  result(true, levy(3, 6, 1, 0));
  EXPECT_EQ(numUp->getChildrenCount(), 1u);
  EXPECT_EQ(textAt(root, "node_res.txt_1"), "6");
  EXPECT_EQ(textAt(root, "node_res.txt_2"), "1");
}

}  // namespace
}  // namespace zarn
