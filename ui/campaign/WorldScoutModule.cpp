/*
 * Shows the report on a scouted player or mine and opens detail cards from it. Reports come in as
 * events once show has registered the window; either kind first stores the faction and troop, then
 * rebuilds the figures, the tap areas and the defence rows, which rely on what was stored. Touches
 * on the content are told apart as taps or drags by distance, and a tap is matched against the
 * areas to pick the crew member or army whose card opens. Cards live on the panel layer, outside
 * the window, so the window holds a reference to each and takes them down itself.
 */
#include "ui/campaign/WorldScoutModule.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <string>

#include "battle/actor/SimpleFightActor.h"
#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/DefenseTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Touch.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/WorldUi.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

// One null check at the caller covers a table that isn't there as well as a null row.
template <typename Table>
const auto* rowOf(int id) {
  auto* table = Table::Instance();
  return table ? table->get(id) : nullptr;
}

std::string lv(int level) { return "LV." + std::to_string(level); }

// A detail card on the panel layer, kept in cards (retained); its own close
// area removes it.
plat::Node* openCard(const char* owner, const char* path, std::vector<plat::Node*>& cards) {
  plat::Layer* card = plat::Layer::create();
  plat::Node* node = card ? world_ui::loadInto(owner, path, card) : nullptr;
  if (!node) return nullptr;
  // The close handler removes the card from inside the card's own click. The reference in cards
  // keeps it alive until the handler has returned; the next openCard or the window's destructor
  // drops it.
  DisplayUtil::AddClickEventListener(node, "panel_close_self", [card](plat::Ref*) {
    AudioManager::playBackBtn();
    card->removeFromParent();
  });
  // Cards closed by their own area are let go of here.
  cards.erase(std::remove_if(cards.begin(), cards.end(),
                             [](plat::Node* old) {
                               // Having a parent means the card is still on display.
                               if (old->getParent()) return false;
                               old->release();
                               return true;
                             }),
              cards.end());
  DisplayUtil::AddChild(LayerManager::PanelLayer(), card);
  // The sweep above calls getParent on closed cards too, so the pointer has to stay valid after
  // the panel layer lets go of it.
  card->retain();
  cards.push_back(card);
  // The caller fills the layout; the layer around it is what cards holds.
  return node;
}

std::string allianceLine(int alliance) {
  return LangManager::getFormatStr("world_scout_alliance", LangManager::getStr("alliance_" + std::to_string(alliance)));
}

}  // namespace

WorldScoutModule::WorldScoutModule() : BaseUIModule(module::kWorldScout) {}

WorldScoutModule::~WorldScoutModule() {
  ResponderManager::remove(this);
  // The last report's figures; their panel lets go of them with the window.
  for (plat::Node* figure : m_figures) figure->release();
  // The cards sit outside the window: they would outlive it on the panel layer.
  for (plat::Node* card : m_cards) {
    card->removeFromParent();
    card->release();
  }
  // Null when init gave up before making the listener. Its callbacks capture this, so it can't
  // stay with the dispatcher.
  if (m_pListener) {
    if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
      events->removeEventListener(m_pListener);
    m_pListener->release();
  }
}

void WorldScoutModule::listResponder() { m_responderIds = {kEventScoutPlayer, kEventScoutMine}; }

// The variadic arguments carry no types, so each branch must name its locals in the order the
// event sends them: a player report has resources before the troop and defences after it, a mine
// report has one stock and then the troop. A report lacking one of these blocks is dropped whole,
// while a null name is let through and shown as empty text.
void WorldScoutModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  const char* name = nullptr;
  int level = 0;
  int faction = 0;
  int power = 0;
  const TroopSimpleInfoData* troop = nullptr;
  if (id == kEventScoutPlayer) {
    const std::vector<ResourceInfoData>* resources = nullptr;
    const std::vector<DefenseSimpleInfoData>* defences = nullptr;
    readEvent<kEventScoutPlayer>(args, name, level, faction, power, resources, troop, defences);
    if (resources && troop && defences) updatePlayerView(name, level, faction, power, *resources, *troop, *defences);
  } else if (id == kEventScoutMine) {
    const ResourceInfoData* stock = nullptr;
    readEvent<kEventScoutMine>(args, name, level, faction, power, stock, troop);
    if (stock && troop) updateMineView(name, level, faction, power, *stock, *troop);
  }
  // Both branches fall through to here: va_start must be paired with va_end in the same function,
  // so an early return above would break it.
  va_end(args);
}

