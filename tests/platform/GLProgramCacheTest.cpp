/*
 * Checks that the cache hands out linked built-in programs by name, gives the same object on each
 * request and holds its own reference to what it stores. Programs start out owned by the
 * autorelease pool, so draining the pool shows what the cache alone keeps alive.
 */
#include "platform/GLProgramCache.h"

#include <gtest/gtest.h>

#include "platform/GLProgram.h"
#include "platform/Ref.h"

namespace {

using plat::GLProgram;
using plat::GLProgramCache;

class GLProgramCacheTest : public testing::Test {
protected:
  void TearDown() override {
    // The cache lets go first, then the pool, so the next test begins with a new cache and no
    // releases pending.
    GLProgramCache::destroyInstance();
    plat::AutoreleasePool::getInstance().drain();
  }
  GLProgramCache* cache() { return GLProgramCache::getInstance(); }
};

TEST_F(GLProgramCacheTest, BuiltInProgramsAreLinkedOnceAndKept) {
  for (const char* name : {GLProgramCache::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP,
                           GLProgramCache::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR}) {
    GLProgram* program = cache()->getGLProgram(name);
    ASSERT_NE(program, nullptr) << name;
    EXPECT_TRUE(program->isLinked());
    EXPECT_EQ(program->getAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION),
              GLProgram::VERTEX_ATTRIB_POSITION);
    EXPECT_EQ(program->getSamplerUnit("u_Texture0"), 0);
    EXPECT_EQ(cache()->getGLProgram(name), program) << "built once";
  }
  GLProgram* etc = cache()->getGLProgram(GLProgramCache::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR);
  EXPECT_EQ(etc->getSamplerUnit("u_Texture1"), 1) << "the alpha comes from a second texture";
  EXPECT_EQ(cache()->getGLProgram("no such program"), nullptr);
}

TEST_F(GLProgramCacheTest, AddedProgramsReplaceByName) {
  GLProgram* first = GLProgram::createWithByteArrays("void main() {}", "void main() {}");
  GLProgram* second = GLProgram::createWithByteArrays("void main() {}", "void main() {}");
  cache()->addGLProgram(first, "mine");
  // A null program is ignored and does not clear the name.
  cache()->addGLProgram(nullptr, "mine");
  EXPECT_EQ(cache()->getGLProgram("mine"), first);
  cache()->addGLProgram(second, "mine");
  EXPECT_EQ(cache()->getGLProgram("mine"), second);
  // Drops the pool's creation references. first has already been replaced, so its pointer must not
  // be used after this.
  plat::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(cache()->getGLProgram("mine")->getReferenceCount(), 1u) << "held by the cache alone";
}

}  // namespace
