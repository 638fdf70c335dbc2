/*
 * Fills the popup of one world city and lets the player ask to move there. setCityId picks the
 * city and draws it; after that a world-info event redraws the whole popup, while a queue event
 * redraws just the move part. Live figures from WorldModel are joined with fixed ones from
 * CityTemplate by the city id, and drawing stops early when either is missing. The two buttons
 * send requests and change nothing here, so the display follows with a later event. While a move
 * cool-down runs, a one-second tick recomputes m_remaining and repaints the countdown.
 */
#include "ui/campaign/WorldCityModule.h"

#include <string>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/Time.h"
#include "core/TimeUtil.h"
#include "data/PlayerModel.h"
#include "data/WorldModel.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/CdCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/Log.h"
#include "ui/campaign/WorldUi.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {

// Null when the table is not there, so callers test the row before reading it.
const CityTemplate* cityRow(int cityId) {
  auto* table = CityTemplate::Instance();
  return table ? table->get(cityId) : nullptr;
}

// The fraction is cut, not rounded: 12.9 gives "+12%".
std::string bonusText(float percent) { return "+" + std::to_string(static_cast<int>(percent)) + "%"; }

}  // namespace

WorldCityModule::WorldCityModule() : BaseCommonPanelModule(module::kWorldCity) {}

// show() handed this object to the manager, so it has to be taken out here, or a later event would
// reach a destroyed popup.
WorldCityModule::~WorldCityModule() { ResponderManager::remove(this); }

void WorldCityModule::listResponder() { m_responderIds = {kEventWorldInfo, kEventWorldQueueChanged}; }

// A queue change bears on the move part alone, so the description, occupancies and bonuses are
// left as they are.
void WorldCityModule::handleResponder(int id, ...) {
  if (id == kEventWorldInfo)
    updateView();
  else if (id == kEventWorldQueueChanged)
    updateMoveInfo();
}

