/*
 * Shows the enemies of one campaign city as a column of rows and sends attacks, sweeps and attempt
 * purchases from them. A list event makes the window copy the city's records out of MissionModel
 * into a grid, whose rows later redraw by themselves when an event brings a newer record. The
 * window registers for events in show(), so a list can't reach it earlier. MissionModel also holds
 * the attack target and the enemies to scroll to or point the guide arrow at. A battle hides the
 * window; its end shows it again and requests a fresh list.
 */
#include "ui/campaign/MissionNpcModule.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/MissionModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/MissionCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/CampaignIcons.h"
#include "ui/campaign/CampaignUtil.h"
#include "ui/campaign/MissionSweepModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/shell/GuideManager.h"

namespace zarn {


namespace {

// Null when the table has not been created, so callers check one pointer for both a missing table
// and a missing row.
template <typename Row>
const Row* rowOf(int id) {
  auto* store = Row::Instance();
  return store ? store->get(id) : nullptr;
}

int missionTokens() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().tokens : 0;
}

bool guideRunning() {
  const GuideManager* guide = GuideManager::Instance();
  return guide && guide->getNGuideModule();
}

// The main city, then the army window, on the troop types or as it opens.
void openArmy(int tab) {
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  modules->showModule(module::kMainCity);
  BaseUIModule* army = modules->showModule(module::kArmy);
  if (tab == 0) return;
  if (auto* tabs = dynamic_cast<BaseTabsUIModule*>(army)) tabs->showTab(tab);
}

void forgetTarget() {
  if (MissionModel* missions = MissionModel::Instance()) {
    missions->m_attackNpcId = 0;
    missions->m_attackNpcPassed = 0;
  }
}

}  // namespace

// --- MissionNpc ---

MissionNpc::~MissionNpc() { ResponderManager::remove(this); }

bool MissionNpc::init() {
  if (!plat::Layer::init()) return false;
  m_pRowNode = campaign::loadLayout("MissionNpc", CSDMissionNpc);
  if (!m_pRowNode) return false;
  addChild(m_pRowNode);
  DisplayUtil::SetNodeVisible(m_pRowNode, "arrow_close", true);
  DisplayUtil::SetNodeVisible(m_pRowNode, "arrow_open", false);
  m_width = 640;
  m_height = 160;
  ResponderManager::add(this);
  return true;
}

void MissionNpc::listResponder() { m_responderIds = {kEventLastEnemyListed, kEventMissionNpc}; }

void MissionNpc::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventLastEnemyListed) {
    int npcId = 0;
    readEvent<kEventLastEnemyListed>(args, npcId);
    DisplayUtil::SetNodeVisible(m_pRowNode, "rewar_square_120", npcId == m_data.npcId);
  } else if (id == kEventMissionNpc) {
    const NpcInfoData* npc = nullptr;
    readEvent<kEventMissionNpc>(args, npc);
    // Copied before the row redraws from it: the record is the message's.
    if (npc && npc->npcId == m_data.npcId) {
      const NpcInfoData fresh = *npc;
      setData(fresh);
    }
  }
  va_end(args);
}

