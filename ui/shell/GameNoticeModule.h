// The notice window (111): the server's game notices on tab 1, the prizes
// waiting to be collected on tab 2, both asked for each time it is built.
#pragma once

#include "core/Events.h"
#include "ui/framework/BaseTabsModule.h"
#include "ui/shell/GameAwardItem.h"
#include "ui/shell/GameNoticeItem.h"

namespace plat {
namespace ui {
class ScrollView;
}
}  // namespace plat

namespace zarn {

class GameNoticeModule : public BaseTabsModule {
public:
  static constexpr const char* CSDNoticeView = "csd/mainface/notice_view.csb";

  GameNoticeModule();
  ~GameNoticeModule() override;
  bool init() override;

  void listResponder() override { m_responderIds = {kEventGameNotice, kEventUserPrizeList, kEventUserPrizeGet}; }
  void handleResponder(int id, ...) override;
  void show() override;

  void initTabs() override;
  void showTab(int tab) override;
  plat::Node* getTabView(int tab) override;
  plat::Node* createTabView(int tab) override;
  void updateView();
  void updateScroll();
  void updatePrizes();

  GameNoticeGrid* getNoticeGrid() const { return m_pNoticeGrid; }
  GameAwardGrid* getAwardGrid() const { return m_pAwardGrid; }

private:
  plat::Node* m_pView = nullptr;                // below the frame's node_content
  plat::ui::ScrollView* m_pScroll = nullptr;    // in m_pView
  GameNoticeGrid* m_pNoticeGrid = nullptr;      // retained
  GameAwardGrid* m_pAwardGrid = nullptr;        // retained
};

}  // namespace zarn
