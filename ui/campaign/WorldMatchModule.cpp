/*
 * Draws the world-war window and its two reward tables from the worldWar state in WorldModel, and
 * keeps no copy of that data beyond the last countdown value. Showing the match window sends a
 * request and blanks the view; the reply's event then fills it and starts a tick that refreshes
 * the time left. Its buttons open the rank and reward windows on the panel layer. The reward
 * tables send no request and do not listen for events: they read the same model once, when shown,
 * so the match window's reply has to be in the model by then.
 */
#include "ui/campaign/WorldMatchModule.h"

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/TimeUtil.h"
#include "data/WorldModel.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/WorldUi.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

// Returns null when there is no module manager, so a caller that uses the result must check it.
BaseUIModule* openOnPanel(ModuleType type) {
  ModuleManager* modules = ModuleManager::Instance();
  return modules ? modules->showModuleInLayer(type, LayerManager::PanelLayer()) : nullptr;
}

// Only a negative rank means unranked; 0 is printed as a number.
std::string rankText(int rank) { return rank < 0 ? LangManager::getStr("rank_no") : world_ui::num(rank); }

}  // namespace

WorldMatchModule::WorldMatchModule() : BaseUIModule(module::kWorldMatch) {}

WorldMatchModule::~WorldMatchModule() { ResponderManager::remove(this); }

void WorldMatchModule::listResponder() { m_responderIds = {kEventWorldWarInfo}; }

// The variadic arguments are not read: the event only signals that the model has changed, and
// updateView fetches the values from there.
void WorldMatchModule::handleResponder(int id, ...) {
  if (id == kEventWorldWarInfo) updateView();
}