// Fills the row from two sources: name, level and pictures come from the template, while stars,
// attempts, cost and whether an attack is allowed come from the record passed in. The record is
// stored before the template lookup, so the buttons and getNpc() use the new values even if the
// template is unknown and the drawing stops there.
void MissionNpc::setData(const NpcInfoData& npc) {
  if (!m_pRowNode) return;
  m_data = npc;
  const MissionNpcTemplate* row = rowOf<MissionNpcTemplate>(npc.npcId);
  if (!row) return;
  plat::Node* root = m_pRowNode;
  DisplayUtil::SetImg(root, "icon_npc.pic_frame", StringUtil::Format("icon_frame_npc_%d.png", row->passType));
  DisplayUtil::SetImg(root, "icon_npc.army_photo", StringUtil::Format("army_photo_%d.png", row->photo));
  DisplayUtil::SetTextString(root, "txt_name", row->npcName);
  DisplayUtil::SetTextString(root, "txt_level", StringUtil::Format("LV.%d", row->npcLevel));
  DisplayUtil::SetButtonState(root, "btn_attack", npc.attackAllowed, false, 0.1f);
  DisplayUtil::SetTextString(root, "txt_token", StringUtil::Format("%d", npc.tokenCost));
  DisplayUtil::SetTextString(root, "item_open.txt_limit",
                             LangManager::getFormatStr("mission_npc_atkcount", npc.attemptsLeft, npc.attackLimit));
  DisplayUtil::AddClickEventListener(root, "btn_attack", [this](plat::Ref*) { onAttack(); });
  DisplayUtil::AddClickEventListener(root, "btn_sweep", [this](plat::Ref*) { onSweep(); });
  DisplayUtil::SetButtonState(root, "item_open.btn_buylimit", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(root, "item_open.btn_buylimit",
                                     [this](plat::Ref*) { onBuyChallangeTimes(); });
  // With 2 stars, the first two images become normal and the third empty; the sweep button then
  // stays hidden, since it needs 3.
  for (int star = 1; star <= 3; ++star)
    DisplayUtil::SetImg(root, StringUtil::Format("img_star%d", star),
                        npc.stars >= star ? "icon_star_normal.png" : "icon_star_empty.png");
  DisplayUtil::SetNodeVisible(root, "btn_sweep", npc.stars >= 3);
  // The drops depend on the enemy alone, so a refresh of the same enemy keeps the icons instead of
  // rebuilding them.
  if (m_dropsOf != npc.npcId) updateDrops(npc.npcId);
}

// setData() has already found the template row for this id, which is why it is used here without a
// check. A new caller must make the same lookup first.
void MissionNpc::updateDrops(int npcId) {
  m_dropsOf = npcId;
  const MissionNpcTemplate* row = rowOf<MissionNpcTemplate>(npcId);
  plat::Node* items = DisplayUtil::GetChildByName(m_pRowNode, "item_open.items");
  if (items) items->removeAllChildren();
  const std::pair<int, int> drops[3] = {{row->dropItem1id, row->dropItem1Num},
                                        {row->dropItem2id, row->dropItem2Num},
                                        {row->dropItem3id, row->dropItem3Num}};
  float x = 0;
  bool any = false;
  for (int k = 0; k < 3; ++k) {
    // A drop with count 0 is skipped, but the names keep their place: if the second of three is
    // empty, the icons are item1 and item3. x is not touched for a skipped drop, so it leaves no
    // gap.
    if (drops[k].second <= 0) continue;
    any = true;
    campaign::addRowIcon(items, drops[k].first, drops[k].second, StringUtil::Format("item%d", k + 1), x);
  }
  DisplayUtil::SetNodeVisible(m_pRowNode, "item_open.txt_drop", any);
}

void MissionNpc::showArrow(bool notFirst) {
  ModuleManager* modules = ModuleManager::Instance();
  auto* arrow = modules ? dynamic_cast<ArrowModule*>(modules->showModule(module::kArrow)) : nullptr;
  if (arrow) arrow->setData(this, 60, -53, notFirst ? 0 : 180);
}

// Runs the checks in a fixed order: tokens, an empty main formation, the guide, then a formation
// that is not full. The first two stop the attack with an offer to buy tokens or with a guide. The
// target is noted in the model before the request goes out, so it is already there when the reply
// comes.
void MissionNpc::onAttack() {
  ResponderManager::dispatch<kEventArrowButton>();
  AudioManager::playConfirmBtn();
  if (missionTokens() < m_data.tokenCost) {
    HumanCGMessage::CG_BUY_TOKEN();
    return;
  }
  const SoldierModel* soldiers = SoldierModel::Instance();
  if (!soldiers || soldiers->isMainArrayEmpty()) {
    if (GuideManager* guide = GuideManager::Instance()) guide->showSpGuide(6);
    return;
  }
  MissionModel* missions = MissionModel::Instance();
  if (missions) {
    missions->m_attackNpcId = m_data.npcId;
    missions->m_attackNpcPassed = m_data.passedBefore ? 1 : 0;
  }
  // A plain copy for the dialog's callback, which may run after this row has been refilled or
  // destroyed.
  const int npcId = m_data.npcId;
  if (guideRunning()) {
    MissionCGMessage::CG_MISSION_ATTACK(npcId);
    return;
  }
  const int notFull = soldiers->isMainArrayArmyNotFull();
  if (notFull != 1 && notFull != 2) {
    MissionCGMessage::CG_MISSION_ATTACK(npcId);
    return;
  }
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  // Answer 1 leads to the army window's tab 2 with the text for building soldiers; answer 2 leaves
  // the window on the tab it opens with. Any other value has already sent the attack above.
  const int tab = notFull == 1 ? 2 : 0;
  // The dialog goes with the window that asks.
  plat::Node* asker = nullptr;
  for (plat::Node* n = getParent(); n && !asker; n = n->getParent())
    if (dynamic_cast<BaseUIModule*>(n)) asker = n;
  modules->showTipAskModule(
      asker, LangManager::getStr("tip_title"), LangManager::getStr(notFull == 1 ? "array_not_full_tip" : "array_not_full_tip_1"), "",
      LangManager::getStr("conitue"), LangManager::getStr(notFull == 1 ? "soldier_to_build" : "soldier_to_array"),
      [npcId] { MissionCGMessage::CG_MISSION_ATTACK(npcId); },
      [tab] {
        // Leaving for the army drops the target noted above; the other answer keeps it, because
        // the attack is then sent.
        forgetTarget();
        openArmy(tab);
      });
}

void MissionNpc::onSweep() {
  ResponderManager::dispatch<kEventArrowButton>();
  AudioManager::playConfirmBtn();
  if (missionTokens() < m_data.tokenCost) {
    HumanCGMessage::CG_BUY_TOKEN();
    return;
  }
  ModuleManager* modules = ModuleManager::Instance();
  const NpcInfoData npc = m_data;
  auto* sweep =
      modules ? dynamic_cast<MissionSweepModule*>(modules->showModule(module::kMissionSweep)) : nullptr;
  if (sweep) sweep->setData(npc);
}

void MissionNpc::onBuyChallangeTimes() {
  ResponderManager::dispatch<kEventArrowButton>();
  MissionCGMessage::CG_MISSION_BUY_CHALLENGE_TIME(m_data.npcId);
}

// --- MissionNpcModule ---

MissionNpcModule::MissionNpcModule() : BaseUIModule(module::kMissionNpc) {}

// The scroll view may hold the grid too, so the grid can outlive this window for a moment. Its
// resize callback captures this, so it is cleared before the reference is given back.
MissionNpcModule::~MissionNpcModule() {
  ResponderManager::remove(this);
  if (MissionNpcGrid* grid = std::exchange(m_pGrid, nullptr)) {
    grid->m_onResize = nullptr;
    grid->release();
  }
}

bool MissionNpcModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = campaign::loadLayout("MissionNPCList", CSDMissionNpcModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  return true;
}

void MissionNpcModule::listResponder() {
  m_responderIds = {kEventMissionNpcList,  kEventBattleStarted, kEventBattleClosed,
                    kEventMissionCityPass, kEventResultHome,    kEventResultClosed};
}

void MissionNpcModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  int cityId = 0;
  if (id == kEventMissionNpcList) readEvent<kEventMissionNpcList>(args, cityId);
  if (id == kEventMissionCityPass) readEvent<kEventMissionCityPass>(args, cityId);
  va_end(args);
  switch (id) {
    case kEventMissionNpcList: {
      m_cityId = cityId;
      const MissionModel* missions = MissionModel::Instance();
      if (!missions) break;
      // A copy: the rows' buttons may replace the model's list.
      const std::vector<NpcInfoData> npcs = missions->getNpcInfos(cityId);
      updateView(cityId, npcs);
      break;
    }
    case kEventMissionCityPass:
      // Just noted here: the question whether to leave the city waits for onBattleClosed(). A pass
      // of a city other than the one shown is ignored.
      if (cityId == m_cityId) m_cityPassed = true;
      break;
    case kEventBattleStarted:
      setVisible(false);
      break;
    case kEventBattleClosed:
      onBattleClosed();
      break;
    case kEventResultHome:
      m_suppress = true;
      break;
    case kEventResultClosed:
      m_suppress = false;
      break;
    default:
      break;
  }
}

