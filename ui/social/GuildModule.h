// The guild window (56): tab 1 the guild info tab, tab 2 the guild
// functions, tab 3 the guild shop; each tab view is built on first use and
// kept. Every guild panel reply (1869) refreshes it, which brings the info
// tab back to its intro.
#pragma once

#include "ui/framework/BaseTabsUIModule.h"

namespace zarn {

class GuildInfoTab;
class GuildFuncTab;
class GuildShopTab;

class GuildModule : public BaseTabsUIModule {
public:
  static constexpr const char* CSDGuildModule = "csd/panel/building/Main.csb";

  GuildModule();
  ~GuildModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  bool init() override;
  plat::Node* getTabView(int tab) override;
  void initTabs() override;
  void updateView() override;

  GuildInfoTab* getInfoTab() const { return m_pInfoTab; }
  GuildFuncTab* getFuncTab() const { return m_pFuncTab; }
  GuildShopTab* getShopTab() const { return m_pShopTab; }

private:
  GuildInfoTab* m_pInfoTab = nullptr;
  GuildFuncTab* m_pFuncTab = nullptr;
  GuildShopTab* m_pShopTab = nullptr;
};

}  // namespace zarn
