/*
 * Checks the stack of layers that a LayerManager puts on the game's stage. The fixture starts a
 * Game far enough to have a stage, and each test creates the manager itself, so the state before
 * it exists can be checked too. Most checks walk one table through the static accessors, while the
 * guide layer is reached through the manager object and checked beside it. Director, texture cache
 * and file utilities are shared by the whole process, so they are reset or destroyed around each
 * test.
 */
#include "support/TestPaths.h"
#include "core/LayerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Game.h"
#include "core/GameStage.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TextureCache.h"

namespace zarn {
namespace {

using Accessor = plat::Layer* (*)();

// Pairs an accessor with the z-order its layer must have; the z-order also names the layer in
// failure messages.
struct LayerCase {
  Accessor layer;
  int z;
};

// Thirteen of the fourteen layers. The guide layer, at z-order 60 between 57 and 70, is missing
// here, so a loop over this table has to be followed by its own check.
const LayerCase kLayers[] = {
    {&LayerManager::SceneLayer, 0},     {&LayerManager::FaceUnderlayer, 5},
    {&LayerManager::ModuleLayer, 10},   {&LayerManager::FaceLayer, 20},
    {&LayerManager::PanelLayer, 30},    {&LayerManager::PanelLv2Layer, 40},
    {&LayerManager::PanelLv3Layer, 50}, {&LayerManager::BattleSceneLayer, 52},
    {&LayerManager::BattleLayer, 55},   {&LayerManager::BattleGuideLayer, 56},
    {&LayerManager::GMLayer, 57},       {&LayerManager::SubTopLayer, 70},
    {&LayerManager::TopLayer, 80},
};

// A game with its view, stage and logo, but no managers.
class LayerManagerTest : public testing::Test {
protected:
  void SetUp() override {
    plat::Director::getInstance()->reset();
    plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
    m_game = new Game();
    // No frame runs: the first one would create every manager.
    m_game->init();
  }
  void TearDown() override {
    // The manager is deleted before the game whose stage holds its layers. Deleting null does
    // nothing, so a test may leave either pointer unset.
    delete m_layers;
    delete m_game;
    plat::Director::getInstance()->reset();
    plat::TextureCache::destroyInstance();
    plat::FileUtils::destroyInstance();
  }
  // Usable only while m_game is set; the test that deletes the game must not call it.
  GameStage* stage() { return m_game->stage(); }

  Game* m_game = nullptr;
  LayerManager* m_layers = nullptr;
};

TEST_F(LayerManagerTest, AccessorsGiveNoneBeforeTheManagerExists) {
  for (const LayerCase& c : kLayers) EXPECT_EQ(c.layer(), nullptr) << c.z;
}

TEST_F(LayerManagerTest, FourteenLayersOnTheStageWithTheirZOrders) {
  // The stage may already have children from the game's start, so the layers are counted as a
  // difference.
  std::size_t before = stage()->getChildrenCount();
  m_layers = new LayerManager();
  EXPECT_TRUE(m_layers->isInitialised());
  EXPECT_EQ(stage()->getChildrenCount(), before + LayerManager::kLayerCount);
  for (const LayerCase& c : kLayers) {
    plat::Layer* layer = c.layer();
    ASSERT_NE(layer, nullptr) << c.z;
    EXPECT_EQ(layer->getParent(), stage()) << c.z;
    EXPECT_EQ(layer->getLocalZOrder(), c.z);
  }
  ASSERT_NE(m_layers->guideLayer(), nullptr);
  EXPECT_EQ(m_layers->guideLayer()->getParent(), stage());
  EXPECT_EQ(m_layers->guideLayer()->getLocalZOrder(), 60);
  // Fourteen distinct layers.
  std::vector<plat::Layer*> all{m_layers->guideLayer()};
  for (const LayerCase& c : kLayers) all.push_back(c.layer());
  // Sorting brings equal pointers together, and unique then returns the end only if no two
  // neighbours are equal.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());

  m_layers->Init();
  EXPECT_EQ(stage()->getChildrenCount(), before + LayerManager::kLayerCount) << "built once";
}

TEST_F(LayerManagerTest, HigherLayersCoverLowerOnesWhateverTheOrderOfAdding) {
  m_layers = new LayerManager();
  // Children are added from the highest layer down, so an order that followed the adding would
  // come out reversed and fail.
  LayerManager::TopLayer()->addChild(plat::Node::create());
  LayerManager::PanelLv2Layer()->addChild(plat::Node::create());
  LayerManager::PanelLayer()->addChild(plat::Node::create());
  LayerManager::FaceLayer()->addChild(plat::Node::create());
  // Drawing order is the stage's child order.
  std::vector<plat::Node*> order;
  for (plat::Node* child : stage()->getChildren()) order.push_back(child);
  auto at = [&](plat::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  EXPECT_LT(at(LayerManager::FaceLayer()), at(LayerManager::PanelLayer()));
  EXPECT_LT(at(LayerManager::PanelLayer()), at(LayerManager::PanelLv2Layer()));
  EXPECT_LT(at(LayerManager::PanelLv2Layer()), at(LayerManager::TopLayer()));
  EXPECT_EQ(order.back(), LayerManager::TopLayer());
}

TEST_F(LayerManagerTest, ClearAllLayersEmptiesEveryLayerButKeepsThem) {
  m_layers = new LayerManager();
  // One child goes into each layer first, otherwise the zero counts below would hold without any
  // clearing.
  for (const LayerCase& c : kLayers) c.layer()->addChild(plat::Node::create());
  m_layers->guideLayer()->addChild(plat::Node::create());
  m_layers->clearAllLayers();
  for (const LayerCase& c : kLayers) {
    EXPECT_EQ(c.layer()->getChildrenCount(), 0u) << c.z;
    EXPECT_EQ(c.layer()->getParent(), stage()) << c.z;
  }
  EXPECT_EQ(m_layers->guideLayer()->getChildrenCount(), 0u);
}

TEST_F(LayerManagerTest, WithoutAStageNothingIsBuiltUntilOneExists) {
  delete m_game;
  // Set to null so that TearDown does not delete the game a second time.
  m_game = nullptr;
  plat::LogCapture log;
  m_layers = new LayerManager();
  EXPECT_FALSE(m_layers->isInitialised());
  EXPECT_EQ(LayerManager::TopLayer(), nullptr);
  EXPECT_TRUE(log.contains("[LayerManager] no stage to hold the layers"));
}

TEST_F(LayerManagerTest, LayersOutliveATornDownStage) {
  m_layers = new LayerManager();
  plat::Layer* top = LayerManager::TopLayer();
  // Only the director is reset; the manager and the game object still exist, so the accessor can
  // be compared with the pointer taken before.
  plat::Director::getInstance()->reset();
  // The stage is gone; the manager's own hold keeps the layer readable.
  EXPECT_EQ(top->getParent(), nullptr);
  EXPECT_EQ(LayerManager::TopLayer(), top);
}

}  // namespace
}  // namespace zarn