// The three layouts nest, which fixes their order: the view goes into the frame's node_content and
// the content into the view's scroll. The first that fails to load ends init.
bool WorldScoutModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pBgNode = world_ui::loadInto("WorldScoutView", CSDScoutFrame, this);
  if (!m_pBgNode) return false;
  m_pView = world_ui::loadInto("WorldScoutView", CSDScoutView, DisplayUtil::GetChildByName(m_pBgNode, "node_content"));
  if (!m_pView) return false;
  m_pContentNode = world_ui::loadInto("WorldScoutView", CSDScoutContent, DisplayUtil::GetChildByName(m_pView, "scroll"));
  if (!m_pContentNode) return false;
  // Starting height for a window without defence rows; updateCityDefense sets a larger one when
  // there are some.
  updateScroll(1000);
  DisplayUtil::SetButtonState(m_pBgNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pBgNode, "btn_close", [this](plat::Ref* s) { onClose(s); });
  DisplayUtil::SetTextString(m_pBgNode, "txt_title", LangManager::getStr("world_scout_title"));
  m_pListener = plat::EventListenerTouchOneByOne::create();
  // Not swallowed, so the scroll view under the finger still gets its drag.
  m_pListener->setSwallowTouches(false);
  m_pListener->onTouchBegan = [this](plat::Touch* t, plat::Event* e) { return onETouchBegan(t, e); };
  m_pListener->onTouchMoved = [this](plat::Touch* t, plat::Event* e) { onETouchMoved(t, e); };
  m_pListener->onTouchEnded = [this](plat::Touch* t, plat::Event* e) { onETouchEnded(t, e); };
  m_pListener->onTouchCancelled = [this](plat::Touch* t, plat::Event* e) { onETouchCancelled(t, e); };
  m_pListener->retain();
  if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
    events->addEventListenerWithSceneGraphPriority(m_pListener, m_pContentNode);
  return true;
}

void WorldScoutModule::show() { ResponderManager::add(this); }

void WorldScoutModule::remove() { removeFromParent(); }

void WorldScoutModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

// The content hangs from its origin, so that goes to the top of the scroll area. In a view 800
// high, a height of 1000 puts it at y 1000; a height of 600 puts it at 800, which keeps short
// content at the top edge instead of the bottom.
void WorldScoutModule::updateScroll(float height) {
  auto* view = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pView, "scroll");
  if (!view || !m_pContentNode) return;
  m_pContentNode->setPosition(0, std::max(height, view->getContentSize().height));
  view->setInnerContainerSize(plat::Size(620, height));
}

// Must run before the troop and defence parts are built. Cards are opened by index long after the
// event is over, so the troop is copied, and the defence rows ask for the faction through
// getFaction.
void WorldScoutModule::updateHead(const char* name, int level, int faction, int power,
                                  const TroopSimpleInfoData& troop) {
  m_faction = faction;
  m_troop = troop;
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", name ? name : "");
  DisplayUtil::SetTextString(m_pContentNode, "txt_level", lv(level));
  DisplayUtil::SetTextString(m_pContentNode, "txt_power", LangManager::getFormatStr("world_scout_power", power));
}

void WorldScoutModule::updatePlayerView(const char* name, int level, int faction, int power,
                                        const std::vector<ResourceInfoData>& resources,
                                        const TroopSimpleInfoData& troop,
                                        const std::vector<DefenseSimpleInfoData>& defences) {
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_player", true);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_res", false);
  updateHead(name, level, faction, power, troop);
  for (const ResourceInfoData& res : resources) {
    static const char* const kPaths[] = {"node_player.txt_gold", "node_player.txt_food", "node_player.txt_oil",
                                         "node_player.txt_iron"};
    // Ids 3 to 6 map to the paths by subtracting 3, so id 5 gives index 2, node_player.txt_oil.
    // The range check also guards the array; other resources have no line in this view.
    if (res.resId >= 3 && res.resId <= 6)
      DisplayUtil::SetTextString(m_pContentNode, kPaths[res.resId - 3], world_ui::num(res.amount));
  }
  updateTroopInfo(m_troop);
  updateCityDefense(defences);
}

