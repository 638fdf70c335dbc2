/*
 * Runs the main screen's frame around the scenes: status values, window buttons, queue, chat and
 * badges. Its top, bottom, queue and chat layouts hang in shared layers, not under this node, so
 * the module holds its own reference to each and must take them down itself in remove or the
 * destructor. init loads and wires them, show subscribes and fills them, and from then on
 * handleResponder sends model events to update methods that mostly read the models afresh. Some
 * nodes are written by two of these methods, so the order of the calls in show matters.
 */
#include "ui/shell/MainFaceModule.h"

#include <cstdarg>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/GameConfig.h"
#include "core/LangManager.h"
#include "core/LayerManager.h"
#include "core/LocalStorage.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "core/TimeUtil.h"
#include "data/ActivityModel.h"
#include "data/ChatModel.h"
#include "data/GameFuncModel.h"
#include "data/GuideModel.h"
#include "data/GuildModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/UpCheckModel.h"
#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "ui/city/building/SilingbuModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"
#include "ui/social/GMAccess.h"

namespace zarn {

namespace {

constexpr float kPressZoom = 0.1f;
constexpr int kFuncWorld = kFuncWorldMap;
constexpr int kFuncLevy = kFuncResourceLevy;
constexpr int kSwitchReturn = kServerFuncHud1008;
constexpr int kSwitchLottery = kServerFuncHud1010;
constexpr int kHeadquarters = 1;
constexpr int kResourceTab = 3;
constexpr int kTroopTypesTab = 2;
constexpr float kBlinkInterval = 0.35f;
constexpr int kBlinkTimes = 3;
// The count-up of the power text is planned for 1.5 seconds; at the shortest interval that is 15
// steps of 0.1.
constexpr float kPowerAniSeconds = 1.5f;
constexpr float kPowerMinInterval = 0.1f;
constexpr unsigned kPowerMinRepeats = 15;

ModuleManager* windows() { return ModuleManager::Instance(); }

// Without the model a function counts as closed. The callers pass true for showTip when a tap asks
// and false when a button's visibility is worked out.
bool funcOpened(int funcId, bool showTip) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  return funcs && funcs->isFuncOpened(funcId, showTip);
}

bool serverFuncOpened(int id) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  return funcs && funcs->isServerFuncOpened(id);
}

// Whether there is an online gift at all, whatever its countdown says.
bool onlineBoxExists() {
  const ActivityModel* activity = ActivityModel::Instance();
  return activity && activity->onlineGift.available;
}

int resourceOf(const PlayerModel& player, int resId) { return player.getResource(resId); }

}  // namespace

MainFaceModule::MainFaceModule() : BaseUIModule(module::kMainFace) {}

// Does nothing for parts that remove has already taken down, as the pointers are null by then. The
// timelines are released here and not in remove.
MainFaceModule::~MainFaceModule() {
  for (plat::Node** node : {&m_pTopNode, &m_pBottomNode, &m_pQueueNode, &m_pChatNode}) {
    if (plat::Node* owned = std::exchange(*node, nullptr)) {
      owned->removeFromParent();
      owned->release();
    }
  }
  if (plat::ActionTimeline* timeline = std::exchange(m_pTopTimeline, nullptr)) timeline->release();
  if (plat::ActionTimeline* timeline = std::exchange(m_pLotteryTimeline, nullptr)) timeline->release();
}

bool MainFaceModule::init() {
  if (!BaseUIModule::init()) return false;
  struct Part {
    plat::Node** node;
    const char* path;
  };
  // A part is stored once it is retained, so if a later one fails to load, the destructor still
  // releases those before it.
  for (const Part& part : {Part{&m_pTopNode, CSDMainFaceTop}, Part{&m_pBottomNode, CSDMainFaceBottom},
                           Part{&m_pQueueNode, CSDMainFaceQueueList}, Part{&m_pChatNode, CSDMainFaceChatMini}}) {
    plat::Node* node = DisplayUtil::LoadLayout(part.path);
    if (!node) {
      plat::log("[MainFaceModule] create csd node of %s failed!!!", part.path);
      return false;
    }
    node->retain();
    *part.node = node;
  }
  m_pContentNode = m_pTopNode;
  m_pTopTimeline = plat::CSLoader::createTimeline(CSDMainFaceTop);
  if (m_pTopTimeline) {
    m_pTopTimeline->retain();
    m_pTopNode->runAction(m_pTopTimeline);
    // Runs at the end of the opening and of the closing animation alike; m_activityOpen tells
    // which state to settle in.
    m_pTopTimeline->setLastFrameCallFunc([this] { onActivityAniOver(); });
  }

  // The lottery popup is optional: if its layout or timeline is missing, init goes on and
  // m_pLotteryNode stays null, which its users test for.
  if (plat::Node* lottery = DisplayUtil::LoadLayout(CSDMainFaceTopLottery)) {
    if (plat::ActionTimeline* timeline = plat::CSLoader::createTimeline(CSDMainFaceTopLottery)) {
      m_pLotteryNode = lottery;
      lottery->setName("node_lottery_btns");
      lottery->setVisible(false);
      addChild(lottery);
      m_pLotteryTimeline = timeline;
      m_pLotteryTimeline->retain();
      lottery->runAction(m_pLotteryTimeline);
      // Opening ends on a last frame too, so the popup is hidden just when m_lotteryClosing is
      // set.
      m_pLotteryTimeline->setLastFrameCallFunc([this] {
        if (m_lotteryClosing && m_pLotteryNode) m_pLotteryNode->setVisible(false);
      });
    }
  }

  // From here the parts hang in the face layers and don't leave the screen with this node. The
  // lottery popup does, being its child.
  DisplayUtil::AddChild(LayerManager::FaceUnderlayer(), m_pTopNode, 5);
  DisplayUtil::AddChild(LayerManager::FaceUnderlayer(), m_pQueueNode);
  DisplayUtil::AddChild(LayerManager::FaceUnderlayer(), m_pChatNode);
  DisplayUtil::AddChild(LayerManager::FaceLayer(), m_pBottomNode, 20);
  DisplayUtil::AddChild(LayerManager::FaceLayer(), this);

  wireTopButtons();
  wireBottomButtons();
  wireQueueAndChat();
  resetChatView();
  updateHelpBtn();
  return true;
}

