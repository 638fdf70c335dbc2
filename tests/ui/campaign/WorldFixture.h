// The world the world-map window tests open their windows in: the social
// windows' world with the sample city tables, the world and game-function
// models, and a player of level 12 in faction 1 with tokens.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "core/Events.h"
#include "core/IResponder.h"
#include "core/ResponderManager.h"
#include "data/GameFuncModel.h"
#include "data/PlayerModel.h"
#include "data/WorldModel.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/SceneHandler.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "../social/SocialFixture.h"
#include "support/TestWorld.h"
#include "platform/TouchInjector.h"
#include "ui/campaign/WorldMapBars.h"
#include "ui/campaign/WorldModule.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn::test {

// The city ids of event 121000 while it lives.
struct SelectedCities : IResponder {
  // It listens from construction to destruction, so the list holds just the events sent within its
  // scope. Declare it after the steps whose events do not matter.
  SelectedCities() { ResponderManager::add(this); }
  ~SelectedCities() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {kEventWorldCitySelected}; }
  // The event carries its city as one int in the variable arguments, and readEvent takes it out by
  // the type registered for this event. Repeated selections are kept, which lets a test count
  // them.
  void handleResponder(int id, ...) override {
    va_list args;
    va_start(args, id);
    int cityId = 0;
    readEvent<kEventWorldCitySelected>(args, cityId);
    va_end(args);
    ids.push_back(cityId);
  }
  std::vector<int> ids;
};

// An 8 x 8 frame of that name in the sprite-frame cache.
inline void addSpriteFrame(const std::string& name) {
  // The texture is given no image data; what matters to the windows is that the name is found in
  // the cache.
  auto* texture = new plat::Texture2D();
  texture->autorelease();
  plat::SpriteFrame* frame = plat::SpriteFrame::create(texture, plat::Rect(0, 0, 8, 8));
  plat::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

// There is no server here. A test changes the reply members below, opens the map, and hands
// further replies straight to SceneHandler, then reads the requests that the windows have sent. A
// reply is therefore handled before the next line runs, and no test has to wait for one.
class WorldWindowTest : public SocialTest {
protected:
  static constexpr int kOwnCity = 1;

  void SetUp() override {
    SocialTest::SetUp();
    CityTemplate::Init();
    ResourcePointTemplate::Init();
    HumanInfoData& human = player.getMutableHuman();
    human.level = 12;
    // The player is in alliance 1, which makes cities 1 and 4 of the default list friendly and
    // city 2 foreign.
    human.allianceId = 1;
    human.attackTokens = 5;
    human.attackTokenMax = 10;
    human.resources.assign(16, 0);
    // The frames go in before a window opens, so that its images are found by name.
    for (const char* name : {"world_mine_gold.png", "world_mine_food.png", "world_mine_oil.png",
                             "world_mine_iron.png", "world_filter_1_1.png", "world_filter_2_2.png", "icon_yes.png",
                             "icon_x.png"})
      addFrame(name);
  }
  void TearDown() override {
    // The tables go after the base tear-down, the reverse of the order in SetUp.
    SocialTest::TearDown();
    CityTemplate::Destroy();
    ResourcePointTemplate::Destroy();
  }

  static void addFrame(const std::string& name) { addSpriteFrame(name); }

  // The map drawn from the world-info reply; the requests so far are taken.
  WorldModule* openMap() {
    auto* map = dynamic_cast<WorldModule*>(m_modules->showModule(module::kWorld));
    EXPECT_NE(map, nullptr);
    worldInfo();
    sentIds();
    return map;
  }
  // The window a bottom-bar button opens for the city.
  template <typename Window>
  Window* openFromBar(int cityId, const char* button, ModuleType type) {
    // The map is opened and its world info delivered first, because the bar works on a city from
    // that reply. A button that can't be tapped is reported by name; callers still check the
    // returned window for null.
    WorldModule* map = openMap();
    if (!map) return nullptr;
    map->updateSelectCity(cityId);
    if (!plat::ui::tapWidget(map->getBottomUI()->getNode(), button)) ADD_FAILURE() << button << " not reached";
    return m_modules->getModule<Window>(type);
  }

  static std::string textOf(plat::Node* root, const std::string& path) {
    auto* node = DisplayUtil::FindChildAs<plat::ui::Text>(root, path);
    return node ? node->getString() : "<none>";
  }
  // A missing node counts as hidden. The flag read is the node's own, so a hidden parent does not
  // show here.
  static bool visible(plat::Node* root, const std::string& path) {
    plat::Node* node = DisplayUtil::FindChildByName(root, path);
    return node && node->isVisible();
  }
  static bool enabled(plat::Node* root, const std::string& path) {
    auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(root, path);
    return button && button->isEnabled();
  }

  // A city record as the world-info reply carries it.
  static WorldCityInfoData city(int id, int alliance, int points = 0) {
    // Ids are built from the city's number: point p is id * 10 + p and its groups are id * 100 + p
    // and 50 more. City 2 with two points has points 21 and 22, with groups 201 and 251, then 202
    // and 252.
    WorldCityInfoData c;
    c.cityId = id;
    c.allianceId = alliance;
    c.occupancy1 = 0.5f;
    c.occupancy2 = 0.25f;
    c.occupancy4 = 0.25f;
    for (int p = 1; p <= points; ++p) {
      CityResourcePointData point;
      point.pointId = id * 10 + p;
      point.name = "point " + std::to_string(p);
      CityMineGroupData group;
      group.groupId = id * 100 + p;
      group.name = "group " + std::to_string(p);
      point.mineGroups.push_back(group);
      // The same group goes in twice and the second copy's id is then raised by 50. Both keep one
      // name, so they differ by id alone.
      point.mineGroups.push_back(group);
      point.mineGroups.back().groupId += 50;
      c.resourcePoints.push_back(point);
    }
    return c;
  }

  WorldSelfInfoData self;
  // The list mixes alliances with and without resource points: city 2 has two points, cities 1 and
  // 5 have one, cities 4 and 6 have none. A test that needs another world changes these members
  // before it calls openMap.
  std::vector<WorldCityInfoData> cities{city(1, 1, 1), city(2, 2, 2), city(4, 1), city(5, 4, 1), city(6, 4)};
  std::vector<WorldWeakAllianceInfoData> weak;
  std::vector<WorldOutputUpCityInfoData> boosts;
  std::vector<SelfMineInfoData> mines;

  // Reply 1152 with the members above.
  void worldInfo() { SceneHandler::GC_WORLD_INFO(self, cities, weak, boosts, mines); }

  WorldModel world;
  GameFuncModel funcs;
};

}  // namespace zarn::test
