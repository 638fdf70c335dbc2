/*
 * Runs the card of one guild member and the dialog for giving that member a card. The member's
 * record is copied in, and updateView derives from it, the player's own position and the rights
 * mask which buttons work. Appointing, transferring and expelling pass through a yes/no question
 * before a request is sent. New lists or a new panel reply then redraw the card, while a broadcast
 * close event removes it. Position numbers run from 1 downward in rank, so a smaller number stands
 * higher.
 */
#include "ui/social/GuildMemberInfoModule.h"

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GuildModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

// Button numbers equal position numbers, so the same value names the button and goes into the
// appointment request.
constexpr int kJobButtons = 7;

// Position 3, for example, gives "job_node.btn_3".
std::string jobPath(int position) { return StringUtil::Format("job_node.btn_%d", position); }

// Without a guild model no right is held, so the buttons that depend on rights stay off.
bool hasRight(int bits) {
  const GuildModel* guild = GuildModel::Instance();
  return guild && guild->selfPurviewMarkCheck(bits);
}

int64_t ownGuildId() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().guildId : 0;
}

// Runs onYes only on confirmation; declining does nothing. Callers capture plain ids by value
// rather than the card, so the answer doesn't depend on the card still existing.
void askYesNo(plat::Node* owner, const std::string& text, std::function<void()> onYes) {
  if (ModuleManager* windows = ModuleManager::Instance())
    windows->showTipAskModule(owner, LangManager::getStr("tip_title"), text, std::string(), LangManager::getStr("confirm"),
                              LangManager::getStr("cancel"), std::move(onYes), nullptr);
}

// After an appointment or a transfer the server's new lists redraw the card.
void askAgain() {
  // Both requests go out directly behind the change, without waiting for its answer. Their events,
  // kEventGuildListChanged and kEventOpenGuildPanel, are the ones this card listens to.
  GuildCGMessage::CG_GUILD_MEMBER_LIST(ownGuildId());
  GuildCGMessage::CG_OPEN_GUILD_PANEL();
}

}  // namespace

GuildMemberInfoModule::GuildMemberInfoModule() : BaseUIModule(module::kGuildMemberInfo) {}

void GuildMemberInfoModule::listResponder() {
  m_responderIds = {kEventGuildMemberCardClosed, kEventGuildListChanged, kEventOpenGuildPanel};
}

// A panel reply redraws the same record, since position and rights may have changed. A new list
// looks the member up again by player id; if the member isn't found, the card keeps its last
// record.
void GuildMemberInfoModule::handleResponder(int id, ...) {
  switch (id) {
    case kEventOpenGuildPanel:
      updateView();
      break;
    case kEventGuildMemberCardClosed:
      remove();
      break;
    case kEventGuildListChanged: {
      const GuildModel* guild = GuildModel::Instance();
      const GuildMemberData* found = guild ? guild->getGuildMemberById(m_data.playerId) : nullptr;
      if (found) {
        // Copied out of the model because setData takes a non-const reference and the found record
        // is const.
        GuildMemberData copy = *found;
        setData(copy);
      }
      break;
    }
    default:
      break;
  }
}

