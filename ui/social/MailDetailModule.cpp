/*
 * Shows one opened mail, either as text with attachments or as a battle report. Both windows keep
 * the uuid and look the mail up in MailModel when they draw. A window is shown, given its uuid
 * through setMailId, and filled once kEventReadMail names that uuid, so the uuid has to be set
 * before the answer comes. A deletion closes the plain window only when its event arrives, while
 * taking the attachments changes the model and the display at once and tells the server
 * afterwards.
 */
#include "ui/social/MailDetailModule.h"

#include <cstdarg>

#include "battle/FightHurtCountUI.h"
#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/MailModel.h"
#include "net/protocol/MailCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "core/LangManager.h"

namespace zarn {

namespace {

// The pointer leads into the model and is null without the model or the mail. The windows fetch it
// anew in each method instead of keeping it, since a deletion may take the mail away between two
// events.
MailInfoData* cachedMail(const std::string& uuid) {
  MailModel* mails = MailModel::Instance();
  return mails ? mails->getMailData(uuid) : nullptr;
}

// The uuid of a read-mail event.
bool readMailIs(va_list& args, const std::string& uuid) {
  // The list comes by reference, freshly started by the caller, who also ends it. A null uuid in
  // the event counts as no match and is never compared.
  const char* read = nullptr;
  readEvent<kEventReadMail>(args, read);
  return read && uuid == read;
}

}  // namespace

MailDetailModule::MailDetailModule() : BaseUIModule(module::kMailDetail) {}

// Gives back the reference that updateItem took with retain; the grid is null if no mail with
// attachments was ever drawn.
MailDetailModule::~MailDetailModule() {
  ResponderManager::remove(this);
  if (m_pItemGrid) m_pItemGrid->release();
}

void MailDetailModule::listResponder() { m_responderIds = {kEventReadMail, kEventDelMail}; }

void MailDetailModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  // The id is tested first so that the arguments are read as a string only for the read event.
  // kEventDelMail carries an int mail type, which must not be read as a pointer.
  const bool mine = id == kEventReadMail && readMailIs(args, m_uuid);
  va_end(args);
  if (mine) {
    updateView();
  } else if (id == kEventDelMail) {
    // Any deletion: the mail shown may be gone from the lists.
    remove();
  }
}

