// The two mail reading windows: the plain one (type 82) for system, guild
// and private mails, with attachments, delete and reply; and the battle
// report (type 83) for combat mails. Each stays empty until the read mail
// (1355) of its uuid arrives.
#pragma once

#include <string>
#include <vector>

#include "data/ItemRecords.h"
#include "data/MailRecords.h"
#include "battle/FightResultUI.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/CommonItemRender.h"

namespace zarn {

class MailDetailModule : public BaseUIModule {
public:
  static constexpr const char* CSDMailDetailModule = "csd/mainface/mail/mail_content_view.csb";

  MailDetailModule();
  ~MailDetailModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  bool init() override;

  void setMailId(const std::string& uuid) { m_uuid = uuid; }
  void updateView();
  void updateItem();
  void onClose(plat::Ref* sender);
  void onDelete(plat::Ref* sender);
  void onReply(plat::Ref* sender);
  void onGetItem(plat::Ref* sender);

  const std::string& getMailId() const { return m_uuid; }
  CommonItemGrid* getItemGrid() const { return m_pItemGrid; }

private:
  std::string m_uuid;
  CommonItemGrid* m_pItemGrid = nullptr;
};

class CombatMailDetailModule : public BaseUIModule {
public:
  static constexpr const char* CSDCombatMailDetailModule = "csd/mainface/mail/mail_content_battle.csb";

  CombatMailDetailModule();
  ~CombatMailDetailModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  bool init() override;

  void setMailId(const std::string& uuid) { m_uuid = uuid; }
  void updateView();
  void onClose(plat::Ref* sender);
  void onDetail(plat::Ref* sender);

  const std::string& getMailId() const { return m_uuid; }
  const SMailBattleData& getBattleData() const { return m_data; }
  // The resource changes the grid under "node_res" shows: those not 0.
  const std::vector<SBattleRewardResData>& getResources() const { return m_resources; }
  FightResultResGrid* getResGrid() const { return m_pResGrid; }

private:
  std::string m_uuid;
  SMailBattleData m_data;
  std::vector<SBattleRewardResData> m_resources;
  FightResultResGrid* m_pResGrid = nullptr;  // under "node_res"; null without it
};

}  // namespace zarn