bool GuildMemberInfoModule::init() {
  if (!BaseUIModule::init()) return false;
  if (!guild_ui::loadMainPop(this, "GuildMemberInfoModule", CSDGuildMemberInfoModule, "node_content",
                             "guild_info_tab_2", m_pBgNode, m_pContentNode))
    return false;
  plat::Node* root = m_pContentNode;
  DisplayUtil::AddClickEventListener(root, "btn_mail", [this](plat::Ref* s) { onMail(s); });
  DisplayUtil::AddClickEventListener(root, "btn_chat", [this](plat::Ref* s) { onChat(s); });
  DisplayUtil::AddClickEventListener(root, "btn_change_job", [this](plat::Ref* s) { onChangePosition(s); });
  DisplayUtil::AddClickEventListener(root, "btn_expel", [this](plat::Ref* s) { onKickOut(s); });
  DisplayUtil::AddClickEventListener(root, "btn_giftcard", [this](plat::Ref* s) { onGiftCard(s); });
  DisplayUtil::SetNodeVisible(root, "job_node", false);
  using JobHandler = void (GuildMemberInfoModule::*)(plat::Ref*);
  // Entry n - 1 handles button n. The order has to follow the button numbers, or a click would
  // appoint to the wrong position.
  const JobHandler jobs[kJobButtons] = {&GuildMemberInfoModule::onJob1Click, &GuildMemberInfoModule::onJob2Click,
                                        &GuildMemberInfoModule::onJob3Click, &GuildMemberInfoModule::onJob4Click,
                                        &GuildMemberInfoModule::onJob5Click, &GuildMemberInfoModule::onJob6Click,
                                        &GuildMemberInfoModule::onJob7Click};
  for (int n = 1; n <= kJobButtons; ++n) {
    // Copied into the loop so that the listener captures the pointer itself; the table is local
    // and gone once init returns.
    const JobHandler handler = jobs[n - 1];
    DisplayUtil::AddClickEventListener(root, jobPath(n), [this, handler](plat::Ref* s) { (this->*handler)(s); });
  }
  DisplayUtil::AddClickEventListener(root, "job_node.panel_close_self", [this](plat::Ref* s) { onJobClose(s); });
  ResponderManager::add(this);
  return true;
}

void GuildMemberInfoModule::show() { GuildCGMessage::CG_GET_GUILD_MONTH_CARD(); }

void GuildMemberInfoModule::setData(GuildMemberData& member) {
  m_data = member;
  updateView();
}

// The order of the steps matters: job and expel buttons go off first, rights then turn some on,
// and the later checks on rank, current position and full positions only turn buttons off. Moving
// a check ahead of the grants would let a grant undo it.
void GuildMemberInfoModule::updateView() {
  plat::Node* root = m_pContentNode;
  const GuildMemberData& m = m_data;
  DisplayUtil::SetImg(root, "icon_flag", StringUtil::Format("flag_%d.png", m.value8));
  DisplayUtil::SetTextString(root, "txt_name", LangManager::getFormatStr("guild_member_name_label", m.name));
  DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", m.value5));
  DisplayUtil::SetTextString(root, "txt_power", LangManager::getFormatStr("guild_member_power_label", m.value7));
  DisplayUtil::SetTextString(root, "txt_job",
                             LangManager::getFormatStr("guild_position_label", guild_ui::positionName(m.position)));
  DisplayUtil::SetTextString(root, "txt_rank", LangManager::getFormatStr("guild_member_rank_label", m.value4));
  DisplayUtil::SetTextString(root, "txt_contribute", LangManager::getFormatStr("guild_member_contrib_label", m.value10));
  DisplayUtil::SetTextString(root, "txt_lastonline", LangManager::getFormatStr("guild_member_online_label", m.text14));

  // The method runs again on each update, so buttons granted by rights since lost must not stay on
  // from the last run.
  for (int n = 1; n <= kJobButtons; ++n) guild_ui::setButtonOn(root, jobPath(n), false);
  guild_ui::setButtonOn(root, "btn_expel", false);

  const PlayerModel* player = PlayerModel::Instance();
  const GuildModel* guild = GuildModel::Instance();
  const int ownPosition = guild ? guild->position : 0;
  // On the player's own card, contact, job change, expulsion and the gift make no sense and are
  // switched off or hidden.
  if (player && player->getHuman().playerId == m.playerId) {
    for (const char* path : {"btn_mail", "btn_chat", "btn_change_job", "btn_expel"})
      guild_ui::setButtonOn(root, path, false);
    DisplayUtil::SetNodeVisible(root, "btn_giftcard", false);
  } else {
    DisplayUtil::SetNodeVisible(root, "btn_giftcard", true);
    // Needs both the right and a strictly higher rank: position 2 can expel position 4 (2 < 4),
    // but not another 2.
    if (hasRight(guild_right::kExpel) && ownPosition < m.position) guild_ui::setButtonOn(root, "btn_expel", true);
    // A grant covers its starting position and those below it. With kAppointFrom4 alone, buttons 4
    // to 7 come on; with kAppointFrom3 as well, 3 to 7, since the ranges add up.
    const struct {
      int right;
      int from;
    } kAppoint[] = {{guild_right::kAppointFrom2, 2},
                    {guild_right::kAppointFrom3, 3},
                    {guild_right::kAppointFrom4, 4},
                    {guild_right::kAppointFrom5, 5}};
    bool mayAppoint = false;
    for (const auto& grant : kAppoint) {
      if (!hasRight(grant.right)) continue;
      mayAppoint = true;
      for (int n = grant.from; n <= kJobButtons; ++n) guild_ui::setButtonOn(root, jobPath(n), true);
    }
    if (!mayAppoint) guild_ui::setButtonOn(root, "btn_change_job", false);
    // Button 1 hands over the leadership and has a right of its own; the grants above start at 2
    // and so never reach it.
    if (hasRight(guild_right::kTransferLeader)) guild_ui::setButtonOn(root, jobPath(1), true);
    // Members of the same or a higher rank can't be moved: own position 3 against a member at 3 or
    // 2 turns the button off, against 4 it doesn't.
    if (ownPosition >= m.position) guild_ui::setButtonOn(root, "btn_change_job", false);
    // Appointing someone to the position they already hold would change nothing. The range check
    // keeps a position without a button from forming a path to a missing node.
    if (m.position >= 1 && m.position <= kJobButtons) guild_ui::setButtonOn(root, jobPath(m.position), false);
  }

  DisplayUtil::SetButtonTxt(root, jobPath(1), LangManager::getFormatStr("guild_member_job_btn_1"));
  // Positions 2 to 6 show two numbers from the model, and the button goes off once the first
  // reaches the second: 2 and 2 turn it off, 1 and 2 leave it as the rights set it. Without a row,
  // caption and state stay as they were. Positions 1 and 7 have no such check.
  for (int n = 2; n <= 6; ++n) {
    const GuildPositionData* row = guild ? guild->getGuildPositionInfoById(n) : nullptr;
    if (!row) continue;
    DisplayUtil::SetButtonTxt(root, jobPath(n),
                              LangManager::getFormatStr(StringUtil::Format("guild_member_job_btn_%d", n).c_str(), row->value2,
                                               row->value3));
    if (row->value2 >= row->value3) guild_ui::setButtonOn(root, jobPath(n), false);
  }
  DisplayUtil::SetButtonTxt(root, jobPath(7), LangManager::getFormatStr("guild_member_job_btn_7"));
}

