/*
 * Fills three guild lists from GuildModel (members by position, members by contribution,
 * applicants) and passes on the taps on their rows. initList builds a tab's layout and grid once
 * and registers the tab; after that an event makes updateView hand the grid a whole new set of
 * records and place it in the scroll view again. Cells take their record through setData. A member
 * row opens the member card with its record, while an applicant row sends an agree or reject
 * request.
 */
#include "ui/social/GuildMemberLists.h"

#include <algorithm>
#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GuildModel.h"
#include "data/ModelUi.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/social/GuildMemberInfoModule.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

constexpr float kCellWidth = 512;
constexpr float kCellHeight = 46;

// Sorts a copy, so the model's own order stays as it is. The stable sort keeps members that the
// rule calls equal in model order, so they do not swap places between two fills of the same list.
// Without a model the result is empty.
std::vector<GuildMemberData> sortedMembers(bool (*less)(const GuildMemberData&, const GuildMemberData&)) {
  const GuildModel* guild = GuildModel::Instance();
  std::vector<GuildMemberData> members = guild ? guild->getGuildMembers() : std::vector<GuildMemberData>();
  std::stable_sort(members.begin(), members.end(), less);
  return members;
}

}  // namespace

namespace guild_order {

// Position decides before anything else: position 2 at level 10 comes before position 3 at level
// 50. Two members equal in all three fields compare false both ways, which the sort requires of
// its rule.
bool byPosition(const GuildMemberData& a, const GuildMemberData& b) {
  if (a.position != b.position) return a.position < b.position;
  if (a.flag13 != b.flag13) return a.flag13;
  return a.value5 > b.value5;
}

bool byContribution(const GuildMemberData& a, const GuildMemberData& b) { return a.value10 > b.value10; }

}  // namespace guild_order

template <typename Grid>
bool GuildListTabBase<Grid>::initList(const char* owner, const char* layout) {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = guild_ui::loadInto(owner, layout, this);
  if (!m_pContentNode) return false;
  auto* view = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "ScrollView_1");
  m_pGrid = guild_ui::makeListGrid<Grid>(view, this, &GuildListTabBase<Grid>::updateScroll);
  // Registration comes last, so a tab whose init failed is not left listening. A null grid does
  // not fail the init, which is why each updateView tests m_pGrid first.
  ResponderManager::add(this);
  return true;
}

template <typename Grid>
void GuildListTabBase<Grid>::updateScroll(typename Grid::ItemType*) {
  guild_ui::placeInScroll(m_pGrid, DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "ScrollView_1"));
}

void GuildInfoTabMemberTab::listResponder() { m_responderIds = {kEventGuildListChanged, kEventGuildDismissMember}; }
void GuildInfoTabMemberTab::handleResponder(int, ...) { updateView(); }
bool GuildInfoTabMemberTab::init() { return initList("GuildInfoTabMemberTab", CSDGuildInfoTabMemberTab); }
void GuildInfoTabMemberTab::updateView() {
  if (!m_pGrid) return;
  m_pGrid->setDatas(sortedMembers(&guild_order::byPosition));
  updateScroll(nullptr);
}

void GuildInfoTabRankTab::listResponder() { m_responderIds = {kEventGuildListChanged, kEventGuildDismissMember}; }
void GuildInfoTabRankTab::handleResponder(int, ...) { updateView(); }
bool GuildInfoTabRankTab::init() { return initList("GuildInfoTabRankTab", CSDGuildInfoTabRankTab); }
void GuildInfoTabRankTab::updateView() {
  if (!m_pGrid) return;
  m_pGrid->setDatas(sortedMembers(&guild_order::byContribution));
  updateScroll(nullptr);
}

void GuildInfoTabApplyTab::listResponder() { m_responderIds = {kEventGuildApplicantList}; }
void GuildInfoTabApplyTab::handleResponder(int, ...) { updateView(); }
bool GuildInfoTabApplyTab::init() { return initList("GuildInfoTabApplyTab", CSDGuildInfoTabApplyTab); }
void GuildInfoTabApplyTab::updateView() {
  if (!m_pGrid) return;
  const GuildModel* guild = GuildModel::Instance();
  // Applicants keep the order the model gives. Without a model an empty list is set, which clears
  // the rows of an earlier fill.
  m_pGrid->setDatas(guild ? guild->getApplicantInfos() : std::vector<GuildApplicantData>());
  updateScroll(nullptr);
}

template <typename Grid, bool kContribution>
bool GuildMemberCell<Grid, kContribution>::init() {
  if (!plat::Layer::init()) return false;
  m_pContentNode = guild_ui::loadInto(kContribution ? "GuildInfoMemberRankItem" : "GuildInfoMemberListItem",
                                      CSDGuildMemberCell, this);
  if (!m_pContentNode) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_1", [this](plat::Ref* s) { onGet(s); });
  // Lets the touch pass on to what lies beneath, so a drag that begins on a row can still scroll
  // the list.
  DisplayUtil::setSwallowTouches(m_pContentNode, "btn_1", false);
  // The base class depends on the template parameter Grid, so its members have to be named through
  // this->.
  this->m_width = kCellWidth;
  this->m_height = kCellHeight;
  return true;
}

