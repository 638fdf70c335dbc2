/*
 * Runs the fixed parts of the world map: a top bar for the player's own city and resources, a
 * bottom bar for the selected city, and a marker per city. They hold no pointers to each other; a
 * click on an unlocked marker dispatches kEventWorldCitySelected, from which the bottom bar takes
 * its new city and the markers redraw their circles. Figures are looked up in the models and
 * templates again on each draw. Arrow requests, kept in WorldModel and in the bottom bar, are
 * cleared when read, so each is used once. All three register with ResponderManager and leave it
 * in their destructors.
 */
#include "ui/campaign/WorldMapBars.h"

#include <cstdarg>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/PlayerModel.h"
#include "data/WorldModel.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/ui/Text.h"
#include "ui/campaign/WorldCityModule.h"
#include "ui/campaign/WorldMineModule.h"
#include "ui/campaign/WorldPlayersModule.h"
#include "ui/campaign/WorldUi.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

constexpr int kFuncAttackPlayers = 106;
// Used twice: it decides whether btn_3 is visible, and it is asked again when that button is
// clicked.
constexpr int kFuncCaptureMines = 107;
// Bits of the mask that comes with kEventPropertyChanged; they are tested with &, so one event can
// report several changes.
constexpr int kPropAttackTokens = 0x40;
constexpr int kPropDiamonds = 0x200;
constexpr int kPropHonour = 0x800000;

// Null when the table is not there, so each caller tests the row before using it.
const CityTemplate* cityRow(int cityId) {
  auto* table = CityTemplate::Instance();
  return table ? table->get(cityId) : nullptr;
}

// Gives 0 without a player model, so the bars can draw before one exists.
int resource(int resId) {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getResource(resId) : 0;
}

std::string campIcon(int alliance) { return "icon_camp_" + std::to_string(alliance) + ".png"; }

std::string plusPercent(int percent) { return "+" + std::to_string(percent) + "%"; }

ModuleManager* windows() { return ModuleManager::Instance(); }

// Sent by the buttons that open a window for the map and by a click on an unlocked marker. The top
// bar's charge and token buttons do not send it.
void raiseArrowButton() { ResponderManager::dispatch<kEventArrowButton>(); }

}  // namespace

// --- top bar ---

WorldTopUI::~WorldTopUI() { ResponderManager::remove(this); }

bool WorldTopUI::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = world_ui::loadInto("WorldTopUI", CSDWorldTopUI, this);
  if (!m_pNode) return false;
  // Registered only once the layout is loaded, so no event arrives while m_pNode is null.
  ResponderManager::add(this);
  DisplayUtil::SetButtonState(m_pNode, "btn_revenge", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_revenge", [this](plat::Ref* s) { onBtnRevenge(s); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_score", [this](plat::Ref* s) { onBtnWar(s); });
  DisplayUtil::AddClickEventListener(m_pNode, "node_top.btn_charge", [this](plat::Ref* s) { onBtnCharge(s); });
  DisplayUtil::AddClickEventListener(m_pNode, "node_top.btn_attack_token", [this](plat::Ref* s) { onBtnAToken(s); });
  return true;
}

void WorldTopUI::listResponder() { m_responderIds = {kEventWorldInfo, kEventPropertyChanged}; }

void WorldTopUI::handleResponder(int id, ...) {
  if (id == kEventWorldInfo) {
    updateView();
    return;
  }
  if (id != kEventPropertyChanged) return;
  va_list args;
  va_start(args, id);
  // The arguments are read after the id has been checked, because the other event of this bar is
  // not read with this argument type. The va_end has to stay on the same path as the va_start.
  const int mask = world_ui::intArg<kEventPropertyChanged>(args);
  va_end(args);
  // The full refresh also writes the honour text, so the else loses nothing when both kinds of bit
  // are set: a mask of 0x800040 takes the first branch and honour is still updated.
  if (mask & (kPropAttackTokens | kPropDiamonds))
    updateForHumanInfo();
  else if (mask & kPropHonour)
    DisplayUtil::SetTextString(m_pNode, "node_top.txt_honor", world_ui::num(resource(7)));
}

