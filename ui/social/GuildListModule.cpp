/*
 * Draws the guild list, its rows and the guild card from records the guild model holds. Clicks
 * only send requests; the screen changes when an event reports that the model was refilled, and
 * the list then redraws its grid and page buttons together. Rows listen on their own for the
 * application event, so an apply button can vanish without a new page. The card is filled through
 * one of three setData overloads, and the flag they set decides whether it still waits for a query
 * reply.
 */
#include "ui/social/GuildListModule.h"

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GuildModel.h"
#include "data/ModelUi.h"
#include "data/RankRecords.h"
#include "data/WorldRecords.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

// Matches by guild name, not id, against the model's list of applications. Without a model it
// answers false, so the apply button stays visible.
bool applied(const std::string& name) {
  const GuildModel* guild = GuildModel::Instance();
  return guild && guild->isInApplyList(name);
}

}  // namespace

// --- list ---

GuildListModule::GuildListModule() : BaseUIModule(module::kGuildList) {}

// The box holds this module as its delegate; clearing it keeps a box that outlives the module from
// calling into a destroyed object.
GuildListModule::~GuildListModule() {
  if (m_pSearchBox) m_pSearchBox->setDelegate(nullptr);
}

void GuildListModule::listResponder() { m_responderIds = {kEventGuildListChanged}; }

// Grid and page line are redrawn from the same model state, so the page number shown belongs to
// the rows shown.
void GuildListModule::handleResponder(int id, ...) {
  if (id != kEventGuildListChanged) return;
  updateView();
  updatePageView();
}

bool GuildListModule::init() {
  if (!BaseUIModule::init()) return false;
  if (!guild_ui::loadMainPop(this, "GuildListModule", CSDGuildListModule, "node_content_tl", "guild_list_title",
                             m_pBgNode, m_pContentNode))
    return false;
  plat::Node* root = m_pContentNode;
  // The grid gets updateScroll as its callback, so its placement in the scroll view can be redone
  // when a row asks for it.
  m_pGrid = guild_ui::makeListGrid<GuildListGrid>(DisplayUtil::GetChildAs<plat::ui::ScrollView>(root, "ScrollView_1"),
                                                  this, &GuildListModule::updateScroll);
  DisplayUtil::AddClickEventListener(root, "btn_find", [this](plat::Ref* s) { onSearchClick(s); });
  // The edit box lies over the label and serves only for typing. The label keeps the search term,
  // which is why editBoxEditingDidEnd copies the text across.
  m_pSearchBox = guild_ui::editBoxOver(DisplayUtil::GetChildByName(root, "input_label"), 20, kSearchMaxLength,
                                       plat::ui::EditBox::InputMode::SINGLE_LINE, this);
  // Emptied because onSearchClick reads this label: text left in it by the layout would be taken
  // for a typed name.
  DisplayUtil::SetTextString(root, "input_label", std::string());
  // In this layout btn_reward is the button that goes back a page.
  DisplayUtil::AddClickEventListener(root, "btn_reward", [this](plat::Ref* s) { onPrevClick(s); });
  DisplayUtil::AddClickEventListener(root, "btn_next", [this](plat::Ref* s) { onNextClick(s); });
  return true;
}

// Registers before asking for page 0, so the module is already listening when the reply's event is
// dispatched.
void GuildListModule::show() {
  ResponderManager::add(this);
  GuildCGMessage::CG_GUILD_LIST(0);
}

// A missing model gives the grid an empty vector, which clears old rows instead of leaving them.
// Placement follows setDatas because it depends on the new content.
void GuildListModule::updateView() {
  const GuildModel* guild = GuildModel::Instance();
  if (m_pGrid) m_pGrid->setDatas(guild ? guild->getGuildList() : std::vector<GuildData>());
  updateScroll(nullptr);
}

// The item is ignored: the whole grid is placed again whichever row called, and updateView passes
// null.
void GuildListModule::updateScroll(GuildListItem*) {
  guild_ui::placeInScroll(m_pGrid, DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "ScrollView_1"));
}

// The model counts pages from 0 and the text from 1. With 3 pages, page 0 reads as 1 of 3 with
// back off and next on; page 2 reads as 3 of 3, and next goes off since 3 < 3 fails. Without a
// model both buttons are off.
void GuildListModule::updatePageView() {
  const GuildModel* guild = GuildModel::Instance();
  const int page = guild ? guild->getCurPage() : 0;
  const int pages = guild ? guild->getPageCount() : 1;
  DisplayUtil::SetTextString(m_pContentNode, "txt_page", LangManager::getFormatStr("num_cur_max_t", page + 1, pages));
  guild_ui::setButtonOn(m_pContentNode, "btn_reward", page > 0);
  guild_ui::setButtonOn(m_pContentNode, "btn_next", page + 1 < pages);
}