void MainFaceModule::wireTopButtons() {
  plat::Node* top = m_pTopNode;
  // Only where the console can open: a Release build leaves it out whatever
  // the debug switch says.
  DisplayUtil::SetNodeVisible(top, "node_activity.btn_gm", gmConsoleAvailable());
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_gm",
                                     [](plat::Ref*) { windows()->showModule(module::kGM); });
  DisplayUtil::AddClickEventListener(top, "btn_pack", [this](plat::Ref*) { onPackClick(); });
  DisplayUtil::SetButtonZoomScale(top, "node_top.btn_token", kPressZoom);
  DisplayUtil::AddClickEventListener(top, "node_top.btn_token", [](plat::Ref*) { HumanCGMessage::CG_BUY_TOKEN(); });
  for (const char* path : {"node_activity.btn_charge", "node_top.btn_charge", "node_activity.node_first_charge.btn"}) {
    // The first-charge button gets no press zoom, but the same tap as the other two.
    if (std::string(path) != "node_activity.node_first_charge.btn") DisplayUtil::SetButtonZoomScale(top, path, kPressZoom);
    DisplayUtil::AddClickEventListener(top, path, [this](plat::Ref*) {
      openInLayer(module::kCharge, LayerManager::PanelLv3Layer());
    });
  }
  DisplayUtil::AddClickEventListener(top, "node_vip.btn",
                                     [this](plat::Ref*) { openInLayer(module::kVip, LayerManager::PanelLayer()); });
  // Shared by two buttons in the activity group and one in the lottery popup. When the tap came
  // from the group, closing changes nothing to see, because the popup is already hidden and its
  // last-frame callback hides it again.
  auto gamble = [this](plat::Ref*) {
    openInLayer(module::kGamble, LayerManager::PanelLayer());
    closeLottery();
  };
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_1", gamble);
  DisplayUtil::AddClickEventListener(top, "node_activity.node_lottery.btn", gamble);
  DisplayUtil::AddClickEventListener(top, "btn_2", [this](plat::Ref*) { onBtnOnlineReward(); });
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_3", [](plat::Ref*) {
    if (funcOpened(kFuncExpedition, true)) windows()->showModule(module::kExpedition);
  });
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_4", [this](plat::Ref*) {
    openInLayer(module::kActivity, LayerManager::PanelLayer());
  });
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_shopmall", [this](plat::Ref*) {
    if (funcOpened(kFuncShopMall, true)) openInLayer(module::kShop, LayerManager::PanelLayer());
  });
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_levy", [this](plat::Ref*) {
    if (funcOpened(kFuncLevy, true)) openInLayer(module::kResourceLevy, LayerManager::PanelLayer());
  });
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_return", [this](plat::Ref*) {
    openInLayer(module::kActivityReturn, LayerManager::PanelLayer());
  });
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_mail",
                                     [](plat::Ref*) { windows()->showModule(module::kMail); });
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_notice",
                                     [](plat::Ref*) { windows()->showModule(module::kGameNotice); });
  // Alliance 2 uses icon_girl_2.png for all three button states; without a player model the number
  // is 0.
  const PlayerModel* player = PlayerModel::Instance();
  const std::string girl = StringUtil::Format("icon_girl_%d.png", player ? player->getHuman().allianceId : 0);
  DisplayUtil::SetButtonImgs(top, "node_activity.btn_guide", girl, girl, girl);
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_guide",
                                     [](plat::Ref*) { windows()->showModule(module::kGuide); });
  // The officer draw must be unlocked first, while the soldier draw below opens without a test.
  // Both close the popup they may have been tapped in.
  auto officerGacha = [this](plat::Ref*) {
    if (!funcOpened(kFuncPetGacha, true)) return;
    windows()->showModule(module::kGachaPet);
    closeLottery();
  };
  auto soldierGacha = [this](plat::Ref*) {
    windows()->showModule(module::kGachaSoldier);
    closeLottery();
  };
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_officer", officerGacha);
  DisplayUtil::AddClickEventListener(top, "node_activity.btn_army", soldierGacha);
  DisplayUtil::AddClickEventListener(top, "btn_res_summary", [](plat::Ref*) {
    ModuleManager* modules = windows();
    // The building window is opened first and then looked up, because its tab can be switched only
    // once it exists; if the lookup gives null, nothing more happens.
    modules->showBuildingModule(kHeadquarters, nullptr);
    auto* headquarters = modules->getModule<SilingbuModule>(module::kSilingbu);
    if (headquarters) headquarters->showTab(kResourceTab);
  });
  DisplayUtil::AddClickEventListener(top, "node_power.btn", [](plat::Ref*) {
    const UpCheckModel* checks = UpCheckModel::Instance();
    // The window opens just while the model counts at least one entry.
    if (checks && checks->getCount() > 0) windows()->showModule(module::kUpCheck);
  });

  // The popup repeats buttons of the activity group with the same handlers.
  if (plat::Node* lottery = m_pLotteryNode) {
    DisplayUtil::SetTextString(lottery, "node.btn_officer.txt", LangManager::getStr("mainface_btn_officer"));
    DisplayUtil::SetTextString(lottery, "node.btn_army.txt", LangManager::getStr("mainface_btn_army"));
    DisplayUtil::AddClickEventListener(lottery, "node.btn_officer", officerGacha);
    DisplayUtil::AddClickEventListener(lottery, "node.btn_army", soldierGacha);
    DisplayUtil::AddClickEventListener(lottery, "node.btn_1", gamble);
    DisplayUtil::AddClickEventListener(lottery, "panel_close_self", [this](plat::Ref*) { closeLottery(); });
  }
}