// Shortens from 100000 upwards, cutting the rest: 123456 with 20 percent becomes "123k/h(+20%)",
// while 99999 stays "99999/h".
void WorldTopUI::updateResOutputText(const char* path, int perHour, int percent) {
  const std::string value =
      perHour > 99999 ? std::to_string(perHour / 1000) + "k/h" : std::to_string(perHour) + "/h";
  DisplayUtil::SetTextString(m_pNode, path, value + "(" + plusPercent(percent) + ")");
}

void WorldTopUI::updateView() {
  WorldModel* world = WorldModel::Instance();
  if (!world || !m_pNode) return;
  const WorldSelfInfoData& self = world->getSelfData();
  const CityTemplate* own = cityRow(self.cityId);
  // Without the own city's row nothing below runs, so the bar keeps what it showed and the arrow
  // request stays pending.
  if (!own) return;
  DisplayUtil::SetTextString(m_pNode, "txt_name", own->cityName);
  DisplayUtil::SetTextString(m_pNode, "node_top.txt_city", own->cityName);
  // "icon_camp_2" is just the node's name; the picture follows the alliance in the city's template
  // row, not the live owner of the city.
  DisplayUtil::SetImg(m_pNode, "icon_camp_2", campIcon(own->allianceId));

  updateResOutputText("node_top.txt_gold", self.goldOutput, self.goldBonus);
  updateResOutputText("node_top.txt_iron", self.ironOutput, self.ironBonus);
  updateResOutputText("node_top.txt_oil", self.oilOutput, self.oilBonus);
  updateResOutputText("node_top.txt_food", self.foodOutput, self.foodBonus);

  const bool revenge = self.revengeCount > 0;
  DisplayUtil::SetNodeVisible(m_pNode, "btn_revenge", revenge);
  DisplayUtil::SetTextString(m_pNode, "btn_revenge.node_notice.txt_num", world_ui::num(self.revengeCount));
  if (revenge && world->m_arrowAtRevenge)
    world_ui::pointArrow(DisplayUtil::GetChildByName(m_pNode, "btn_revenge"), 0, 20);
  // Cleared whether or not the arrow was shown, so a request made while there is nothing to
  // revenge does not fire at some later update.
  world->m_arrowAtRevenge = false;

  updateForHumanInfo();

  // Points into the model's own list, so it is good only within this call and must not be kept.
  // The first entry for the player's alliance is taken; with none, the node is hidden.
  const WorldWeakAllianceInfoData* weak = nullptr;
  for (const WorldWeakAllianceInfoData& entry : world->getWeakAlliances())
    if (entry.allianceId == world_ui::playerAlliance()) {
      weak = &entry;
      break;
    }
  DisplayUtil::SetNodeVisible(m_pNode, "node_ruoguo", weak != nullptr);
  if (weak) {
    DisplayUtil::SetTextString(m_pNode, "node_ruoguo.txt_1", plusPercent(weak->bonus1));
    DisplayUtil::SetTextString(m_pNode, "node_ruoguo.txt_2", plusPercent(weak->bonus2));
    DisplayUtil::AddClickEventListener(m_pNode, "node_ruoguo.btn_tips", [this](plat::Ref* s) { onBtnWeakTips(s); });
  }

  // Whole percents from 1 up show the node; zero or a negative value hides it.
  const bool honour = self.honourBonus >= 1;
  DisplayUtil::SetNodeVisible(m_pNode, "node_honor", honour);
  if (honour) {
    DisplayUtil::SetTextString(m_pNode, "node_honor.txt_num", plusPercent(self.honourBonus));
    DisplayUtil::AddClickEventListener(m_pNode, "node_honor.btn_tips", [this](plat::Ref* s) { onBtnHonor(s); });
  }

  const auto& boosts = world->getOutputUpCities();
  DisplayUtil::SetNodeVisible(m_pNode, "node_fudong", !boosts.empty());
  // Leaves the method, so this block has to stay last: anything added after it would be skipped
  // whenever no city is boosted.
  if (boosts.empty()) return;
  DisplayUtil::AddClickEventListener(m_pNode, "node_fudong.btn_tips", [this](plat::Ref* s) { onBtnOutput(s); });
  // Just the first boosted city is shown, even if the list holds more.
  const WorldOutputUpCityInfoData& boost = boosts.front();
  const std::string icon = world_ui::resIconName(boost.resId);
  // An empty name means there is no icon to set, and the node keeps its current picture.
  if (!icon.empty()) DisplayUtil::SetImg(m_pNode, "node_fudong.icon_res", icon);
  // The factor is a multiplier, and what is shown is the part above the normal output: 1.25 * 100
  // - 100 gives "+25%".
  const float extra = boost.factor * 100.0f - 100.0f;
  DisplayUtil::SetTextString(m_pNode, "node_fudong.txt_num", plusPercent(static_cast<int>(extra)));
  if (const CityTemplate* boosted = cityRow(boost.cityId))
    DisplayUtil::SetTextString(m_pNode, "node_fudong.txt_city", boosted->cityName);
}

