/*
 * Runs the mail box: four tabs share one view and one grid, and changing the tab changes only the
 * data in the grid. Opening a tab draws the list stored in MailModel and asks the server for a new
 * one, whose event draws it again. Rows listen for events themselves, so reading a mail or taking
 * its attachments updates a single row without rebuilding the list. Pressing a row opens the
 * reading window that fits the mail's type and then requests the mail.
 */
#include "ui/social/MailModule.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>

#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/MailModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/MailCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "core/LangManager.h"
#include "ui/social/MailDetailModule.h"

namespace zarn {

namespace {

// Indexed by tab number minus 1, like kTabTitles and the counts in updateUnread; the three must
// keep the same order. Tab 2 takes index 1, so kMailType8 goes with mail_combat.
constexpr int kTabMailTypes[] = {kMailType4, kMailType8, kMailType2, kMailType1};
const char* const kTabTitles[] = {"mail_system", "mail_combat", "mail_guild", "mail_private"};
// A single bit of the mask that kEventPropertyChanged carries; the badges are redrawn only when it
// is set.
constexpr int kMailCountsMask = 0x40000000;

}  // namespace

// Also runs for a row whose layout failed to load and which therefore never registered.
MailItem::~MailItem() { ResponderManager::remove(this); }

bool MailItem::init() {
  if (!plat::Layer::init()) return false;
  // Fallback size, replaced below when the layout has a size_node.
  m_width = 620;
  m_height = 148;
  m_pCSBNode = DisplayUtil::LoadLayout(CSDMailItem);
  if (!m_pCSBNode) {
    // The row stays, empty, at the fallback size.
    plat::log("[MailItem] create csd node of %s failed!!!", CSDMailItem);
    return true;
  }
  addChild(m_pCSBNode);
  if (plat::Node* size = DisplayUtil::FindChildByName(m_pCSBNode, "size_node")) {
    m_width = size->getContentSize().width;
    m_height = size->getContentSize().height;
  }
  ResponderManager::add(this);
  DisplayUtil::AddClickEventListener(m_pCSBNode, "btn_info", [this](plat::Ref* sender) { onBtnInfo(sender); });
  return true;
}

// The record is stored even without a layout, so getData still answers for an empty row.
void MailItem::setData(const MailListInfoData& data) {
  m_data = data;
  if (!m_pCSBNode) return;
  DisplayUtil::SetTextString(m_pCSBNode, "txt_title", data.title);
  DisplayUtil::SetTextString(m_pCSBNode, "txt_time", data.timeText);
  // Status 1 is unread; any other value shows the mail as read.
  const bool unread = data.status == 1;
  DisplayUtil::SetNodeVisible(m_pCSBNode, "img_unread", unread);
  DisplayUtil::SetImg(m_pCSBNode, "mail_read", unread ? "mail_unread.png" : "mail_read.png");
  DisplayUtil::SetNodeVisible(m_pCSBNode, "txt_get", data.attachmentMark);
  if (data.attachmentMark) DisplayUtil::SetTextString(m_pCSBNode, "txt_get", LangManager::getStr("mail_item_not_get"));
}

void MailItem::listResponder() { m_responderIds = {kEventReadMail, kEventAttachmentTaken}; }

void MailItem::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  // Stays null for other events, which then end at the check below. The pointer is still good
  // after va_end, since the text belongs to the sender of the event.
  const char* uuid = nullptr;
  if (id == kEventReadMail) {
    readEvent<kEventReadMail>(args, uuid);
  } else if (id == kEventAttachmentTaken) {
    readEvent<kEventAttachmentTaken>(args, uuid);
  }
  va_end(args);
  // Every registered row hears the event; only the one showing this mail goes on.
  if (!uuid || m_data.uuid != uuid) return;
  if (id == kEventReadMail) {
    // The read mark is set on a copy of the row's own record, without asking the model.
    MailListInfoData row = m_data;
    row.status = MailListInfoData::kStatusRead;
    setData(row);
    return;
  }
  // The attachment case takes the record from the model again, which works because the sender
  // changes the model before dispatching. If the mail is no longer there, the row stays as it is.
  MailModel* mails = MailModel::Instance();
  const MailListInfoData* current = mails ? mails->getMailListData(m_data.uuid) : nullptr;
  if (current) setData(*current);
}

