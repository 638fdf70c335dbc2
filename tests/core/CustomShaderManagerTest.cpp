/*
 * Builds the two grey shader programs from files and checks their setup, lifetime and failure
 * handling. A manager hands out nothing until init() has run, and init() may be repeated: it keeps
 * what exists and tries again for what is missing. Programs are reference counted, so the tests
 * drain the autorelease pool or delete the manager to see who still holds one.
 */
#include "support/TestPaths.h"
#include "core/CustomShaderManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FileUtils.h"
#include "platform/GLProgram.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace zarn {
namespace {

using plat::GLProgram;

// Tests create the manager themselves, since some have to prepare a different resource root before
// init(). Log lines are captured for the whole life of the fixture.
class CustomShaderManagerTest : public testing::Test {
protected:
  void SetUp() override { plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR); }
  void TearDown() override {
    // The manager gives up its programs before the pool is drained. Deleting is harmless when a
    // test made no manager or has already set the pointer to null.
    delete m_shaders;
    plat::AutoreleasePool::getInstance().drain();
    plat::FileUtils::destroyInstance();
    // Only tests that called useRootWith() have a folder to remove. The sample assets are never
    // touched.
    if (!m_root.empty()) std::filesystem::remove_all(m_root);
  }
  // A data root holding only the given shader files.
  void useRootWith(std::initializer_list<std::pair<const char*, const char*>> files) {
    // The process id keeps test processes running at the same time out of each other's folders.
    m_root = std::filesystem::temp_directory_path() / ("zarn-shader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_root / "shader");
    // Each stream is a temporary that closes at the end of the statement, so the file is complete
    // before a shader is loaded from it.
    for (const auto& file : files) std::ofstream(m_root / file.first) << file.second;
    plat::FileUtils::getInstance()->setResourceRoot(m_root.string());
  }

  CustomShaderManager* m_shaders = nullptr;
  std::filesystem::path m_root;
  plat::LogCapture m_log;
};

TEST_F(CustomShaderManagerTest, BuildsBothGreyProgramsFromTheSampleFiles) {
  m_shaders = new CustomShaderManager();
  EXPECT_EQ(m_shaders->getShader(ECustomShader::Gray), nullptr) << "nothing before init";
  m_shaders->init();

  struct Expected {
    ECustomShader kind;
    const char* vertex;
    const char* fragment;
    int samplers;
  };
  // The last number is how many texture samplers the program has: the ETC variant reads a second
  // texture, the plain one does not.
  const Expected cases[] = {
      {ECustomShader::Gray, "shader/gray.vsh", "shader/gray.fsh", 1},
      {ECustomShader::GrayETC, "shader/gray_etc.vsh", "shader/gray_etc.fsh", 2},
  };
  for (const Expected& c : cases) {
    GLProgram* program = m_shaders->getShader(c.kind);
    ASSERT_NE(program, nullptr) << c.vertex;
    EXPECT_EQ(program->getVertexFile(), c.vertex);
    EXPECT_EQ(program->getFragmentFile(), c.fragment);
    EXPECT_TRUE(program->isLinked());
    EXPECT_TRUE(program->areUniformsUpdated());
    // The attribute locations are fixed at 0, 1 and 2 for both programs, so vertex data laid out
    // for one also fits the other.
    EXPECT_EQ(program->getAttribLocation("a_position"), 0);
    EXPECT_EQ(program->getAttribLocation("a_color"), 1);
    EXPECT_EQ(program->getAttribLocation("a_texCoord"), 2);
    // OpenGL reports -1 for a uniform it cannot find, so 0 or more means the matrix is in use.
    EXPECT_GE(program->getStandardUniformLocation(GLProgram::UNIFORM_MVP_MATRIX), 0);
    EXPECT_EQ(program->getSamplerUnit("u_Texture0"), 0);
    // The plain program has no second sampler and reports -1, while the ETC one has it on unit 1.
    EXPECT_EQ(program->getSamplerUnit("u_Texture1"), c.samplers > 1 ? 1 : -1);
  }
  EXPECT_NE(m_shaders->getShader(ECustomShader::Gray), m_shaders->getShader(ECustomShader::GrayETC));
  EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(CustomShaderManagerTest, OtherKindsGiveNone) {
  m_shaders = new CustomShaderManager();
  m_shaders->init();
  // Values without a program, negative and large ones included, must give null even after init().
  for (int kind : {0, 3, -1, 100}) {
    EXPECT_EQ(m_shaders->getShader(static_cast<ECustomShader>(kind)), nullptr) << kind;
  }
}

TEST_F(CustomShaderManagerTest, ProgramsOutliveTheFrameAndASecondInitKeepsThem) {
  m_shaders = new CustomShaderManager();
  m_shaders->init();
  GLProgram* grey = m_shaders->getShader(ECustomShader::Gray);
  // Draining drops the references that were due at the end of the frame. The count of 1 left over
  // is the manager's own.
  plat::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(grey->getReferenceCount(), 1u);
  m_shaders->init();
  // The same pointer after a second init() means that programs handed out earlier stay valid.
  EXPECT_EQ(m_shaders->getShader(ECustomShader::Gray), grey);
}

TEST_F(CustomShaderManagerTest, AMissingOrUnlinkableProgramIsLeftOutAndLogged) {
  const char* vertex = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
  // The ETC fragment stage is missing; the plain one has no body.
  useRootWith({{"shader/gray.vsh", vertex},
               {"shader/gray.fsh", "precision mediump float;"},
               {"shader/gray_etc.vsh", vertex}});
  m_shaders = new CustomShaderManager();
  m_shaders->init();
  EXPECT_EQ(m_shaders->getShader(ECustomShader::Gray), nullptr);
  EXPECT_EQ(m_shaders->getShader(ECustomShader::GrayETC), nullptr);
  // The two failures have different messages: these files load but do not link, while the ETC pair
  // lacks a file and cannot load.
  EXPECT_TRUE(m_log.contains("[CustomShaderManager] cannot link shader/gray.vsh + shader/gray.fsh"));
  EXPECT_TRUE(m_log.contains("[CustomShaderManager] cannot load shader/gray_etc.vsh + shader/gray_etc.fsh"));

  // Once the files are there, a later init builds what was missing.
  std::ofstream(m_root / "shader/gray_etc.fsh") << "void main() { gl_FragColor = vec4(1.0); }";
  m_shaders->init();
  EXPECT_NE(m_shaders->getShader(ECustomShader::GrayETC), nullptr);
}

TEST_F(CustomShaderManagerTest, ASpriteDrawnGreyKeepsTheProgram) {
  m_shaders = new CustomShaderManager();
  m_shaders->init();
  plat::Sprite* sprite = plat::Sprite::create();
  // Retained so that the test decides when the sprite goes, whatever the pool does.
  sprite->retain();
  sprite->setGLProgram(m_shaders->getShader(ECustomShader::Gray));
  // The manager's reference ends here, so the program survives only through the one the sprite
  // holds.
  delete m_shaders;
  // Set to null so that TearDown does not delete the manager a second time.
  m_shaders = nullptr;
  ASSERT_NE(sprite->getGLProgram(), nullptr);
  EXPECT_TRUE(sprite->getGLProgram()->isLinked());
  sprite->release();
}

}  // namespace
}  // namespace zarn