// Also called on its own for token and diamond changes, so it touches nothing that depends on
// world data. Diamonds are shortened from 100000 upwards, so 123456 reads "123k".
void WorldTopUI::updateForHumanInfo() {
  const PlayerModel* player = PlayerModel::Instance();
  if (!player || !m_pNode) return;
  const HumanInfoData& human = player->getHuman();
  const int diamonds = resource(1);
  DisplayUtil::SetTextString(m_pNode, "node_top.txt_diamond",
                             diamonds > 99999 ? std::to_string(diamonds / 1000) + "k" : std::to_string(diamonds));
  DisplayUtil::SetTextString(m_pNode, "node_top.txt_attack_token",
                             std::to_string(human.attackTokens) + "/" + std::to_string(human.attackTokenMax));
  DisplayUtil::SetTextString(m_pNode, "node_top.txt_ali", LangManager::getStr("alliance_" + std::to_string(human.allianceId)));
  DisplayUtil::SetImg(m_pNode, "node_top.img_ali", campIcon(human.allianceId));
  DisplayUtil::SetTextString(m_pNode, "node_top.txt_honor", world_ui::num(resource(7)));
}

void WorldTopUI::onBtnRevenge(plat::Ref*) {
  raiseArrowButton();
  AudioManager::playConfirmBtn();
  // The list is asked for before the window opens; this method does not wait for the reply.
  SceneCGMessage::CG_REVENGE_LIST();
  if (ModuleManager* modules = windows()) modules->showModule(module::kWorldRevenge);
}

void WorldTopUI::onBtnWar(plat::Ref*) {
  raiseArrowButton();
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = windows()) modules->showModule(module::kWorldMatch);
}

void WorldTopUI::onBtnCharge(plat::Ref*) {
  if (ModuleManager* modules = windows()) modules->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
}

void WorldTopUI::onBtnAToken(plat::Ref*) { HumanCGMessage::CG_BUY_ATOKEN(); }

void WorldTopUI::onBtnWeakTips(plat::Ref*) { TipsPopupNotice::ShowNotice(LangManager::getStr("world_weak_tip")); }

void WorldTopUI::onBtnHonor(plat::Ref*) {
  const WorldModel* world = WorldModel::Instance();
  TipsPopupNotice::ShowNotice(LangManager::getFormatStr("world_honor_tip", world ? world->getSelfData().honourBonus : 0));
}

void WorldTopUI::onBtnOutput(plat::Ref*) {
  const WorldModel* world = WorldModel::Instance();
  TipsPopupNotice::ShowNotice(LangManager::getFormatStr("world_output_tip", world ? world->getSelfData().outputValue : 0));
}

// --- bottom bar ---

WorldBottomUI::~WorldBottomUI() {
  ResponderManager::remove(this);
  if (m_pTimeline) {
    // The callback holds a raw this, and the node's running action may keep the timeline alive
    // after our release. Clearing it first keeps a last frame from calling into a destroyed bar.
    m_pTimeline->clearLastFrameCallFunc();
    m_pTimeline->release();
  }
}