void GuildMemberInfoModule::hideJobs() { DisplayUtil::SetNodeVisible(m_pContentNode, "job_node", false); }

void GuildMemberInfoModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

void GuildMemberInfoModule::onChangePosition(plat::Ref*) {
  AudioManager::playConfirmBtn();
  DisplayUtil::SetNodeVisible(m_pContentNode, "job_node", true);
}

void GuildMemberInfoModule::onJobClose(plat::Ref*) { hideJobs(); }

// The job panel closes before the question appears, and nothing is sent until doJobChange gets a
// yes.
void GuildMemberInfoModule::appointFromJobPanel(int position) {
  AudioManager::playConfirmBtn();
  hideJobs();
  doJobChange(position, "guild_job_change_tip");
}

// Position 1 isn't an ordinary appointment: it uses the leader transfer request with its own
// warning text.
void GuildMemberInfoModule::onJob1Click(plat::Ref*) {
  AudioManager::playConfirmBtn();
  hideJobs();
  const long long id = m_data.playerId;
  askYesNo(this, LangManager::getFormatStr("guild_leader_transform_tip", m_data.name), [id] {
    GuildCGMessage::CG_GUILD_LEADER_TRANSFER(id);
    askAgain();
  });
}

// The text under textKey is formatted with the member's name and the name of the new position, in
// that order.
void GuildMemberInfoModule::doJobChange(int position, std::string textKey) {
  AudioManager::playConfirmBtn();
  hideJobs();
  // Taken by value now, so a redraw with another record while the question is open can't change
  // whom the yes applies to.
  const long long id = m_data.playerId;
  askYesNo(this, LangManager::getFormatStr(textKey.c_str(), m_data.name, guild_ui::positionName(position)), [id, position] {
    GuildCGMessage::CG_GUILD_APPOINT_POSITION(id, position);
    askAgain();
  });
}