bool MailDetailModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDMailDetailModule);
  if (!m_pContentNode) {
    plat::log("[MailDetailModule] create csd node of %s failed!!!", CSDMailDetailModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("mail_detail_title"));
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref* sender) { onClose(sender); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_btn_normal.btn_del",
                                     [this](plat::Ref* sender) { onDelete(sender); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_btn_normal.btn_reply",
                                     [this](plat::Ref* sender) { onReply(sender); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_get", [this](plat::Ref* sender) { onGetItem(sender); });
  // Attachments and button stay hidden until updateItem knows the mail, so the window doesn't
  // offer anything while it waits for the answer.
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_item", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_get", false);
  return true;
}

void MailDetailModule::show() {
  ResponderManager::add(this);
  // A window that already has a parent is not added again, so show may be called on an open
  // window.
  if (!getParent()) DisplayUtil::AddChild(LayerManager::PanelLayer(), this);
}

// Leaving the parent may drop the last reference to the window, so handlers call this as their
// last step. The destructor does the unregistering.
void MailDetailModule::remove() { removeFromParent(); }

// Without the mail in the model the window keeps what it shows.
void MailDetailModule::updateView() {
  const MailInfoData* mail = cachedMail(m_uuid);
  if (!mail) return;
  DisplayUtil::SetTextString(m_pContentNode, "node_send.txt_send", mail->senderText);
  DisplayUtil::SetTextString(m_pContentNode, "node_send.txt_receive", mail->receiverText);
  DisplayUtil::SetTextString(m_pContentNode, "node_content.txt", mail->content);
  updateItem();
}

// Separate from updateView so that onGetItem can redraw the attachments without touching the
// texts.
void MailDetailModule::updateItem() {
  const MailInfoData* mail = cachedMail(m_uuid);
  if (!mail) return;
  if (mail->attachments.empty()) {
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_item", false);
  } else {
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_item", true);
    // Created for the first mail with attachments and reused after that; only its data changes.
    // The extra retain keeps the pointer valid even if the layout has no node to hold the grid.
    if (!m_pItemGrid) {
      m_pItemGrid = CommonItemGrid::create();
      if (m_pItemGrid) {
        m_pItemGrid->retain();
        // With 50 columns, up to 50 attachments stand in a single row.
        m_pItemGrid->m_columns = 50;
        m_pItemGrid->m_hGap = 10;
        DisplayUtil::AddChildToNode(m_pContentNode, "node_item.node_grid", m_pItemGrid);
      }
    }
    if (m_pItemGrid) m_pItemGrid->setDatas(mail->attachments);
  }
  // The received mark and the button exclude each other: once attachmentValid is false the mark
  // shows and the button goes. The mark lies under node_item, so a mail without attachments hides
  // it in either case.
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_item.txt_received", !mail->attachmentValid);
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_get", mail->attachmentValid);
}

void MailDetailModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

// Only asks the server. The window stays open until kEventDelMail comes back and handleResponder
// removes it.
void MailDetailModule::onDelete(plat::Ref*) { MailCGMessage::CG_DEL_MAIL(m_uuid); }

void MailDetailModule::onReply(plat::Ref*) {
  const MailInfoData* mail = cachedMail(m_uuid);
  const MailModel* mails = MailModel::Instance();
  if (!mail || !mails) return;
  // Only mails of kMailType1 can be answered; for others a notice appears and no writing window
  // opens.
  if (mails->getMailType(m_uuid) != kMailType1) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("mail_reply_tip1"));
    return;
  }
  // The values are copied before showModule runs other code. The event passes bare char pointers,
  // which these local strings keep valid until dispatch returns.
  const long long senderId = mail->value2;
  const std::string sender = mail->receiverText;
  // Has to come before the dispatch: MailWriteModule registers for events in its show, so an
  // earlier event would not reach it.
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kMailWrite);
  const std::string title = LangManager::getStr("mail_reply_title");
  ResponderManager::dispatch<kEventMailReceiver>(senderId, sender.c_str(), title.c_str());
}

void MailDetailModule::onGetItem(plat::Ref*) {
  MailModel* mails = MailModel::Instance();
  if (!mails || !mails->getMailData(m_uuid)) return;
  // Handlers of the event below might remove this window; the guard holds it until updateItem and
  // the request are done.
  plat::RefGuard keep(this);
  const std::string uuid = m_uuid;
  // The flag changes first because the listening mail rows read the model again during the
  // dispatch, and updateItem reads it right after. Both then see the attachments as taken without
  // waiting for the server.
  mails->setIsAttachmentValid(uuid, false);
  ResponderManager::dispatch<kEventAttachmentTaken>(uuid.c_str());
  updateItem();
  MailCGMessage::CG_GET_MAIL_ATTACHMENT(uuid);
}

CombatMailDetailModule::CombatMailDetailModule() : BaseUIModule(module::kCombatMailDetail) {}

// The resource grid is not released here: this window took no reference of its own, and the grid
// belongs to the node it was added to.
CombatMailDetailModule::~CombatMailDetailModule() { ResponderManager::remove(this); }

void CombatMailDetailModule::listResponder() { m_responderIds = {kEventReadMail}; }

void CombatMailDetailModule::handleResponder(int id, ...) {
  // Returning before va_start leaves no argument list to end.
  if (id != kEventReadMail) return;
  va_list args;
  va_start(args, id);
  const bool mine = readMailIs(args, m_uuid);
  va_end(args);
  if (mine) updateView();
}

bool CombatMailDetailModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDCombatMailDetailModule);
  if (!m_pContentNode) {
    plat::log("[CombatMailDetailModule] create csd node of %s failed!!!", CSDCombatMailDetailModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("mail_detail_title"));
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref* sender) { onClose(sender); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_details", [this](plat::Ref* sender) { onDetail(sender); });
  if (plat::Node* holder = DisplayUtil::GetChildByName(m_pContentNode, "node_res")) {
    m_pResGrid = FightResultResGrid::create();
    if (m_pResGrid) {
      m_pResGrid->m_columns = 3;
      m_pResGrid->m_hGap = 80;
      m_pResGrid->m_vGap = 0;
      holder->addChild(m_pResGrid);
    }
  }
  // The resource cells of the battle result screen fill "node_res" once
  // that screen's cell exists; until then the list is kept here.
  DisplayUtil::GetChildByName(m_pContentNode, "node_res");
  return true;
}

