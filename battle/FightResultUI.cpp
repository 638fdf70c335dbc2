/*
 * Shows the outcome of a battle in one window: win or lose banner, officer experience, resources,
 * item icons and stars, all read from the result the battle manager holds. Creating the window
 * loads the layout, wires the buttons and makes the two grids, then fills everything in one pass.
 * That pass also plays the win or lose sound and, on a win, reports mission progress through
 * responder events. The close and home buttons share one guard, so the window is left once; both
 * take down the fight module along with it.
 */
#include "battle/FightResultUI.h"

#include <cstdint>
#include <string>

#include "battle/BattleManager.h"
#include "core/AudioManager.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ItemModel.h"
#include "data/MissionModel.h"
#include "data/PetModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/ModuleType.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {

plat::Node* loadCell(const char* path, plat::Layer* cell) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) {
    plat::log("[FightResultUI] create csd node of %s failed!!!", path);
    return nullptr;
  }
  cell->addChild(node);
  return node;
}

// One row under the holder, centred by the owner; null without the holder.
template <typename Grid>
Grid* rowGridUnder(plat::Node* root, const char* path, float hGap) {
  plat::Node* holder = DisplayUtil::GetChildByName(root, path);
  if (!holder) return nullptr;
  Grid* grid = Grid::create();
  if (!grid) return nullptr;
  // Wide enough that a list of up to 100 entries stays in a single row.
  grid->m_columns = 100;
  grid->m_hGap = hGap;
  grid->m_vGap = 0;
  holder->addChild(grid);
  return grid;
}

// The width is read only after the data is set, so it measures the new cells. A row 300 wide is
// placed at x = -150, which puts its middle on the holder. A null grid, from a layout without the
// holder, is skipped.
template <typename Grid, typename Data>
void fillCentred(Grid* grid, const std::vector<Data>& datas) {
  if (!grid) return;
  grid->setDatas(datas);
  grid->setPosition(-(grid->m_contentWidth / 2), 0);
}

}  // namespace

// A missing layout fails the init, so a cell that initialised has a node for setData to write
// into.
template <typename Grid, typename Data>
bool FightResultCell<Grid, Data>::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = loadCell(m_layout, this);
  return m_pNode != nullptr;
}

// The template's init is defined in this source file, so other files can link only against the
// instances named here. A new kind of cell needs its own line.
template class FightResultCell<FightResultResGrid, SBattleRewardResData>;
template class FightResultCell<FightResultPetGrid, SBattlePetExpData>;

void FightResultResItem::setData(const SBattleRewardResData& reward) {
  m_data = reward;
  ItemModel::setupCurrencyIcon(m_pNode, "img", reward.res);
  DisplayUtil::SetTextString(m_pNode, "txt", StringUtil::Format("%d", reward.num));
}

// An exp of 30 out of 120 gives 25. A maximum of zero or less counts as a full bar, which also
// avoids dividing by zero. The product is taken in 64 bits because exp times 100 leaves the 32-bit
// range above 21,474,836.
float FightResultPetItem::expPercent(const SBattlePetExpData& officer) {
  if (officer.expMax <= 0) return 100;
  return static_cast<float>(static_cast<int64_t>(officer.exp) * 100) / static_cast<float>(officer.expMax);
}

void FightResultPetItem::setData(const SBattlePetExpData& officer) {
  m_data = officer;
  const PetTemplate* row = PetTemplate::Instance() ? PetTemplate::Instance()->get(officer.tmplId) : nullptr;
  // Without a template row the head keeps the picture the layout came with; the texts and the bar
  // are still filled.
  if (row) {
    std::string icon;
    PetModel::getPetIconNameStr(row->photo, icon);
    DisplayUtil::SetSpriteImg(m_pNode, "officer_head.officer_head", icon);
  }
  DisplayUtil::SetTextString(m_pNode, "txt_level", LangManager::getFormatStr("common_lv_format", officer.level));
  DisplayUtil::SetLoadingBarValue(m_pNode, "expbar", expPercent(officer));
  // No experience gained is shown as the full notice; any other amount blanks that text.
  DisplayUtil::SetTextString(m_pNode, "txt_limit", officer.expAdd != 0 ? std::string() : LangManager::getStr("battle_result_exp_full"));
  DisplayUtil::SetTextString(m_pNode, "txt_expbar", LangManager::getFormatStr("battle_result_exp_add", officer.expAdd));
  if (officer.levelUp) {
    if (plat::Node* effect = DisplayUtil::GetChildByName(m_pNode, "node_effect"))
      CSBAnimationUtil::playAniOnce(CSBAnimationUtil::BUILD_UP, effect, true, 1);
  }
}

FightResultUI* FightResultUI::create() {
  auto* window = new FightResultUI();
  if (!window->init()) {
    // Nothing else holds the window yet, so a failed init deletes it directly. On success it is
    // autoreleased, and the caller must add or retain it to keep it.
    delete window;
    return nullptr;
  }
  window->autorelease();
  return window;
}

FightResultUI::~FightResultUI() = default;