// Moves the typed text into the label and empties the box, so the two don't show the same text on
// top of each other.
void GuildListModule::editBoxEditingDidEnd(plat::ui::EditBox* box) {
  if (!box) return;
  DisplayUtil::SetTextString(m_pContentNode, "input_label", box->getText());
  box->setText(std::string());
}

void GuildListModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

// Asks for the page before the current one, held at 0. The current page isn't changed here; it
// moves only when the model does.
void GuildListModule::onPrevClick(plat::Ref*) {
  const GuildModel* guild = GuildModel::Instance();
  if (!guild) return;
  const int page = std::max(0, guild->getCurPage() - 1);
  GuildCGMessage::CG_GUILD_LIST(static_cast<short>(page));
}

void GuildListModule::onNextClick(plat::Ref*) {
  const GuildModel* guild = GuildModel::Instance();
  if (!guild) return;
  // The inner min holds the request at the last page: on page 2 of 3 it is min(3, 2) = 2. The
  // outer max covers a page count of 0, where min(1, -1) gives -1 and page 0 is asked for instead.
  const int page = std::max(0, std::min(guild->getCurPage() + 1, guild->getPageCount() - 1));
  GuildCGMessage::CG_GUILD_LIST(static_cast<short>(page));
}

void GuildListModule::onSearchClick(plat::Ref*) {
  AudioManager::playConfirmBtn();
  std::string name;
  // Reads the label, not the edit box, which is empty once editing has ended.
  DisplayUtil::getTextFieldText(m_pContentNode, "input_label", name);
  if (name.empty()) {
    ModelUi::showTip("guild_search_empty_input_name");
    return;
  }
  GuildCGMessage::CG_QUERY_GUILD_BY_NAME(name);
}

// --- row ---

GuildListItem::~GuildListItem() { ResponderManager::remove(this); }

// The row registers itself as a responder here, and its destructor takes it out again, so the
// manager isn't left with a pointer to a destroyed row.
bool GuildListItem::init() {
  if (!plat::Layer::init()) return false;
  m_pContentNode = guild_ui::loadInto("GuildListItem", CSDGuildListItem, this);
  if (!m_pContentNode) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_apply", [this](plat::Ref* s) { onGet(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_1", [this](plat::Ref* s) { onBtn1(s); });
  m_width = 512;
  m_height = 46;
  ResponderManager::add(this);
  return true;
}

// Keeps a copy of the record, because the click handlers and updateApply need the id and name long
// after this call.
void GuildListItem::setData(const GuildData& guild) {
  m_data = guild;
  plat::Node* root = m_pContentNode;
  // The row's number follows its place in the grid: every page from 1.
  DisplayUtil::SetTextString(root, "txt_id", StringUtil::Format("%d", m_index + 1));
  DisplayUtil::SetImg(root, "icon_camp", StringUtil::Format("icon_camp_%d.png", guild.allianceId));
  DisplayUtil::SetTextString(root, "txt_name", guild.guildName);
  DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", guild.level));
  DisplayUtil::SetTextString(root, "txt_num", LangManager::getFormatStr("num_cur_max_t", guild.memberCount, guild.memberLimit));
  updateApply();
}

// Looked up afresh in the model each time, so it can run both on new data and on the application
// event.
void GuildListItem::updateApply() { DisplayUtil::SetNodeVisible(m_pContentNode, "btn_apply", !applied(m_data.guildName)); }

void GuildListItem::listResponder() { m_responderIds = {kEventGuildApplyJoin}; }

void GuildListItem::handleResponder(int id, ...) {
  if (id == kEventGuildApplyJoin) updateApply();
}

// Only sends the application. The button stays until kEventGuildApplyJoin arrives and updateApply
// finds the guild's name in the model's list.
void GuildListItem::onGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  GuildCGMessage::CG_GUILD_APPLY_JOIN(m_data.guildId, m_data.guildName);
}

// Opens the card and fills it from the row. The cast gives null if the window could not be shown
// or is of another type, and then nothing is filled in.
void GuildListItem::onBtn1(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ModuleManager* windows = ModuleManager::Instance();
  auto* card = windows ? dynamic_cast<GuildInfoModule*>(
                             windows->showModuleInLayer(module::kGuildInfo, LayerManager::PanelLayer()))
                       : nullptr;
  // The overload for a full record takes a non-const reference, so the card gets a local copy and
  // can't alter the row's own record.
  GuildData copy = m_data;
  if (card) card->setData(copy);
}

// --- card ---

GuildInfoModule::GuildInfoModule() : BaseUIModule(module::kGuildInfo) {}