void WorldScoutModule::updateMineView(const char* name, int level, int faction, int power,
                                      const ResourceInfoData& stock, const TroopSimpleInfoData& troop) {
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_player", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_res", true);
  updateHead(name, level, faction, power, troop);
  const std::string icon = world_ui::resIconName(stock.resId);
  if (!icon.empty()) DisplayUtil::SetImg(m_pContentNode, "node_res.icon_res", icon);
  DisplayUtil::SetTextString(m_pContentNode, "node_res.txt_count", world_ui::num(stock.amount));
  updateTroopInfo(m_troop);
  // The empty list hides the defence section and removes the rows an earlier player report may
  // have left.
  updateCityDefense({});
}

void WorldScoutModule::clearTroop() {
  // A second report replaces the first: its figures and areas go first.
  m_clicks.clear();
  for (plat::Node* figure : m_figures) {
    figure->removeFromParent();
    // Gives back the reference updateTroopInfo took.
    figure->release();
  }
  m_figures.clear();
}

// Fills the crew and army slots and records a tap area for each one filled. Areas are stored in
// the content node's space, so they stay right while the list scrolls, and their index points into
// the matching list of m_troop, with kind 1 for crews and 2 for armies.
void WorldScoutModule::updateTroopInfo(const TroopSimpleInfoData& troop) {
  clearTroop();
  for (std::size_t a = 0; a < troop.crews.size(); ++a) {
    const TroopCrewSimpleInfoData& crew = troop.crews[a];
    // The layout counts from 1: crews[0] goes to img_crew_1.
    plat::Node* slot = DisplayUtil::FindChildByName(m_pContentNode, "node_officer.img_crew_" + std::to_string(a + 1));
    const PetTemplate* row = rowOf<PetTemplate>(crew.value1);
    // A skipped entry gets no tap area, but the index still counts it, so later areas keep
    // pointing at their own crew.
    if (!slot || !row) continue;
    DisplayUtil::SetNodeVisible(slot, "officer_head.icon_yuan", true);
    DisplayUtil::SetImg(slot, "officer_head.icon_yuan", "icon_yuan_" + std::to_string(row->rarityId) + ".png");
    std::string head;
    PetModel::getPetIconNameStr(row->photo, head);
    DisplayUtil::SetImg(slot, "bg", head);
    DisplayUtil::SetTextString(slot, "txt_lv", lv(crew.value2));
    // The slot's position is in its parent's space, so it goes through world space to reach the
    // content node's.
    const plat::Vec2 centre = m_pContentNode->convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition()));
    // The tolerances are half sizes: 50 and 50 make an area 100 by 100 around the centre.
    m_clicks.push_back({static_cast<int>(a), 1, 50, 50, centre});
  }
  plat::Node* array = DisplayUtil::FindChildByName(m_pContentNode, "node_array");
  if (!array) return;
  for (std::size_t i = 0; i < troop.armies.size(); ++i) {
    const TroopArmySimpleInfoData& army = troop.armies[i];
    // Here the slot comes from the record and not from the list order: value2 of 0 fills array1
    // and icon_yuan_1.
    const std::string n = std::to_string(army.value2 + 1);
    plat::Node* slot = DisplayUtil::FindChildByName(array, "array" + n);
    const SoldierTemplate* row = rowOf<SoldierTemplate>(army.value1);
    if (!slot || !row) continue;
    DisplayUtil::SetNodeVisible(array, "icon_yuan_" + n, true);
    DisplayUtil::SetImg(array, "icon_yuan_" + n, "icon_yuan_" + std::to_string(row->quality) + ".png");
    DisplayUtil::SetImg(array, "array" + n, "icon_array_" + std::to_string(row->quality) + ".png");
    plat::Node* figure = SimpleActorFactory::CreateActor(army.value1);
    // Without a figure the slot keeps its icons but can't be tapped.
    if (!figure) continue;
    figure->setPosition(slot->getPosition());
    array->addChild(figure);
    // m_figures holds its own reference; clearTroop or the destructor releases it.
    figure->retain();
    m_figures.push_back(figure);
    // The figure is a child of array, so its position is converted from there.
    const plat::Vec2 centre = m_pContentNode->convertToNodeSpace(array->convertToWorldSpace(figure->getPosition()));
    m_clicks.push_back({static_cast<int>(i), 2, 50, 60, centre});
  }
}