bool WorldCityModule::init() {
  if (!BaseCommonPanelModule::init()) return false;
  // The frame is the background; the city's layout is the content.
  m_pBgNode = m_pContentNode;
  // From here on m_pContentNode means the city's layout and m_pBgNode the frame. The swap has to
  // follow the base init, which supplies the frame, and come before the button lookups below,
  // whose paths start at the city's layout.
  m_pContentNode =
      world_ui::loadInto("WorldCityModule", CSDWorldCityModule, DisplayUtil::GetChildByName(m_pBgNode, "node_content"));
  if (!m_pContentNode) return false;
  DisplayUtil::SetButtonState(m_pContentNode, "move_node.btn_clear", true, false, 0.1f);
  DisplayUtil::SetButtonState(m_pContentNode, "move_node.btn_move", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "move_node.btn_clear", [this](plat::Ref* s) { onBtnClear(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "move_node.btn_move", [this](plat::Ref* s) { onBtnMove(s); });
  return true;
}

void WorldCityModule::show() {
  BaseCommonPanelModule::show();
  ResponderManager::add(this);
}

void WorldCityModule::setCityId(int cityId) {
  if (cityId == m_cityId) return;
  // Stored before drawing, because updateView and updateMoveInfo both look the city up by
  // m_cityId. If its data has not arrived yet, the next world-info event draws it.
  m_cityId = cityId;
  updateView();
}

void WorldCityModule::updateView() {
  const WorldModel* world = WorldModel::Instance();
  const WorldCityInfoData* city = world ? world->getCityInfoById(m_cityId) : nullptr;
  const CityTemplate* row = cityRow(m_cityId);
  if (!city || !row || !m_pContentNode) return;
  if (m_pBgNode) DisplayUtil::SetTextString(m_pBgNode, "txt_title", row->cityName);
  DisplayUtil::SetTextString(m_pContentNode, "txt_info", row->cityDesc);
  DisplayUtil::SetTextString(
      m_pContentNode, "txt_type",
      LangManager::getFormatStr("world_city_type_txt", LangManager::getStr("world_city_type_" + std::to_string(city->cityType))));
  DisplayUtil::SetTextString(
      m_pContentNode, "txt_camp",
      LangManager::getFormatStr("world_city_ali_txt", LangManager::getStr("alliance_" + std::to_string(city->allianceId))));

  plat::log("[refreshAllianceTime] %d", city->resetTimeMs);
  // A full day or more is shown in days: 90000000 ms is 90000 s, so days is 1. Less is formatted
  // as a time: 5400000 ms is 5400 s, so days is 0. A negative rest also takes the time branch and
  // is shown as 0.
  const int seconds = city->resetTimeMs / 1000;
  const int days = seconds / 86400;
  const std::string reset =
      days < 1 ? TimeUtil::GetFormatStrOfSeconds(LangManager::getStr("world_city_reset_txt_hour").c_str(),
                                                 static_cast<unsigned long>(seconds < 0 ? 0 : seconds % 86400))
               : LangManager::getFormatStr("world_city_reset_txt_day", days);
  DisplayUtil::SetTextString(m_pContentNode, "txt_reset", reset);

  DisplayUtil::SetTextString(m_pContentNode, "txt_1",
                             LangManager::getFormatStr("world_city_occupancy_1", static_cast<double>(city->occupancy1)));
  DisplayUtil::SetTextString(m_pContentNode, "txt_2",
                             LangManager::getFormatStr("world_city_occupancy_2", static_cast<double>(city->occupancy2)));
  DisplayUtil::SetTextString(m_pContentNode, "txt_4",
                             LangManager::getFormatStr("world_city_occupancy_4", static_cast<double>(city->occupancy4)));
  DisplayUtil::SetTextString(m_pContentNode, "res.txt_gold", bonusText(city->goldBonus));
  DisplayUtil::SetTextString(m_pContentNode, "res.txt_oil", bonusText(city->oilBonus));
  DisplayUtil::SetTextString(m_pContentNode, "res.txt_iron", bonusText(city->ironBonus));
  DisplayUtil::SetTextString(m_pContentNode, "res.txt_food", bonusText(city->foodBonus));
  updateMoveInfo();
}

// Uses the first slot of the queue: the end is the time it was stored plus its remaining seconds.
// With storedTime 10000 and remaining 30 the end is 40000; at a clock of 25500 that leaves 14500
// ms, returned as 14. No player, no slot or nothing remaining gives 0, and so does a rest of less
// than a second.
int64_t WorldCityModule::moveCdLeft() {
  const PlayerModel* player = PlayerModel::Instance();
  const std::vector<CdQueueInfoData>* slots = player ? player->getCdDatasByType(kMoveQueue) : nullptr;
  if (!slots || slots->empty() || slots->front().remaining <= 0) return 0;
  const CdQueueInfoData& slot = slots->front();
  const Time* clock = Time::Instance();
  const int64_t now = clock ? static_cast<int64_t>(clock->getMilliseconds()) : 0;
  // Read as unsigned first, so a stored time with its top bit set does not become a negative
  // start. The 1000LL makes the product 64-bit, so a long cool-down cannot overflow an int.
  const int64_t end = static_cast<int64_t>(static_cast<uint32_t>(slot.storedTime)) + slot.remaining * 1000LL;
  return now < end ? (end - now) / 1000 : 0;
}

void WorldCityModule::updateMoveInfo() {
  const WorldModel* world = WorldModel::Instance();
  const WorldCityInfoData* city = world ? world->getCityInfoById(m_cityId) : nullptr;
  const CityTemplate* row = cityRow(m_cityId);
  if (!city || !row || !m_pContentNode) return;
  // Checked before the block and the costs, since none of them matter for the city the player is
  // already in. This return and the next one also stop the tick, which would otherwise go on
  // repainting a countdown inside a hidden node.
  if (world->getSelfData().cityId == m_cityId) {
    DisplayUtil::SetNodeVisible(m_pContentNode, "txt_not", false);
    DisplayUtil::SetNodeVisible(m_pContentNode, "move_node", false);
    unschedule(kTickKey);
    return;
  }
  if (city->moveInBlock != 0) {
    DisplayUtil::SetNodeVisible(m_pContentNode, "txt_not", true);
    DisplayUtil::SetTextString(m_pContentNode, "txt_not", LangManager::getStr("world_city_move_camp_tip"));
    DisplayUtil::SetNodeVisible(m_pContentNode, "move_node", false);
    unschedule(kTickKey);
    return;
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, "txt_not", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "move_node", true);
  const PlayerModel* player = PlayerModel::Instance();
  const int food = player ? player->getResource(4) : 0;
  const int oil = player ? player->getResource(5) : 0;
  const int level = world_ui::playerLevel();
  struct Need {
    const char* need;
    const char* have;
    const char* icon;
    std::string needText;
    std::string haveText;
    bool met;
  };
  const Need needs[] = {
      {"move_node.txt_food_need", "move_node.txt_food_have", "move_node.icon_food_state",
       world_ui::num(city->moveInFood), world_ui::num(food), food >= city->moveInFood},
      {"move_node.txt_oil_need", "move_node.txt_oil_have", "move_node.icon_oil_state",
       world_ui::num(city->moveInOil), world_ui::num(oil), oil >= city->moveInOil},
      {"move_node.txt_lv_need", "move_node.txt_lv_have", "move_node.icon_lv_state",
       "LV." + world_ui::num(row->enterLevelLimit), "LV." + world_ui::num(level), level >= row->enterLevelLimit},
  };
  bool canEnter = true;
  // The loop goes on after a failed need, so each line gets its texts and its own mark. With 500
  // food against 400 and level 12 against 15, food shows icon_yes.png, the level shows icon_x.png,
  // and canEnter ends false.
  for (const Need& n : needs) {
    DisplayUtil::SetTextString(m_pContentNode, n.need, n.needText);
    DisplayUtil::SetTextString(m_pContentNode, n.have, n.haveText);
    DisplayUtil::SetImg(m_pContentNode, n.icon, n.met ? "icon_yes.png" : "icon_x.png");
    canEnter = canEnter && n.met;
  }

  m_remaining = moveCdLeft();
  // Dropped before it is set again, because this method runs on each of the two events and must
  // not leave an older tick behind. It also ends the tick when a queue change leaves no time.
  unschedule(kTickKey);
  if (m_remaining > 0) {
    schedule([this](float dt) { updateCustom(dt); }, 1.0f, static_cast<unsigned>(m_remaining), 0.0f, kTickKey);
    plat::log("WorldCityModuleSC2: %d", static_cast<int>(m_remaining));
    // A running cool-down overrules met requirements, so btn_move stays hidden while btn_clear is
    // offered.
    canEnter = false;
  }
  showCd();
  DisplayUtil::SetNodeVisible(m_pContentNode, "move_node.btn_move", canEnter);
}

// Draws from m_remaining, so both callers refresh that value first.
void WorldCityModule::showCd() {
  const bool running = m_remaining > 0;
  DisplayUtil::SetNodeVisible(m_pContentNode, "move_node.txt_cd", running);
  DisplayUtil::SetNodeVisible(m_pContentNode, "move_node.btn_clear", running);
  if (running)
    DisplayUtil::SetTextString(m_pContentNode, "move_node.txt_cd",
                               TimeUtil::GetFormatStrOfSeconds(LangManager::getStr("world_city_move_cd").c_str(),
                                                               static_cast<unsigned long>(m_remaining)));
}

void WorldCityModule::updateCustom(float) {
  // From the stored end, not by subtracting dt: ticks that come late or
  // carry a fraction would otherwise drift from the real end.
  m_remaining = moveCdLeft();
  showCd();
}

void WorldCityModule::onBtnMove(plat::Ref*) {
  AudioManager::playConfirmBtn();
  SceneCGMessage::CG_CITY_MOVE_IN(m_cityId);
}

void WorldCityModule::onBtnClear(plat::Ref*) {
  AudioManager::playConfirmBtn();
  CdCGMessage::CG_KILL_CD_TIME(kMoveQueue, 0);
}

}  // namespace zarn
