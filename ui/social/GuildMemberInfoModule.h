// The member card (69): one member of the own guild, with mail, chat,
// appointment (the job panel), leadership transfer, expel and the guild
// month-card gift (74), each gated by the rights mask and the positions.
// The server decides; the card redraws from the panel and member replies.
#pragma once

#include <string>

#include "data/GuildRecords.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class GuildMemberInfoModule : public BaseUIModule {
public:
  static constexpr const char* CSDGuildMemberInfoModule = "csd/panel/guild/guild_member_info.csb";

  GuildMemberInfoModule();
  ~GuildMemberInfoModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  bool init() override;
  void updateView();

  void setData(GuildMemberData& member);
  void doJobChange(int position, std::string textKey);

  void onClose(plat::Ref* sender);
  void onMail(plat::Ref* sender);
  void onChat(plat::Ref* sender);
  void onChangePosition(plat::Ref* sender);
  void onKickOut(plat::Ref* sender);
  void onGiftCard(plat::Ref* sender);
  // Job button 1 hands over the leadership; 2 to 7 appoint.
  void onJob1Click(plat::Ref* sender);
  void onJob2Click(plat::Ref*) { appointFromJobPanel(2); }
  void onJob3Click(plat::Ref*) { appointFromJobPanel(3); }
  void onJob4Click(plat::Ref*) { appointFromJobPanel(4); }
  void onJob5Click(plat::Ref*) { appointFromJobPanel(5); }
  void onJob6Click(plat::Ref*) { appointFromJobPanel(6); }
  void onJob7Click(plat::Ref*) { appointFromJobPanel(7); }
  void onJobClose(plat::Ref* sender);

  const GuildMemberData& getData() const { return m_data; }

private:
  void hideJobs();
  void appointFromJobPanel(int position);
  GuildMemberData m_data;
};

class GuildCardGiveModule : public BaseUIModule {
public:
  static constexpr const char* CSDGuildCardGiveFrame = "csd/panel/common/TipsPanelAsk.csb";
  static constexpr const char* CSDGuildCardGiveModule = "csd/panel/guild/guild_member_givecard.csb";

  GuildCardGiveModule();
  ~GuildCardGiveModule() override = default;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override { updateView(); }
  void remove() override { removeFromParent(); }
  bool init() override;
  void updateView() {}

  void setData(GuildMemberData& member);
  void onOk(plat::Ref* sender);
  void onClose(plat::Ref* sender);

private:
  GuildMemberData m_data;
};

}  // namespace zarn
