/*
 * Builds pop-ups that share one frame: the base class loads the frame, sets the title, loads the
 * content into it and wires one button to the virtual onOk. A subclass calls the base init first,
 * since its own set-up works on the content node created there. The notice editor keeps its text
 * in a label and sends it on confirmation. The log asks for events when shown and rebuilds its
 * grid when the event list arrives, with each row choosing its own height.
 */
#include "ui/social/GuildLogModule.h"

#include <algorithm>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/TimeUtil.h"
#include "data/GuildModel.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/social/GuildUi.h"

namespace zarn {

// The four strings are kept as bare pointers and read later in init, so they must outlive the
// pop-up. String literals and the static path constants do.
GuildTopFramePopup::GuildTopFramePopup(ModuleType type, const char* owner, const char* titleKey, const char* content,
                                       const char* button)
    : BaseUIModule(type), m_owner(owner), m_titleKey(titleKey), m_content(content), m_button(button) {}

bool GuildTopFramePopup::init() {
  if (!BaseUIModule::init()) return false;
  m_pBgNode = guild_ui::loadInto(m_owner, CSDGuildTopFrame, this);
  if (!m_pBgNode) return false;
  // The low order places panel_stop behind its siblings in the frame, so it doesn't cover them.
  DisplayUtil::SetZOrder(m_pBgNode, "panel_stop", -100);
  DisplayUtil::AddClickEventListener(m_pBgNode, "panel_close_self", [this](plat::Ref* s) { onClose(s); });
  DisplayUtil::SetTextString(m_pBgNode, "Node_2.txt_title", LangManager::getStr(m_titleKey));
  // The content hangs under the frame's node_content, so the frame must be loaded first. If either
  // load fails, init returns false.
  m_pContentNode = guild_ui::loadInto(m_owner, m_content, DisplayUtil::GetChildByName(m_pBgNode, "node_content"));
  if (!m_pContentNode) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, m_button, [this](plat::Ref* s) { onOk(s); });
  return true;
}

void GuildTopFramePopup::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

// --- notice editor ---

GuildEditDesrModule::GuildEditDesrModule()
    : GuildTopFramePopup(module::kGuildEditDesr, "GuildEditDesrModule", "guild_notice_edit_title",
                         CSDGuildEditDesrModule, "btn_submit") {}

// Detaches the editor from its box, which would otherwise keep a pointer to a destroyed delegate.
GuildEditDesrModule::~GuildEditDesrModule() {
  if (m_pNoticeBox) m_pNoticeBox->setDelegate(nullptr);
}

bool GuildEditDesrModule::init() {
  if (!GuildTopFramePopup::init()) return false;
  const GuildModel* guild = GuildModel::Instance();
  DisplayUtil::SetTextString(m_pContentNode, "notice.txt_input", guild ? guild->notice : std::string());
  plat::Node* input = DisplayUtil::GetChildByName(m_pContentNode, "notice.txt_input");
  auto* text = dynamic_cast<plat::ui::Text*>(input);
  // The box takes the label's font size so typed and shown text match; 20 is the fallback when the
  // node isn't a Text.
  m_pNoticeBox = guild_ui::editBoxOver(input, text ? static_cast<int>(text->getFontSize()) : 20, kNoticeMaxLength,
                                       plat::ui::EditBox::InputMode::ANY, this);
  return true;
}

void GuildEditDesrModule::editBoxEditingDidBegin(plat::ui::EditBox* box) {
  if (!box) return;
  // Every edit starts again from the stored notice.
  const GuildModel* guild = GuildModel::Instance();
  box->setText(guild ? guild->notice : std::string());
  // The box is hidden while the editor is open and shown again when editing ends; left hidden, it
  // would offer nothing to tap for a second edit.
  box->setVisible(false);
}

// The label receives the edited text and the box is emptied, so the notice isn't drawn twice. The
// model's notice is untouched, so the next edit drops this unsent text.
void GuildEditDesrModule::editBoxEditingDidEnd(plat::ui::EditBox* box) {
  if (!box) return;
  DisplayUtil::SetTextString(m_pContentNode, "notice.txt_input", box->getText());
  box->setText(std::string());
  box->setVisible(true);
}