void GuildMemberInfoModule::onKickOut(plat::Ref*) {
  AudioManager::playConfirmBtn();
  const long long id = m_data.playerId;
  askYesNo(this, LangManager::getFormatStr("guild_kickout_tip", m_data.name), [id] {
    GuildCGMessage::CG_GUILD_DISMISS_MEMBER(id);
    // Closes the card by event rather than through this, at once and without waiting for the
    // server's answer.
    ResponderManager::dispatch<kEventGuildMemberCardClosed>();
  });
}

// With at least one card in stock the give dialog opens for this member. With none, or without a
// guild model, the player is asked whether to go to the charge window, and a yes also closes this
// card.
void GuildMemberInfoModule::onGiftCard(plat::Ref*) {
  AudioManager::playConfirmBtn();
  const GuildModel* guild = GuildModel::Instance();
  ModuleManager* windows = ModuleManager::Instance();
  if (!windows) return;
  if (guild && guild->guildMonthCardCount > 0) {
    auto* give = dynamic_cast<GuildCardGiveModule*>(
        windows->showModuleInLayer(module::kGuildCardGive, LayerManager::PanelLayer()));
    // The dialog has no other source for the receiver, so it must be filled right after it is
    // shown.
    if (give) give->setData(m_data);
    return;
  }
  askYesNo(this, LangManager::getStr("guild_giftcard_zero_tip"), [] {
    if (ModuleManager* modules = ModuleManager::Instance())
      modules->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
    ResponderManager::dispatch<kEventGuildMemberCardClosed>();
  });
}

void GuildMemberInfoModule::onMail(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (ModuleManager* windows = ModuleManager::Instance()) windows->showModule(module::kMailWrite);
  // Sent after the window is opened, so a window that registers while opening can pick up the
  // receiver. The name travels as a bare pointer into m_data, so a handler that keeps it must copy
  // it.
  ResponderManager::dispatch<kEventMailReceiver>(m_data.playerId, m_data.name.c_str(), "");
}

void GuildMemberInfoModule::onChat(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (ModuleManager* windows = ModuleManager::Instance()) windows->showModule(module::kChat);
  // The same order as for mail: first the chat window, then the event naming the partner.
  ResponderManager::dispatch<kEventPrivateChat>(m_data.playerId, m_data.name.c_str());
}

GuildCardGiveModule::GuildCardGiveModule() : BaseUIModule(module::kGuildCardGive) {}

// The frame is loaded first because the content is placed in its node_content. Both the
// surrounding panel and btn_no close without sending; only btn_yes gives the card.
bool GuildCardGiveModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pBgNode = guild_ui::loadInto("GuildCardGiveModule", CSDGuildCardGiveFrame, this);
  if (!m_pBgNode) return false;
  DisplayUtil::SetZOrder(m_pBgNode, "panel_stop", -100);
  DisplayUtil::AddClickEventListener(m_pBgNode, "panel_close_self", [this](plat::Ref* s) { onClose(s); });
  DisplayUtil::AddClickEventListener(m_pBgNode, "btn_no", [this](plat::Ref* s) { onClose(s); });
  DisplayUtil::AddClickEventListener(m_pBgNode, "btn_yes", [this](plat::Ref* s) { onOk(s); });
  m_pContentNode = guild_ui::loadInto("GuildCardGiveModule", CSDGuildCardGiveModule,
                                      DisplayUtil::GetChildByName(m_pBgNode, "node_content"));
  return m_pContentNode != nullptr;
}

// Must come before a click on btn_yes, since onOk sends the id and name kept here. The copy makes
// the dialog independent of the member card behind it.
void GuildCardGiveModule::setData(GuildMemberData& member) {
  m_data = member;
  DisplayUtil::SetTextString(m_pContentNode, "txt_player_name", member.name);
}

// Closes right after sending; the dialog doesn't wait to learn whether the gift went through.
void GuildCardGiveModule::onOk(plat::Ref*) {
  GuildCGMessage::CG_USE_GUILD_MONTH_CARD(m_data.playerId, m_data.name);
  remove();
}

void GuildCardGiveModule::onClose(plat::Ref*) { remove(); }

}  // namespace zarn