bool FightResultUI::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDFile);
  if (!m_pNode) {
    plat::log("[FightResultUI] create csd node of %s failed!!!", CSDFile);
    return false;
  }
  m_pTimeline = plat::CSLoader::createTimeline(CSDFile);
  if (m_pTimeline) {
    m_pNode->runAction(m_pTimeline);
    // Held on the first frame until updateView has filled the window and starts the animation. A
    // layout without a timeline still works.
    m_pTimeline->gotoFrameAndPause(0);
  }
  addChild(m_pNode);
  DisplayUtil::AddClickEventListener(m_pNode, "button.btn_close", [this](plat::Ref* sender) { onClose(sender); });
  DisplayUtil::AddClickEventListener(m_pNode, "button.btn_home", [this](plat::Ref* sender) { onHome(sender); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref* sender) { onInfo(sender); });
  m_pResGrid = rowGridUnder<FightResultResGrid>(m_pNode, "node_res", 20);
  m_pPetGrid = rowGridUnder<FightResultPetGrid>(m_pNode, "node_officer", 10);
  // Comes last because it fills the grids made just above.
  updateView();
  return true;
}

void FightResultUI::updateView() {
  BattleManager* battles = BattleManager::Instance();
  if (!battles) return;
  const SBattleResultData& result = battles->getResultData();
  const bool win = result.win >= 1;
  DisplayUtil::SetImg(m_pNode, "img_fight_report", win ? "fight_report_win.png" : "fight_report_lose.png");
  fillCentred(m_pPetGrid, result.petExps);
  fillCentred(m_pResGrid, result.resRewards);

  if (plat::Node* items = DisplayUtil::GetChildByName(m_pNode, "node_item")) {
    // A refill drops the old row first, so icons do not pile up.
    if (m_pItemRow) m_pItemRow->removeFromParent();
    m_pItemRow = plat::Node::create();
    items->addChild(m_pItemRow);
    const ItemTemplate::Store* table = ItemTemplate::Instance();
    float offset = 0;
    int shown = 0;
    for (const SBattleRewardResData& reward : result.itemRewards) {
      const ItemTemplate* row = table ? table->get(reward.res) : nullptr;
      // Rewards without a template row or a loadable icon take no space and no number, so the
      // names run item1, item2 without gaps.
      if (!row) continue;
      const bool isLong = ItemModel::isLongIconItem(*row);
      plat::Node* icon = DisplayUtil::LoadLayout(isLong ? CSDLongItemIcon : CSDItemIcon);
      if (!icon) continue;
      ++shown;
      icon->setScale(0.75f);
      // Each icon is placed by its centre, with a half width before it and a half width plus a gap
      // of 5 after. A normal icon sits at 48 and moves the offset to 101; a long one after it sits
      // at 161 and moves it to 226. The row then shifts to -113 to centre itself.
      const float x = offset + (isLong ? 60 : 48);
      icon->setPosition(x, 0);
      icon->setName(StringUtil::Format("item%d", shown));
      m_pItemRow->addChild(icon);
      ItemModel::setupItemIconOfNode(*row, icon, true, reward.num, true, false, false);
      offset = x + (isLong ? 65 : 53);
    }
    m_pItemRow->setPositionX(-(offset / 2));
  }

  if (result.star > 0) {
    const std::string starPath = StringUtil::Format(CSDStar, result.star);
    if (plat::Node* stars = DisplayUtil::LoadLayout(starPath)) {
      DisplayUtil::AddChildToNode(m_pNode, "star.node", stars);
      if (plat::ActionTimeline* timeline = plat::CSLoader::createTimeline(starPath)) {
        stars->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
      }
    }
  }

  if (result.win != 0) {
    AudioManager::playFightWin();
  } else {
    AudioManager::playFightLose();
  }
  if (!win) {
    if (GuideManager* guide = GuideManager::Instance()) guide->showFirstFailedSpGuide();
  } else if (MissionModel* missions = MissionModel::Instance()) {
    if (missions->m_attackNpcId != 0 && !missions->m_attackNpcPassed)
      ResponderManager::dispatch<kEventEnemyBeaten>(missions->m_attackNpcId);
    // The event carries the city's stored stars plus this battle's: 4 stored and 3 won send 7.
    if (const CityInfoData* city = missions->getCityInfoData(missions->m_curCityId))
      ResponderManager::dispatch<kEventCityStars>(missions->m_curCityId, city->starsEarned + result.star);
    // Cleared only on a win, after both events have used them, so a later pass does not report the
    // same enemy beaten again. A loss keeps both ids.
    missions->m_attackNpcId = 0;
    missions->m_curCityId = 0;
  }
  if (m_pTimeline) m_pTimeline->gotoFrameAndPlay(0, false);
}

void FightResultUI::remove() { removeFromParent(); }

// True for the first caller only; the flag is never reset here. A second tap on either button
// therefore sends no event and removes nothing.
bool FightResultUI::leave() {
  if (m_left) return false;
  m_left = true;
  return true;
}

void FightResultUI::onClose(plat::Ref*) {
  if (!leave()) return;
  AudioManager::playBackBtn();
  ResponderManager::dispatch<kEventResultClosed>();
  // Leaving the parent and removing the fight module can each drop a reference to this window. The
  // extra one keeps it alive until the handler is done; the release may delete it, so nothing may
  // touch members afterwards.
  retain();
  remove();
  if (ModuleManager* modules = ModuleManager::Instance()) modules->removeModule(module::kFight);
  release();
}

void FightResultUI::onHome(plat::Ref*) {
  if (!leave()) return;
  AudioManager::playBackBtn();
  ResponderManager::dispatch<kEventResultHome>();
  retain();
  remove();
  if (ModuleManager* modules = ModuleManager::Instance()) {
    // The fight goes before the main city is shown.
    modules->removeModule(module::kFight);
    modules->showModule(module::kMainCity);
  }
  release();
}

// Does not pass the leave guard: the window stays open and the report can be asked for again.
void FightResultUI::onInfo(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ResponderManager::dispatch<kEventDamageReport>();
}

}  // namespace zarn