void MailItem::onBtnInfo(plat::Ref*) {
  const MailModel* mails = MailModel::Instance();
  ModuleManager* modules = ModuleManager::Instance();
  if (!mails || !modules) return;
  const std::string uuid = m_data.uuid;
  const int type = mails->getMailType(uuid);
  // Type 0 means there is no window to choose, so nothing is opened or requested.
  if (type == 0) return;
  if (type == kMailType8) {
    if (auto* window = dynamic_cast<CombatMailDetailModule*>(modules->showModule(module::kCombatMailDetail)))
      window->setMailId(uuid);
  } else {
    if (auto* window = dynamic_cast<MailDetailModule*>(modules->showModule(module::kMailDetail)))
      window->setMailId(uuid);
  }
  // Sent after setMailId, because the window compares the uuid in the answer with its own and
  // would ignore the answer without it.
  MailCGMessage::CG_READ_MAIL(uuid);
}

MailModule::MailModule() : BaseTabsModule(module::kMail, false) {}

MailModule::~MailModule() {
  ResponderManager::remove(this);
  if (m_pGrid) m_pGrid->release();
}

void MailModule::listResponder() {
  m_responderIds = {kEventOpenMailPanel, kEventMailList, kEventDelMail, kEventPropertyChanged};
}

void MailModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  // Both events carry the mail type as an int. An event for another tab's type is skipped, as
  // showTab draws that list from the model when the tab is opened.
  if (id == kEventMailList || id == kEventDelMail) {
    int type = 0;
    if (id == kEventMailList) {
      readEvent<kEventMailList>(args, type);
    } else {
      readEvent<kEventDelMail>(args, type);
    }
    va_end(args);
    if (type == getMailType()) updateView();
    return;
  }
  if (id == kEventPropertyChanged) {
    int mask = 0;
    readEvent<kEventPropertyChanged>(args, mask);
    va_end(args);
    if (mask & kMailCountsMask) updateUnread();
    return;
  }
  va_end(args);
}

bool MailModule::init() {
  if (!BaseTabsModule::init()) return false;
  m_pMailView = DisplayUtil::LoadLayout(CSDMailModule);
  if (!m_pMailView) {
    plat::log("[MailModule] create csd node of %s failed!!!", CSDMailModule);
    return false;
  }
  DisplayUtil::AddChildToNode(m_pContentNode, "node_content", m_pMailView);
  m_pScroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pMailView, "scroll");
  m_pGrid = MailGrid::create();
  if (!m_pGrid) return false;
  // The module's own reference, given back in the destructor. It keeps the grid alive even when
  // the layout has no scroll view to hold it.
  m_pGrid->retain();
  m_pGrid->reLayout();
  if (m_pScroll) m_pScroll->addChild(m_pGrid);
  DisplayUtil::SetTextString(m_pMailView, "txt_title", LangManager::getStr("mail_title"));
  DisplayUtil::AddClickEventListener(m_pMailView, "btn_del", [this](plat::Ref* sender) { onClearMails(sender); });
  DisplayUtil::AddClickEventListener(m_pMailView, "btn_write", [this](plat::Ref* sender) { onWriteMail(sender); });
  return true;
}

void MailModule::initTabs() {
  BaseTabsModule::initTabs();
  for (int tab = 1; tab <= 4; ++tab)
    DisplayUtil::SetButtonTxt(m_pContentNode, StringUtil::Format("tab.tab_%d", tab),
                              LangManager::getStr(kTabTitles[tab - 1]));
}

