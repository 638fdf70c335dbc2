// The guide arrow window: where it puts the arrow, replacing it, closing on
// 200015, and targets that are null, parentless or freed before the arrow.
#include "ui/framework/ArrowModule.h"

#include <gtest/gtest.h>

#include "JumpFixture.h"
#include "WindowFixture.h"
#include "core/ResponderManager.h"
#include "platform/ActionTimeline.h"
#include "platform/Node.h"

namespace zarn {
namespace {

class ArrowModuleTest : public test::JumpTest {
protected:
  // A target at (x, y) inside a window of its own, in the module layer.
  plat::Node* targetIn(ModuleType windowType, float x, float y) {
    BaseUIModule* window = m_modules->showModule(windowType);
    if (!window) return nullptr;
    plat::Node* target = test::makePath(window->getContentRoot(), "Node.btn");
    target->setPosition(x, y);
    return target;
  }
  ArrowModule* openArrow() { return dynamic_cast<ArrowModule*>(m_modules->showModule(module::kArrow)); }
};

TEST_F(ArrowModuleTest, PointsBesideTheTargetInItsParentAndLoopsItsTimeline) {
  plat::Node* target = targetIn(85, 40, 50);
  ArrowModule* arrow = openArrow();
  ASSERT_NE(arrow, nullptr);
  arrow->setData(target, 5, -7, 90);
  plat::Node* node = arrow->getArrowNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getName(), "point_arrow");
  EXPECT_EQ(node->getParent(), target->getParent());
  EXPECT_FLOAT_EQ(node->getPositionX(), 45);
  EXPECT_FLOAT_EQ(node->getPositionY(), 43);
  EXPECT_FLOAT_EQ(node->getRotation(), 90);
  EXPECT_EQ(node->getLocalZOrder(), ArrowModule::kArrowZOrder);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  // Looping: still playing well past the timeline's end.
  frames(120);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ArrowModuleTest, ASecondSetDataReplacesTheFirstArrow) {
  plat::Node* first = targetIn(85, 0, 0);
  plat::Node* second = targetIn(6, 10, 10);
  ArrowModule* arrow = openArrow();
  arrow->setData(first, 0, 20, 0);
  plat::Node* firstParent = first->getParent();
  arrow->setData(second, 0, 20, 0);
  EXPECT_EQ(firstParent->getChildByName("point_arrow"), nullptr);
  ASSERT_NE(arrow->getArrowNode(), nullptr);
  EXPECT_EQ(arrow->getArrowNode()->getParent(), second->getParent());
  // One arrow window, however often it is pointed.
  EXPECT_EQ(openArrow(), arrow);
}

TEST_F(ArrowModuleTest, TheArrowButtonEventClosesTheWindowAndItsArrow) {
  plat::Node* target = targetIn(85, 0, 0);
  ArrowModule* arrow = openArrow();
  arrow->setData(target, 0, 20, 0);
  endFrame();
  ResponderManager::dispatch<kEventArrowButton>();
  EXPECT_EQ(m_modules->getModule(module::kArrow), nullptr);
  EXPECT_EQ(target->getParent()->getChildByName("point_arrow"), nullptr);
  // Other events leave it alone.
  arrow = openArrow();
  arrow->setData(target, 0, 20, 0);
  ResponderManager::dispatch<kEventNoModuleLeft>();
  EXPECT_EQ(m_modules->getModule(module::kArrow), arrow);
  EXPECT_NE(arrow->getArrowNode(), nullptr);
}

TEST_F(ArrowModuleTest, ANullOrParentlessTargetOnlyTakesTheOldArrowAway) {
  plat::Node* target = targetIn(85, 0, 0);
  ArrowModule* arrow = openArrow();
  arrow->setData(target, 0, 20, 0);
  arrow->setData(nullptr, 0, 20, 0);
  EXPECT_EQ(arrow->getArrowNode(), nullptr);
  EXPECT_EQ(target->getParent()->getChildByName("point_arrow"), nullptr);

  arrow->setData(target, 0, 20, 0);
  plat::Node* loose = plat::Node::create();
  arrow->setData(loose, 0, 20, 0);
  EXPECT_EQ(arrow->getArrowNode(), nullptr);
  EXPECT_EQ(target->getParent()->getChildByName("point_arrow"), nullptr);
}

TEST_F(ArrowModuleTest, ATargetWhoseWindowGoesFirstLeavesNothingDangling) {
  // On screen: the arrow leaves the scene with the window.
  plat::Node* target = targetIn(85, 0, 0);
  ArrowModule* arrow = openArrow();
  arrow->setData(target, 0, 20, 0);
  endFrame();
  m_modules->removeModule(module::kVip);
  endFrame();
  EXPECT_EQ(arrow->getArrowNode(), nullptr);
  arrow->setData(nullptr, 0, 0, 0);

  // Never on screen: the window is freed without the arrow leaving a scene.
  auto* holder = plat::Node::create();
  holder->retain();
  plat::Node* off = test::makePath(holder, "Node.btn");
  arrow->setData(off, 0, 20, 0);
  ASSERT_NE(arrow->getArrowNode(), nullptr);
  holder->release();
  endFrame();
  // The arrow is still this window's to drop, and dropping it is safe.
  ASSERT_NE(arrow->getArrowNode(), nullptr);
  EXPECT_EQ(arrow->getArrowNode()->getParent(), nullptr);
  arrow->setData(nullptr, 0, 0, 0);
  EXPECT_EQ(arrow->getArrowNode(), nullptr);
}

TEST_F(ArrowModuleTest, ClosingTheArrowWindowFirstTakesItsArrowAlong) {
  plat::Node* target = targetIn(85, 0, 0);
  ArrowModule* arrow = openArrow();
  arrow->setData(target, 0, 20, 0);
  endFrame();
  arrow->remove();
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kArrow), nullptr);
  EXPECT_EQ(target->getParent()->getChildByName("point_arrow"), nullptr);
  // The target's window closing later finds no callback into a freed window.
  m_modules->removeModule(module::kVip);
  endFrame();
}

TEST_F(ArrowModuleTest, AMissingLayoutLogsAndPointsNothing) {
  shadowAsset(ArrowModule::CSDArrowModule, "{ not json");
  plat::Node* target = targetIn(85, 0, 0);
  ArrowModule* arrow = openArrow();
  arrow->setData(target, 0, 20, 0);
  EXPECT_EQ(arrow->getArrowNode(), nullptr);
  EXPECT_TRUE(
      m_log.contains("[ArrowModule] create csd node of csd/effect/uiEffect/point_arrow.csb failed!!!"));
}

TEST_F(ArrowModuleTest, TheArrowIsNoOrdinaryWindowForTheEmptyTableEvent) {
  test::EventCounter none{kEventNoModuleLeft};
  ResponderManager::add(&none);
  m_modules->showModule(module::kVip);
  openArrow();
  endFrame();
  m_modules->removeModule(module::kVip);
  endFrame();
  EXPECT_EQ(none.count, 1);
  ResponderManager::remove(&none);
}

}  // namespace
}  // namespace zarn