// Builds in two steps: the shared frame goes into this module, then the match layout into the
// frame's "node_content". The title and close button therefore belong to m_pBgNode, everything
// else to m_pContentNode. Joining the bus comes last, so an event cannot reach updateView before
// both node trees exist.
bool WorldMatchModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pBgNode = world_ui::loadInto("WorldMatchModule", CSDWorldMatchFrame, this);
  if (!m_pBgNode) return false;
  m_pContentNode = world_ui::loadInto("WorldMatchModule", CSDWorldMatchModule,
                                      DisplayUtil::GetChildByName(m_pBgNode, "node_content"));
  if (!m_pContentNode) return false;
  DisplayUtil::SetTextString(m_pBgNode, "txt_title", LangManager::getStr("world_war_title"));
  DisplayUtil::AddClickEventListener(m_pBgNode, "btn_close", [this](plat::Ref* s) { onClose(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_player.btn_rank", [this](plat::Ref* s) { onHumanRankClick(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_player.btn_reward",
                                     [this](plat::Ref* s) { onHumanRewardClick(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_guild.btn_rank", [this](plat::Ref* s) { onGuildRankClick(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_guild.btn_reward",
                                     [this](plat::Ref* s) { onGuildRewardClick(s); });
  ResponderManager::add(this);
  return true;
}

// The view stays blank until the reply's event arrives. A reply handled before clearView had run
// would be wiped again.
void WorldMatchModule::show() {
  SceneCGMessage::CG_WORLD_WAR_INFO();
  clearView();
}

// Sets the hidden state that updateView builds on, as that method mostly just reveals nodes. It
// also stops the tick of an earlier showing. m_countdown is left alone, so getCountdown keeps its
// old value until the next reply or tick.
void WorldMatchModule::clearView() {
  for (const char* block : {"node_player", "node_guild"}) {
    const std::string b = block;
    DisplayUtil::SetNodeVisible(m_pContentNode, b + ".txt_countdown", false);
    DisplayUtil::SetNodeVisible(m_pContentNode, b + ".txt_not_open", false);
    DisplayUtil::SetNodeVisible(m_pContentNode, b + ".node_score", false);
    DisplayUtil::SetButtonEnabled(m_pContentNode, b + ".btn_reward", false, true, false);
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_guild.txt_tips", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "txt_tips", false);
  unschedule(kTickKey);
}

void WorldMatchModule::updateView() {
  const WorldModel* world = WorldModel::Instance();
  if (!world) return;
  const WorldWarState& war = world->worldWar;
  // Signed: a war that is over must not count down again from a wrapped value.
  m_countdown = world->getWorldWarLeftMs();
  // This branch makes the countdown labels visible but leaves their text to updateCustom.
  if (m_countdown > 0) {
    for (const char* path : {"node_player.txt_countdown", "node_player.node_score", "node_guild.txt_countdown",
                             "node_guild.node_score"})
      DisplayUtil::SetNodeVisible(m_pContentNode, path, true);
    DisplayUtil::SetTextString(m_pContentNode, "node_player.node_score.txt_myscore_num", world_ui::num(war.score));
    DisplayUtil::SetTextString(m_pContentNode, "node_player.node_score.txt_myrank_num", rankText(war.rank));
    DisplayUtil::SetTextString(m_pContentNode, "node_guild.node_score.txt_myscore_num", world_ui::num(war.guildScore));
    DisplayUtil::SetTextString(m_pContentNode, "node_guild.node_score.txt_myrank_num", rankText(war.guildRank));
    // Ticks once a second, with a repeat count in whole seconds: a phaseLeftMs of 90500 gives 90.
    // The key is what lets clearView cancel it.
    schedule([this](float dt) { updateCustom(dt); }, 1.0f, static_cast<unsigned>(war.phaseLeftMs / 1000), 0.0f,
             kTickKey);
  } else {
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_player.txt_not_open", true);
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_guild.txt_not_open", true);
  }
  // With any other row count the button stays disabled, as clearView left it.
  if (war.humanBonus.size() == kRewardRows)
    DisplayUtil::SetButtonEnabled(m_pContentNode, "node_player.btn_reward", true, true, false);
  // Has to follow the countdown branch: without a full guild list the guild score is hidden again,
  // even if the running war has just revealed it, and the tip takes its place.
  if (war.guildBonus.size() == kRewardRows) {
    DisplayUtil::SetButtonEnabled(m_pContentNode, "node_guild.btn_reward", true, true, false);
  } else {
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_guild.txt_tips", true);
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_guild.node_score", false);
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, "txt_tips", true);
  DisplayUtil::SetTextString(m_pContentNode, "txt_tips",
                             LangManager::getFormatStr("world_war_rank_open_tip", war.openTipValue1, war.openTipValue2));
}

void WorldMatchModule::updateCustom(float) {
  // From the time of receipt on every tick, so late ticks do not drift.
  const WorldModel* world = WorldModel::Instance();
  // A missing model counts as no time left, so the labels disappear instead of freezing on an old
  // time.
  m_countdown = world ? std::max<int64_t>(0, world->getWorldWarLeftMs()) : 0;
  if (m_countdown <= 0) {
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_player.txt_countdown", false);
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_guild.txt_countdown", false);
    return;
  }
  // The value is above zero here, so the cast to unsigned cannot wrap.
  const std::string left =
      LangManager::getFormatStr("left_time_1", TimeUtil::GetFormatStr(static_cast<unsigned long>(m_countdown)));
  DisplayUtil::SetTextString(m_pContentNode, "node_player.txt_countdown", left);
  DisplayUtil::SetTextString(m_pContentNode, "node_guild.txt_countdown", left);
}

// Leaving the parent may release this window, so remove() stays the last call.
void WorldMatchModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

void WorldMatchModule::onHumanRankClick(plat::Ref*) { openOnPanel(module::kWorldWarRank); }

void WorldMatchModule::onHumanRewardClick(plat::Ref*) { openOnPanel(module::kWorldWarPlayerReward); }

void WorldMatchModule::onGuildRankClick(plat::Ref*) {
  // Opens the same window as the player's rank button, then switches it to tab 2. The cast of a
  // null result is null too, so a window that failed to open just skips the switch.
  if (auto* ranks = dynamic_cast<BaseTabsUIModule*>(openOnPanel(module::kWorldWarRank))) ranks->showTab(2);
}

void WorldMatchModule::onGuildRewardClick(plat::Ref*) {
  const WorldModel* world = WorldModel::Instance();
  if (world && world->worldWar.guildBonus.size() > 10)
    openOnPanel(module::kWorldWarGuildReward);
  else
    TipsPopupNotice::ShowNotice(LangManager::getStr("world_war_not_in_guild_tip"));
}

// --- reward tables ---

WorldWarRewardModule::WorldWarRewardModule(ModuleType type, const char* owner, const char* path)
    : BaseUIModule(type), m_owner(owner), m_path(path) {}

// Loads the layout that the subclass named in its constructor. Filling waits for show(), since
// fill() is virtual and needs m_pContentNode.
bool WorldWarRewardModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = world_ui::loadInto(m_owner, m_path, this);
  if (!m_pContentNode) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "panel_close_self", [this](plat::Ref* s) { onClose(s); });
  return true;
}

// The result of fill() is ignored: without a full list the window still opens, with the layout's
// own texts.
void WorldWarRewardModule::show() { fill(); }

// Places the item's origin at the top of the scroll area, whichever of content and view is taller.
// Content 900 high in a view of 600 puts it at 900; content 400 high puts it at 600, so a short
// table starts at the top edge instead of lower down. A missing item leaves size null, so the one
// check covers both.
void WorldWarRewardModule::updateScroll() {
  auto* view = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
  plat::Node* item = DisplayUtil::FindChildByName(m_pContentNode, "scroll.node_item");
  plat::Node* size = item ? DisplayUtil::FindChildByName(item, "size") : nullptr;
  if (!view || !size) return;
  const plat::Size s = size->getContentSize();
  item->setPosition(0, std::max(s.height, view->getContentSize().height));
  view->setInnerContainerSize(s);
}

void WorldWarRewardModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

WorldWarPlayerRewardModule::WorldWarPlayerRewardModule()
    : WorldWarRewardModule(module::kWorldWarPlayerReward, "WorldWarPlayerRewardModule",
                           CSDWorldWarPlayerRewardModule) {}

// Row 0 is the player's own line and rows 1 to 10 go to "node_1" to "node_10", so the list order
// decides the band. The scroll area is sized even when the list is not full.
bool WorldWarPlayerRewardModule::fill() {
  const WorldModel* world = WorldModel::Instance();
  const auto* rows = world ? &world->worldWar.humanBonus : nullptr;
  const bool full = rows && rows->size() == WorldMatchModule::kRewardRows;
  if (full) {
    const WorldWarHumanBonusData& own = rows->front();
    DisplayUtil::SetTextString(m_pContentNode, "scroll.node_item.txt_rank",
                               own.rank < 0 ? LangManager::getStr("world_war_rank_your_no")
                                            : LangManager::getFormatStr("world_war_rank_your_rank", own.rank));
    DisplayUtil::SetTextString(m_pContentNode, "scroll.node_item.txt_1", world_ui::num(own.firstNumber));
    DisplayUtil::SetTextString(m_pContentNode, "scroll.node_item.txt_2", world_ui::num(own.secondNumber));
    for (std::size_t i = 1; i < rows->size(); ++i) {
      const std::string band = "scroll.node_item.node_" + std::to_string(i) + ".";
      const WorldWarHumanBonusData& row = (*rows)[i];
      DisplayUtil::SetTextString(m_pContentNode, band + "txt_id", world_ui::num(row.rank));
      DisplayUtil::SetTextString(m_pContentNode, band + "txt_1", world_ui::num(row.firstNumber));
      DisplayUtil::SetTextString(m_pContentNode, band + "txt_2", world_ui::num(row.secondNumber));
    }
  }
  updateScroll();
  return full;
}

WorldWarGuildRewardModule::WorldWarGuildRewardModule()
    : WorldWarRewardModule(module::kWorldWarGuildReward, "WorldWarGuildRewardModule", CSDWorldWarGuildRewardModule) {}

bool WorldWarGuildRewardModule::fill() {
  const WorldModel* world = WorldModel::Instance();
  const auto* rows = world ? &world->worldWar.guildBonus : nullptr;
  // Unlike the player table, this returns before updateScroll when the list is missing or not
  // full.
  if (!rows || rows->size() != WorldMatchModule::kRewardRows) return false;
  const WorldWarGuildBonusData& own = rows->front();
  DisplayUtil::SetTextString(m_pContentNode, "scroll.node_item.txt_rank",
                             own.rank < 0 ? LangManager::getStr("world_war_rank_guild_your_no")
                                          : LangManager::getFormatStr("world_war_rank_guild_your_rank", own.rank));
  // The labels run one behind the fields: value2 goes to "txt_1", value3 to "txt_2" and value4 to
  // "txt_3", here and in the bands below.
  DisplayUtil::SetTextString(m_pContentNode, "scroll.node_item.txt_1", world_ui::num(own.value2));
  DisplayUtil::SetTextString(m_pContentNode, "scroll.node_item.txt_2", world_ui::num(own.value3));
  DisplayUtil::SetTextString(m_pContentNode, "scroll.node_item.txt_3", world_ui::num(own.value4));
  for (std::size_t i = 1; i < rows->size(); ++i) {
    const std::string band = "scroll.node_item.node_" + std::to_string(i) + ".";
    const WorldWarGuildBonusData& row = (*rows)[i];
    DisplayUtil::SetTextString(m_pContentNode, band + "txt_id", world_ui::num(row.rank));
    DisplayUtil::SetTextString(m_pContentNode, band + "txt_1", world_ui::num(row.value2));
    DisplayUtil::SetTextString(m_pContentNode, band + "txt_2", world_ui::num(row.value3));
    DisplayUtil::SetTextString(m_pContentNode, band + "txt_3", world_ui::num(row.value4));
  }
  updateScroll();
  return true;
}

}  // namespace zarn
