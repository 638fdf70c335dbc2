// The box draw (its buttons, the refresh dialog, the three phases of the
// running highlight ending on the drawn box, draws that skip it, closing
// mid-draw) and the online gift window.
#include <gtest/gtest.h>

#include <array>

#include "data/CLoginModel.h"
#include "net/protocol/CloginHandler.h"
#include "ui/store/ActivityFixture.h"
#include "ui/store/GambleModule.h"
#include "ui/store/OnlineRewardModule.h"

namespace zarn {
namespace {

// Drives the box draw and the online gift window with hand-made data and checks what they show,
// send and award. For the draw, a panel reply lays out the boxes and a draw reply starts the
// highlight, which runDraw follows frame by frame until the prize appears as a "getAll|" line in
// the recorder. The gift window has no reply to wait for: its item and countdown are written into
// the model, and a dispatched tick event makes it look again.
class ActivityGambleTest : public test::ActivityWindowTest {
protected:
  void SetUp() override {
    ActivityWindowTest::SetUp();
    ui.install({module::kItemGetAll});
  }
  GambleModule* openDraw() {
    world.modules->showModuleInLayer(module::kGamble, LayerManager::PanelLayer());
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. Callers check for null or go on.
    EXPECT_EQ(sentIds(1), std::vector<short>{2251});
    return world.modules->getModule<GambleModule>(module::kGamble);
  }
  static CLoginBoxData box(int slot, int item = kCrate, short count = 1) {
    CLoginBoxData b;
    b.slot = slot;
    b.itemId = item;
    b.count = count;
    return b;
  }
  static std::vector<CLoginBoxData> slots(std::vector<int> ids) {
    std::vector<CLoginBoxData> out;
    // The count equals the slot id, so the prize text tells which box was paid out: slot 6 gives
    // "501x6".
    for (int id : ids) out.push_back(box(id, kCrate, static_cast<short>(id)));
    return out;
  }
  static void panelArrives(const std::vector<CLoginBoxData>& boxes, short free, short price = 50, short refresh = 20) {
    // The numbers go by position: free draws second, draw price sixth, refresh price seventh.
    CloginHandler::GC_SHOW_CLOGIN_PANEL(boxes, {0, free, 0, 0, 0, price, refresh}, {"a log line"});
  }
  // Callers pass as the second argument the boxes that remain after the draw, without the drawn
  // one.
  static void drawArrives(int drawn, const std::vector<CLoginBoxData>& opened, short free = 0) {
    CloginHandler::GC_OPEN_CLOGIN_BOX(drawn, opened, {free, 0, 0, 0});
  }
  // Frames of 1/100 s until the draw ends; the highlight's moves in order.
  std::vector<int> runDraw(GambleModule* draw) {
    // The result holds indices into the list of boxes, not slot ids.
    std::vector<int> moves;
    int last = draw->getSelectedIndex();
    // The limit of 2000 frames, 20 seconds of play, turns a draw that never ends into a failed
    // check instead of a hang.
    for (int frame = 0; frame < 2000 && draw->isDrawing(); ++frame) {
      world.frames(1, 0.01f);
      // The move that ends the draw is not recorded, because isDrawing() is already false after
      // that frame. Callers add one for it.
      if (draw->isDrawing() && draw->getSelectedIndex() != last) moves.push_back(last = draw->getSelectedIndex());
    }
    return moves;
  }