void MainFaceModule::wireBottomButtons() {
  plat::Node* bottom = m_pBottomNode;
  DisplayUtil::SetButtonZoomScale(bottom, "node_bottom.btn_world", kPressZoom);
  DisplayUtil::AddClickEventListener(bottom, "node_bottom.btn_world", [this](plat::Ref*) {
    AudioManager::playConfirmBtn();
    if (!funcOpened(kFuncWorld, true)) return;
    ModuleManager* modules = windows();
    // If the world is already there, the tap clears the windows over it and puts the frame into
    // its world layout; otherwise the world is opened.
    if (!modules->getModule(module::kWorld)) {
      modules->showModule(module::kWorld);
    } else {
      // removeAllModules could release this module, and showForWorld still needs it.
      plat::RefGuard keep(this);
      modules->removeAllModules();
      showForWorld();
    }
  });
  DisplayUtil::SetButtonZoomScale(bottom, "node_bottom.btn_maincity", kPressZoom);
  DisplayUtil::AddClickEventListener(bottom, "node_bottom.btn_maincity", [this](plat::Ref*) {
    AudioManager::playConfirmBtn();
    ModuleManager* modules = windows();
    // The same two ways as for the world button, but without an unlock test.
    if (!modules->getModule(module::kMainCity)) {
      modules->showModule(module::kMainCity);
    } else {
      plat::RefGuard keep(this);
      modules->removeAllModules();
      showForMainCity();
    }
  });
  DisplayUtil::SetButtonZoomScale(bottom, "node_bottom.btn_mission", kPressZoom);
  DisplayUtil::AddClickEventListener(bottom, "node_bottom.btn_mission", [this](plat::Ref*) { onMissionClick(); });

  struct StripButton {
    const char* path;
    ModuleType type;
  };
  for (const StripButton& button : {StripButton{"node_bottom.scroll_btns.btn_array", module::kArmy},
                                    StripButton{"node_bottom.scroll_btns.btn_bag", module::kBag},
                                    StripButton{"node_bottom.scroll_btns.btn_rank", module::kRank},
                                    StripButton{"node_bottom.scroll_btns.btn_mail", module::kMail}}) {
    if (std::string(button.path) != "node_bottom.scroll_btns.btn_mail")
      DisplayUtil::SetButtonZoomScale(bottom, button.path, kPressZoom);
    // A copy for the handler, which outlives the loop's button.
    const ModuleType type = button.type;
    DisplayUtil::AddClickEventListener(bottom, button.path, [this, type](plat::Ref*) { closeAllAndOpen(type); });
  }
  DisplayUtil::SetButtonZoomScale(bottom, "node_bottom.scroll_btns.btn_quest", kPressZoom);
  DisplayUtil::AddClickEventListener(bottom, "node_bottom.scroll_btns.btn_quest", [this](plat::Ref*) {
    closeAllAndOpen(module::kQuest);
    // The quest tap reports itself with kEventArrowButton, as a queue or building tap does.
    ResponderManager::dispatch<kEventArrowButton>();
  });
  DisplayUtil::SetButtonZoomScale(bottom, "node_bottom.scroll_btns.btn_allies", kPressZoom);
  // After the windows are cleared, the tap goes to GuildModel's request instead of a window opened
  // here.
  DisplayUtil::AddClickEventListener(bottom, "node_bottom.scroll_btns.btn_allies", [this](plat::Ref*) {
    plat::RefGuard keep(this);
    windows()->removeAllModules();
    if (GuildModel* guild = GuildModel::Instance()) guild->openGuildRequest();
  });
  DisplayUtil::SetButtonZoomScale(bottom, "node_bottom.scroll_btns.btn_setting", kPressZoom);
  DisplayUtil::AddClickEventListener(bottom, "node_bottom.scroll_btns.btn_setting",
                                     [](plat::Ref*) { windows()->showModule(module::kSetting); });
  DisplayUtil::AddClickEventListener(bottom, "node_bottom.scroll_btns.btn_shopmall", [this](plat::Ref*) {
    // Tested before the windows are cleared, so a tap on the locked shop leaves them open.
    if (!funcOpened(kFuncShopMall, true)) return;
    plat::RefGuard keep(this);
    windows()->removeAllModules();
    openInLayer(module::kShop, LayerManager::PanelLayer());
  });

  // The strip starts at its left end, so there is more to see on the right alone.
  DisplayUtil::SetNodeVisible(bottom, "node_bottom.arrow_left", false);
  DisplayUtil::SetNodeVisible(bottom, "node_bottom.arrow_right", true);
  if (auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(bottom, "node_bottom.scroll_btns")) {
    scroll->addEventListener([this](plat::Ref*, plat::ui::ScrollView::EventType type) {
      using Type = plat::ui::ScrollView::EventType;
      plat::Node* strip = m_pBottomNode;
      // Scrolling shows both arrows, and reaching an end hides the one that points there.
      if (type == Type::SCROLL_TO_LEFT) {
        DisplayUtil::SetNodeVisible(strip, "node_bottom.arrow_left", false);
      } else if (type == Type::SCROLL_TO_RIGHT) {
        DisplayUtil::SetNodeVisible(strip, "node_bottom.arrow_right", false);
      } else if (type == Type::SCROLLING) {
        DisplayUtil::SetNodeVisible(strip, "node_bottom.arrow_left", true);
        DisplayUtil::SetNodeVisible(strip, "node_bottom.arrow_right", true);
      }
    });
  }
}

void MainFaceModule::wireQueueAndChat() {
  // Queue window tab by button: btn_1 to btn_5 open tabs 1, 2, 3, 2 and 4, so btn_2 and btn_4
  // share a tab.
  static constexpr int kQueueTabs[] = {1, 2, 3, 2, 4};
  for (int i = 0; i < 5; ++i) {
    const int tab = kQueueTabs[i];
    DisplayUtil::AddClickEventListener(m_pQueueNode, StringUtil::Format("btn_%d", i + 1), [tab](plat::Ref*) {
      windows()->showQueueListModule(tab);
      ResponderManager::dispatch<kEventArrowButton>();
    });
  }
  DisplayUtil::SetButtonZoomScale(m_pChatNode, "btn_chat", kPressZoom);
  for (const char* path : {"btn_chat", "btn_chatbg"})
    DisplayUtil::AddClickEventListener(m_pChatNode, path, [](plat::Ref*) { windows()->showModule(module::kChat); });
}

// Each id here has its case in handleResponder. A new event needs both, or it isn't subscribed to
// or falls into the default.
void MainFaceModule::listResponder() {
  m_responderIds = {kEventHumanDetailInfo,  kEventPropertyChanged,  kEventCdQueueInfo,
                    kEventCdQueueUpdate,    kEventChatMsg,          kEventChatClosed,
                    kEventDailyOnlineBoxInfo, kEventQuestNotice,    kEventMailNotice,
                    kEventActivityBonus,    kEventCityAfterNoModuleLeft, kEventSoldierFreeGacha,
                    kEventPetFreeGacha,     kEventFreeCloginbox,    kEventFuncOpenClosed,
                    kEventServerFuncsStored, kEventType1GuideFinished, kEventItemChanged,
                    kEventCountChanged,     kEventLimitChargeReward};
}

