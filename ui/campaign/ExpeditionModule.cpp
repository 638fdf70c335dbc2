/*
 * Draws the expedition map from ExpeditionModel, along with its rule window and its reward window.
 * Showing the map registers for events and requests the state; kEventExpeditionInfo then leads to
 * updateView, which places the marker or the bonus box and moves the map to bring it into view.
 * Tapping the box only sends a request: kEventExpeditionTakeBonus later removes the box and fills
 * the reward window. The map layers are children of m_pMapContainer, so they move together. The
 * reward window splits its items over two grids and lays out the scroll area once both are filled.
 */
#include "ui/campaign/ExpeditionModule.h"

#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ExpeditionModel.h"
#include "data/ItemModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ExpeditionCGMessage.h"
#include "platform/ActionInterval.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/CampaignIcons.h"
#include "ui/campaign/CampaignUtil.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn {


// --- ExpeditionModule ---

ExpeditionModule::ExpeditionModule() : BaseUIModule(module::kExpedition) {}

// Pairs with the add in show(), so that the manager is not left with a destroyed module.
ExpeditionModule::~ExpeditionModule() { ResponderManager::remove(this); }

bool ExpeditionModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = campaign::loadLayout("ExpeditionModule", CSDExpeditionModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("expedition_title"));
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_reset", [this](plat::Ref*) { onReset(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_info", [this](plat::Ref*) { onRule(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_shop", [this](plat::Ref*) { onShop(); });
  m_pMapContainer = DisplayUtil::GetChildByName(m_pContentNode, "node_bg");
  // Without a container the window still opens and its buttons work; updateView returns early in
  // that case.
  if (!m_pMapContainer) return true;
  if (plat::Node* background = DisplayUtil::LoadLayout(CSDExpeditionMapBg))
    m_pMapContainer->addChild(background, 1);
  // Child orders in the container are background 1, mission map 2, marker 3 and bonus box 4. The
  // mission map can therefore be replaced later and still lie beneath the marker. The marker stays
  // hidden until updateView finds a current mission.
  if ((m_pMarker = DisplayUtil::LoadLayout(CSDExpeditionMarker))) {
    m_pMapContainer->addChild(m_pMarker, 3);
    DisplayUtil::SetButtonState(m_pMarker, "btn_attack", true, false, 0.1f);
    DisplayUtil::AddClickEventListener(m_pMarker, "btn_attack", [this](plat::Ref*) { onAttack(); });
    m_pMarker->setVisible(false);
  }
  return true;
}

// Keep this list in step with the switch in handleResponder: a new event needs an entry in both.
void ExpeditionModule::listResponder() {
  m_responderIds = {kEventExpeditionInfo, kEventExpeditionTakeBonus, kEventScoreChanged, kEventBattleStarted,
                    kEventBattleClosed};
}

void ExpeditionModule::handleResponder(int id, ...) {
  switch (id) {
    case kEventExpeditionInfo:
      updateView();
      break;
    case kEventExpeditionTakeBonus: {
      // The arguments must be read with the types and order the sender used; readEvent takes them
      // from the event id given as its template argument.
      va_list args;
      va_start(args, id);
      int score = 0;
      int gold = 0;
      const std::vector<ItemBonusTemplateData>* rewards = nullptr;
      readEvent<kEventExpeditionTakeBonus>(args, score, gold, rewards);
      va_end(args);
      // A copy: the rewards are the message's.
      const std::vector<ItemBonusTemplateData> gains =
          rewards ? *rewards : std::vector<ItemBonusTemplateData>();
      // The box goes first, whether or not the reward window can be opened afterwards.
      removeBonusBox();
      ModuleManager* modules = ModuleManager::Instance();
      if (auto* bonus =
              modules ? dynamic_cast<ExpeditionBonusModule*>(modules->showModule(module::kExpeditionBonus))
                      : nullptr)
        bonus->updateView(score, gold, gains);
      break;
    }
    case kEventScoreChanged:
      updateScore();
      break;
    case kEventBattleStarted:
      // Hidden rather than removed, so the module stays registered and can react to
      // kEventBattleClosed.
      setVisible(false);
      break;
    case kEventBattleClosed:
      setVisible(true);
      // The battle may have changed the mission states, so they are requested again; the map is
      // redrawn when kEventExpeditionInfo arrives.
      ExpeditionCGMessage::CG_EXPEDITION_INFO();
      AudioManager::playCommonBGMusic();
      break;
    default:
      break;
  }
}

// Registers before sending, so the module is already listening when the answer comes.
void ExpeditionModule::show() {
  ResponderManager::add(this);
  ExpeditionCGMessage::CG_EXPEDITION_INFO();
}

void ExpeditionModule::updateView() {
  const ExpeditionModel* expedition = ExpeditionModel::Instance();
  if (!expedition || !m_pMapContainer) return;
  // The mission map is rebuilt only when the layout number changes; otherwise the existing node is
  // reused and just its arrows, marker and box are updated.
  if (expedition->getMapLayout() != m_mapLayout) {
    if (m_pMissionMap) m_pMissionMap->removeFromParent();
    m_pMissionMap = nullptr;
    m_mapLayout = expedition->getMapLayout();
    const std::string path = StringUtil::Format(CSDExpeditionMap, m_mapLayout);
    if ((m_pMissionMap = DisplayUtil::LoadLayout(path))) {
      m_pMapContainer->addChild(m_pMissionMap, 2);
    } else {
      plat::log("[ExpeditionModule] create csd node of %s failed!!!", path.c_str());
    }
  }
  // focus is the point to centre on. last keeps the position of the latest mission that has a
  // slot, as the fallback when there is neither a current mission nor a box.
  plat::Vec2 focus(0, 0);
  plat::Vec2 last(0, 0);
  bool current = false;
  bool box = false;
  if (m_pMissionMap) {
    for (const ExpeditionMissionInfoData& mission : expedition->getMissionDatas()) {
      plat::Node* slot =
          DisplayUtil::FindChildByName(m_pMissionMap, StringUtil::Format("crops_%d", mission.missionId));
      if (!slot) continue;
      last = slot->getPosition();
      const std::string arrow = StringUtil::Format("arrow_%d", mission.missionId);
      if (mission.state == kPassed) {
        DisplayUtil::SetNodeVisible(m_pMissionMap, arrow, true);
        continue;
      }
      // Hidden explicitly because the map node is reused: an arrow shown for a passed mission
      // would otherwise stay after that mission's state goes back.
      DisplayUtil::SetNodeVisible(m_pMissionMap, arrow, false);
      if (mission.state == kCurrent) {
        if (m_pMarker) {
          m_pMarker->setVisible(true);
          m_pMarker->setPosition(slot->getPosition());
        }
        focus = slot->getPosition();
        current = true;
      } else if (mission.state == kBoxWaiting) {
        addBonusBox(mission.missionId);
        box = true;
      }
    }
  }
  // A box takes precedence over a current mission, and the marker is hidden for it. If the box
  // layout failed to load, m_pBox is null and the view stays on the current mission, or on last if
  // there is none.
  if (box && m_pBox) {
    if (m_pMarker) m_pMarker->setVisible(false);
    focus = m_pBox->getPosition();
  } else if (!current) {
    if (m_pMarker) m_pMarker->setVisible(false);
    focus = last;
  }
  // Moves the container so that the focus lands on (320, 568) in its parent. A slot at (500, 900)
  // gives a target of (-180, -332), and 500 - 180 = 320, 900 - 332 = 568.
  const plat::Vec2 target(320 - focus.x, 568 - focus.y);
  const GuideManager* guide = GuideManager::Instance();
  // While a guide module exists the map is placed at once instead of sliding for half a second.
  if (guide && guide->getNGuideModule()) {
    m_pMapContainer->setPosition(target);
  } else {
    // Ends a slide still running from an earlier update, so two moves don't compete for the
    // position.
    m_pMapContainer->stopAllActions();
    m_pMapContainer->runAction(plat::MoveTo::create(0.5f, target));
  }
  DisplayUtil::SetTextString(m_pContentNode, "txt_count",
                             LangManager::getFormatStr("expedition_reset_count", expedition->getResetCount()));
  // Tests the flag box, not m_pBox, so a waiting reward suppresses the completion tip even when
  // its layout could not be loaded.
  if (!box && !current) {
    if (ModuleManager* modules = ModuleManager::Instance())
      modules->showTipInfoModule(LangManager::getStr("tip_title"), LangManager::getStr("expedition_complete_tip"), LangManager::getStr("confirm"));
  }
}

// Replaces any earlier box, so repeated updates with the same waiting mission never stack boxes.
// The mission id is kept for onBonus, which sends it with the request. Needs m_pMapContainer to be
// set, which updateView checks before calling.
void ExpeditionModule::addBonusBox(int missionId) {
  removeBonusBox();
  m_boxMissionId = missionId;
  m_pBox = DisplayUtil::LoadLayout(CSDExpeditionBox);
  if (!m_pBox) {
    plat::log("[ExpeditionModule] create csd node of %s failed!!!", CSDExpeditionBox);
    return;
  }
  if (plat::ActionTimeline* timeline = plat::CSLoader::createTimeline(CSDExpeditionBox)) {
    m_pBox->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
  }
  plat::Node* slot =
      m_pMissionMap ? DisplayUtil::FindChildByName(m_pMissionMap, StringUtil::Format("crops_%d", missionId))
                    : nullptr;
  // The slot's position is used unchanged as a container position, which relies on the mission map
  // sitting at the container's origin. The fixed point serves when the slot can't be found.
  m_pBox->setPosition(slot ? slot->getPosition() : plat::Vec2(320, 578));
  m_pMapContainer->addChild(m_pBox, 4);
  DisplayUtil::AddClickEventListener(m_pBox, "btn", [this](plat::Ref*) { onBonus(); });
}

// Clears the member before detaching the node, so no stale pointer remains; calling it without a
// box does nothing.
void ExpeditionModule::removeBonusBox() {
  if (plat::Node* box = std::exchange(m_pBox, nullptr)) box->removeFromParent();
}

// Leaves by opening the main city; unlike the rule and reward windows, it does not call remove()
// itself.
void ExpeditionModule::onClose() {
  AudioManager::playBackBtn();
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kMainCity);
}

