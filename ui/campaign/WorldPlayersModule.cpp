/*
 * Fills two list windows, the players of a city and the revenge list, along with their rows. Both
 * load their own layout into the common panel through loadList and redraw from WorldModel when
 * their list event arrives. The player list is requested by setCityId and loads more as it is
 * dragged, while the revenge list is shown in one piece. The rows share fillCommon and the scout
 * button, and player rows also follow updates to their single player.
 */
#include "ui/campaign/WorldPlayersModule.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/TimeUtil.h"
#include "data/SoldierModel.h"
#include "data/WorldModel.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Label.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/WorldUi.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {

// A negative time is raised to 0 before the conversion; -5 turned directly into an unsigned value
// would become a huge number.
std::string timerText(const char* key, int ms) {
  return TimeUtil::GetFormatStr(LangManager::getStr(key).c_str(), static_cast<unsigned long>(std::max(ms, 0)));
}

}  // namespace

bool WorldListPanel::loadList(const char* owner, const char* path) {
  if (!BaseCommonPanelModule::init()) return false;
  // The base init leaves the common panel in m_pContentNode. It is saved as m_pBgNode before the
  // member is pointed at the list's own layout, so titles are set on the first and list contents
  // on the second.
  m_pBgNode = m_pContentNode;
  m_pContentNode = world_ui::loadInto(owner, path, DisplayUtil::GetChildByName(m_pBgNode, "node_content"));
  if (!m_pContentNode) return false;
  m_pScroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
  return true;
}

// --- players of a city ---

WorldPlayersModule::WorldPlayersModule() : WorldListPanel(module::kWorldPlayers) {}

WorldPlayersModule::~WorldPlayersModule() = default;

void WorldPlayersModule::listResponder() { m_responderIds = {kEventCityPlayerList}; }

void WorldPlayersModule::handleResponder(int id, ...) {
  if (id != kEventCityPlayerList) return;
  updateView();
  // Set only after the answer has been drawn; setCityId turns it off again for the next city.
  m_loaded = true;
}

bool WorldPlayersModule::init() {
  if (!loadList("WorldPlayersModule", CSDWorldPlayersModule)) return false;
  // Hidden at first, so the window does not claim that a city is empty before its list has come.
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_empty", false);
  m_pGrid = guild_ui::makeListGrid<WorldPlayerGrid>(m_pScroll, this, &WorldPlayersModule::onRowResize);
  // The drag helper needs the grid and scroll view, so it is attached once both exist and before
  // updateScroll uses it.
  m_drag.attach(m_pGrid, m_pScroll, this);
  updateScroll();
  return true;
}

void WorldPlayersModule::setCityId(int cityId) {
  // Setting the same city again keeps the loaded list and sends no request.
  if (cityId == m_cityId) return;
  m_cityId = cityId;
  if (WorldModel* world = WorldModel::Instance()) {
    // Cleared before the request, so that the new city's players are not added to those of the old
    // one.
    world->clearPlayerList();
    world->requestPlayerList(cityId);
  }
  auto* table = CityTemplate::Instance();
  // A city without a table row leaves the title as it was.
  if (const CityTemplate* row = table ? table->get(cityId) : nullptr)
    DisplayUtil::SetTextString(m_pBgNode, "txt_title", row->cityName);
  m_loaded = false;
}

WorldPlayerItem* WorldPlayersModule::getFirstItem() const {
  // front() must not be called on an empty list, so a grid without rows answers null here.
  if (!m_pGrid || m_pGrid->getItems().empty()) return nullptr;
  return m_pGrid->getItems().front();
}

void WorldPlayersModule::updateView() {
  const WorldModel* world = WorldModel::Instance();
  if (!world) return;
  const auto& players = world->getCityPlayers().entries;
  // Decided on each redraw, so the notice disappears again when a later list brings players.
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_empty", players.empty());
  if (m_pGrid) m_pGrid->setDatas(players);
  updateScroll();
}

void WorldPlayersModule::updateScroll() {
  const WorldModel* world = WorldModel::Instance();
  // Tells the drag helper whether to make room for the loading label below the rows.
  const bool more = world && world->hasPlayerInfo();
  if (!m_pGrid) return;
  world_ui::placeGrid(m_pGrid, m_pScroll, m_drag.placeLoading(m_pGrid->m_contentHeight, more));
}