void MissionNpcModule::show() { ResponderManager::add(this); }

void MissionNpcModule::remove() {
  // Listeners to the closing event, and then the parent letting go, could drop the last reference,
  // so the window holds itself until both are done.
  plat::RefGuard keep(this);
  ResponderManager::dispatch<kEventMissionEnemyClosed>();
  removeFromParent();
}

void MissionNpcModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

// Draws the title, refills the grid, then picks the row to scroll to. The city is stored in the
// model before the template check, so m_curCityId changes even when nothing is drawn.
void MissionNpcModule::updateView(int cityId, const std::vector<NpcInfoData>& npcs) {
  MissionModel* missions = MissionModel::Instance();
  if (!missions) return;
  missions->m_curCityId = cityId;
  if (!rowOf<MissionCityTemplate>(cityId)) return;
  std::string title;
  if (const MapInfoData* map = missions->getMapDataByCityId(cityId)) {
    if (const MissionMapTemplate* row = rowOf<MissionMapTemplate>(map->mapId)) {
      // The number in the title is the city's place in its map, counted from 1: a city at index 2
      // is shown as 3.
      std::size_t place = 0;
      while (place < map->cities.size() && map->cities[place].cityId != cityId) ++place;
      title = LangManager::getFormatStr("mission_city_title", row->mapName.c_str(), static_cast<int>(place) + 1);
    }
  }
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", title);

  auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll_npc_list");
  if (!scroll) return;
  if (!m_pGrid) {
    m_pGrid = MissionNpcGrid::create();
    if (!m_pGrid) return;
    m_pGrid->retain();
    m_pGrid->m_columns = 1;
    m_pGrid->m_vGap = 2;
    scroll->addChild(m_pGrid);
    m_pGrid->m_onResize = [this](MissionNpc* cell) { updateScroll(cell); };
  }
  m_pGrid->setDatas(npcs);
  updateScroll();
  if (npcs.empty()) return;

  plat::RefGuard keep(this);
  // Sent after setDatas(), since the rows themselves listen for it and must exist to mark the last
  // enemy. A listener may also close this window, hence the guard.
  ResponderManager::dispatch<kEventLastEnemyListed>(npcs.back().npcId);
  int focus = -1;
  const std::vector<MissionNpc*> rows = m_pGrid->getItems();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int npcId = rows[i]->getNpc().npcId;
    // Each attackable row overwrites the one before, so focus ends on the last enemy that can be
    // attacked. A requested enemy, m_showNpcId, takes precedence and ends the search.
    if (rows[i]->getNpc().attackAllowed) focus = static_cast<int>(i);
    if (missions->m_arrowNpcId == npcId) {
      missions->m_arrowNpcId = 0;
      rows[i]->showArrow(i != 0);
    }
    if (missions->m_showNpcId == npcId) {
      missions->m_showNpcId = 0;
      focus = static_cast<int>(i);
      break;
    }
  }
  // The loop clears m_showNpcId when it finds the enemy, so a value left here means it is not in
  // this city's list, and the player is told it is not open.
  if (missions->m_showNpcId != 0) {
    missions->setOnShowNpcId(0, 0, 0, 0);
    TipsPopupNotice::ShowNotice(LangManager::getStr("jump_on_show_npc_not_open"));
  }
  const int count = static_cast<int>(rows.size());
  // With 10 rows, a focus of 7 or more goes to the bottom, 0 to 3 stay at the top, and 5 gives 5.5
  // * 100 / 10 = 55 percent. No focus at all (-1), or a list of up to three rows, also ends at the
  // bottom.
  if (focus < 0 || focus >= count - 3) {
    scroll->scrollToBottom(0.25f, true);
    return;
  }
  plat::log("MissionNpcModule::updateView npcIdx = %d", focus);
  const float percent = focus <= 3 ? 0 : (focus + 0.5f) * 100 / count;
  scroll->scrollToPercentVertical(percent, 0.25f, false);
}

void MissionNpcModule::updateScroll(MissionNpc*) {
  auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll_npc_list");
  campaign::placeGrid(m_pGrid, scroll);
}

void MissionNpcModule::onBattleClosed() {
  setVisible(true);
  // The list is requested again because the battle may have changed stars and attempts; m_cityId
  // is 0 until a first list has arrived.
  if (m_cityId != 0) MissionCGMessage::CG_MISSION_NPC_LIST(m_cityId);
  if (!m_cityPassed) return;
  // Cleared before the checks below, so a question that is suppressed or held back by the guide
  // isn't asked after a later battle.
  m_cityPassed = false;
  if (m_suppress || guideRunning()) return;
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  modules->showTipAskModule(
      this, LangManager::getStr("tip_title"), LangManager::getStr("mission_pass_tip"), "", LangManager::getStr("confirm"), LangManager::getStr("cancel"),
      [this] { remove(); }, nullptr);
}

MissionNpc* MissionNpcModule::getMissionNpc(int npcId) const {
  if (!m_pGrid) return nullptr;
  for (MissionNpc* row : m_pGrid->getItems())
    if (row->getNpc().npcId == npcId) return row;
  return nullptr;
}

}  // namespace zarn