  CLoginModel clogin;
};

TEST_F(ActivityGambleTest, TheLastPhaseRunsToTheDrawnBoxIndex) {
  struct Case {
    int i, k, n, steps;
  };
  // The expected count is the way forward round the ring from the first index to the second. From
  // 3 to 2 among 8 that is 7. Equal indices take a whole round, so 0 to 0 among 8 is 8 and not 0,
  // and an empty ring gives 0.
  for (const Case& c : std::vector<Case>{{0, 5, 8, 5}, {0, 0, 8, 8}, {0, 7, 8, 7}, {3, 2, 8, 7}, {0, 2, 3, 2},
                                         {2, 0, 3, 1}, {1, 1, 3, 3}, {0, 1, 2, 1}, {0, 0, 0, 0}}) {
    SCOPED_TRACE(c.i * 100 + c.k * 10 + c.n);
    EXPECT_EQ(GambleModule::lastPhaseSteps(c.i, c.k, c.n), c.steps);
  }
}

TEST_F(ActivityGambleTest, ThePanelShowsTheBoxesAndTheDrawPrice) {
  GambleModule* draw = openDraw();
  ASSERT_NE(draw, nullptr);
  plat::Node* root = draw->getContentRoot();
  // Nodes go by slot id, not by place in the list: slots 2 and 5 show item_2 and item_5 and leave
  // the other six hidden. Item 999 has no row, yet its box is still shown.
  panelArrives({box(2, kCrate, 3), box(5, 999, 1)}, 2);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(visible(root, "item_" + std::to_string(i)), i == 2 || i == 5) << i;
  EXPECT_EQ(text(root, "item_2.icon_item.txt_count"), "x3");
  EXPECT_TRUE(visible(root, "item_selected"));
  EXPECT_EQ(text(root, "txt_name"), "Crate");
  // The highlight starts on the first box of the list, here slot 2, so the marker stands at item_2
  // and the name is that of its item.
  EXPECT_EQ(DisplayUtil::FindChildByName(root, "img_selected")->getPosition().x,
            DisplayUtil::FindChildByName(root, "item_2")->getPosition().x);
  EXPECT_EQ(text(root, "btn_get"), "Free draws: 2");
  EXPECT_FALSE(visible(root, "node_zuanshi"));
  EXPECT_FALSE(visible(root, "node_vip"));
  // Without free draws the button loses its title and the price node takes over; the second reply
  // also replaces the first one's boxes.
  panelArrives({box(1)}, 0, 75);
  EXPECT_EQ(text(root, "btn_get"), "");
  EXPECT_TRUE(visible(root, "node_zuanshi"));
  EXPECT_EQ(text(root, "node_zuanshi.txt_cost"), "75");
  // No local check of draws or diamonds: the server decides.
  EXPECT_TRUE(tapIn(root, "btn_get"));
  EXPECT_EQ(sentIds(1), std::vector<short>{2253});
  // The refresh asks first; declined, nothing is sent.
  EXPECT_TRUE(tapIn(root, "btn_refresh"));
  // Fatal, because ui.onNo() below would otherwise call an empty callback.
  ASSERT_TRUE(ui.onNo);
  // The 20 is the refresh price from the panel reply, not the draw price of 75.
  EXPECT_EQ(test::ShownLines(ui, "ask|").back(), "Notice|Lay out new boxes for 20 diamonds?|Notice|OK|Cancel");
  ui.onNo();
  EXPECT_TRUE(sentIds().empty());
  // The declined question is used up, so a second tap has to ask again before onYes can send the
  // request.
  EXPECT_TRUE(tapIn(root, "btn_refresh"));
  ui.onYes();
  EXPECT_EQ(sentIds(1), std::vector<short>{2255});
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(ActivityGambleTest, TheHighlightRunsThreePhasesAndStopsOnTheDrawnBox) {
  struct Case {
    std::vector<int> boxes;
    int drawn;
    std::size_t moves;  // 2n + n + the last phase
  };
  // The highlight starts at index 0 and is back there after 3n moves, so the last phase alone
  // decides where it stops. With boxes 2, 5, 7 and 7 drawn, that is 9 moves and then 2 more to
  // index 2. With 2 drawn the target is index 0 itself, which costs a whole round of 3.
  for (const Case& c : std::vector<Case>{{{1, 2, 3, 4, 5, 6, 7, 8}, 6, 16 + 8 + 5},
                                         {{1, 2, 3, 4, 5, 6, 7, 8}, 1, 16 + 8 + 8},
                                         {{1, 2, 3, 4, 5, 6, 7, 8}, 8, 16 + 8 + 7},
                                         // Fewer boxes, with gaps: it still stops on the drawn one.
                                         {{2, 5, 7}, 7, 6 + 3 + 2},
                                         {{2, 5, 7}, 2, 6 + 3 + 3},
                                         {{3, 6}, 6, 4 + 2 + 1}}) {
    SCOPED_TRACE(c.drawn * 10 + static_cast<int>(c.boxes.size()));
    GambleModule* draw = openDraw();
    plat::Node* root = draw->getContentRoot();
    panelArrives(slots(c.boxes), 1);
    std::vector<int> rest;
    for (int id : c.boxes)
      if (id != c.drawn) rest.push_back(id);
    drawArrives(c.drawn, slots(rest));
    EXPECT_TRUE(draw->isDrawing());
    // Both buttons stay off during the run, so no second draw or refresh can start under it.
    EXPECT_FALSE(enabled(root, "btn_get"));
    EXPECT_FALSE(enabled(root, "btn_refresh"));
    const std::vector<int> moves = runDraw(draw);
    // The last move, which ends the draw, lands on the drawn box.
    EXPECT_EQ(moves.size() + 1, c.moves);
    const int n = static_cast<int>(c.boxes.size());
    // Fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(moves.empty());
    // Steps once more from the last recorded index and turns it into a slot id. For boxes 2, 5, 7
    // with 2 drawn, the last index seen is 2, (2 + 1) % 3 is 0, and that is slot 2.
    EXPECT_EQ(c.boxes[(moves.back() + 1) % n], c.drawn);
    // The last move ends the draw: the prize of the drawn box, once.
    EXPECT_EQ(test::ShownLines(ui, "getAll|").texts(),
              std::vector<std::string>{std::to_string(kCrate) + "x" + std::to_string(c.drawn)});
    EXPECT_TRUE(enabled(root, "btn_get"));
    EXPECT_TRUE(enabled(root, "btn_refresh"));
    EXPECT_FALSE(visible(root, "item_" + std::to_string(c.drawn)));
    EXPECT_EQ(clogin.getCLoginBoxDatas().size(), rest.size());
    // Each case opens its own window, so both windows are removed, a frame is run and the recorded
    // prize is cleared; otherwise the next case would find two prizes.
    draw->remove();
    world.modules->removeModule(module::kItemGetAll);
    world.frames(1);
    test::ShownLines(ui, "getAll|").clear();
  }
}

TEST_F(ActivityGambleTest, DrawsWithoutARunSkipItAndAClosedDrawShowsNoPrize) {
  GambleModule* draw = openDraw();
  plat::Node* root = draw->getContentRoot();
  // One box: the prize at once.
  panelArrives({box(4, kCrate, 9)}, 1);
  // With one box there is nowhere for the highlight to go, so the three phases are skipped
  // altogether.
  drawArrives(4, {});
  EXPECT_FALSE(draw->isDrawing());
  EXPECT_EQ(test::ShownLines(ui, "getAll|").texts(), std::vector<std::string>{std::to_string(kCrate) + "x9"});
  world.modules->removeModule(module::kItemGetAll);
  test::ShownLines(ui, "getAll|").clear();
  // A drawn id that is not laid out: no run and no prize.
  panelArrives(slots({1, 2, 3}), 1);
  // Slot 6 is not among 1, 2 and 3, so there is no index to stop on. The button must stay usable
  // afterwards.
  drawArrives(6, slots({1, 2, 3}));
  EXPECT_FALSE(draw->isDrawing());
  EXPECT_TRUE(test::ShownLines(ui, "getAll|").empty());
  EXPECT_TRUE(enabled(root, "btn_get"));
  // No boxes at all: nothing is highlighted.
  panelArrives({}, 1);
  EXPECT_FALSE(visible(root, "item_selected"));
  drawArrives(1, {});
  EXPECT_FALSE(draw->isDrawing());
  EXPECT_TRUE(test::ShownLines(ui, "getAll|").empty());
  // Closed half-way: its timers go with it.
  panelArrives(slots({1, 2, 3, 4, 5, 6, 7, 8}), 1);
  drawArrives(6, slots({1, 2, 3, 4, 5, 7, 8}));
  // 0.3 seconds in, the highlight is still running, which the next check makes sure of.
  world.frames(30, 0.01f);
  EXPECT_TRUE(draw->isDrawing());
  EXPECT_TRUE(tapIn(root, "btn_close"));
  // Four more seconds give a leftover timer the chance to fire after the window has gone; a prize
  // line would give it away.
  world.frames(400, 0.01f);
  EXPECT_EQ(world.modules->getModule(module::kGamble), nullptr);
  EXPECT_TRUE(test::ShownLines(ui, "getAll|").empty());
}

class ActivityOnlineGiftTest : public test::ActivityWindowTest {
protected:
  void TearDown() override {
    // The countdown is a static member and outlives the model, so without this the next test would
    // start with this one's value.
    ActivityModel::m_onlineBoxCd = 0;
    ActivityWindowTest::TearDown();
  }
  OnlineRewardModule* openGift(int64_t countdownMs, int item = kCrate) {
    // Item and countdown are written before the window is shown, so it finds them when it opens.
    activities.onlineGift.boxId = item;
    ActivityModel::m_onlineBoxCd = countdownMs;
    world.modules->showModuleInLayer(module::kOnlineReward, LayerManager::PanelLayer());
    return world.modules->getModule<OnlineRewardModule>(module::kOnlineReward);
  }
};

TEST_F(ActivityOnlineGiftTest, TheButtonWaitsForTheCountdownAndTheDrawClosesTheWindow) {
  // 3661000 ms are 3661 s: one hour, one minute and one second.
  OnlineRewardModule* gift = openGift(3661000);
  ASSERT_NE(gift, nullptr);
  plat::Node* root = gift->getContentRoot();
  EXPECT_EQ(text(root, "txt_time"), "01:01:01");
  EXPECT_FALSE(enabled(root, "btn_get"));
  EXPECT_TRUE(visible(root, "txt_tips"));
  EXPECT_TRUE(gift->isScheduled("OnlineRewardModuleSC"));
  EXPECT_TRUE(visible(root, "item_icon.item_icon"));
  // The HUD lowers the shared countdown and says so.
  ActivityModel::m_onlineBoxCd = 1000;
  ResponderManager::dispatch<kEventOnlineBoxTick>();
  EXPECT_EQ(text(root, "txt_time"), "00:00:01");
  EXPECT_FALSE(enabled(root, "btn_get"));
  // Below zero the shared value itself is set back to 0, not just the text, and that opens the
  // button.
  ActivityModel::m_onlineBoxCd = -5;
  ResponderManager::dispatch<kEventOnlineBoxTick>();
  EXPECT_EQ(ActivityModel::m_onlineBoxCd, 0);
  EXPECT_EQ(text(root, "txt_time"), "00:00:00");
  EXPECT_TRUE(enabled(root, "btn_get"));
  EXPECT_FALSE(visible(root, "txt_tips"));
  EXPECT_TRUE(tapIn(root, "btn_get"));
  EXPECT_EQ(sentIds(1), std::vector<short>{3866});
  // The window closes without a reply being fed in; the frame lets the removal finish.
  world.frames(1);
  EXPECT_EQ(world.modules->getModule(module::kOnlineReward), nullptr);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(ActivityOnlineGiftTest, OpenedAtZeroItCanBeDrawnAtOnce) {
  // The countdown is already over, so the button is ready and no timer is started. Item 999 has no
  // row.
  OnlineRewardModule* gift = openGift(0, 999);
  plat::Node* root = gift->getContentRoot();
  EXPECT_TRUE(enabled(root, "btn_get"));
  EXPECT_FALSE(visible(root, "txt_tips"));
  EXPECT_FALSE(gift->isScheduled("OnlineRewardModuleSC"));
  EXPECT_EQ(text(root, "txt_time"), "00:00:00");
  // A prize without a row: the icons as the layout has them, the long one
  // hidden.
  EXPECT_FALSE(visible(root, "long_item_icon"));
  EXPECT_TRUE(tapIn(root, "btn_close"));
  world.frames(1);
  EXPECT_EQ(world.modules->getModule(module::kOnlineReward), nullptr);
  // Closing without drawing must not claim the gift.
  EXPECT_TRUE(sentIds().empty());
}

}  // namespace
}  // namespace zarn