bool WorldBottomUI::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = world_ui::loadInto("WorldBottomUI", CSDWorldBottomUI, this);
  if (!m_pNode) return false;
  m_pTimeline = plat::CSLoader::createTimeline(CSDWorldBottomUI);
  if (m_pTimeline) {
    // This reference is ours and is given back in the destructor. It keeps m_pTimeline valid for
    // the replays in updateView even if the node drops the action.
    m_pTimeline->retain();
    m_pNode->runAction(m_pTimeline);
    // Holds the bar at its first frame until a city is selected; updateView then plays it.
    m_pTimeline->gotoFrameAndPause(0);
    m_pTimeline->setLastFrameCallFunc([this] { onAniEnd(); });
  }
  m_ready = false;
  const std::pair<const char*, void (WorldBottomUI::*)(plat::Ref*)> buttons[] = {
      {"btn_maincity", &WorldBottomUI::onBtnMainCity}, {"btn_world", &WorldBottomUI::onBtnWorld},
      {"btn_1", &WorldBottomUI::onBtnMove},            {"btn_2", &WorldBottomUI::onBtnAttack},
      {"btn_3", &WorldBottomUI::onBtnCapture}};
  for (const auto& [path, handler] : buttons) {
    DisplayUtil::SetButtonState(m_pNode, path, true, false, 0.1f);
    // A plain copy, because a lambda cannot capture a structured binding before C++20.
    auto call = handler;
    DisplayUtil::AddClickEventListener(m_pNode, path, [this, call](plat::Ref* s) { (this->*call)(s); });
  }
  DisplayUtil::SetNodeVisible(m_pNode, "btn_world", false);
  updateGameFuncView();
  ResponderManager::add(this);
  return true;
}

void WorldBottomUI::listResponder() { m_responderIds = {kEventWorldCitySelected, kEventFuncOpenClosed}; }

void WorldBottomUI::handleResponder(int id, ...) {
  if (id == kEventFuncOpenClosed) {
    updateGameFuncView();
    return;
  }
  // The selected city travels as the event's argument, so it is read only for this id.
  if (id != kEventWorldCitySelected) return;
  va_list args;
  va_start(args, id);
  const int cityId = world_ui::intArg<kEventWorldCitySelected>(args);
  va_end(args);
  updateView(cityId);
}

void WorldBottomUI::updateView(int cityId) {
  // A different city replays the opening from frame 0, and m_ready stays false until onAniEnd.
  // Selecting the same city again refreshes the figures without a replay.
  if (cityId != m_cityId) {
    m_ready = false;
    if (m_pTimeline) m_pTimeline->gotoFrameAndPlay(0, false);
  }
  // Kept even when the lookups below fail, because the button handlers use m_cityId to tell their
  // windows which city is meant.
  m_cityId = cityId;
  const WorldModel* world = WorldModel::Instance();
  const WorldCityInfoData* city = world ? world->getCityInfoById(cityId) : nullptr;
  const CityTemplate* row = cityRow(cityId);
  if (!city || !row || !m_pNode) return;
  DisplayUtil::SetTextString(m_pNode, "txt_name", row->cityName);
  DisplayUtil::SetImg(m_pNode, "img_ali", campIcon(city->allianceId));
  DisplayUtil::SetLoadingBarValue(m_pNode, "prog_1", city->occupancy1);
  DisplayUtil::SetLoadingBarValue(m_pNode, "prog_2", city->occupancy2);
  DisplayUtil::SetLoadingBarValue(m_pNode, "prog_4", city->occupancy4);
  // Enabled and visible are separate matters for btn_3: the city's resource points decide the
  // first, updateGameFuncView the second.
  const bool points = !city->resourcePoints.empty();
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_3", points, false, false);
}

// The arrow waits for the last frame, so it points at a button that has finished moving in. The
// request is cleared before the range check, so a value outside 1 to 3 is dropped as well. With
// m_arrowType 2 the target is "btn_2".
void WorldBottomUI::onAniEnd() {
  m_ready = true;
  const int button = m_arrowType;
  m_arrowType = 0;
  if (button < 1 || button > 3) return;
  plat::Node* target = DisplayUtil::FindChildByName(m_pNode, "btn_" + std::to_string(button));
  if (target) world_ui::pointArrow(target, 0, 30);
}