bool WorldPlayersModule::onTouchBegan(plat::Touch*, plat::Event*) {
  const WorldModel* world = WorldModel::Instance();
  // A drag can only load more while the model reports further players.
  return m_drag.began(world && world->hasPlayerInfo());
}

void WorldPlayersModule::onTouchMove(plat::Touch*, plat::Event*) {
  m_drag.moved([this] {
    // Only the city is named, as in setCityId; how far the list has been loaded is not tracked in
    // this window.
    if (WorldModel* world = WorldModel::Instance()) world->requestPlayerList(m_cityId);
  });
}

void WorldPlayersModule::onTouchCancelled(plat::Touch*, plat::Event*) { m_drag.ended(); }

// --- revenge list ---

WorldRevengeModule::WorldRevengeModule() : WorldListPanel(module::kWorldRevenge) {}

void WorldRevengeModule::listResponder() { m_responderIds = {kEventRevengeList}; }

void WorldRevengeModule::handleResponder(int id, ...) {
  if (id == kEventRevengeList) updateView();
}

bool WorldRevengeModule::init() {
  if (!loadList("WorldRevengeModule", CSDWorldRevengeModule)) return false;
  m_pGrid = guild_ui::makeListGrid<WorldRevengeGrid>(m_pScroll, this, &WorldRevengeModule::onRowResize);
  DisplayUtil::SetTextString(m_pBgNode, "txt_title", LangManager::getStr("world_revenge_title"));
  DisplayUtil::SetTextString(m_pContentNode, "txt_tips", LangManager::getStr("world_revenge_tips"));
  return true;
}

void WorldRevengeModule::updateView() {
  const WorldModel* world = WorldModel::Instance();
  if (!world || !m_pGrid) return;
  m_pGrid->setDatas(world->getRevengeList());
  // Lays the grid out again after the data changed. The row argument is ignored, so null will do.
  onRowResize(nullptr);
}

// There is no paging here and so no loading label, hence the fixed 0 where the player list passes
// the result of placeLoading.
void WorldRevengeModule::onRowResize(WorldRevengeItem*) { world_ui::placeGrid(m_pGrid, m_pScroll, 0); }

// --- rows ---

template <typename Grid>
bool WorldHumanRow<Grid>::fillCommon(const CityHumanData& data, const char* tokenPath, const char* resPath,
                                     const char* iconPath) {
  // Keeps a copy for the buttons, which read the player id and token cost from it later. The
  // members come from a base that depends on Grid, so they must be reached through this.
  this->m_data = data;
  plat::Node* node = this->m_pNode;
  const std::string alliance = std::to_string(data.allianceId);
  DisplayUtil::SetImg(node, "img_listbg", "world_listbg_" + alliance + ".png");
  DisplayUtil::SetImg(node, "icon_camp", "icon_camp_" + alliance + ".png");
  DisplayUtil::SetImg(node, "img_flag", "flag_" + std::to_string(data.flagId) + ".png");
  DisplayUtil::SetTextString(node, "txt_name", LangManager::getFormatStr("world_player_name", data.name, data.level));
  DisplayUtil::SetTextString(node, "txt_power", LangManager::getFormatStr("world_player_power", data.power));
  // The token and loot paths are passed in because the layouts differ: player rows keep these
  // nodes under node_supply, revenge rows at the top level.
  DisplayUtil::SetTextString(node, tokenPath, world_ui::num(data.tokens));
  this->showLoot(data.resources, resPath, iconPath);
  const bool me = data.playerId == world_ui::playerId();
  DisplayUtil::SetNodeVisible(node, "btn_attack", !me);
  // Tells the caller whether the row shows the player, so that it can hide further parts.
  return me;
}

template <typename Grid>
void WorldHumanRow<Grid>::onBtnSweep(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (!world_ui::worldIsScene()) return;
  // Opened before the request is sent, so the scout window is there when the answer comes.
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kWorldScout);
  SceneCGMessage::CG_SCOUT_PLAYER(this->m_data.playerId);
}