// The same view for tabs 1 to 4, already loaded by init; null for any other number.
plat::Node* MailModule::getTabView(int tab) { return tab >= 1 && tab <= 4 ? m_pMailView : nullptr; }

plat::Node* MailModule::createTabView(int tab) { return getTabView(tab); }

// Opens on tab 1. Registering comes before showTab sends the list request, so the module is
// listening when the answer arrives.
void MailModule::show() {
  MailCGMessage::CG_OPEN_MAIL_PANEL();
  ResponderManager::add(this);
  updateUnread();
  showTab(1);
}

void MailModule::showTab(int tab) {
  // Comes first because getMailType below depends on the current tab.
  BaseTabsModule::showTab(tab);
  // Asked again on every press, the current tab's included; the stored list
  // shows until the answer redraws it.
  const int type = getMailType();
  if (type != 0) MailCGMessage::CG_MAIL_LIST(static_cast<short>(type));
  updateView();
}

int MailModule::getMailType() const {
  const int tab = getCurTab();
  return tab >= 1 && tab <= 4 ? kTabMailTypes[tab - 1] : 0;
}

void MailModule::updateView() {
  if (!m_pGrid) return;
  const MailModel* mails = MailModel::Instance();
  // Shown when the model has no list for the type, so the grid is emptied rather than left with
  // the rows of the tab before.
  static const std::vector<MailListInfoData> kNone;
  const std::vector<MailListInfoData>* list = &kNone;
  if (mails) {
    auto found = mails->getMailLists().find(getMailType());
    if (found != mails->getMailLists().end()) list = &found->second;
  }
  m_pGrid->setDatas(*list);
  updateScroll();
}

void MailModule::updateScroll() {
  if (!m_pGrid || !m_pScroll) return;
  // Rows hang down from the grid's origin. A content height of 444 in a view 600 high puts the
  // grid at y 600, so a short list starts at the top; a height of 1480 puts it at 1480.
  m_pGrid->setPosition(0, std::max(m_pGrid->m_contentHeight, m_pScroll->getContentSize().height));
  m_pScroll->setInnerContainerSize(plat::Size(m_pGrid->m_contentWidth, m_pGrid->m_contentHeight));
}

void MailModule::updateUnread() {
  const PlayerModel* player = PlayerModel::Instance();
  if (!player || !m_pMailView) return;
  // The badges lie in the view, over the frame's tab buttons.
  const int counts[] = {player->systemMailUnread, player->combatMailUnread, player->guildMailUnread,
                        player->privateMailUnread};
  for (int tab = 1; tab <= 4; ++tab) {
    const int count = counts[tab - 1];
    const std::string badge = StringUtil::Format("tab.tab_%d.node_notice", tab);
    DisplayUtil::SetNodeVisible(m_pMailView, badge, count > 0);
    DisplayUtil::SetTextString(m_pMailView, badge + ".txt_num", StringUtil::Format("%d", count));
  }
}

void MailModule::onWriteMail(plat::Ref*) {
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kMailWrite);
}

void MailModule::onClearMails(plat::Ref*) {
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  modules->showTipAskModule(
      this, LangManager::getStr("tip_title"), LangManager::getStr("mail_clear_tips"), LangManager::getStr("tip_title"),
      LangManager::getStr("confirm"), LangManager::getStr("cancel"),
      [this] {
        // Read when the question is answered, so the tab current at that moment is the one
        // cleared.
        const int type = getMailType();
        MailModel* mails = MailModel::Instance();
        if (type == 0 || !mails) return;
        std::vector<std::string> uuids;
        // The uuids are collected while the mails are still in the model, because the delete
        // request needs them after clearMails. The list is then requested again, and its event
        // redraws the tab.
        mails->getUUIDList(static_cast<EMailType>(type), uuids);
        mails->clearMails(static_cast<EMailType>(type));
        MailCGMessage::CG_DEL_ALL_MAIL(uuids);
        MailCGMessage::CG_MAIL_LIST(static_cast<short>(type));
      },
      nullptr);
}

}  // namespace zarn