void WorldBottomUI::updateGameFuncView() {
  DisplayUtil::SetNodeVisible(m_pNode, "btn_3", world_ui::funcOpen(kFuncCaptureMines, false));
}

void WorldBottomUI::onBtnMove(plat::Ref*) {
  raiseArrowButton();
  AudioManager::playConfirmBtn();
  ModuleManager* modules = windows();
  // The window has to be shown first, since showModule hands back the object that takes the city.
  // The cast gives null for a window of another class, and the city is then not passed on.
  auto* popup = modules ? dynamic_cast<WorldCityModule*>(modules->showModule(module::kWorldCity)) : nullptr;
  if (popup) popup->setCityId(m_cityId);
}

void WorldBottomUI::onBtnAttack(plat::Ref*) {
  raiseArrowButton();
  AudioManager::playConfirmBtn();
  // Asked before the window is opened, so a closed function leaves the map as it is.
  if (!world_ui::funcOpen(kFuncAttackPlayers, true)) return;
  ModuleManager* modules = windows();
  auto* players = modules ? dynamic_cast<WorldPlayersModule*>(modules->showModule(module::kWorldPlayers)) : nullptr;
  if (players) players->setCityId(m_cityId);
}

void WorldBottomUI::onBtnCapture(plat::Ref*) {
  raiseArrowButton();
  AudioManager::playConfirmBtn();
  if (!world_ui::funcOpen(kFuncCaptureMines, true)) return;
  const WorldModel* world = WorldModel::Instance();
  const WorldCityInfoData* city = world ? world->getCityInfoById(m_cityId) : nullptr;
  // Checked again although updateView disables the button for a city without points: this bar does
  // not listen for world info, so the list may have changed since it was drawn.
  if (!city || !cityRow(m_cityId) || city->resourcePoints.empty()) return;
  // A copy: the next world-info reply replaces the city list.
  const std::vector<CityResourcePointData> points = city->resourcePoints;
  ModuleManager* modules = windows();
  if (auto* mines = modules ? dynamic_cast<WorldMineModule*>(modules->showModule(module::kWorldMine)) : nullptr)
    mines->setResDatas(points);
}

void WorldBottomUI::onBtnMainCity(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = windows()) modules->showModule(module::kMainCity);
}

void WorldBottomUI::onBtnWorld(plat::Ref*) {
  // Closing the windows brings the map back to view, after which btn_world has nothing to return
  // from and is hidden, as it was after init.
  if (ModuleManager* modules = windows()) modules->removeAllModules();
  DisplayUtil::SetNodeVisible(m_pNode, "btn_world", false);
}

// --- city marker ---

WorldCityItem::~WorldCityItem() { ResponderManager::remove(this); }

WorldCityItem* WorldCityItem::create(int cityId) { return plat::createAndInit<WorldCityItem>(cityId); }