void GuildInfoModule::listResponder() { m_responderIds = {kEventQueryGuildByName, kEventQueryGuildById}; }

// Takes a query reply only while the card waits for one, that is after a ranking overload. The
// answer is read as the first entry of the model's guild list; an empty list leaves the partial
// card as it is.
void GuildInfoModule::handleResponder(int id, ...) {
  if (id != kEventQueryGuildByName && id != kEventQueryGuildById) return;
  const GuildModel* guild = GuildModel::Instance();
  if (!m_fromRanking || !guild || guild->getGuildList().empty()) return;
  GuildData first = guild->getGuildList().front();
  setData(first);
}

bool GuildInfoModule::init() {
  if (!BaseUIModule::init()) return false;
  if (!guild_ui::loadMainPop(this, "GuildInfoModule", CSDGuildInfoModule, "node_content", "guild_info_title",
                             m_pBgNode, m_pContentNode))
    return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_apply", [this](plat::Ref* s) { onBtn1(s); });
  // Registered in init because show does nothing here, and a ranking overload may send its query
  // as soon as the card exists.
  ResponderManager::add(this);
  return true;
}

// A full record ends the waiting: with the flag cleared, later query events no longer replace what
// the card shows.
void GuildInfoModule::setData(GuildData& guild) {
  m_fromRanking = false;
  m_data = guild;
  updateView();
}

void GuildInfoModule::updateView() {
  plat::Node* root = m_pContentNode;
  const GuildData& g = m_data;
  DisplayUtil::SetTextString(root, "txt_name", LangManager::getFormatStr("guild_name_label", g.guildName));
  DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", g.level));
  DisplayUtil::SetTextString(root, "txt_leader", LangManager::getFormatStr("guild_leader_name_label", g.leaderName));
  DisplayUtil::SetTextString(root, "txt_count", LangManager::getFormatStr("guild_member_count_label", g.memberCount, g.memberLimit));
  DisplayUtil::SetTextString(root, "txt_dev_count", LangManager::getFormatStr("guild_dev_count_label_2", g.devValue));
  DisplayUtil::SetTextString(root, "txt_apply_level", LangManager::getFormatStr("guild_apply_level_limit_label", g.applyLevelLimit));
  DisplayUtil::SetTextString(root, "notice.txt_notice", g.notice);
  DisplayUtil::SetNodeVisible(root, "btn_apply", !applied(g.guildName));
}

// Shows what the ranking row knows and queries the rest by id. m_data is not filled here, so the
// apply button, which sends m_data's id and name, stays hidden until the reply brings a full
// record.
void GuildInfoModule::setData(const GuildDevDegreeRankingData& row) {
  m_fromRanking = true;
  GuildCGMessage::CG_QUERY_GUILD_BY_ID(row.guildId);
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetTextString(root, "txt_name", LangManager::getFormatStr("guild_name_label", row.guildName));
  DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", row.guildLevel));
  DisplayUtil::SetTextString(root, "txt_leader", LangManager::getFormatStr("guild_leader_name_label", row.text7));
  DisplayUtil::SetTextString(root, "txt_count", LangManager::getFormatStr("guild_member_count_label_2", row.value10));
  DisplayUtil::SetTextString(root, "txt_dev_count", LangManager::getFormatStr("guild_dev_count_label_2", row.value9));
  DisplayUtil::SetTextString(root, "txt_apply_level", std::string());
  DisplayUtil::SetTextString(root, "notice.txt_notice", std::string());
  DisplayUtil::SetNodeVisible(root, "btn_apply", false);
}

// As with the other ranking row, but the query goes by name, and the fields this row doesn't
// supply are blanked so no text from an earlier guild or the layout remains.
void GuildInfoModule::setData(const WorldWarGuildRankData& row) {
  m_fromRanking = true;
  GuildCGMessage::CG_QUERY_GUILD_BY_NAME(row.guildName);
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetTextString(root, "txt_name", LangManager::getFormatStr("guild_name_label", row.guildName));
  DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", row.level));
  for (const char* path : {"txt_leader", "txt_count", "txt_dev_count", "txt_apply_level", "notice.txt_notice"})
    DisplayUtil::SetTextString(root, path, std::string());
  DisplayUtil::SetNodeVisible(root, "btn_apply", false);
}

void GuildInfoModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

// Relies on m_data holding a full record, which is why the button is visible only after
// updateView. The card closes without waiting for the answer.
void GuildInfoModule::onBtn1(plat::Ref*) {
  AudioManager::playConfirmBtn();
  GuildCGMessage::CG_GUILD_APPLY_JOIN(m_data.guildId, m_data.guildName);
  remove();
}

}  // namespace zarn
