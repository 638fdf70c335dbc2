/*
 * Draws a one-entry function list that leads to the guild technologies, and from there to a window
 * for a single technology. Opening the technology list only sends a request; its rows are built
 * from GuildModel when an event arrives. Each row keeps a copy of its record and hands another to
 * the window it opens, so that window must get setData after it is shown: neither its init nor its
 * show draws the technology. The donation window renews its copy when an update event names its
 * techId. Donating sends requests and changes no local value, so the display moves with the
 * events.
 */
#include "ui/social/GuildFuncTab.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GuildModel.h"
#include "data/ModelUi.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

// The techId whose value11 is divided by 100 before it is shown, through a format of its own;
// other ids show value11 unchanged.
constexpr int kPercentTech = 7;

// Shows the window first and fills it second, because setData draws into nodes that the window's
// init loads. A missing manager or a window of another type ends the call without filling
// anything.
template <typename Cell, typename Record>
void openTechWindow(ModuleType type, const Record& record) {
  ModuleManager* windows = ModuleManager::Instance();
  auto* window = windows ? dynamic_cast<Cell*>(windows->showModuleInLayer(type, LayerManager::PanelLayer())) : nullptr;
  // setData takes a non-const reference, so the const record needs a local copy to bind to.
  GuildTechInfoData copy = record;
  if (window) window->setData(copy);
}

}  // namespace

// --- functions tab ---

GuildFuncTab::GuildFuncTab() : BaseUIModule(module::kNone) {}

// A layout that fails to load fails the tab, but a missing ScrollView does not: m_pGrid then stays
// null and updateView returns early. show() comes last because it fills the grid made just above
// it.
bool GuildFuncTab::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = guild_ui::loadInto("GuildFuncTab", CSDGuildFuncTab, this);
  if (!m_pContentNode) return false;
  m_pContentNode->setPosition(0, -1136);
  if (auto* view = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "ScrollView_1")) {
    plat::log("[GuildFuncTab]m_pGrid added!");
    m_pGrid = guild_ui::makeListGrid<GuildFuncGrid>(view, this, &GuildFuncTab::updateScroll);
  }
  ResponderManager::add(this);
  show();
  return true;
}

void GuildFuncTab::updateView() {
  if (!m_pGrid) return;
  m_pGrid->setDatas({GuildFuncData{0}});
  updateScroll(nullptr);
}

// The grid gets this method as its callback, hence the item parameter. The item is ignored, so
// updateView can pass nullptr after setting the data.
void GuildFuncTab::updateScroll(GuildFuncItem*) {
  guild_ui::placeInScroll(m_pGrid, DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "ScrollView_1"));
}

bool GuildFuncItem::init() {
  if (!plat::Layer::init()) return false;
  m_pContentNode = guild_ui::loadInto("GuildFuncItem", CSDGuildFuncItem, this);
  if (!m_pContentNode) return false;
  m_width = 608;
  m_height = 147;
  return true;
}

void GuildFuncItem::setData(const GuildFuncData& data) {
  m_data = data;
  // setData can run more than once on a cell, and m_wired keeps a second call from adding another
  // listener, which would make one click act twice.
  if (data.kind == 0 && !m_wired) {
    m_wired = true;
    DisplayUtil::AddClickEventListener(m_pContentNode, "btn_enter", [this](plat::Ref* s) { onBtn1(s); });
  }
}

void GuildFuncItem::onBtn1(plat::Ref*) {
  AudioManager::playConfirmBtn();
  // The listener stays once it is wired, so the kind is checked again at click time in case the
  // cell has since been given other data.
  if (m_data.kind != 0) return;
  if (ModuleManager* windows = ModuleManager::Instance())
    windows->showModuleInLayer(module::kGuildTech, LayerManager::ModuleLayer());
}

// --- technology list ---

GuildTechModule::GuildTechModule() : BaseUIModule(module::kGuildTech) {}

void GuildTechModule::listResponder() {
  m_responderIds = {kEventGuildTechList, kEventGuildTechUpdate, kEventOpenGuildPanel};
}