// The varargs are read just in the cases that use a value carried by the event, with readEvent
// given the same id. Every case ends in a break, so va_end is always reached.
void MainFaceModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  switch (id) {
    case kEventHumanDetailInfo:
      updateFaceView();
      break;
    case kEventPropertyChanged: {
      int mask = 0;
      readEvent<kEventPropertyChanged>(args, mask);
      updateForPropChange(mask);
      break;
    }
    case kEventCdQueueInfo:
    case kEventCdQueueUpdate:
      updateQueueView();
      break;
    case kEventChatMsg:
      updateNewChatMsg();
      break;
    case kEventChatClosed:
      resetChatView();
      break;
    case kEventDailyOnlineBoxInfo:
      updateOnlieBox();
      break;
    case kEventQuestNotice: {
      int count = 0;
      readEvent<kEventQuestNotice>(args, count);
      updateQuestNoticeNum(count);
      break;
    }
    case kEventMailNotice: {
      int count = 0;
      readEvent<kEventMailNotice>(args, count);
      updateMailNoticeNum(count);
      break;
    }
    case kEventActivityBonus: {
      const PlayerModel* player = PlayerModel::Instance();
      // The event serves just as a signal; the flag itself is read from the model.
      updateActivityNoticeNum(player && player->getUndrawActivityBonus());
      break;
    }
    case kEventSoldierFreeGacha:
    case kEventPetFreeGacha:
    case kEventFreeCloginbox:
      updateGachaFreeNum();
      break;
    case kEventLimitChargeReward:
    case kEventServerFuncsStored:
      updateServerFuncView();
      break;
    case kEventCityAfterNoModuleLeft:
      // Sent on by MainCityModule when no window is left. The power counts up here, when the top
      // part is visible again; updateForPropChange doesn't touch the power text.
      updateForModule(module::kMainCity);
      doPowerAni();
      break;
    case kEventFuncOpenClosed:
      updateGameFuncView();
      break;
    case kEventType1GuideFinished:
      updateForceGuideFinishView();
      break;
    case kEventItemChanged:
      updateBagNotice();
      break;
    case kEventCountChanged:
      updateUpCheckNodeNotice();
      break;
    default:
      break;
  }
  va_end(args);
}

// Subscribes before filling, so that no change falls between the two. updateOnlieBox must come
// before updateForceGuideFinishView, since both set btn_2 and the later one adds the guide
// condition; the same holds for updateServerFuncView and node_lottery.
void MainFaceModule::show() {
  ResponderManager::add(this);
  updateFaceView();
  updateQueueView();
  updateOnlieBox();
  updateGachaFreeNum();
  // No update method sets the badge on btn_array, so it is hidden here.
  DisplayUtil::SetNodeVisible(m_pBottomNode, "node_bottom.scroll_btns.btn_array.node_notice", false);
  const PlayerModel* player = PlayerModel::Instance();
  updateQuestNoticeNum(player ? player->getQuestNoticeNum() : 0);
  updateMailNoticeNum(player ? player->getMailNoticeNum() : 0);
  updateActivityNoticeNum(player && player->getUndrawActivityBonus());
  updateActivityNodeNotice();
  updateUnreadNoticeNum();
  updateUpCheckNodeNotice();
  // Starts with the activity group open, which also hides the badge on btn_pack.
  setActivityNodeState(true);
  resetScrollBtnsPos();
  updateGameFuncView();
  updateServerFuncView();
  updateForceGuideFinishView();
  updateBagNotice();
}

void MainFaceModule::remove() {
  // removeFromParent can drop the last reference; the guard keeps the object until the method
  // ends.
  plat::RefGuard keep(this);
  for (plat::Node** node : {&m_pTopNode, &m_pQueueNode, &m_pBottomNode, &m_pChatNode}) {
    // Clearing the member before the release keeps the destructor from releasing the part again,
    // and the update methods that test m_pTopNode or m_pQueueNode then return early.
    if (plat::Node* owned = std::exchange(*node, nullptr)) {
      owned->removeFromParent();
      owned->release();
    }
  }
  m_pContentNode = nullptr;
  removeFromParent();
}

// --- layouts ---

void MainFaceModule::updateForModule(ModuleType sceneType) {
  // City shows all four parts, world just the chat, mission and expedition none, and any other
  // scene the bottom bar and the chat.
  switch (sceneType) {
    case module::kMainCity:
      showForMainCity();
      break;
    case module::kWorld:
      showForWorld();
      break;
    case module::kExpedition:
    case module::kMission:
      showForMission();
      break;
    default:
      showForDefault();
      break;
  }
}

namespace {
void setParts(plat::Node* top, plat::Node* queue, plat::Node* bottom, plat::Node* chat, bool showTop,
              bool showQueue, bool showBottom, bool showChat) {
  // remove clears these pointers, so each is tested.
  if (top) top->setVisible(showTop);
  if (queue) queue->setVisible(showQueue);
  if (bottom) bottom->setVisible(showBottom);
  if (chat) chat->setVisible(showChat);
}
}  // namespace

void MainFaceModule::showForMainCity() {
  setParts(m_pTopNode, m_pQueueNode, m_pBottomNode, m_pChatNode, true, true, true, true);
  // In the city the bar offers the way to the world; in the world and default layouts it is set to
  // the way back.
  showWorldBtn(true);
}

void MainFaceModule::showForWorld() {
  setParts(m_pTopNode, m_pQueueNode, m_pBottomNode, m_pChatNode, false, false, false, true);
  showWorldBtn(false);
}

void MainFaceModule::showForMission() {
  // The world and city buttons are left as they were, since the bar that holds them is hidden.
  setParts(m_pTopNode, m_pQueueNode, m_pBottomNode, m_pChatNode, false, false, false, false);
}

void MainFaceModule::showForDefault() {
  setParts(m_pTopNode, m_pQueueNode, m_pBottomNode, m_pChatNode, false, false, true, true);
  showWorldBtn(false);
}

void MainFaceModule::showWorldBtn(bool show) {
  // The two buttons take turns: showing one hides the other.
  DisplayUtil::SetNodeVisible(m_pBottomNode, "node_bottom.btn_world", show);
  DisplayUtil::SetNodeVisible(m_pBottomNode, "node_bottom.btn_maincity", !show);
}

// --- activity group and lottery ---

void MainFaceModule::onPackClick() {
  // The state flips before the animation, because onActivityAniOver reads it when the last frame
  // is reached.
  m_activityOpen = !m_activityOpen;
  // Visible even when closing, or the closing animation would play unseen; onActivityAniOver hides
  // the group afterwards.
  DisplayUtil::SetNodeVisible(m_pTopNode, "node_activity", true);
  if (!m_pTopTimeline) {
    onActivityAniOver();
    return;
  }
  if (m_activityOpen) {
    // Frames 0 to 20 close the group and frames 20 to 40 open it, so 20 is the closed look and
    // both 0 and 40 are open ones.
    m_pTopTimeline->gotoFrameAndPlay(20, 40, false);
  } else {
    m_pTopTimeline->gotoFrameAndPlay(0, 20, false);
  }
}

void MainFaceModule::onActivityAniOver() {
  DisplayUtil::SetNodeVisible(m_pTopNode, "node_activity", m_activityOpen);
  updatePackPictures();
  // The pack badge depends on whether the group is open, so it is worked out again here.
  updateActivityNodeNotice();
}

void MainFaceModule::updatePackPictures() {
  const char* picture = m_activityOpen ? "ui_face_open.png" : "ui_face_close.png";
  if (auto* pack = DisplayUtil::GetChildAs<plat::ui::Button>(m_pTopNode, "btn_pack")) {
    pack->loadTextureNormal(picture, plat::ui::Widget::TextureResType::PLIST);
    pack->loadTexturePressed(picture, plat::ui::Widget::TextureResType::PLIST);
  }
}