// The member templates are defined in this source file, so other files can link to them only for
// the grids named here. A row type with a new grid needs its own line.
template class WorldHumanRow<WorldPlayerGrid>;
template class WorldHumanRow<WorldRevengeGrid>;

WorldPlayerItem::~WorldPlayerItem() { ResponderManager::remove(this); }

bool WorldPlayerItem::init() {
  if (!initRow("WorldPlayerItem", CSDWorldPlayerItem)) return false;
  // Registered so that an update of one player redraws this row alone; the destructor takes it off
  // the list again.
  ResponderManager::add(this);
  return true;
}

void WorldPlayerItem::setData(const CityHumanData& data) {
  // The player's own row loses the attack button in fillCommon, and the supplies and scout button
  // below.
  const bool me = fillCommon(data, "node_supply.txt_token", "node_supply.txt_res", "node_supply.icon_res");
  DisplayUtil::SetNodeVisible(m_pNode, "txt_protect", data.protectTime > 0);
  // The text is written only while protection lasts. At 0 or less the label is hidden, so its old
  // text does not matter.
  if (data.protectTime > 0)
    DisplayUtil::SetTextString(m_pNode, "txt_protect", timerText("world_player_protect", data.protectTime));
  DisplayUtil::SetNodeVisible(m_pNode, "node_supply", !me);
  DisplayUtil::SetNodeVisible(m_pNode, "btn_sweep", !me);
}

void WorldPlayerItem::listResponder() { m_responderIds = {kEventCityPlayerUpdate}; }

void WorldPlayerItem::handleResponder(int id, ...) {
  if (id != kEventCityPlayerUpdate) return;
  va_list args;
  va_start(args, id);
  long long playerId = 0;
  readEvent<kEventCityPlayerUpdate>(args, playerId);
  va_end(args);
  // The event goes to the other rows too, and each reacts only to its own player.
  if (playerId != m_data.playerId) return;
  WorldModel* world = WorldModel::Instance();
  if (const CityHumanData* record = world ? world->getCityPlayerById(playerId) : nullptr) {
    // A copy, so the redraw does not hang on a record that the model may replace.
    const CityHumanData copy = *record;
    setData(copy);
  }
}

void WorldPlayerItem::onBtnAttack(plat::Ref*) {
  AudioManager::playConfirmBtn();
  const WorldModel* world = WorldModel::Instance();
  // The city is taken from the loaded list, so the attack names the city these rows belong to.
  // Without a model the id is 0 and nothing is sent.
  const int cityId = world ? world->getCityPlayers().key : 0;
  if (cityId <= 0) return;
  // Tokens are checked before the formation, so a player short of both gets the purchase request
  // first.
  if (world_ui::playerAttackTokens() < m_data.tokens) {
    HumanCGMessage::CG_BUY_ATOKEN();
    return;
  }
  const SoldierModel* soldiers = SoldierModel::Instance();
  // There is no formation chooser here: the main formation is the one that must not be empty, and
  // the request names none. A missing model is treated like an empty formation and leads to the
  // guide.
  if (!soldiers || soldiers->isMainArrayEmpty()) {
    if (GuideManager* guide = GuideManager::Instance()) guide->showSpGuide(6);
    return;
  }
  SceneCGMessage::CG_CITY_ATTACK_PLAYER(cityId, m_data.playerId);
}

// These rows do not register for events; they change only when the whole revenge list is set
// again.
bool WorldRevengeItem::init() { return initRow("WorldRevengeItem", CSDWorldRevengeItem); }

void WorldRevengeItem::setData(const CityHumanData& data) {
  // The result is not needed, since this row has nothing further to hide for the player.
  fillCommon(data, "txt_token", "txt_res", "icon_res");
  DisplayUtil::SetTextString(m_pNode, "txt_flee_time", timerText("world_revenge_flee", data.fleeTime));
}

void WorldRevengeItem::onBtnAttack(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (world_ui::playerAttackTokens() < m_data.tokens) {
    HumanCGMessage::CG_BUY_ATOKEN();
    return;
  }
  // No city is named; the player id alone identifies the target.
  SceneCGMessage::CG_REVENGE_ATTACK(m_data.playerId);
}

}  // namespace zarn