void WorldScoutModule::updateCityDefense(const std::vector<DefenseSimpleInfoData>& defences) {
  // The grid isn't retained, its parent node owns it, so the pointer is cleared as soon as the
  // grid is removed.
  if (m_pGrid) {
    m_pGrid->removeFromParent();
    m_pGrid = nullptr;
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_defense", !defences.empty());
  if (defences.empty()) return;
  m_pGrid = WorldScoutDefenseGrid::create();
  if (!m_pGrid) return;
  m_pGrid->m_columns = 1;
  m_pGrid->m_rowMode = true;
  m_pGrid->setDatas(defences);
  DisplayUtil::AddChildToNode(m_pContentNode, "node_defense.node_def_grid", m_pGrid);
  // The height is read after setDatas has been given the rows. The 1050 is for what lies outside
  // the grid: a grid 420 high makes the scroll area 1470.
  updateScroll(m_pGrid->m_contentHeight + 1050);
}

bool WorldScoutModule::onETouchBegan(plat::Touch* touch, plat::Event*) {
  m_touching = true;
  m_stillTap = true;
  m_touchStart = touch ? touch->getLocation() : plat::Vec2();
  // Accepting the touch is what brings its later move and end events here.
  return true;
}

void WorldScoutModule::onETouchMoved(plat::Touch* touch, plat::Event*) {
  if (!touch) return;
  const plat::Vec2 p = touch->getLocation();
  // Measured from where the touch began, not from the last move, so a slow drag counts as well.
  // Once cleared, the flag stays cleared even if the finger comes back.
  if (std::hypot(p.x - m_touchStart.x, p.y - m_touchStart.y) > kTapSlop) m_stillTap = false;
}

void WorldScoutModule::onETouchEnded(plat::Touch* touch, plat::Event*) {
  // Read before the flags are reset for the next touch.
  const bool tap = m_touching && m_stillTap;
  m_touching = false;
  m_stillTap = false;
  if (tap && touch) onEClick(touch->getLocation());
}

// Clears the same state as a normal end but opens no card.
void WorldScoutModule::onETouchCancelled(plat::Touch*, plat::Event*) {
  m_touching = false;
  m_stillTap = false;
}

// Finds the first area around the point and opens its card. With a centre x of 200 and a tolerance
// of 50, x 249 hits and 250 misses. Where areas overlap, crews win over armies because they were
// added first.
void WorldScoutModule::onEClick(const plat::Vec2& worldPoint) {
  if (!m_pContentNode) return;
  const plat::Vec2 p = m_pContentNode->convertToNodeSpace(worldPoint);
  for (const SWorldScoutClickData& area : m_clicks) {
    if (std::fabs(p.x - area.centre.x) >= area.toleranceX || std::fabs(p.y - area.centre.y) >= area.toleranceY)
      continue;
    if (area.kind == 1)
      showCrewInfo(area.index);
    else
      showSoldierInfo(area.index);
    return;
  }
}

// The index comes from a tap area, so it is checked against the stored troop before use. The
// template row is looked up before the card is opened, so an unknown id leaves no empty card
// behind.
void WorldScoutModule::showCrewInfo(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_troop.crews.size()) return;
  const TroopCrewSimpleInfoData& crew = m_troop.crews[index];
  const PetTemplate* row = rowOf<PetTemplate>(crew.value1);
  if (!row) return;
  plat::Node* card = openCard("WorldScoutCrewView", "csd/world/world_report_officer.csb", m_cards);
  if (!card) return;
  DisplayUtil::SetTextString(card, "txt_name", row->name);
  DisplayUtil::SetTextString(card, "txt_level", lv(crew.value2));
  DisplayUtil::SetTextString(card, "txt_camp", allianceLine(row->allianceId));
  DisplayUtil::SetTextString(card, "txt_info", row->desc);
  std::string photo;
  PetModel::getPetPhotoNameStr(row->photo, photo);
  DisplayUtil::SetImg(card, "officer_photo.officer_photo", photo);
}

