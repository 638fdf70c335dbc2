/*
 * Draws each goal under its own title; the page fills its rows, then starts the countdown.
 */
#include "ui/store/ActivityLevelupTab.h"

namespace zarn {

void ActivityLevelupItem::setData(const RewardDestInfoData& goal) {
  m_data = goal;
  activity_ui::drawGoalRow(m_pNode, goal, goal.destTitle);
}

void ActivityLevelupTab::updateView() {
  fillList();
  updateTimer();
}

}  // namespace zarn