void MainFaceModule::setActivityNodeState(bool open) {
  m_activityOpen = open;
  DisplayUtil::SetNodeVisible(m_pTopNode, "node_activity", open);
  updatePackPictures();
  // Jumps to the resting frame without an animation: closing starts at 0, so the group is open
  // there, and 20 is where it ends closed.
  if (m_pTopTimeline) m_pTopTimeline->gotoFrameAndPause(open ? 0 : 20);
  updateActivityNodeNotice();
}

void MainFaceModule::onBtnLottery() {
  if (!m_pLotteryNode) return;
  m_pLotteryNode->setVisible(true);
  // Cleared before playing, or the last frame of the opening would hide the popup.
  m_lotteryClosing = false;
  if (m_pLotteryTimeline) m_pLotteryTimeline->gotoFrameAndPlay(0, 20, false);
}

void MainFaceModule::closeLottery() {
  m_lotteryClosing = true;
  if (!m_pLotteryNode) return;
  if (m_pLotteryTimeline) {
    // Hiding waits for the callback on the last frame; without a timeline it happens at once.
    m_pLotteryTimeline->gotoFrameAndPlay(20, 40, false);
  } else {
    m_pLotteryNode->setVisible(false);
  }
}

void MainFaceModule::resetScrollBtnsPos(int) {
  if (auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pBottomNode, "node_bottom.scroll_btns"))
    scroll->jumpToLeft();
}

void MainFaceModule::onBtnAtkToken() { HumanCGMessage::CG_BUY_ATOKEN(); }

void MainFaceModule::ShowArrowTip() {
  // The strip goes back to its left end first, so the arrow's fixed offset meets the same place in
  // it each time.
  resetScrollBtnsPos();
  plat::Node* strip = DisplayUtil::GetChildByName(m_pBottomNode, "node_bottom.scroll_btns");
  // An arrow already open is given the new target rather than opened a second time.
  if (auto* arrow = windows()->getModule<ArrowModule>(module::kArrow)) {
    arrow->setData(strip, 143, 100, 0);
  } else if (auto* opened = dynamic_cast<ArrowModule*>(windows()->showModule(module::kArrow))) {
    opened->setData(strip, 143, 100, 0);
  }
}

// --- buttons ---

void MainFaceModule::openInLayer(ModuleType type, plat::Node* layer) { windows()->showModuleInLayer(type, layer); }

void MainFaceModule::closeAllAndOpen(ModuleType type) {
  // The tap comes from a button of this module, which removeAllModules could release before the
  // new window is opened.
  plat::RefGuard keep(this);
  ModuleManager* modules = windows();
  modules->removeAllModules();
  modules->showModule(type);
}

void MainFaceModule::onMissionClick() {
  AudioManager::playConfirmBtn();
  ModuleManager* modules = windows();
  const GuideManager* guide = GuideManager::Instance();
  const SoldierModel* soldiers = SoldierModel::Instance();
  // 0 means go straight in; it is forced while a guide module is active, so the question can't
  // interrupt the guide. 1 and 2 ask first and differ in the texts alone.
  const int notFull = guide && guide->getNGuideModule() ? 0 : soldiers ? soldiers->isMainArrayArmyNotFull() : 0;
  if (notFull != 1 && notFull != 2) {
    modules->showModule(module::kMission);
    return;
  }
  // Opens the army window and switches to its tab 2; a window without tabs is left as it opened.
  auto openArmy = [] {
    BaseUIModule* army = windows()->showModule(module::kArmy);
    if (auto* tabs = dynamic_cast<BaseTabsUIModule*>(army)) tabs->showTab(kTroopTypesTab);
  };
  // The dialog offers both ways on: into the mission all the same, or to the army window first.
  modules->showTipAskModule(this, LangManager::getStr("tip_title"), LangManager::getStr(notFull == 1 ? "array_not_full_tip" : "array_not_full_tip_1"),
                            LangManager::getStr("tip_title"), LangManager::getStr("conitue"),
                            LangManager::getStr(notFull == 1 ? "soldier_to_build" : "soldier_to_array"),
                            [] { windows()->showModule(module::kMission); }, openArmy);
}

// --- status ---

std::string MainFaceModule::formatResValue(int value) {
  // 99999 is shown in full, 100000 becomes 100k and 123999 becomes 123k, as the division cuts the
  // rest off.
  return value > 99999 ? StringUtil::Format("%dk", value / 1000) : StringUtil::Format("%d", value);
}

void MainFaceModule::updateResText(plat::Node* root, const std::string& path, int value, int kind) {
  const std::string text = formatResValue(value);
  switch (kind) {
    case kSet:
      DisplayUtil::SetTextString(root, path, text);
      break;
    case kBlinkGreen:
      DisplayUtil::SetTextColorBlink(root, path, text, plat::Color3B(0, 255, 0), kBlinkInterval, kBlinkTimes);
      break;
    case kBlinkRed:
      DisplayUtil::SetTextColorBlink(root, path, text, plat::Color3B(255, 0, 0), kBlinkInterval, kBlinkTimes);
      break;
    default:
      break;
  }
}

void MainFaceModule::updateFaceView() {
  const PlayerModel* player = PlayerModel::Instance();
  // Nothing is written before the player record has arrived; kEventHumanDetailInfo brings the next
  // call.
  if (!player || !player->isHumanDataReady() || !m_pTopNode) return;
  const HumanInfoData& human = player->getHuman();
  plat::Node* top = m_pTopNode;
  updateResText(top, "node_top.txt_diamond", resourceOf(*player, 1), kSet);
  // Kept equal to the text written next, so that doPowerAni counts on from the number on screen.
  m_shownPower = static_cast<float>(player->power);
  DisplayUtil::SetTextString(top, "node_power.txt_power", StringUtil::Format("%d", player->power));
  updateResText(top, "node_top.txt_gold", resourceOf(*player, 3), kSet);
  updateResText(top, "node_top.txt_iron", resourceOf(*player, 6), kSet);
  updateResText(top, "node_top.txt_oil", resourceOf(*player, 5), kSet);
  updateResText(top, "node_top.txt_food", resourceOf(*player, 4), kSet);
  updateResText(top, "node_top.txt_honor", resourceOf(*player, 7), kSet);
  updateResText(top, "node_top.txt_merit", resourceOf(*player, 10), kSet);
  DisplayUtil::SetTextString(top, "node_top.txt_token", StringUtil::Format("%d/%d", human.tokens, human.tokenMax));
  DisplayUtil::SetTextString(top, "node_top.txt_name", human.name);
  updateVipInfo(human.vipLevel);
  DisplayUtil::SetImg(top, "node_top.pic_flag", StringUtil::Format("flag_%d.png", human.flagId));
  DisplayUtil::SetTextString(top, "node_activity.node_first_charge.txt",
                             LangManager::getStr(human.firstChargeDone ? "charge_btn_more" : "charge_btn_get"));
}

