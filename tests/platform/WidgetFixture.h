// A running scene with the layout fixtures of tests/platform/fixtures/ as
// the resource root, and sprite frames of a given size on demand.
#pragma once
#include "support/TestPaths.h"

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "platform/FileUtils.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"

namespace widgettest {

class WidgetTest : public enginetest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::FileUtils::getInstance()->setResourceRoot(
        (std::filesystem::path(ZARN_TESTS_DIR) / "platform" / "fixtures").string());
    scene = runScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    plat::SpriteFrameCache::destroyInstance();
    plat::FileUtils::destroyInstance();
  }

  // A frame of that size in the sprite-frame cache (the texture is a stand-in).
  static void addFrame(const std::string& name, float width, float height) {
    auto* texture = new plat::Texture2D();
    texture->autorelease();
    plat::SpriteFrameCache::getInstance()->addSpriteFrame(
        plat::SpriteFrame::create(texture, plat::Rect(0, 0, width, height)), name);
  }

  plat::Scene* scene = nullptr;
};

}  // namespace widgettest
