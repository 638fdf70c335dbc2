// Tab 1 of the guild window: a tabbed panel whose inner tab 1 is the guild
// intro (the own guild as the last panel reply left it, with the actions
// the rights mask allows) and tabs 2 to 4 the member, ranking and
// applicant lists, each asked of the server when selected.
#pragma once

#include "platform/ui/EditBox.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class GuildInfoTabIntroTab;
class GuildInfoTabMemberTab;
class GuildInfoTabRankTab;
class GuildInfoTabApplyTab;

class GuildInfoTab : public BaseTabsUIModule {
public:
  static constexpr const char* CSDGuildInfoTab = "csd/panel/building/MainLabel.csb";

  GuildInfoTab();
  ~GuildInfoTab() override = default;

  void show() override;
  bool init() override;
  plat::Node* getTabView(int tab) override;
  void initTabs() override;
  void updateView() override;

  GuildInfoTabIntroTab* getIntroTab() const { return m_pIntro; }
  GuildInfoTabMemberTab* getMemberTab() const { return m_pMembers; }
  GuildInfoTabRankTab* getRankTab() const { return m_pRanking; }
  GuildInfoTabApplyTab* getApplyTab() const { return m_pApplicants; }

private:
  GuildInfoTabIntroTab* m_pIntro = nullptr;
  GuildInfoTabMemberTab* m_pMembers = nullptr;
  GuildInfoTabRankTab* m_pRanking = nullptr;
  GuildInfoTabApplyTab* m_pApplicants = nullptr;
};

class GuildInfoTabIntroTab : public BaseUIModule, public plat::ui::EditBoxDelegate {
public:
  static constexpr const char* CSDGuildInfoTabIntroTab = "csd/panel/guild/guild_info.csb";
  static constexpr int kMaxApplyLevel = 80;

  GuildInfoTabIntroTab();
  ~GuildInfoTabIntroTab() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override {}
  bool init() override;
  void updateView();

  void editBoxEditingDidEnd(plat::ui::EditBox* box) override;
  void editBoxReturn(plat::ui::EditBox*) override {}

  void updateFlagView();
  void updateLimitView();
  void updateContributeValueView();

  void onChangeFlag(plat::Ref* sender);
  void onPurviewList(plat::Ref* sender);
  void onEditIntro(plat::Ref* sender);
  void onLog(plat::Ref* sender);
  void onQuitGuild(plat::Ref* sender);
  void onReward(plat::Ref* sender);

  plat::ui::EditBox* getApplyLevelBox() const { return m_pApplyLevelBox; }

private:
  plat::ui::EditBox* m_pApplyLevelBox = nullptr;
};

}  // namespace zarn