// Sends what the label shows. If nothing was edited, that is the stored notice from init. Without
// an edit box nothing is sent, but the pop-up closes all the same.
void GuildEditDesrModule::onOk(plat::Ref*) {
  AudioManager::playConfirmBtn();
  std::string notice;
  DisplayUtil::getTextFieldText(m_pContentNode, "notice.txt_input", notice);
  if (m_pNoticeBox) GuildCGMessage::CG_MODIFY_GUILD_DESC(notice);
  remove();
}

// --- rights table ---

GuildRightModule::GuildRightModule()
    : GuildTopFramePopup(module::kGuildRight, "GuildRightModule", "guild_member_right_title", CSDGuildRightModule,
                         "btn_upgrade") {}

// The button only sounds; the table has nothing to submit and stays open.
void GuildRightModule::onOk(plat::Ref*) { AudioManager::playConfirmBtn(); }

// --- log ---

GuildLogModule::GuildLogModule()
    : GuildTopFramePopup(module::kGuildLog, "GuildLogModule", "guild_log_title", CSDGuildLogModule, "btn_upgrade") {}

void GuildLogModule::listResponder() { m_responderIds = {kEventGuildEventList}; }

void GuildLogModule::handleResponder(int id, ...) {
  if (id == kEventGuildEventList) updateView();
}

// Registers for the event list here, while show sends the request, so init has to come first for
// the reply to be noticed.
bool GuildLogModule::init() {
  if (!GuildTopFramePopup::init()) return false;
  m_pGrid = guild_ui::makeListGrid<GuildLogGrid>(DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll"),
                                                 this, &GuildLogModule::updateScroll);
  ResponderManager::add(this);
  return true;
}

void GuildLogModule::show() { GuildCGMessage::CG_GUILD_EVENT_LIST(0); }

// Wraps copies of the model's events as rows. No model or no events gives an empty vector, which
// clears the grid.
void GuildLogModule::updateView() {
  const GuildModel* guild = GuildModel::Instance();
  std::vector<GuildLogData> rows;
  if (guild)
    for (const GuildEventData& event : guild->getEventInfos()) rows.push_back(GuildLogData{2, event});
  plat::log("GuildLogData %d", static_cast<int>(rows.size()));
  if (m_pGrid) m_pGrid->setDatas(rows);
  updateScroll(nullptr);
}

void GuildLogModule::updateScroll(GuildLogItem*) {
  guild_ui::placeInScroll(m_pGrid, DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll"));
}

// Starting size only: setData replaces the height once a row's text has been measured.
bool GuildLogItem::init() {
  if (!plat::Layer::init()) return false;
  m_width = 100;
  m_height = 30;
  return true;
}

// Can be called again on the same row, so the old content is removed first; otherwise layouts
// would pile up. A kind other than 2 leaves the row empty.
void GuildLogItem::setData(const GuildLogData& entry) {
  m_data = entry;
  if (m_pContentNode) {
    m_pContentNode->removeFromParent();
    m_pContentNode = nullptr;
  }
  if (entry.kind != 2) return;
  m_pContentNode = guild_ui::loadInto("GuildLogItem", CSDGuildLogItem, this);
  if (!m_pContentNode) return;
  DisplayUtil::SetTextString(m_pContentNode, "txt_time",
                             TimeUtil::GetLocalTimeOfHourMinFormat("%02d:%02d", entry.event.value3));
  // Must be set before the measuring below, which depends on the text in the node.
  DisplayUtil::SetTextString(m_pContentNode, "txt_behavior", entry.event.text);
  auto* behavior = DisplayUtil::GetChildAs<plat::ui::Text>(m_pContentNode, "txt_behavior");
  if (!behavior) return;
  // A text that fits on one line of the box takes a half-height row.
  const float height = behavior->getContentSize().height;
  const bool short_ = behavior->getAutoRenderSize().width <= behavior->getContentSize().width;
  // With a box 400 wide and 40 high, a text 380 wide gives a row of 20, and one 420 wide, which
  // has to wrap, keeps the full 40.
  m_height = short_ ? height / 2 : height;
}

}  // namespace zarn
