/*
 * Runs the info page of the guild window, with four inner views that are built when first asked
 * for and then kept. The first is an intro drawn straight from GuildModel, while refreshing one of
 * the others sends a request for its list. The intro sets up its buttons from the player's rights
 * in init, then redraws whole on the panel event or in part on narrower events. Edits and clicks
 * send messages to the server, and the labels wait for the matching event; quitting is the
 * exception, as it also changes the model at once.
 */
#include "ui/social/GuildInfoTab.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GuildModel.h"
#include "data/ModelUi.h"
#include "data/PlayerModel.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/social/GuildMemberLists.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

// Player property groups of the guild values (bits 25 and 26 of 110000).
constexpr int kGuildPropertyBits = 0x6000000;

// Without a guild model no right is granted, so controls that depend on one start hidden or off.
bool hasRight(int bits) {
  const GuildModel* guild = GuildModel::Instance();
  return guild && guild->selfPurviewMarkCheck(bits);
}

// Gives 0 when there is no player model, and the member list request is then sent with that 0.
int64_t ownGuildId() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().guildId : 0;
}

void openPanel(ModuleType type) {
  if (ModuleManager* windows = ModuleManager::Instance()) windows->showModuleInLayer(type, LayerManager::PanelLayer());
}

// Built once, a child of the info tab itself; null when its init failed.
template <typename View>
View* buildInner(View*& stored, plat::Node* parent) {
  // The reference writes the new view into the caller's member, which is how later calls find it.
  // A failed build leaves that member null, so the next call tries again.
  if (stored) return stored;
  stored = plat::createAndInit<View>();
  if (stored) parent->addChild(stored);
  return stored;
}

}  // namespace

GuildInfoTab::GuildInfoTab() : BaseTabsUIModule(module::kNone, CSDGuildInfoTab) {}

bool GuildInfoTab::init() {
  // Set ahead of the base init so that the tab count is in place for whatever the base class does
  // there.
  m_maxTab = 4;
  return BaseTabsUIModule::init();
}

void GuildInfoTab::show() {
  ResponderManager::add(this);
  updateView();
}

// The labels follow the base call and take their keys from the tab number: tab 3 writes
// tab.tab_3.txt from guild_info_tab_3.
void GuildInfoTab::initTabs() {
  BaseTabsUIModule::initTabs();
  for (int tab = 1; tab <= 4; ++tab)
    DisplayUtil::SetTextString(m_pContentNode, StringUtil::Format("tab.tab_%d.txt", tab),
                               LangManager::getStr(StringUtil::Format("guild_info_tab_%d", tab)));
}

plat::Node* GuildInfoTab::getTabView(int tab) {
  switch (tab) {
    case 1:
      return buildInner(m_pIntro, this);
    case 2:
      return buildInner(m_pMembers, this);
    case 3:
      return buildInner(m_pRanking, this);
    case 4:
      return buildInner(m_pApplicants, this);
    default:
      return nullptr;
  }
}

// A current tab outside 1 to 4 selects tab 1 and stops there. Tab 1 needs no request, since its
// view draws from the model. Tabs 2 and 3 share the member list request, while tab 4 asks for the
// applicants.
void GuildInfoTab::updateView() {
  if (m_curTab < 1 || m_curTab > 4) {
    showTab(1);
    return;
  }
  if (m_curTab == 1) {
    if (m_pIntro) m_pIntro->show();
  } else if (m_curTab == 4) {
    GuildCGMessage::CG_GUILD_APPLICANT_LIST();
  } else {
    GuildCGMessage::CG_GUILD_MEMBER_LIST(ownGuildId());
  }
}

GuildInfoTabIntroTab::GuildInfoTabIntroTab() : BaseUIModule(module::kNone) {}

GuildInfoTabIntroTab::~GuildInfoTabIntroTab() {
  // The box was given this object as its delegate. Clearing that keeps a box that lives longer
  // from calling into a destroyed tab.
  if (m_pApplyLevelBox) m_pApplyLevelBox->setDelegate(nullptr);
}

void GuildInfoTabIntroTab::listResponder() {
  m_responderIds = {kEventOpenGuildPanel, kEventModifyGuildFlag, kEventModifyGuildApplyLevelLimit,
                    kEventPropertyChanged};
}