// Changes nothing locally: the map keeps its old state until the next kEventExpeditionInfo.
void ExpeditionModule::onReset() {
  AudioManager::playConfirmBtn();
  ExpeditionCGMessage::CG_EXPEDITION_RESET();
}

void ExpeditionModule::onRule() {
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kExpeditionRule);
}

void ExpeditionModule::onShop() {
  AudioManager::playConfirmBtn();
  if (!campaign::funcOpened(kFuncShop, true)) return;
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kExpeditionShop);
}

void ExpeditionModule::onAttack() {
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kExpeditionNpc);
}

// The box stays in place until kEventExpeditionTakeBonus arrives, so it can still be tapped if no
// answer comes.
void ExpeditionModule::onBonus() {
  AudioManager::playConfirmBtn();
  ExpeditionCGMessage::CG_EXPEDITION_TAKE_BONUS(m_boxMissionId);
}

// --- ExpeditionRuleModule ---

bool ExpeditionRuleModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pFrame = campaign::loadLayout("ExpeditionRuleModule", CSDExpeditionRuleFrame);
  if (!m_pFrame) return false;
  addChild(m_pFrame);
  m_pContentNode = campaign::loadLayout("ExpeditionRuleModule", CSDExpeditionRuleModule);
  if (!m_pContentNode) return false;
  // The content hangs inside the frame's node_content, so removing the frame takes the content
  // with it.
  DisplayUtil::AddChildToNode(m_pFrame, "node_content", m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pFrame, "panel_close_self", [this](plat::Ref*) { onClose(); });
  return true;
}