void CombatMailDetailModule::show() {
  ResponderManager::add(this);
  if (!getParent()) DisplayUtil::AddChild(LayerManager::PanelLayer(), this);
}

void CombatMailDetailModule::remove() { removeFromParent(); }

void CombatMailDetailModule::updateView() {
  const MailInfoData* mail = cachedMail(m_uuid);
  if (!mail) return;
  DisplayUtil::SetTextString(m_pContentNode, "txt_info", mail->content);
  // A fresh record each time: a report that does not parse shows empty
  // fields, never those of the mail read before.
  SMailBattleData data;
  MailModel::ParseBattle(mail->text9, data);
  // Kept for onDetail, which needs the counts of both sides after this method has returned.
  m_data = data;
  DisplayUtil::SetImg(m_pContentNode, "img_result", data.result == 1 ? "mail_win.png" : "mail_lose.png");
  DisplayUtil::SetTextString(m_pContentNode, "txt_name_1", data.atkName);
  DisplayUtil::SetTextString(m_pContentNode, "txt_power_1", StringUtil::Format("%d", data.atkPower));
  DisplayUtil::SetTextString(m_pContentNode, "txt_name_2", data.dfdName);
  DisplayUtil::SetTextString(m_pContentNode, "txt_power_2", StringUtil::Format("%d", data.dfdPower));
  // Both halves of the layout use the same label names, so one loop fills them: the first pass
  // writes node_left.txt_total, txt_dead and txt_survival for the attacker, the second the same
  // under node_right for the defender.
  const struct {
    const char* side;
    int total, dead, alive;
  } sides[] = {{"node_left", data.atkArmiesTotal, data.atkArmiesLoss, data.atkArmiesAlive},
               {"node_right", data.dfdArmiesTotal, data.dfdArmiesLoss, data.dfdArmiesAlive}};
  for (const auto& side : sides) {
    const std::string root = side.side;
    DisplayUtil::SetTextString(m_pContentNode, root + ".txt_total",
                               LangManager::getFormatStr("mail_combat_army_total", side.total));
    DisplayUtil::SetTextString(m_pContentNode, root + ".txt_dead",
                               LangManager::getFormatStr("mail_combat_army_dead", side.dead));
    DisplayUtil::SetTextString(m_pContentNode, root + ".txt_survival",
                               LangManager::getFormatStr("mail_combat_army_alive", side.alive));
  }
  DisplayUtil::SetTextString(m_pContentNode, "node_right.txt_defenseloss",
                             LangManager::getFormatStr("mail_combat_defense", data.dfdDefenseLoss));
  // Rebuilt on every draw. Only zeros are dropped and losses stay: amounts of 500, 0 and -200
  // leave 500 and -200.
  m_resources.clear();
  for (const SBattleRewardResData& res : data.allRewards)
    if (res.num != 0) m_resources.push_back(res);
  if (m_pResGrid) {
    m_pResGrid->setDatas(m_resources);
    // Follows setDatas because the content size depends on the cells. Cells run right and down
    // from the grid's origin, so a content of 300 by 120 is put at (-150, 60) and its middle falls
    // on node_res.
    m_pResGrid->setPosition(-m_pResGrid->m_contentWidth * 0.5f, m_pResGrid->m_contentHeight * 0.5f);
  }
}

void CombatMailDetailModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

// Uses the record of the last updateView; before the mail has arrived that is still the default
// one.
void CombatMailDetailModule::onDetail(plat::Ref*) {
  // It places itself on the battle layer and closes by its own button.
  if (FightHurtCountUI* report = FightHurtCountUI::create()) report->updateView(m_data.atkCounts, m_data.dfdCounts);
}

}  // namespace zarn