// Narrow events redraw just their own part, so a flag or level limit change does not go through
// updateView, which may also show the arrow.
void GuildInfoTabIntroTab::handleResponder(int id, ...) {
  switch (id) {
    case kEventOpenGuildPanel:
      updateView();
      break;
    case kEventModifyGuildFlag:
      updateFlagView();
      break;
    case kEventModifyGuildApplyLevelLimit:
      updateLimitView();
      break;
    case kEventPropertyChanged: {
      va_list args;
      va_start(args, id);
      int mask = 0;
      readEvent<kEventPropertyChanged>(args, mask);
      va_end(args);
      // The mask combines many property groups. 0x2000000 or 0x4000000 passes this test, while
      // 0x200 gives 0 and leaves the labels alone.
      if (mask & kGuildPropertyBits) updateContributeValueView();
      break;
    }
    default:
      break;
  }
}

bool GuildInfoTabIntroTab::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = guild_ui::loadInto("GuildInfoTabIntroTab", CSDGuildInfoTabIntroTab, this);
  if (!m_pContentNode) return false;
  plat::Node* root = m_pContentNode;
  DisplayUtil::AddClickEventListener(root, "btn_icon", [this](plat::Ref* s) { onChangeFlag(s); });
  DisplayUtil::AddClickEventListener(root, "btn_access_list", [this](plat::Ref* s) { onPurviewList(s); });
  DisplayUtil::AddClickEventListener(root, "btn_edit", [this](plat::Ref* s) { onEditIntro(s); });
  DisplayUtil::AddClickEventListener(root, "btn_quit", [this](plat::Ref* s) { onQuitGuild(s); });
  DisplayUtil::AddClickEventListener(root, "btn_log", [this](plat::Ref* s) { onLog(s); });
  DisplayUtil::AddClickEventListener(root, "btn_daily_reward", [this](plat::Ref* s) { onReward(s); });
  // The box may come back null, so the destructor and the code below test it before use.
  m_pApplyLevelBox = guild_ui::editBoxOver(DisplayUtil::GetChildByName(root, "btn_apply_level"), 20, 2,
                                           plat::ui::EditBox::InputMode::NUMERIC, this);

  // The rights as the intro is built; a later change shows once the guild
  // window is built again.
  const bool flag = hasRight(guild_right::kChangeFlag);
  guild_ui::setButtonOn(root, "btn_icon", flag);
  DisplayUtil::SetNodeVisible(root, "btn_icon", flag);
  const bool notice = hasRight(guild_right::kNotice);
  // The notice and the level limit hang on one right, so both buttons are switched together.
  for (const char* path : {"btn_edit", "btn_apply_level"}) {
    DisplayUtil::SetNodeVisible(root, path, notice);
    guild_ui::setButtonOn(root, path, notice);
  }
  // The input box is a separate control from the button it is placed over, so it has to be
  // switched on or off by itself.
  if (m_pApplyLevelBox) m_pApplyLevelBox->setEnabled(notice);
  guild_ui::setButtonOn(root, "btn_quit", true);
  guild_ui::setButtonOn(root, "btn_daily_reward", hasRight(guild_right::kDailyReward));
  return true;
}

void GuildInfoTabIntroTab::show() {
  ResponderManager::add(this);
  updateView();
}

// Redraws the whole intro from the model; without a model the old texts stay. A missing player
// only empties the guild name. The model is taken non-const because the arrow request is cleared
// at the end.
void GuildInfoTabIntroTab::updateView() {
  GuildModel* guild = GuildModel::Instance();
  const PlayerModel* player = PlayerModel::Instance();
  if (!guild) return;
  plat::Node* root = m_pContentNode;
  updateFlagView();
  DisplayUtil::SetTextString(root, "txt_name",
                             LangManager::getFormatStr("guild_name_label", player ? player->getHuman().guildName : ""));
  DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", guild->level));
  DisplayUtil::SetTextString(root, "txt_leader", LangManager::getFormatStr("guild_leader_name_label", guild->leaderName));
  DisplayUtil::SetTextString(root, "txt_leader2",
                             LangManager::getFormatStr("guild_dpleader_name_label", guild->deputyName));
  DisplayUtil::SetTextString(root, "txt_count",
                             LangManager::getFormatStr("guild_member_count_label", guild->memberCount, guild->memberLimit));
  DisplayUtil::SetTextString(root, "txt_dev_count",
                             LangManager::getFormatStr("guild_dev_count_label", guild->devValue, guild->devNeeded));
  updateLimitView();
  DisplayUtil::SetTextString(root, "txt_contribute",
                             LangManager::getFormatStr("guild_daily_dev_label", guild->todayDev1, guild->todayDev2));
  DisplayUtil::SetTextString(root, "txt_job",
                             LangManager::getFormatStr("guild_position_label", guild_ui::positionName(guild->position)));
  updateContributeValueView();
  DisplayUtil::SetTextString(root, "notice.txt_notice", guild->notice);
  plat::log("GuildInfoTabIntroTab::updateView");
  // From the first redraw on, this button follows the model's flag and no longer the state init
  // gave it.
  guild_ui::setButtonOn(root, "btn_daily_reward", guild->dailyRewardAvailable);

  plat::Node* reward = DisplayUtil::FindChildByName(root, "btn_daily_reward");
  // m_arrowAtDailyReward is a one-time request to point at the reward button. It is cleared below
  // whether or not an arrow could be shown, so a later redraw does not bring the arrow up again.
  if (guild->m_arrowAtDailyReward && reward) {
    ModuleManager* windows = ModuleManager::Instance();
    auto* arrow = windows ? dynamic_cast<ArrowModule*>(windows->showModule(module::kArrow)) : nullptr;
    if (arrow) arrow->setData(reward, 0, 20, 0);
  }
  guild->m_arrowAtDailyReward = false;
}