void ExpeditionRuleModule::updateView() {
  DisplayUtil::SetTextString(m_pFrame, "Node_2.txt_title", LangManager::getStr("expedition_rule_title"));
}

void ExpeditionRuleModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

// --- the reward window ---

template <typename Grid, bool kLong>
bool ExpeditionBonusCell<Grid, kLong>::init() {
  if (!plat::Layer::init()) return false;
  m_pIconNode = DisplayUtil::LoadLayout(kLong ? campaign::kIconLongItem : campaign::kIconItem);
  if (!m_pIconNode) return false;
  // The negative y places the icon below the cell's origin, matching grids whose content extends
  // downwards from their position.
  m_pIconNode->setPosition(kLong ? 80 : 55, -55);
  this->addChild(m_pIconNode);
  // Fallback cell size, replaced by that of the layout's "size" node when there is one. The this->
  // is required because the members come from a base that depends on the template parameter.
  this->m_width = 115;
  this->m_height = 100;
  if (plat::Node* size = DisplayUtil::FindChildByName(m_pIconNode, "size")) {
    this->m_width = size->getContentSize().width;
    this->m_height = size->getContentSize().height;
  }
  return true;
}

// The record is stored even if its item is unknown; the icon is then left as it was.
// ExpeditionBonusModule::updateView drops such rewards beforehand.
template <typename Grid, bool kLong>
void ExpeditionBonusCell<Grid, kLong>::setData(const ItemBonusTemplateData& reward) {
  this->m_data = reward;
  auto* store = ItemTemplate::Instance();
  if (const ItemTemplate* item = store ? store->get(reward.itemId) : nullptr)
    ItemModel::setupItemIconOfNode(*item, m_pIconNode, true, reward.count, true, false, false);
}

// The member definitions are in this source file, so each grid and flag pair used elsewhere has to
// be instantiated here.
template class ExpeditionBonusCell<ExpeditionBonusGrid, false>;
template class ExpeditionBonusCell<ExpeditionBonusLongGrid, true>;