bool WorldCityItem::init(int cityId) {
  if (!plat::Layer::init()) return false;
  // Set before the rest, because the name lookup below and each later draw find the city by this
  // id.
  m_cityId = cityId;
  m_pNode = world_ui::loadInto("WorldCityItem", CSDWorldCityItem, this);
  if (!m_pNode) return false;
  DisplayUtil::SetButtonState(m_pNode, "btn_city", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_city", [this](plat::Ref* s) { onBtnCity(s); });
  if (const CityTemplate* row = cityRow(m_cityId)) {
    DisplayUtil::SetTextString(m_pNode, "txt_name", row->cityName);
    DisplayUtil::SetTextOutline(m_pNode, "txt_name", plat::Color4B(0, 0, 0, 255), 1);
  }
  return true;
}

void WorldCityItem::listResponder() { m_responderIds = {kEventWorldCitySelected}; }

void WorldCityItem::handleResponder(int id, ...) {
  if (id != kEventWorldCitySelected) return;
  va_list args;
  va_start(args, id);
  const int cityId = world_ui::intArg<kEventWorldCitySelected>(args);
  va_end(args);
  updateSelected(cityId);
}

// Registration happens here and not in init, so a marker that has been created but not shown gets
// no selection events. This class does not listen for world info either; its updateView has to be
// called for fresh data.
void WorldCityItem::show() {
  ResponderManager::add(this);
  updateView();
}

void WorldCityItem::updateView() {
  WorldModel* world = WorldModel::Instance();
  const WorldCityInfoData* city = world ? world->getCityInfoById(m_cityId) : nullptr;
  const CityTemplate* row = cityRow(m_cityId);
  if (!city || !row || !m_pNode) return;
  const std::string camp = "world_camp_" + std::to_string(city->allianceId) + ".png";
  DisplayUtil::SetButtonImgs(m_pNode, "btn_city", camp, camp, "");
  // Kept for onBtnCity, which puts the limit into the tip for a locked city. Reaching the limit
  // exactly unlocks: level 15 against a limit of 15 is enough.
  m_enterLevelLimit = row->enterLevelLimit;
  m_unlocked = world_ui::playerLevel() >= m_enterLevelLimit;
  DisplayUtil::SetNodeVisible(m_pNode, "icon_lock", !m_unlocked);
  if (m_unlocked)
    DisplayUtil::SetButtonShaderNormal(m_pNode, "btn_city");
  else
    DisplayUtil::SetButtonShaderGray(m_pNode, "btn_city");
  // A redraw clears the circle, the own city's too; the next selection event puts it back through
  // updateSelected.
  DisplayUtil::SetNodeVisible(m_pNode, "node_mark", false);
  // Only the first state counts. 1 shows the attack icon and 2 the defense icon; an empty list or
  // another value hides the node.
  const int state = city->states.empty() ? 0 : city->states.front();
  DisplayUtil::SetNodeVisible(m_pNode, "icon_state1", state == 1 || state == 2);
  if (state == 1) DisplayUtil::SetImg(m_pNode, "icon_state1", "world_icon_attack.png");
  if (state == 2) DisplayUtil::SetImg(m_pNode, "icon_state1", "world_icon_defense.png");
  const bool boosted = world->isCityOutputUpCity(m_cityId);
  DisplayUtil::SetNodeVisible(m_pNode, "icon_state2", boosted);
  if (boosted) DisplayUtil::SetImg(m_pNode, "icon_state2", "world_icon_fudong.png");
  if (world->m_arrowCityId == m_cityId) {
    // Used up by the one marker it names, so later redraws do not point at the city again.
    world->m_arrowCityId = 0;
    world_ui::pointArrow(m_pNode, 0, 10);
  }
}

// Being the own city is tested first, so that marker keeps the self circle even when it is the one
// selected. Each marker receives the event, which is how the previously selected one loses its
// circle.
void WorldCityItem::updateSelected(int selectedCityId) {
  const WorldModel* world = WorldModel::Instance();
  const bool own = world && world->getSelfData().cityId == m_cityId;
  if (own) {
    DisplayUtil::SetNodeVisible(m_pNode, "node_mark", true);
    DisplayUtil::SetImg(m_pNode, "node_mark.icon_mark", "world_circle_self.png");
  } else if (selectedCityId == m_cityId) {
    DisplayUtil::SetNodeVisible(m_pNode, "node_mark", true);
    DisplayUtil::SetImg(m_pNode, "node_mark.icon_mark", "world_circle_selected.png");
  } else {
    DisplayUtil::SetNodeVisible(m_pNode, "node_mark", false);
  }
}

void WorldCityItem::onBtnCity(plat::Ref*) {
  if (m_unlocked) {
    // Goes out before the arrow event, so the bottom bar and the markers have been told of the
    // city first.
    ResponderManager::dispatch<kEventWorldCitySelected>(m_cityId);
    raiseArrowButton();
    return;
  }
  plat::Node* slot = DisplayUtil::GetChildByName(m_pNode, "node_pop_tips");
  CSBOnceAnimation* tip = CSBAnimationUtil::playAniOnce(CSDPopTips, slot, true, 1.0f);
  // The tip may be missing or have no node; its text is then skipped. The number in it is the
  // level this city asks for, not the player's.
  if (tip && tip->getAniNode())
    DisplayUtil::SetTextString(tip->getAniNode(), "txt", LangManager::getFormatStr("world_level_tip", m_enterLevelLimit));
}

}  // namespace zarn