void GuildTechModule::handleResponder(int id, ...) {
  // The panel event refreshes only the two contribution labels; both technology events rebuild the
  // sorted rows as well.
  if (id == kEventOpenGuildPanel) {
    updateLabels();
  } else {
    updateView();
  }
}

bool GuildTechModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = guild_ui::loadInto("GuildTechModule", CSDGuildTechModule, this);
  if (!m_pContentNode) return false;
  DisplayUtil::SetTextString(m_pContentNode, "bg_node.txt_title", LangManager::getStr("guild_tech_title"));
  DisplayUtil::AddClickEventListener(m_pContentNode, "bg_node.btn_close", [this](plat::Ref* s) { onClose(s); });
  if (auto* view = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "ScrollView_1")) {
    plat::log("[GuildTechModule]m_pGrid added!");
    m_pGrid = guild_ui::makeListGrid<GuildTechGrid>(view, this, &GuildTechModule::updateScroll);
  }
  ResponderManager::add(this);
  return true;
}

// Nothing is drawn here. init has already registered the responder, so the event that follows the
// reply finds this window listening and fills the grid.
void GuildTechModule::show() { GuildCGMessage::CG_GUILD_TECH_LIST(); }

void GuildTechModule::updateLabels() {
  const GuildModel* guild = GuildModel::Instance();
  if (!guild) return;
  DisplayUtil::SetTextString(m_pContentNode, "txt_tips_1",
                             LangManager::getFormatStr("guild_tech_contrib_label_1", guild->techContrib1, guild->techContrib2));
  DisplayUtil::SetTextString(m_pContentNode, "txt_tips",
                             LangManager::getFormatStr("guild_tech_contrib_label_2", guild->totalContribution));
}

void GuildTechModule::updateView() {
  // The labels do not depend on the grid, so they are refreshed before the check that may end the
  // call.
  updateLabels();
  const GuildModel* guild = GuildModel::Instance();
  if (!m_pGrid || !guild) return;
  // A copy in a stable order: equal needs keep the server's order.
  std::vector<GuildTechInfoData> techs = guild->getTechList();
  std::stable_sort(techs.begin(), techs.end(), &GuildModel::compairTechInfo);
  m_pGrid->setDatas(techs);
  updateScroll(nullptr);
}

void GuildTechModule::updateScroll(GuildTechItem*) {
  guild_ui::placeInScroll(m_pGrid, DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "ScrollView_1"));
}

void GuildTechModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

bool GuildTechItem::init() {
  if (!plat::Layer::init()) return false;
  m_pContentNode = guild_ui::loadInto("GuildTechItem", CSDGuildTechItem, this);
  if (!m_pContentNode) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_upgrade", [this](plat::Ref* s) { onUpgrade(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_info", [this](plat::Ref* s) { onInfo(s); });
  const GuildModel* guild = GuildModel::Instance();
  // The right is read once per cell, when it is created, and setData does not look at it again.
  // Exactly one of the two buttons is visible; without a guild model it is the info button.
  const bool donor = guild && guild->selfPurviewMarkCheck(guild_right::kTechDonate);
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_upgrade", donor);
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_info", !donor);
  m_width = 608;
  m_height = 147;
  return true;
}

