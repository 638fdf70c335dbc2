// The ranks window (type 91): development, power, guilds (overall and the
// last three days, an inner tab bar) and campaign stars, one paged list per
// tab. It never sorts or numbers rows: each carries the server's rank.
#pragma once

#include "ui/framework/BaseTabsUIModule.h"

namespace zarn {

class RankModule : public BaseTabsUIModule {
public:
  static constexpr const char* CSDRankModule = "csd/panel/building/Main.csb";

  RankModule();
  ~RankModule() override;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  bool init() override;
  plat::Node* getTabView(int tab) override;
  void initTabs() override;
  void updateView() override;
};

// Tab 3: the overall and the three-day guild lists under a tab bar of two.
class RankGuildAllTab : public BaseTabsUIModule {
public:
  static constexpr const char* CSDRankGuildAllTab = "csd/panel/building/MainLabel.csb";

  RankGuildAllTab();
  ~RankGuildAllTab() override;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override {}
  bool init() override;
  plat::Node* getTabView(int tab) override;
  void initTabs() override;
  void updateView() override;
};

}  // namespace zarn
