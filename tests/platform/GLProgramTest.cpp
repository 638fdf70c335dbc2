/*
 * Checks GLProgram from source text to linked program: which uniforms it finds in the text, how
 * linking numbers them, when it refuses to link, and who holds a reference. The first tests feed
 * it two shader strings shared by the file, later ones load the same text from files under the
 * resource root. Calls have to come in order: bind attributes, link, then update the uniforms,
 * since locations are -1 before linking.
 */
#include "platform/GLProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceTestSupport.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace {

using plat::GLProgram;
using Names = std::vector<std::string>;

// Three declarations must be skipped: one in each kind of comment and one in a macro. The rest try
// extra spaces, a precision word, an array size and a uniform placed after main.
const char* kVertex = R"(
// a comment naming uniform mat4 u_Hidden;
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
#define UNUSED uniform float u_Macro;
/* uniform vec4 u_Block; */
uniform   lowp   vec4 u_Tint;
uniform vec2 u_Offsets[4];
varying vec2 v_texCoord;
void main() {
  gl_Position = u_MVPMatrix * a_position;
  v_texCoord = a_texCoord;
}
uniform float u_AfterBody;
)";

// u_Tint is declared in the vertex stage too, and main has a space before its bracket.
const char* kFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_Texture0;
uniform sampler2D u_Texture1;
uniform vec4 u_Tint;
void main () { gl_FragColor = texture2D(u_Texture0, v_texCoord) * u_Tint; }
)";

class GLProgramTest : public restest::ResourceTest {
protected:
  void TearDown() override {
    // Programs and sprites go before the base class takes down the resource setup.
    plat::AutoreleasePool::getInstance().drain();
    restest::ResourceTest::TearDown();
  }
  plat::LogCapture m_log;
};

TEST_F(GLProgramTest, DeclaredUniformsSkipCommentsAndPreprocessorLines) {
  EXPECT_EQ(GLProgram::declaredUniforms(kVertex),
            (Names{"u_MVPMatrix", "u_Tint", "u_Offsets", "u_AfterBody"}));
  EXPECT_EQ(GLProgram::declaredUniforms(kFragment), (Names{"u_Texture0", "u_Texture1", "u_Tint"}));
  // A longer word that merely begins with uniform does not count, nor does a uniform with no name
  // after it.
  EXPECT_EQ(GLProgram::declaredUniforms("uniforms_are_not vec4 x; uniform;"), Names{});
  EXPECT_EQ(GLProgram::declaredUniforms("/* never closed uniform vec4 u_x;"), Names{});
}

TEST_F(GLProgramTest, LinkNumbersTheUniformsAndUpdateFindsTheStandardOnes) {
  GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment);
  program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
  program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
  program->bindAttribLocation("a_bad", -1);
  EXPECT_TRUE(m_log.contains("[GLProgram] refused attribute a_bad at -1"));
  EXPECT_EQ(program->getUniformLocation("u_MVPMatrix"), -1) << "nothing before link";

  ASSERT_TRUE(program->link());
  // Vertex uniforms come first, then those new in the fragment stage. u_Tint is shared and
  // numbered once, and the array takes a single number, so u_Texture0 is 4 and u_Texture1 is 5.
  EXPECT_EQ(program->getUniformNames(),
            (Names{"u_MVPMatrix", "u_Tint", "u_Offsets", "u_AfterBody", "u_Texture0", "u_Texture1"}));
  EXPECT_EQ(program->getAttribLocation("a_position"), 0);
  EXPECT_EQ(program->getAttribLocation("a_texCoord"), 2);
  EXPECT_EQ(program->getAttribLocation("a_color"), -1);
  // Linking alone does not look up the standard locations; updateUniforms does.
  EXPECT_FALSE(program->areUniformsUpdated());

  program->updateUniforms();
  EXPECT_TRUE(program->areUniformsUpdated());
  EXPECT_EQ(program->getStandardUniformLocation(GLProgram::UNIFORM_MVP_MATRIX), 0);
  EXPECT_EQ(program->getStandardUniformLocation(GLProgram::UNIFORM_SAMPLER0), 4);
  EXPECT_EQ(program->getStandardUniformLocation(GLProgram::UNIFORM_SAMPLER1), 5);
  EXPECT_EQ(program->getStandardUniformLocation(GLProgram::UNIFORM_P_MATRIX), -1);
  // UNIFORM_COUNT is one past the last valid index, and out of range gives -1.
  EXPECT_EQ(program->getStandardUniformLocation(GLProgram::UNIFORM_COUNT), -1);
  EXPECT_EQ(program->getSamplerUnit("u_Texture0"), 0);
  EXPECT_EQ(program->getSamplerUnit("u_Texture1"), 1);
  EXPECT_EQ(program->getSamplerUnit("u_Tint"), -1);
}