// Fills the row and picks one of three states. The guild level is tested before the contribution
// total, so a level 3 guild facing order 5 sees the level tip even when its contribution is short
// too. With the level reached, a total of 400 against a value6 of 500 gives the contribution tip.
// A row that passes both tests hides txt_lock.
void GuildTechItem::setData(const GuildTechInfoData& tech) {
  m_data = tech;
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetTextString(root, "txt_name", LangManager::getFormatStr("array_name_with_lv", tech.text3, tech.value7));
  DisplayUtil::SetTextString(root, "txt_desc", tech.text4);
  DisplayUtil::SetTextString(root, "node_num.num_label", tech.text4);
  GuildModel::setupTechIcon(tech, root);
  // Hidden first because several paths below leave early; otherwise a cell given new data could
  // keep the mark of its former technology.
  DisplayUtil::SetNodeVisible(root, "can_do", false);
  const GuildModel* guild = GuildModel::Instance();
  if (!guild) return;
  if (guild->level < tech.order) {
    DisplayUtil::SetNodeVisible(root, "txt_lock", true);
    DisplayUtil::SetTextString(root, "txt_lock", LangManager::getFormatStr("guild_tech_level_limit_tip", tech.order));
  } else if (guild->totalContribution < tech.value6) {
    DisplayUtil::SetNodeVisible(root, "txt_lock", true);
    DisplayUtil::SetTextString(root, "txt_lock", LangManager::getFormatStr("guild_tech_contrib_limit_tip", tech.value6));
  } else {
    DisplayUtil::SetNodeVisible(root, "txt_lock", false);
    // The mark is for position 1 alone; for other positions it stays hidden as set above.
    if (guild->position != 1) return;
    DisplayUtil::SetNodeVisible(root, "can_do", true);
    // A need below 1 means there is no further progress to make: the text turns red with tip5. A
    // need of 200 gives green with tip4.
    const bool done = tech.value10 < 1;
    DisplayUtil::SetTextColor(root, "can_do", done ? plat::Color3B(255, 0, 0) : plat::Color3B(0, 215, 8));
    DisplayUtil::SetTextString(root, "can_do", LangManager::getStr(done ? "airforce_upgrade_tip5" : "airforce_upgrade_tip4"));
  }
}

void GuildTechItem::onUpgrade(plat::Ref*) {
  AudioManager::playConfirmBtn();
  openTechWindow<GuildTechUpgradeModule>(module::kGuildTechUpgrade, m_data);
}

void GuildTechItem::onInfo(plat::Ref*) {
  AudioManager::playConfirmBtn();
  // GuildTechInfoModule derives from the cast target, so the same helper serves both windows, and
  // the virtual updateView chooses which drawing is used.
  openTechWindow<GuildTechUpgradeModule>(module::kGuildTechInfo, m_data);
}

// --- donation and info windows ---

GuildTechUpgradeModule::GuildTechUpgradeModule()
    : GuildTechUpgradeModule(module::kGuildTechUpgrade, "GuildTechUpgradeModule", "guild_tech_upgrade_title") {}

// Both pointers are stored without copying the text and are read later in init, so callers must
// pass strings that outlive the window, as the literals used here do.
GuildTechUpgradeModule::GuildTechUpgradeModule(ModuleType type, const char* owner, const char* titleKey)
    : BaseUIModule(type), m_owner(owner), m_titleKey(titleKey) {}

void GuildTechUpgradeModule::listResponder() { m_responderIds = {kEventGuildTechUpdate}; }

// Update events go to the window whatever technology they concern, so other ids are dropped. If
// the model no longer has the technology, the old copy stays on screen.
void GuildTechUpgradeModule::handleResponder(int id, ...) {
  if (id != kEventGuildTechUpdate) return;
  va_list args;
  va_start(args, id);
  int techId = 0;
  readEvent<kEventGuildTechUpdate>(args, techId);
  va_end(args);
  if (techId != m_data.techId) return;
  const GuildModel* guild = GuildModel::Instance();
  const GuildTechInfoData* updated = guild ? guild->getTechByid(techId) : nullptr;
  if (!updated) return;
  m_data = *updated;
  updateView();
}

// Registers only. The technology is not known yet at this point; setData brings it and does the
// first drawing.
void GuildTechUpgradeModule::show() { ResponderManager::add(this); }

bool GuildTechUpgradeModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pBgNode = guild_ui::loadInto(m_owner, CSDGuildTechFrame, this);
  if (!m_pBgNode) return false;
  DisplayUtil::SetZOrder(m_pBgNode, "panel_stop", -100);
  DisplayUtil::AddClickEventListener(m_pBgNode, "panel_close_self", [this](plat::Ref* s) { onClose(s); });
  DisplayUtil::SetTextString(m_pBgNode, "Node_2.txt_title", LangManager::getStr(m_titleKey));
  // The content goes inside the frame's node_content, so the frame has to be loaded first. Failure
  // of either layout fails init.
  m_pContentNode = guild_ui::loadInto(m_owner, CSDGuildTechUpgradeModule,
                                      DisplayUtil::GetChildByName(m_pBgNode, "node_content"));
  if (!m_pContentNode) return false;
  // The info window shares this layout but must not donate, so its button gets no listener here
  // and its own init hides it.
  if (getModuleType() == module::kGuildTechUpgrade)
    DisplayUtil::AddClickEventListener(m_pContentNode, "btn_donation", [this](plat::Ref* s) { onDonate(s); });
  return true;
}

