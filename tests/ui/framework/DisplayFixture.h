// A running 640x1136 scene for widget tests, the grey shaders built from the
// sample data, and frames in the sprite-frame cache on demand. Layout files
// come from tests/ui/fixtures/ unless a test switches to the game's assets.
#pragma once
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/CustomShaderManager.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/GLProgramCache.h"
#include "platform/GLView.h"
#include "platform/Scene.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "platform/TextureCache.h"
#include "support/TestWorld.h"

namespace zarn {
namespace test {

class DisplayFixture : public testing::Test {
protected:
  void SetUp() override {
    // No game here: the widgets run on a bare scene of their own.
    m_testWorld.open(0, false);
    plat::GLView* view = plat::GLView::createWithRect("test", plat::Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, plat::ResolutionPolicy::EXACT_FIT);
    director()->setOpenGLView(view);
    useAssets();
    m_shaders = new CustomShaderManager();
    m_shaders->init();
    useFixtures();
    scene = plat::Scene::create();
    director()->runWithScene(scene);
  }
  void TearDown() override {
    director()->reset();
    delete m_shaders;
    plat::GLProgramCache::destroyInstance();
    m_testWorld.close();
  }

  static plat::Director* director() { return plat::Director::getInstance(); }
  static void useFixtures() {
    plat::FileUtils::getInstance()->setResourceRoot(
        (std::filesystem::path(ZARN_TESTS_DIR) / "ui" / "fixtures").string());
  }
  static void useAssets() { plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR); }

  void frames(int count, float dt = 1.0f / 60) {
    for (int i = 0; i < count; ++i) director()->mainLoop(dt);
  }

  // A frame of that size on a stand-in texture, ETC-compressed on ask.
  static plat::SpriteFrame* addFrame(const std::string& name, float width, float height, bool etc = false) {
    auto* texture = new plat::Texture2D();
    texture->autorelease();
    texture->setETC(etc);
    plat::SpriteFrame* frame = plat::SpriteFrame::create(texture, plat::Rect(0, 0, width, height));
    plat::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    return frame;
  }

  plat::GLProgram* grey() const { return m_shaders->getShader(ECustomShader::Gray); }
  plat::GLProgram* greyEtc() const { return m_shaders->getShader(ECustomShader::GrayETC); }
  static plat::GLProgram* normal() {
    return plat::GLProgramCache::getInstance()->getGLProgram(
        plat::GLProgramCache::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  }
  static plat::GLProgram* normalEtc() {
    return plat::GLProgramCache::getInstance()->getGLProgram(
        plat::GLProgramCache::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR);
  }

  TestWorld m_testWorld;
  plat::Scene* scene = nullptr;
  CustomShaderManager* m_shaders = nullptr;
};

}  // namespace test
}  // namespace zarn
