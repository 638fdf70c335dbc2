/*
 * Keeps shader programs in a map by name and fills in the built-in ones on demand. getGLProgram()
 * looks in the map first, then in the built-in table, and stores what it builds through
 * addGLProgram(), so a second request returns the same object. The map's own reference keeps a
 * program alive after its creator's autorelease. The single instance is made without locking, so
 * calls belong on one thread.
 */
#include "platform/GLProgramCache.h"

#include "platform/GLProgram.h"
#include "platform/Log.h"

namespace plat {

namespace {

GLProgramCache* g_instance = nullptr;

// Pointers to string constants, so entries own nothing and need no cleanup.
struct BuiltIn {
  const char* name;
  const char* vertex;
  const char* fragment;
};

const BuiltIn kBuiltIns[] = {
    {GLProgramCache::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP,
     "attribute vec4 a_position;\nattribute vec2 a_texCoord;\nattribute vec4 a_color;\n"
     "uniform mat4 u_PMatrix;\nvarying vec4 v_color;\nvarying vec2 v_texCoord;\n"
     "void main() { gl_Position = u_PMatrix * a_position; v_color = a_color; v_texCoord = a_texCoord; }\n",
     "varying vec4 v_color;\nvarying vec2 v_texCoord;\nuniform sampler2D u_Texture0;\n"
     "void main() { gl_FragColor = v_color * texture2D(u_Texture0, v_texCoord); }\n"},
    {GLProgramCache::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR,
     "attribute vec4 a_position;\nattribute vec2 a_texCoord;\nattribute vec4 a_color;\n"
     "uniform mat4 u_PMatrix;\nvarying vec4 v_color;\nvarying vec2 v_texCoord;\n"
     "void main() { gl_Position = u_PMatrix * a_position; v_color = a_color; v_texCoord = a_texCoord; }\n",
     "varying vec4 v_color;\nvarying vec2 v_texCoord;\nuniform sampler2D u_Texture0;\n"
     "uniform sampler2D u_Texture1;\n"
     "void main() {\n  vec4 c = texture2D(u_Texture0, v_texCoord);\n"
     "  c.a = texture2D(u_Texture1, v_texCoord).r;\n  gl_FragColor = v_color * c;\n}\n"},
};

// The result is autoreleased, so the caller must retain it to keep it. On a failed link the
// program is just dropped and left to the autorelease pool.
GLProgram* buildBuiltIn(const BuiltIn& builtIn) {
  GLProgram* program = GLProgram::createWithByteArrays(builtIn.vertex, builtIn.fragment);
  if (!program) return nullptr;
  program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
  program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
  program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
  if (!program->link()) return nullptr;
  // Runs after link() because it refuses an unlinked program. It gives u_Texture0 unit 0 and, in
  // the program that declares it, u_Texture1 unit 1.
  program->updateUniforms();
  return program;
}

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
  if (!g_instance) g_instance = new GLProgramCache();
  return g_instance;
}

void GLProgramCache::destroyInstance() {
  delete g_instance;
  // Reset so that a later getInstance() makes a fresh, empty cache instead of returning the
  // deleted one.
  g_instance = nullptr;
}

GLProgramCache::~GLProgramCache() {
  for (auto& entry : m_programs) entry.second->release();
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) {
  auto it = m_programs.find(name);
  // The map wins over the table, so a program added under a built-in name is returned in its
  // place. The pointer is lent: the cache keeps its reference, and a caller that holds on to it
  // needs its own.
  if (it != m_programs.end()) return it->second;
  for (const BuiltIn& builtIn : kBuiltIns) {
    if (name != builtIn.name) continue;
    GLProgram* program = buildBuiltIn(builtIn);
    if (!program) {
      logTag("plat", "[GLProgramCache] built-in program %s did not link", builtIn.name);
      return nullptr;
    }
    addGLProgram(program, name);
    return program;
  }
  return nullptr;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
  if (!program) return;
  // Retained before the old entry is released, so adding the same program again under its name
  // cannot drop its last reference in between.
  program->retain();
  auto it = m_programs.find(name);
  if (it != m_programs.end()) {
    it->second->release();
    it->second = program;
  } else {
    m_programs[name] = program;
  }
}

}  // namespace plat