// Each set bit refreshes its own text, so one call can update several. Changed resources blink,
// while updateFaceView writes them plainly. The resource ids must match those used there.
void MainFaceModule::updateForPropChange(int mask) {
  const PlayerModel* player = PlayerModel::Instance();
  if (!player || !player->isHumanDataReady() || !m_pTopNode) return;
  const HumanInfoData& human = player->getHuman();
  plat::Node* top = m_pTopNode;
  if (mask & kMaskTokens)
    DisplayUtil::SetTextString(top, "node_top.txt_token", StringUtil::Format("%d/%d", human.tokens, human.tokenMax));
  struct ResBit {
    int bit;
    const char* path;
    int resId;
  };
  for (const ResBit& res : {ResBit{kMaskDiamond, "node_top.txt_diamond", 1}, ResBit{kMaskGold, "node_top.txt_gold", 3},
                            ResBit{kMaskFood, "node_top.txt_food", 4}, ResBit{kMaskOil, "node_top.txt_oil", 5},
                            ResBit{kMaskIron, "node_top.txt_iron", 6}, ResBit{kMaskMerit, "node_top.txt_merit", 10},
                            ResBit{kMaskHonor, "node_top.txt_honor", 7}}) {
    if (mask & res.bit) updateResText(top, res.path, resourceOf(*player, res.resId), kBlinkGreen);
  }
  if (mask & kMaskVip) updateVipInfo(human.vipLevel);
  if (mask & kMaskFirstCharge)
    DisplayUtil::SetTextString(top, "node_activity.node_first_charge.txt",
                               LangManager::getStr(human.firstChargeDone ? "charge_btn_more" : "charge_btn_get"));
  if (mask & kMaskUnreadNotice) updateUnreadNoticeNum();
  if (mask & kMaskHelp) updateHelpBtn();
}

void MainFaceModule::updateVipInfo(int level) {
  DisplayUtil::SetTextString(m_pTopNode, "node_vip.fnt_vip", LangManager::getFormatStr("vip_level", level));
}

void MainFaceModule::doPowerAni() {
  const PlayerModel* player = PlayerModel::Instance();
  if (!player || !m_pTopNode) return;
  const float target = static_cast<float>(player->power);
  // Just a rise is counted up.
  if (m_shownPower >= target) return;
  plat::Node* text = DisplayUtil::GetChildByName(m_pTopNode, "node_power.txt_power");
  if (!text) return;
  const int difference = static_cast<int>(target - m_shownPower);
  // Less than one whole step left: no count-up, the value is shown at once.
  if (difference < 1) {
    m_shownPower = target;
    text->unschedule(kPowerAniKey);
    DisplayUtil::SetTextString(text, StringUtil::Format("%d", player->power));
    return;
  }
  // Planned as one point per step. A rise of 5 gives 0.3 seconds a step; a rise of 30 gives 0.05,
  // which is under the shortest interval.
  float interval = kPowerAniSeconds / static_cast<float>(difference);
  plat::log("[MainFaceModule::doPowerAni 1]%d | %f | %d", difference, interval, 1);
  unsigned repeats = 0;
  if (interval < kPowerMinInterval) {
    // Bigger steps make up for the longer interval: for a rise of 30 the step is 0.1 / 0.05 = 2,
    // and 15 steps cover it.
    m_powerStep = kPowerMinInterval / interval;
    repeats = kPowerMinRepeats;
    interval = kPowerMinInterval;
  } else {
    m_powerStep = 1.0f;
    // The repeat count leaves out the first tick, so one tick more than needed runs; the limit in
    // the callback absorbs it.
    repeats = static_cast<unsigned>(difference);
  }
  plat::log("[MainFaceModule::doPowerAni 2]%d | %f | %f", static_cast<int>(repeats), interval, m_powerStep);
  // A new rise replaces a running count-up and goes on from m_shownPower.
  text->unschedule(kPowerAniKey);
  text->schedule(
      [this, text](float) {
        // The goal is read on each tick, so the number can't run past the current power even if
        // that changes during the count.
        const PlayerModel* model = PlayerModel::Instance();
        const float goal = model ? static_cast<float>(model->power) : m_shownPower;
        m_shownPower += m_powerStep;
        if (m_shownPower > goal) m_shownPower = goal;
        DisplayUtil::SetTextString(text, StringUtil::Format("%d", static_cast<int>(m_shownPower)));
      },
      interval, repeats, 0, kPowerAniKey);
}

// waiting picks between the closed box with the time left and the open box with its effect and the
// ready text. m_onlineBoxCd must be set before the call, as the time is read from it.
void MainFaceModule::setOnlineLook(bool waiting) {
  plat::Node* top = m_pTopNode;
  DisplayUtil::SetNodeVisible(top, "btn_2.lottery_box_open", !waiting);
  DisplayUtil::SetNodeVisible(top, "btn_2.lottery_box_close", waiting);
  DisplayUtil::SetNodeVisible(top, "btn_2.node_effect", !waiting);
  if (waiting) {
    DisplayUtil::SetTextString(top, "btn_2.txt_time",
                               TimeUtil::GetFormatStr(static_cast<unsigned long>(ActivityModel::m_onlineBoxCd)));
  } else {
    DisplayUtil::SetTextString(top, "btn_2.txt_time", LangManager::getStr("can_get"));
  }
}

void MainFaceModule::updateOnlieBox() {
  if (!m_pTopNode) return;
  const ActivityModel* activity = ActivityModel::Instance();
  if (!activity || !activity->onlineGift.available) {
    DisplayUtil::SetNodeVisible(m_pTopNode, "btn_2", false);
    return;
  }
  DisplayUtil::SetNodeVisible(m_pTopNode, "btn_2", true);
  int64_t left = ActivityModel::msLeft(activity->onlineGift.countdownMs, activity->onlineGift.storedTime);
  if (left < 1) left = 0;
  // The shared countdown in ActivityModel: updateCust lowers it and onBtnOnlineReward tests it.
  ActivityModel::m_onlineBoxCd = left;
  if (left > 0) {
    // 4500 ms gives 4 + 1 = 5 ticks of about a second, so the countdown is used up by the last
    // one.
    const unsigned ticks = static_cast<unsigned>(left / 1000 + 1);
    // repeat counts the ticks after the first.
    schedule([this](float dt) { updateCust(dt); }, 1.0f, ticks - 1, 1.0f, kOnlineTickKey);
  }
  setOnlineLook(left > 0);
}