template <typename Grid, bool kContribution>
void GuildMemberCell<Grid, kContribution>::setData(const GuildMemberData& member) {
  this->m_data = member;
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetImg(root, "img_icon", StringUtil::Format("flag_%d.png", member.value8));
  // The row's number follows its place in the grid, so it restarts at 1 on
  // every fill.
  DisplayUtil::SetTextString(root, "txt_id", StringUtil::Format("%d", this->m_index + 1));
  DisplayUtil::SetTextString(root, "txt_name", member.name);
  DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", member.value5));
  DisplayUtil::SetTextString(root, "txt_job", guild_ui::positionName(member.position));
  DisplayUtil::SetTextString(root, "txt_1", kContribution ? StringUtil::Format("%d", member.value10) : member.text14);
}

template <typename Grid, bool kContribution>
void GuildMemberCell<Grid, kContribution>::onGet(plat::Ref* sender) {
  // The ranking row tests the tap before its sound, the member row after.
  if (kContribution && !DisplayUtil::ClickCheck(sender, 8)) return;
  AudioManager::playConfirmBtn();
  if (!kContribution && !DisplayUtil::ClickCheck(sender, 8)) return;
  ModuleManager* windows = ModuleManager::Instance();
  auto* card = windows ? dynamic_cast<GuildMemberInfoModule*>(
                             windows->showModuleInLayer(module::kGuildMemberInfo, LayerManager::PanelLayer()))
                       : nullptr;
  // The card's setData takes a non-const reference, so it gets a local copy and cannot alter the
  // record this row is showing.
  GuildMemberData member = this->m_data;
  if (card) card->setData(member);
}

// The member functions are defined in this source file, not in the header, so other files can link
// only against the pairings instantiated here; a further pairing of grid and flag needs its own
// line.
template class GuildMemberCell<GuildMemberGrid, false>;
template class GuildMemberCell<GuildRankGrid, true>;

// Undoes the add at the end of init; without it the manager would be left with a pointer to a
// destroyed cell. It also runs when init failed before that add.
GuildInfoMemberApplyItem::~GuildInfoMemberApplyItem() { ResponderManager::remove(this); }

bool GuildInfoMemberApplyItem::init() {
  if (!plat::Layer::init()) return false;
  m_pContentNode = guild_ui::loadInto("GuildInfoMemberApplyItem", CSDGuildInfoMemberApplyItem, this);
  if (!m_pContentNode) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_apply", [this](plat::Ref* s) { onGet(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_refuse", [this](plat::Ref* s) { onRefuse(s); });
  DisplayUtil::setSwallowTouches(m_pContentNode, "btn_1", false);
  m_width = kCellWidth;
  m_height = kCellHeight;
  const GuildModel* guild = GuildModel::Instance();
  // The right is read once per cell and not again in setData, so a reused cell keeps the button
  // state it was created with. Without a model both buttons are off.
  const bool allowed = guild && guild->selfPurviewMarkCheck(guild_right::kApplicants);
  guild_ui::setButtonOn(m_pContentNode, "btn_apply", allowed);
  guild_ui::setButtonOn(m_pContentNode, "btn_refuse", allowed);
  ResponderManager::add(this);
  return true;
}

void GuildInfoMemberApplyItem::setData(const GuildApplicantData& applicant) {
  m_data = applicant;
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetImg(root, "img_icon", StringUtil::Format("flag_%d.png", applicant.value7));
  DisplayUtil::SetTextString(root, "txt_id", std::string());
  DisplayUtil::SetTextString(root, "txt_name", applicant.name);
  DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", applicant.value5));
  DisplayUtil::SetTextString(root, "txt_num", StringUtil::Format("%d", applicant.value6));
}

void GuildInfoMemberApplyItem::listResponder() { m_responderIds = {kEventGuildApplicantInvalid}; }

// Each registered applicant cell hears this event, and comparing ids picks the one concerned: with
// rows for players 101, 102 and 103, an event for 102 makes just the second row show the tip and
// ask for the list again. The row itself is not removed here.
void GuildInfoMemberApplyItem::handleResponder(int id, ...) {
  if (id != kEventGuildApplicantInvalid) return;
  va_list args;
  va_start(args, id);
  long long playerId = 0;
  readEvent<kEventGuildApplicantInvalid>(args, playerId);
  va_end(args);
  // A cell the grid let go of may live to the end of the frame: it no
  // longer stands for an applicant.
  if (playerId != m_data.playerId || !getParentGrid()) return;
  ModelUi::showFormatTip("guild_apply_invalid", m_data.name);
  GuildCGMessage::CG_GUILD_APPLICANT_LIST();
}

// Sends the request and leaves the row and its buttons as they are; the list changes when
// kEventGuildApplicantList makes the tab refill.
void GuildInfoMemberApplyItem::onGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  GuildCGMessage::CG_GUILD_APPLICANT_AGREE(m_data.playerId);
}

void GuildInfoMemberApplyItem::onRefuse(plat::Ref*) {
  AudioManager::playConfirmBtn();
  GuildCGMessage::CG_GUILD_APPLICANT_REJECT(m_data.playerId);
}

}  // namespace zarn
