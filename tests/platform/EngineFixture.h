// A clean director for every test: a 640x1136 view, nothing running, and a
// node kind that counts its instances and reports enter/exit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace enginetest {

// Counts live instances, so tests see exactly when a node is freed.
class Probe : public plat::Node {
public:
  static int alive;
  Probe() { ++alive; }
  ~Probe() override { --alive; }
  static Probe* create(const std::string& name, std::vector<std::string>* events = nullptr) {
    auto* probe = plat::createAndInit<Probe>();
    probe->setName(name);
    if (events) {
      // Recorded from inside the base enter/exit, where the order is defined.
      probe->setOnEnterCallback([events, probe] { events->push_back("enter " + probe->getName()); });
      probe->setOnExitCallback([events, probe] { events->push_back("exit " + probe->getName()); });
    }
    return probe;
  }
};

class EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    director()->reset();
    Probe::alive = 0;
    plat::GLView* view = plat::GLView::createWithRect("test", plat::Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, plat::ResolutionPolicy::EXACT_FIT);
    director()->setOpenGLView(view);
  }
  void TearDown() override {
    director()->reset();
    EXPECT_EQ(Probe::alive, 0) << "nodes left alive after reset";
  }

  static plat::Director* director() { return plat::Director::getInstance(); }

  plat::Scene* runScene() {
    plat::Scene* scene = plat::Scene::create();
    director()->runWithScene(scene);
    return scene;
  }

  void frames(int count, float dt = 1.0f / 60) {
    for (int i = 0; i < count; ++i) director()->mainLoop(dt);
  }
};

}  // namespace enginetest
