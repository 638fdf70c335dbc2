/*
 * Draws the world map and keeps its markers, region overlays and arrows in step with WorldModel.
 * init builds the fixed parts, and show registers for events and asks the server to enter the
 * world. From then on kEventWorldInfo drives updateView, which refreshes the war cities, city
 * markers, own-mine arrows and camera in that order. The maps keyed by city id let later updates
 * find and reuse the nodes already made. Tapping an own-mine arrow opens the mine window at the
 * player's group.
 */
#include "ui/campaign/WorldModule.h"

#include <cstdarg>
#include <string>
#include <vector>

#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/WorldModel.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/Button.h"
#include "ui/campaign/WorldMapBars.h"
#include "ui/campaign/WorldMineModule.h"
#include "ui/campaign/WorldUi.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {

// Null both for an unknown city and when the table itself is not there; callers skip the city in
// either case.
const CityTemplate* cityRow(int cityId) {
  auto* table = CityTemplate::Instance();
  return table ? table->get(cityId) : nullptr;
}

// Returns the first of the player's mines in that city. The pointer leads into the model's list
// and holds only while that list is unchanged.
const SelfMineInfoData* ownMineOf(const WorldModel& world, int cityId) {
  for (const SelfMineInfoData& mine : world.getSelfMines())
    if (mine.cityId == cityId) return &mine;
  return nullptr;
}

// Asked before a sprite is created or switched, so that a missing frame can be skipped or hidden
// instead of being used.
bool hasFrame(const std::string& name) {
  return plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

}  // namespace

WorldModule::WorldModule() : BaseUIModule(module::kWorld) {}

WorldModule::~WorldModule() {
  ResponderManager::remove(this);
  clearResArrows();
  // The bars hang on HUD layers and not below the map, so they do not go with its children. Each
  // is detached first and then loses the reference taken in init.
  if (m_pTopUI) {
    m_pTopUI->removeFromParent();
    m_pTopUI->release();
    m_pTopUI = nullptr;
  }
  if (m_pBottomUI) {
    m_pBottomUI->removeFromParent();
    m_pBottomUI->release();
    m_pBottomUI = nullptr;
  }
}

void WorldModule::listResponder() {
  m_responderIds = {kEventWorldInfo, kEventNoModuleLeft, kEventWorldCitySelected};
}

void WorldModule::handleResponder(int id, ...) {
  if (id == kEventWorldInfo) {
    updateView();
  } else if (id == kEventNoModuleLeft) {
    showBottomWorldBtn(false);
  } else if (id == kEventWorldCitySelected) {
    va_list args;
    va_start(args, id);
    const int cityId = world_ui::intArg<kEventWorldCitySelected>(args);
    va_end(args);
    // Only stored. Going through updateSelectCity would raise the same event again from within its
    // own handler.
    m_selectCityId = cityId;
  }
}

bool WorldModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = world_ui::loadInto("WorldModule", CSDWorldModule, this);
  if (!m_pContentNode) return false;
  m_pScroll = DisplayUtil::GetChildByName(m_pContentNode, "scroll");

  m_pTopUI = plat::createAndInit<WorldTopUI>();
  if (m_pTopUI) {
    // Retained because the destructor uses the pointer, whatever happens to the bar on its layer
    // meanwhile.
    m_pTopUI->retain();
    DisplayUtil::AddChild(LayerManager::FaceUnderlayer(), m_pTopUI, 5);
  }
  m_pBottomUI = plat::createAndInit<WorldBottomUI>();
  if (m_pBottomUI) {
    m_pBottomUI->retain();
    DisplayUtil::AddChild(LayerManager::FaceLayer(), m_pBottomUI, 20);
  }
  if (m_pScroll) {
    // War arrows get a layer inside the scroll node, so they move with the map and stay apart from
    // the other markers.
    m_pWarLayer = plat::Layer::create();
    m_pScroll->addChild(m_pWarLayer);
  }

  if (auto* points = ResourcePointTemplate::Instance()) {
    for (const auto& [id, row] : points->getAll()) {
      const std::string frame = row.image + ".png";
      // The table's image name is tried as it stands and then with the extension: for "mine_a"
      // first "mine_a", then "mine_a.png". If neither frame exists, the point is logged and left
      // out.
      plat::Sprite* sprite = hasFrame(row.image) ? plat::Sprite::createWithSpriteFrameName(row.image) : nullptr;
      if (!sprite && hasFrame(frame)) sprite = plat::Sprite::createWithSpriteFrameName(frame);
      if (!sprite || !m_pScroll) {
        plat::log("[WorldModule] no sprite frame %s for resource point %d", row.image.c_str(), id);
        continue;
      }
      sprite->setPosition(static_cast<float>(row.resourceX), static_cast<float>(row.resourceY));
      m_pScroll->addChild(sprite);
      // Keyed by city and not by point id, because updateResArrows looks sprites up by the city of
      // a mine. If several rows name one city, the last one visited is the one found.
      m_resSprites[row.cityId] = sprite;
    }
  }

  if (plat::Node* filter = DisplayUtil::FindChildByName(m_pContentNode, "scroll.filter")) {
    filter->setVisible(true);
    // The number in the node name is later used as the city id by setCityAliFilter. Overlays that
    // the layout lacks are left out, and the rest stay hidden until an alliance frame is found for
    // them.
    for (int n = 1; n <= kFilterCount; ++n) {
      auto* sprite = dynamic_cast<plat::Sprite*>(filter->getChildByName("world_filter_" + std::to_string(n)));
      if (!sprite) continue;
      sprite->setVisible(false);
      m_filters[n] = sprite;
    }
  }
  return true;
}