ExpeditionBonusModule::ExpeditionBonusModule() : BaseUIModule(module::kExpeditionBonus) {}

ExpeditionBonusModule::~ExpeditionBonusModule() {
  if (plat::ActionTimeline* timeline = std::exchange(m_pTimeline, nullptr)) {
    // The callback captures this, so it is cleared before the release in case something else still
    // holds the timeline.
    timeline->clearLastFrameCallFunc();
    timeline->release();
  }
  if (ExpeditionBonusGrid* grid = std::exchange(m_pGrid, nullptr)) grid->release();
  if (ExpeditionBonusLongGrid* grid = std::exchange(m_pLongGrid, nullptr)) grid->release();
}

bool ExpeditionBonusModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = campaign::loadLayout("ExpeditionBonusModule", CSDExpeditionBonusModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  if ((m_pTimeline = campaign::holdTimeline(m_pContentNode, CSDExpeditionBonusModule)))
    m_pTimeline->setLastFrameCallFunc([this] { m_aniOver = true; });
  m_pGrid = ExpeditionBonusGrid::create();
  m_pLongGrid = ExpeditionBonusLongGrid::create();
  if (!m_pGrid || !m_pLongGrid) return false;
  // Keeps the grids alive independently of the scroll view, which may be absent from the layout;
  // the destructor releases them.
  m_pGrid->retain();
  m_pLongGrid->retain();
  m_pGrid->m_columns = 4;
  m_pLongGrid->m_columns = 3;
  m_pGrid->m_hGap = m_pLongGrid->m_hGap = 5;
  m_pGrid->m_vGap = m_pLongGrid->m_vGap = 15;
  m_pGrid->m_startX = m_pLongGrid->m_startX = 15;
  if (auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "node_bg.scroll")) {
    scroll->addChild(m_pGrid);
    scroll->addChild(m_pLongGrid);
  }
  DisplayUtil::SetButtonState(m_pContentNode, "node_bg.btn_yes", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_bg.btn_yes", [this](plat::Ref*) { onClose(); });
  return true;
}

void ExpeditionBonusModule::show() {
  // With no timeline the last-frame callback can never run, so m_aniOver is set straight away.
  if (!m_pTimeline) {
    m_aniOver = true;
    return;
  }
  m_aniOver = false;
  m_pTimeline->gotoFrameAndPlay(0, false);
}

// Splits the rewards by icon shape, keeping their order within each grid; repeated items stay
// separate entries. Rewards without a template are left out, while score and gold are shown
// regardless. updateScroll has to come last because it reads the content heights of the filled
// grids.
void ExpeditionBonusModule::updateView(int score, int gold,
                                       const std::vector<ItemBonusTemplateData>& rewards) {
  std::vector<ItemBonusTemplateData> plain;
  std::vector<ItemBonusTemplateData> longOnes;
  auto* store = ItemTemplate::Instance();
  for (const ItemBonusTemplateData& reward : rewards) {
    const ItemTemplate* item = store ? store->get(reward.itemId) : nullptr;
    if (!item) continue;
    (ItemModel::isLongIconItem(*item) ? longOnes : plain).push_back(reward);
  }
  DisplayUtil::SetTextString(m_pContentNode, "node_bg.txt_score", LangManager::getFormatStr("expedition_bonus_score", score));
  DisplayUtil::SetTextString(m_pContentNode, "node_bg.txt_gold", LangManager::getFormatStr("expedition_bonus_gold", gold));
  m_pGrid->setDatas(plain);
  m_pLongGrid->setDatas(longOnes);
  updateScroll();
}

// Stacks the long grid under the plain one, with 20 between them and 5 left at the bottom. Heights
// of 300 and 200 give 525: the plain grid starts at 525, the long one at 205 and ends at 5. If the
// view is taller than the content, top is the view's height, so short lists start at the upper
// edge: with a view of 400 and heights of 120 and 90, the grids start at 400 and 260.
void ExpeditionBonusModule::updateScroll() {
  auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "node_bg.scroll");
  if (!scroll || !m_pGrid || !m_pLongGrid) return;
  const float height = m_pGrid->m_contentHeight + m_pLongGrid->m_contentHeight + 25;
  const float top = scroll->getContentSize().height > height ? scroll->getContentSize().height : height;
  m_pGrid->setPosition(0, top);
  m_pLongGrid->setPosition(0, top - m_pGrid->m_contentHeight - 20);
  scroll->setInnerContainerSize(plat::Size(m_pGrid->m_contentWidth + m_pLongGrid->m_contentWidth, height));
}

void ExpeditionBonusModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

}  // namespace zarn