void MainFaceModule::updateCust(float dt) {
  // Takes off the time really passed, not a fixed second, so a late tick doesn't make the
  // countdown lag.
  int64_t left = ActivityModel::m_onlineBoxCd - static_cast<int64_t>(dt * 1000);
  if (left < 0) left = 0;
  ActivityModel::m_onlineBoxCd = left;
  setOnlineLook(left > 0);
  // Sent after m_onlineBoxCd is updated, so listeners can read the new value.
  ResponderManager::dispatch<kEventOnlineBoxTick>();
}

void MainFaceModule::onBtnOnlineReward() {
  plat::log("[MainFaceModule::onBtnOnlineReward] %d", static_cast<int>(ActivityModel::m_onlineBoxCd));
  // Less than one millisecond left counts as ready. The tap just sends the request; this method
  // leaves the look of the box alone.
  if (ActivityModel::m_onlineBoxCd >= 1) return;
  AudioManager::playConfirmBtn();
  ActivityCGMessage::CG_DRAW_ONLINE_BOX_BONUS();
}

void MainFaceModule::updateQueueView() {
  const PlayerModel* player = PlayerModel::Instance();
  if (!player || !m_pQueueNode) return;
  struct QueueSlot {
    short type;
    const char* text;
    int button;
  };
  // Queue types and buttons are numbered apart: type 5 belongs to button 2, type 2 to button 3 and
  // type 3 to button 5.
  for (const QueueSlot& slot : {QueueSlot{1, "txt_1", 1}, QueueSlot{5, "txt_2", 2}, QueueSlot{2, "txt_3", 3},
                                QueueSlot{3, "txt_5", 5}}) {
    const SCdQueueCount* count = player->getCdCountsByType(slot.type);
    // A queue without a count keeps what it shows.
    if (!count) continue;
    DisplayUtil::SetTextString(m_pQueueNode, slot.text, LangManager::getFormatStr("queue_cur_max_t", count->busy, count->opened));
    if (slot.button == 1) DisplayUtil::SetButtonEnabled(m_pQueueNode, "btn_1", true, true, false);
    // full comes from isCdFree and idle from a busy count of 0, so a partly used queue can be
    // neither.
    updateQueueBtn(slot.button, !player->isCdFree(slot.type), count->busy == 0);
  }
}

void MainFaceModule::updateQueueBtn(int button, bool full, bool idle) {
  const std::string path = StringUtil::Format("btn_%d", button);
  auto* widget = DisplayUtil::GetChildAs<plat::ui::Button>(m_pQueueNode, path);
  if (widget) {
    const std::string picture =
        StringUtil::Format(full ? "queue_build_%d_down.png" : "queue_build_%d_normal.png", button);
    widget->loadTextureNormal(picture, plat::ui::Widget::TextureResType::PLIST);
  }
  if (full && widget) {
    LocalStorage* storage = LocalStorage::Instance();
    // The arrow tip appears the first time this button's queue is found full; the flag in local
    // storage keeps it from coming back.
    if (storage && !storage->getQueTipShowed(button)) {
      storage->storeQueTipShowed(button, true);
      if (auto* arrow = dynamic_cast<ArrowModule*>(windows()->showModule(module::kArrow)))
        arrow->setData(widget, 0, -10, 180);
    }
  }
  // The idle mark of button 5 is named zzz_4.
  DisplayUtil::SetNodeVisible(m_pQueueNode, StringUtil::Format("zzz_%d", button == 5 ? 4 : button), idle);
}

std::string MainFaceModule::getChatMsg(const SChatMsg& msg) {
  const char* scope = msg.scope == 1   ? "chat_scope_private"
                      : msg.scope == 2 ? "chat_scope_guild"
                      : msg.scope == 4 ? "chat_scope_alliance"
                      : msg.scope == 8 ? "chat_scope_world"
                                       : nullptr;
  // A scope other than 1, 2, 4 or 8 gives an empty line.
  if (!scope) return std::string();
  return LangManager::getFormatStr("chat_mini_format", LangManager::getStr(scope), msg.senderName, msg.text);
}

void MainFaceModule::writeChatLines() {
  const ChatModel* chat = ChatModel::Instance();
  const std::vector<SChatMsg>* list = chat ? &chat->getMsgList() : nullptr;
  const std::size_t n = list ? list->size() : 0;
  // txt_msg2 holds the last message and txt_msg1 the one before: with 3 in the list, entries 2 and
  // 1. Missing ones write an empty text, which clears an old line.
  DisplayUtil::SetTextString(m_pChatNode, "txt_msg2", n >= 1 ? getChatMsg((*list)[n - 1]) : std::string());
  DisplayUtil::SetTextString(m_pChatNode, "txt_msg1", n >= 2 ? getChatMsg((*list)[n - 2]) : std::string());
}

void MainFaceModule::updateNewChatMsg() {
  // Counts the messages since the chat was last closed; resetChatView sets it back to 0.
  ++m_unreadChat;
  DisplayUtil::SetNodeVisible(m_pChatNode, "img_flag", true);
  DisplayUtil::SetNodeVisible(m_pChatNode, "txt_num", true);
  DisplayUtil::SetTextString(m_pChatNode, "txt_num", StringUtil::Format("%d", m_unreadChat));
  writeChatLines();
}

void MainFaceModule::resetChatView() {
  m_unreadChat = 0;
  DisplayUtil::SetNodeVisible(m_pChatNode, "img_flag", false);
  DisplayUtil::SetNodeVisible(m_pChatNode, "txt_num", false);
  writeChatLines();
}

// --- badges ---

void MainFaceModule::setBadge(plat::Node* root, const std::string& button, bool shown, int count) {
  // A badge has the same two names under its button, node_notice and node_notice.txt_num, so the
  // button's path is enough to reach both.
  DisplayUtil::SetNodeVisible(root, button + ".node_notice", shown);
  DisplayUtil::SetTextString(root, button + ".node_notice.txt_num", StringUtil::Format("%d", count));
}

void MainFaceModule::updateQuestNoticeNum(int count) {
  setBadge(m_pBottomNode, "node_bottom.scroll_btns.btn_quest", count != 0, count);
}

void MainFaceModule::updateMailNoticeNum(int count) {
  // Mail has a button in the activity group and one in the bottom strip, and it counts toward the
  // pack badge, so three places follow it.
  setBadge(m_pTopNode, "node_activity.btn_mail", count != 0, count);
  setBadge(m_pBottomNode, "node_bottom.scroll_btns.btn_mail", count != 0, count);
  updateActivityNodeNotice();
}