struct BadSourceCase {
  const char* label;
  const char* vertex;
  const char* fragment;
};

// main has to be a whole word outside comments: "void domain() {}" contains the letters but does
// not count.
TEST_F(GLProgramTest, LinkFailsOnABlankOrBodilessStage) {
  const BadSourceCase cases[] = {
      {"empty vertex", "", kFragment},
      {"blank fragment", kVertex, " \n\t"},
      {"only comments", "// void main() {}\n", kFragment},
      {"no main", "attribute vec4 a_position;", kFragment},
      {"main in a longer name", "void domain() {}", kFragment},
  };
  for (const BadSourceCase& c : cases) {
    // Cleared per row so that an earlier row's message cannot satisfy this row's check.
    m_log.clear();
    GLProgram* program = GLProgram::createWithByteArrays(c.vertex, c.fragment);
    EXPECT_FALSE(program->link()) << c.label;
    EXPECT_FALSE(program->isLinked()) << c.label;
    EXPECT_TRUE(m_log.contains("[GLProgram] cannot link")) << c.label;
    program->updateUniforms();
    EXPECT_FALSE(program->areUniformsUpdated()) << c.label;
  }
}

TEST_F(GLProgramTest, FromFilesThroughTheResourceRoot) {
  writeResource("shader/a.vsh", kVertex);
  writeResource("shader/a.fsh", kFragment);
  // An empty file can still be read, so a program is created from it and fails only at link. A
  // missing file gives no program at all.
  writeResource("shader/empty.fsh", "");
  GLProgram* program = GLProgram::createWithFilenames("shader/a.vsh", "shader/a.fsh");
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->getVertexFile(), "shader/a.vsh");
  EXPECT_EQ(program->getFragmentSource(), kFragment);
  EXPECT_TRUE(program->link());

  EXPECT_EQ(GLProgram::createWithFilenames("shader/a.vsh", "shader/missing.fsh"), nullptr);
  EXPECT_TRUE(m_log.contains("[GLProgram] cannot read shader/missing.fsh"));
  EXPECT_EQ(GLProgram::createWithFilenames("../a.vsh", "shader/a.fsh"), nullptr) << "unsafe path";

  GLProgram* empty = GLProgram::createWithFilenames("shader/a.vsh", "shader/empty.fsh");
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->link());
  EXPECT_TRUE(m_log.contains("[GLProgram] cannot link shader/a.vsh + shader/empty.fsh"));
}

TEST_F(GLProgramTest, NodesHoldTheirProgram) {
  GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment);
  program->retain();
  plat::Sprite* sprite = plat::Sprite::create();
  sprite->retain();
  EXPECT_EQ(sprite->getGLProgram(), nullptr);
  sprite->setGLProgram(program);
  // Setting the same program again must not retain it twice.
  sprite->setGLProgram(program);
  EXPECT_EQ(sprite->getGLProgram(), program);
  plat::AutoreleasePool::getInstance().drain();
  // Creation, our retain and the sprite make three, and the drain takes away the first.
  EXPECT_EQ(program->getReferenceCount(), 2u) << "ours and the sprite's, once";

  sprite->setGLProgram(nullptr);
  EXPECT_EQ(program->getReferenceCount(), 1u);
  sprite->setGLProgram(program);
  // After the drain our retain was the sprite's last reference, so this destroys it.
  sprite->release();  // the sprite goes and lets go of the program
  EXPECT_EQ(program->getReferenceCount(), 1u);
  program->release();
}

}  // namespace