// Works like showCrewInfo, on the armies of the stored troop.
void WorldScoutModule::showSoldierInfo(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_troop.armies.size()) return;
  const TroopArmySimpleInfoData& army = m_troop.armies[index];
  const SoldierTemplate* row = rowOf<SoldierTemplate>(army.value1);
  if (!row) return;
  plat::Node* card = openCard("WorldScoutSoldierView", "csd/world/world_report_army.csb", m_cards);
  if (!card) return;
  DisplayUtil::SetTextString(card, "txt_name", row->name);
  // Category and type together form the text key: category 1 with type 2 looks up
  // army_type_name_1_2.
  DisplayUtil::SetTextString(
      card, "txt_type",
      LangManager::getFormatStr("world_scout_soldier_type", LangManager::getStr("army_type_name_" + std::to_string(row->category) +
                                                                  "_" + std::to_string(row->soldierType))));
  DisplayUtil::SetTextString(card, "txt_camp", allianceLine(row->camp));
  DisplayUtil::SetTextString(card, "txt_renkou", LangManager::getFormatStr("world_scout_soldier_population", row->population));
  DisplayUtil::SetTextString(card, "txt_count", LangManager::getFormatStr("world_scout_soldier_num", army.value3));
  DisplayUtil::SetTextString(card, "txt_info", row->soldierDesc);
  std::string photo;
  SoldierModel::getSoldierIconName(row->showImageId, photo);
  DisplayUtil::SetImg(card, "army_photo.army_photo", photo);
}

// --- defence row ---

bool WorldScoutDefenseItem::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = world_ui::loadInto("WorldScoutDefenseItem", CSDWorldScoutDefenseItem, this);
  if (!m_pNode) return false;
  plat::Node* size = DisplayUtil::FindChildByName(m_pNode, "size_node");
  // The row's size comes from the layout's size_node, with 620 by 140 as the fallback.
  m_width = size ? size->getContentSize().width : 620;
  m_height = size ? size->getContentSize().height : 140;
  return true;
}

void WorldScoutDefenseItem::setData(const DefenseSimpleInfoData& data) {
  const DefenseTemplate* row = rowOf<DefenseTemplate>(data.value1);
  // An unknown defence id leaves the row's texts and picture untouched.
  if (!row) return;
  DisplayUtil::SetTextString(m_pNode, "txt_name", LangManager::getFormatStr("world_scout_defense_name", row->name, row->level));
  const int max = static_cast<int>(row->totalHp);
  DisplayUtil::SetTextString(m_pNode, "hp.txt_hp",
                             "HP:" + std::to_string(data.value2) + "/" + std::to_string(max));
  // 64 bits: current times 100 overflows 32 for a large defence.
  const long long percent = max < 1 ? 0 : static_cast<long long>(data.value2) * 100 / max;
  // The percent is cut, not rounded: 450 of 600 shows 75, while 2 of 300 shows 0 although some
  // health is left. A maximum below 1 gives an empty bar instead of a division by zero.
  DisplayUtil::SetLoadingBarValue(m_pNode, "hp.hp", static_cast<float>(percent));
  // The record carries no faction into this row, so the row asks the scout window, if there is
  // one, for the value updateHead stored.
  const auto* scout = ModuleManager::Instance()
                          ? ModuleManager::Instance()->getModule<WorldScoutModule>(module::kWorldScout)
                          : nullptr;
  const int faction = scout ? scout->getFaction() : 0;
  // Factions 1, 2 and 4 each have their own picture column. Another value, or no window, gives 0,
  // and the layout's picture stays.
  const int image = faction == 1 ? row->combatImageIdA : faction == 2 ? row->combatImageIdZ
                                                       : faction == 4 ? row->combatImageIdS : 0;
  if (image != 0) DisplayUtil::SetImg(m_pNode, "army_head.army_photo", "army_photo_" + std::to_string(image) + ".png");
}

}  // namespace zarn
