// What the activity tabs share: their layout loading with their own failure
// line, the reward slots of a goal row, the claim button drawn from a
// goal's state, the request veil, and the activity countdown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/LangManager.h"
#include "data/ActivityRecords.h"
#include "platform/Node.h"

namespace zarn {

namespace activity_ui {

// Reward kinds.
constexpr int kRewardResource = 1;
constexpr int kRewardOfficer = 2;
constexpr int kRewardItem = 5;

// Goal states.
constexpr int kDestClaimed = 0;
constexpr int kDestClaimable = 1;
constexpr int kDestOpen = 2;

// The request veil of the activity tabs (type 4).
void showVeil();

// An item-icon slot drawn as nothing: no picture, frame, count or tap, so a
// reused row shows no icon of an earlier goal.
void clearIcon(plat::Node* root, const std::string& path);

// One reward into the icon pair "<slot>.icon_item" / "<slot>.long_icon_item";
// false, drawing nothing, for a kind without icons or an id without a row.
bool drawRewardPair(plat::Node* root, const std::string& slot, const RewardBonusInfoData& reward);

// The slots "item_1".."item_3" of a normal or daily row: the first through
// the pair "item_1.icon_item" / "item_1.long_icon_item", the others as one
// icon each; the slots past the last reward hidden.
void drawRewardSlots(plat::Node* root, const std::vector<RewardBonusInfoData>& rewards);
// The login-day and level-up rows: every reward in its own slot, an item
// in the third through its pair, and the third slot moved beside the
// second so a long icon sits right of it.
void drawThreeSlots(plat::Node* root, const std::vector<RewardBonusInfoData>& rewards);
// "btn_1" and the glow "node_effect" by the goal's state; other states hide
// the glow only.
void drawClaimButton(plat::Node* root, int destState);
// A login-day or level-up row: the glow hidden, the title, the three slots
// and the claim button.
void drawGoalRow(plat::Node* root, const RewardDestInfoData& goal, const std::string& title);

// The activity countdown: the server's remaining seconds with their arrival
// time, lowered once a second by a schedule on the owner under its key (a
// new one replaces the running one), drawn in whole days above a day.
class Countdown {
public:
  struct Style {
    const char* widget;       // the text it draws on
    const char* shortKey;     // the format of a time below a day
    const char* scheduleKey;  // on the owner's node
    // The normal tab: 0 seconds hide the text and only a negative value
    // says the time is up. The others: 0 or less says so.
    bool hideAtZero;
    // Whole days above a day; a null short key draws the bare time.
    const char* daysKey = "active_timer_2";
  };

  Countdown(plat::Node* owner, const Style& style) : m_owner(owner), m_style(style) {}
  // From the values as stored; root holds the widget.
  void start(plat::Node* root, int64_t secondsLeft, uint32_t storedTime);
  void tick(float dt);
  double remaining() const { return m_remaining; }
  // Called after each second's drawing with what remains.
  void setOnTick(std::function<void(double)> onTick) { m_onTick = std::move(onTick); }

private:
  void draw();

  plat::Node* m_owner;
  Style m_style;
  plat::Node* m_root = nullptr;
  double m_remaining = 0;
  std::function<void(double)> m_onTick;
};

}  // namespace activity_ui
}  // namespace zarn