void GuildInfoTabIntroTab::updateFlagView() {
  const GuildModel* guild = GuildModel::Instance();
  if (!guild) return;
  // The flag number picks the image: flag 3 loads guild_icon_3.png.
  DisplayUtil::SetImg(m_pContentNode, "junhui.guild_icon_1", StringUtil::Format("guild_icon_%d.png", guild->flag));
}

void GuildInfoTabIntroTab::updateLimitView() {
  const GuildModel* guild = GuildModel::Instance();
  if (!guild) return;
  DisplayUtil::SetTextString(m_pContentNode, "txt_apply_level",
                             LangManager::getFormatStr("guild_apply_level_limit_label", guild->applyLevelLimit));
}

// Kept apart from updateView so that a property change can refresh these two labels alone.
void GuildInfoTabIntroTab::updateContributeValueView() {
  const GuildModel* guild = GuildModel::Instance();
  if (!guild) return;
  DisplayUtil::SetTextString(m_pContentNode, "txt_contribute_total",
                             LangManager::getFormatStr("guild_contribute_total_label", guild->totalContribution));
  DisplayUtil::SetTextString(m_pContentNode, "txt_contribute_value",
                             LangManager::getFormatStr("guild_contribute_value_label", guild->contribution));
}

void GuildInfoTabIntroTab::editBoxEditingDidEnd(plat::ui::EditBox* box) {
  if (!box) return;
  const std::string input = box->getText();
  // Text that is not a number becomes -1, which fails the range test below and so shares the tip
  // with levels that are too high. Both 0 and kMaxApplyLevel itself are accepted.
  const int level = StringUtil::IsNumber(input) ? StringUtil::ParseInt(input, -1) : -1;
  if (level >= 0 && level <= kMaxApplyLevel) {
    GuildCGMessage::CG_MODIFY_GUILD_APPLY_LEVEL_LIMIT(level);
  } else {
    ModelUi::showTip("guild_input_number_tip");
  }
  // Emptied after good and bad input alike, because the limit in force is shown by
  // txt_apply_level, which changes on the server's event.
  box->setText(std::string());
}

void GuildInfoTabIntroTab::onChangeFlag(plat::Ref*) {
  AudioManager::playConfirmBtn();
  openPanel(module::kGuildSelectIcon);
}

void GuildInfoTabIntroTab::onPurviewList(plat::Ref*) {
  AudioManager::playConfirmBtn();
  openPanel(module::kGuildRight);
}

void GuildInfoTabIntroTab::onEditIntro(plat::Ref*) {
  AudioManager::playConfirmBtn();
  openPanel(module::kGuildEditDesr);
}

void GuildInfoTabIntroTab::onLog(plat::Ref*) {
  AudioManager::playConfirmBtn();
  openPanel(module::kGuildLog);
}

void GuildInfoTabIntroTab::onReward(plat::Ref*) {
  AudioManager::playConfirmBtn();
  // Sent before the request and on every click, whether or not an arrow is showing.
  ResponderManager::dispatch<kEventArrowButton>();
  GuildCGMessage::CG_DRAW_GUILD_DAILY_BONUS();
}

void GuildInfoTabIntroTab::onQuitGuild(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ModuleManager* windows = ModuleManager::Instance();
  if (!windows) return;
  windows->showTipAskModule(
      this, LangManager::getStr("tip_title"), LangManager::getStr("guild_quit_tip"), std::string(),
      LangManager::getStr("confirm"), LangManager::getStr("cancel"),
      [] {
        GuildCGMessage::CG_GUILD_QUIT();
        // Leaving does not wait for the server.
        if (GuildModel* guild = GuildModel::Instance()) guild->doQuit();
      },
      nullptr);
}

}  // namespace zarn
