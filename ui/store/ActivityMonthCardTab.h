// The card pages: the month card (activity type 7), the guild month card
// (8) and the lifelong card (11). Each draws at once from the model when
// shown and again on its card's message; one button collects today's
// reward, buys the card through the top-up window, or rests.
#pragma once

#include "ui/store/ActivityTab.h"

namespace zarn {

// The shape of the three: a layout, its button, one card message.
class ActivityCardTab : public ActivityTabBase {
public:
  ~ActivityCardTab() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  plat::Node* getItem(int) override { return getContentNode("btn_1"); }
  virtual void onBtnGet(plat::Ref* sender) = 0;

protected:
  ActivityCardTab(int event, int secondEvent) : m_event(event), m_secondEvent(secondEvent) {}
  bool initCard(const char* owner, const char* path);
  // The event listed besides the card's own.
  virtual void onSecondEvent() {}
  // "btn_1": the key's text, enabled or greyed.
  void drawButton(const char* key, bool enabled);

private:
  int m_event;
  int m_secondEvent;
};

class ActivityMonthCardTab : public ActivityCardTab {
public:
  static constexpr const char* CSDActivityMonthCardTab = "csd/mainface/activity/activity_month_card.csb";
  ActivityMonthCardTab();
  bool init() override { return initCard("ActivityMonthCardTab", CSDActivityMonthCardTab); }
  void show() override;
  void updateView() override;
  void onBtnGet(plat::Ref* sender) override;
};

class ActivityGuildCardTab : public ActivityCardTab {
public:
  static constexpr const char* CSDActivityGuildCardTab = "csd/mainface/activity/activity_guild_card.csb";
  ActivityGuildCardTab();
  bool init() override { return initCard("ActivityGuildCardTab", CSDActivityGuildCardTab); }
  void show() override;
  void updateView() override;
  void onBtnGet(plat::Ref* sender) override;

protected:
  void onSecondEvent() override;
};

class ActivityLifeTab : public ActivityCardTab {
public:
  static constexpr const char* CSDActivityLifeTab = "csd/mainface/activity/activity_lifelong.csb";
  ActivityLifeTab();
  bool init() override { return initCard("ActivityLifeTab", CSDActivityLifeTab); }
  void show() override;
  void updateView() override;
  void onBtnGet(plat::Ref* sender) override;
};

}  // namespace zarn