void WorldModule::show() {
  ResponderManager::add(this);
  // updateCamera takes a count of 1 as the sign to move to the player's own city, so the count is
  // reset before the server is asked.
  if (WorldModel* world = WorldModel::Instance()) world->worldInfoCount = 0;
  SceneCGMessage::CG_ENTER_WORLD();
}

void WorldModule::remove() { removeFromParent(); }

void WorldModule::showBottomWorldBtn(bool show) {
  if (!m_pBottomUI) return;
  DisplayUtil::SetNodeVisible(m_pBottomUI, "Layer.btn_world", show);
  DisplayUtil::SetNodeVisible(m_pBottomUI, "Layer.btn_maincity", !show);
}

void WorldModule::setPosToCity(int cityId) {
  const CityTemplate* row = cityRow(cityId);
  if (!row || !m_pContentNode) return;
  DisplayUtil::SetScrollViewPos(m_pContentNode, "scroll",
                                plat::Vec2(static_cast<float>(row->cityX), static_cast<float>(row->cityY)), true);
}

WorldCityItem* WorldModule::getCityBtn(int cityId) const {
  auto found = m_cityItems.find(cityId);
  return found == m_cityItems.end() ? nullptr : found->second;
}

// While the module is registered, the event comes back to handleResponder, which stores the same
// id again.
void WorldModule::updateSelectCity(int cityId) {
  m_selectCityId = cityId;
  ResponderManager::dispatch<kEventWorldCitySelected>(cityId);
}

void WorldModule::updateView() {
  updateWarCities();
  updateCities();
  updateResArrows();
  // The camera comes last because it raises the selection event, and by then the markers of newly
  // listed cities exist.
  updateCamera();
}

void WorldModule::updateWarCities() {
  const WorldModel* world = WorldModel::Instance();
  if (!world || !m_pWarLayer) return;
  int level = 0;
  std::vector<CityTemplate*> rows;
  world->getWarCities(world_ui::playerLevel(), level, rows);
  // The arrows depend on the level band alone. As long as the band stays the same they are kept;
  // when it changes, say from 20 to 30, they are all rebuilt.
  if (level == m_warLevel) return;
  // The map holds plain pointers, so the nodes must be detached before the entries are cleared or
  // they could no longer be reached.
  for (auto& [id, arrow] : m_warArrows) arrow->removeFromParent();
  m_warArrows.clear();
  m_warLevel = level;
  for (const CityTemplate* row : rows) {
    plat::Node* arrow = world_ui::loadInto("WorldModule", CSDWarCityArrow, m_pWarLayer);
    if (!arrow) continue;
    arrow->setPosition(static_cast<float>(row->cityX), static_cast<float>(row->cityY));
    m_warArrows[row->id] = arrow;
  }
}

void WorldModule::updateCities() {
  const WorldModel* world = WorldModel::Instance();
  if (!world || !m_pScroll) return;
  for (const WorldCityInfoData& city : world->getCityList()) {
    WorldCityItem* item = getCityBtn(city.cityId);
    // A marker is made and placed once, when its city first appears. Later updates find it in
    // m_cityItems.
    if (!item) {
      const CityTemplate* row = cityRow(city.cityId);
      if (!row) continue;
      item = WorldCityItem::create(city.cityId);
      if (!item) continue;
      item->setPosition(static_cast<float>(row->cityX), static_cast<float>(row->cityY));
      // Named, so that a road reaches a city by its id.
      item->setName("city_" + std::to_string(city.cityId));
      m_pScroll->addChild(item);
      m_cityItems[city.cityId] = item;
    }
    // Runs for new and existing markers alike, so each server update refreshes both.
    item->show();
    setCityAliFilter(city.cityId, city.allianceId);
  }
}

void WorldModule::setCityAliFilter(int cityId, int alliance) {
  auto found = m_filters.find(cityId);
  if (found == m_filters.end()) return;
  // City 7 held by alliance 2 looks for "world_filter_7_2.png". Where no such frame exists, the
  // overlay is hidden instead of keeping the colour of a former holder.
  const std::string frame = "world_filter_" + std::to_string(cityId) + "_" + std::to_string(alliance) + ".png";
  if (hasFrame(frame)) {
    DisplayUtil::SetSpriteImg(found->second, frame);
    found->second->setVisible(true);
  } else {
    found->second->setVisible(false);
  }
}

void WorldModule::clearResArrows() {
  // These animations are owned through plain pointers, so they are deleted by hand before the map
  // is cleared.
  for (auto& [city, arrow] : m_resArrows) delete arrow;
  m_resArrows.clear();
}