// Needs a successful init, since updateView writes into m_pContentNode. The call is virtual, so
// the info window draws its own version.
void GuildTechUpgradeModule::setData(GuildTechInfoData& tech) {
  m_data = tech;
  updateView();
}

void GuildTechUpgradeModule::showProgress() {
  const GuildTechInfoData& t = m_data;
  // Progress 50 of 200 gives 25. The need is tested first to avoid dividing by zero, and the
  // product is taken in double, so a large value8 cannot overflow an int when multiplied by 100.
  const float percent =
      t.value10 > 0 ? static_cast<float>(static_cast<double>(t.value8) * 100.0 / t.value10) : 100.0f;
  DisplayUtil::SetLoadingBarValue(m_pContentNode, "node_exp.expbar", percent);
  DisplayUtil::SetTextString(m_pContentNode, "node_exp.txt_expbar", StringUtil::Format("%d/%d", t.value8, t.value10));
}

void GuildTechUpgradeModule::updateView() {
  const GuildTechInfoData& t = m_data;
  GuildModel::setupTechIcon(t, m_pContentNode);
  showProgress();
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", LangManager::getFormatStr("array_name_with_lv", t.text3, t.value7));
  std::string desc = t.text4;
  // The effect joins the description only when both the level and the effect are at least 1. For
  // techId 7 a value11 of 500 is passed as 5, and integer division drops any remainder.
  if (t.value7 >= 1 && t.value11 >= 1) {
    desc = t.techId == kPercentTech ? LangManager::getFormatStr("string_to_per", t.text4, t.value11 / 100)
                                    : LangManager::getFormatStr("string_to_int", t.text4, t.value11);
  }
  DisplayUtil::SetTextString(m_pContentNode, "txt_desc", desc);
  // The label shows a quarter of the need while the donation asks a third.
  DisplayUtil::SetTextString(m_pContentNode, "txt_num", LangManager::getFormatStr("guild_tech_donate_label", t.value10 / 4));
}

void GuildTechUpgradeModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

void GuildTechUpgradeModule::onDonate(plat::Ref*) {
  AudioManager::playConfirmBtn();
  const GuildModel* guild = GuildModel::Instance();
  // Integer division rounds the threshold down: with a value10 of 100 it is 33, so 33 passes and
  // 32 gets the tip. A missing model ends in the same tip.
  if (!guild || guild->techContrib1 < m_data.value10 / 3) {
    ModelUi::showTip("guild_construct_not_enough_tip");
    return;
  }
  GuildCGMessage::CG_GUILD_UPGRADE_TECH(m_data.techId);
  // Asked for after the donation, so that the panel data requested is newer than the donation sent
  // before it.
  GuildCGMessage::CG_OPEN_GUILD_PANEL();
}

GuildTechInfoModule::GuildTechInfoModule()
    : GuildTechUpgradeModule(module::kGuildTechInfo, "GuildTechInfoModule", "guild_tech_info_title") {}

bool GuildTechInfoModule::init() {
  // The base init loads the nodes hidden below, so it has to succeed first.
  if (!GuildTechUpgradeModule::init()) return false;
  DisplayUtil::SetNodeVisible(m_pContentNode, "txt_num", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_donation", false);
  return true;
}

// Unlike the base version, this shows the plain description without the effect value and leaves
// out the donation label, which init has hidden.
void GuildTechInfoModule::updateView() {
  const GuildTechInfoData& t = m_data;
  showProgress();
  DisplayUtil::SetImg(m_pContentNode, "item_icon.item_icon", t.icon);
  GuildModel::setupTechIcon(t, m_pContentNode);
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", LangManager::getFormatStr("array_name_with_lv", t.text3, t.value7));
  DisplayUtil::SetTextString(m_pContentNode, "txt_desc", t.text4);
}

}  // namespace zarn