void MainFaceModule::updateBagNotice() {
  int sum = 0;
  if (const ItemModel* items = ItemModel::Instance()) {
    // The badge is the total of new items over all counters: 2 and 3 give 5.
    for (int i = 0; i < ItemModel::kCounterCount; ++i) sum += items->getNewCount(static_cast<ItemModel::Counter>(i));
  }
  setBadge(m_pBottomNode, "node_bottom.scroll_btns.btn_bag", sum > 0, sum);
}

void MainFaceModule::updateGachaFreeNum() {
  const PlayerModel* player = PlayerModel::Instance();
  struct Gacha {
    int value;
    const char* lottery;
    const char* activity;
  };
  // Each free draw is shown at two buttons, one in the lottery popup and one in the activity
  // group.
  const Gacha gachas[] = {{player ? player->getSoldierFreeGacha() : 0, "node.btn_army", "node_activity.btn_army"},
                          {player ? player->getPetFreeGacha() : 0, "node.btn_officer", "node_activity.btn_officer"},
                          {player ? player->getFreeCloginbox() : 0, "node.btn_1", "node_activity.node_lottery"}};
  for (const Gacha& gacha : gachas) {
    const bool shown = gacha.value >= 1;
    for (std::pair<plat::Node*, const char*> badge :
         {std::make_pair(m_pLotteryNode, gacha.lottery), std::make_pair(m_pTopNode, gacha.activity)}) {
      // The popup may not have been loaded.
      if (!badge.first) continue;
      const std::string button = badge.second;
      DisplayUtil::SetNodeVisible(badge.first, button + ".node_notice", shown);
      if (shown)
        DisplayUtil::SetTextString(badge.first, button + ".node_notice.txt_num", StringUtil::Format("%d", gacha.value));
    }
  }
}

void MainFaceModule::updateActivityNoticeNum(bool undrawn) {
  DisplayUtil::SetNodeVisible(m_pTopNode, "node_activity.btn_4.node_notice", undrawn);
  DisplayUtil::SetNodeVisible(m_pTopNode, "node_activity.btn_4.effect", undrawn);
  updateActivityNodeNotice();
}

void MainFaceModule::updateActivityNodeNotice() {
  const PlayerModel* player = PlayerModel::Instance();
  // Mails count one by one and an undrawn bonus as one more: 2 mails and a bonus give 3.
  const int waiting = player ? player->getMailNoticeNum() + (player->getUndrawActivityBonus() ? 1 : 0) : 0;
  // The open group shows its own badges, so the pack button sums them up just while it is closed.
  DisplayUtil::SetNodeVisible(m_pTopNode, "btn_pack.node_notice", waiting >= 1 && !m_activityOpen);
}

void MainFaceModule::updateUnreadNoticeNum() {
  const PlayerModel* player = PlayerModel::Instance();
  const int unread = player ? player->unreadNoticeNum : 0;
  setBadge(m_pTopNode, "node_activity.btn_notice", unread > 0, unread);
}

void MainFaceModule::updateUpCheckNodeNotice() {
  const UpCheckModel* checks = UpCheckModel::Instance();
  const int count = checks ? checks->getCount() : 0;
  DisplayUtil::SetNodeVisible(m_pTopNode, "node_power.node_notice", count != 0);
  DisplayUtil::SetTextString(m_pTopNode, "node_power.node_notice.node_notice.txt_num", StringUtil::Format("%d", count));
}

void MainFaceModule::updateHelpBtn() {
  const PlayerModel* player = PlayerModel::Instance();
  const char* path = "node_bottom.scroll_btns.btn_help";
  // The tap handler is attached just when help is available; a property change with kMaskHelp runs
  // this again.
  if (player && player->helpAvailable) {
    DisplayUtil::SetNodeVisible(m_pBottomNode, path, true);
    DisplayUtil::SetButtonState(m_pBottomNode, path, true, false, kPressZoom);
    DisplayUtil::AddClickEventListener(m_pBottomNode, path, [](plat::Ref*) { windows()->showModule(module::kHelp); });
  } else {
    DisplayUtil::SetNodeVisible(m_pBottomNode, path, false);
  }
}

void MainFaceModule::updateGameFuncView() {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  plat::Node* top = m_pTopNode;
  DisplayUtil::SetNodeVisible(top, "node_activity.btn_3", funcOpened(kFuncExpedition, false));
  // A function still waiting for its pop-up stays hidden until the pop-up flew to it.
  if (!funcs || !funcs->isCurDataContainsId("163"))
    DisplayUtil::SetNodeVisible(top, "node_activity.btn_shopmall", funcOpened(kFuncShopMall, false));
  // The same wait as for the shop, with the id of the levy.
  if (!funcs || !funcs->isCurDataContainsId("191"))
    DisplayUtil::SetNodeVisible(top, "node_activity.btn_levy", funcOpened(kFuncLevy, false));
  // One unlock governs both officer buttons, in the popup and in the group.
  const bool officer = funcOpened(kFuncPetGacha, false);
  if (m_pLotteryNode) DisplayUtil::SetNodeVisible(m_pLotteryNode, "node.btn_officer", officer);
  DisplayUtil::SetNodeVisible(top, "node_activity.btn_officer", officer);
}

void MainFaceModule::updateServerFuncView() {
  const PlayerModel* player = PlayerModel::Instance();
  plat::Node* top = m_pTopNode;
  DisplayUtil::SetNodeVisible(top, "node_activity.node_lottery", serverFuncOpened(kSwitchLottery));
  DisplayUtil::SetNodeVisible(top, "node_activity.btn_return", serverFuncOpened(kSwitchReturn));
  DisplayUtil::SetNodeVisible(top, "node_activity.btn_return.node_effect", player && player->getLimitChargeReward());
}

// Holds these buttons back until the type 1 guide is finished; a missing model counts as not
// finished. btn_2 and node_lottery keep their own conditions on top of it, so the end of the guide
// alone doesn't reveal them.
void MainFaceModule::updateForceGuideFinishView() {
  const GuideModel* guide = GuideModel::Instance();
  const bool finished = guide && guide->isType1GuideFinished;
  plat::Node* top = m_pTopNode;
  DisplayUtil::SetNodeVisible(top, "btn_2", finished && onlineBoxExists());
  DisplayUtil::SetNodeVisible(top, "node_activity.btn_notice", finished);
  DisplayUtil::SetNodeVisible(top, "node_activity.btn_army", finished);
  DisplayUtil::SetNodeVisible(top, "node_activity.btn_charge", finished);
  DisplayUtil::SetNodeVisible(top, "node_activity.node_lottery", finished && serverFuncOpened(kSwitchLottery));
}

}  // namespace zarn