// Works in two passes: arrows of cities without an own mine go, then missing ones are added. With
// arrows at 3 and 5 and mines in 5 and 8, the arrow at 3 is deleted, 5 is left running and 8 gets
// a new one.
void WorldModule::updateResArrows() {
  const WorldModel* world = WorldModel::Instance();
  if (!world) return;
  for (auto it = m_resArrows.begin(); it != m_resArrows.end();) {
    if (ownMineOf(*world, it->first)) {
      ++it;
      continue;
    }
    delete it->second;
    // erase returns the next entry; stepping on from the erased iterator would be invalid.
    it = m_resArrows.erase(it);
  }
  for (const SelfMineInfoData& mine : world->getSelfMines()) {
    // This also keeps a second mine in the same city from adding a second arrow.
    if (m_resArrows.count(mine.cityId)) continue;
    auto sprite = m_resSprites.find(mine.cityId);
    if (sprite == m_resSprites.end() || !m_pScroll) continue;
    CSBAnimation* arrow = CSBAnimation::create(CSDResArrow);
    arrow->play(0, true, m_pScroll);
    plat::Node* node = arrow->getAniNode();
    if (!node) {
      // Not yet in m_resArrows, so nothing else would delete it.
      delete arrow;
      continue;
    }
    node->setPosition(sprite->second->getPosition());
    if (auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(node, "btn_arrow")) {
      // The tag carries the city id to onResAni, which gets nothing but the button as sender.
      button->setTag(mine.cityId);
      button->addClickEventListener([this](plat::Ref* sender) { onResAni(sender); });
    }
    m_resArrows[mine.cityId] = arrow;
  }
}

// Chooses between three cases: a requested city, the player's own city, or no movement at all. A
// request is an m_showCityId of 1 or more; -1 asks for the own city, as does the first info after
// entering.
void WorldModule::updateCamera() {
  WorldModel* world = WorldModel::Instance();
  if (!world) return;
  const int own = world->getSelfData().cityId;
  const int target = world->m_showCityId;
  if (target >= 1) {
    // Cleared before the selection event goes out, so the request is used up and the next update
    // does not move the map again.
    world->m_showCityId = 0;
    updateSelectCity(target);
    setPosToCity(target);
    return;
  }
  if (world->worldInfoCount == 1 || target == -1) {
    world->m_showCityId = 0;
    updateSelectCity(own);
    const CityTemplate* row = cityRow(own);
    if (!row || !m_pContentNode) return;
    const plat::Vec2 point(static_cast<float>(row->cityX), static_cast<float>(row->cityY));
    GuideManager* guide = GuideManager::Instance();
    // While a guide module exists the position is set directly; otherwise the map scrolls there
    // over kScrollTime, half a second.
    if (guide && guide->getNGuideModule())
      DisplayUtil::SetScrollViewPos(m_pContentNode, "scroll", point, true);
    else
      DisplayUtil::ScrollToPos(m_pContentNode, "scroll", point, kScrollTime, true);
    return;
  }
  // The map stays where it is, but the selection is announced again after every further update.
  // With nothing selected yet, the own city is used.
  updateSelectCity(m_selectCityId != 0 ? m_selectCityId : own);
}

void WorldModule::onResAni(plat::Ref* sender) {
  auto* node = dynamic_cast<plat::Node*>(sender);
  const WorldModel* world = WorldModel::Instance();
  if (!node || !world) return;
  const int cityId = node->getTag();
  const SelfMineInfoData* mine = ownMineOf(*world, cityId);
  const WorldCityInfoData* city = world->getCityInfoById(cityId);
  // Checked before the window opens: a city without resource points would give it no tabs to show.
  if (!mine || !city || !cityRow(cityId) || city->resourcePoints.empty()) return;
  // Copies: opening the window may run code that replaces the lists.
  const SelfMineInfoData own = *mine;
  const std::vector<CityResourcePointData> points = city->resourcePoints;
  ModuleManager* modules = ModuleManager::Instance();
  auto* mines = modules ? dynamic_cast<WorldMineModule*>(modules->showModule(module::kWorldMine)) : nullptr;
  if (!mines) return;
  mines->setResDatas(points);
  // The first tab and sub-tab remain the choice if the player's point or group is not in the list.
  int tab = 1;
  int subTab = 1;
  for (std::size_t p = 0; p < points.size(); ++p) {
    if (points[p].pointId != own.pointId) continue;
    // Indexes count from 0 and tabs from 1: a mine in the second point and its third group gives
    // tab 2 and sub-tab 3.
    tab = static_cast<int>(p) + 1;
    const std::vector<CityMineGroupData>& groups = points[p].mineGroups;
    for (std::size_t g = 0; g < groups.size(); ++g)
      if (groups[g].groupId == own.groupId) subTab = static_cast<int>(g) + 1;
    break;
  }
  // setResDatas had to come first, since the tabs read its points. showTab opens sub-tab 1 when it
  // changes the tab, so the wanted sub-tab must be set after it.
  mines->showTab(tab);
  mines->showSubTab(subTab);
}

}  // namespace zarn
