/*
 * Treats shader source as plain text and works out what a program declares, with no compiler
 * behind it. Both init paths end in initWithByteArrays(), which stores the sources and resets
 * earlier results, so attribute bindings have to come after it. link() then checks both stages and
 * builds the list of uniform names, and updateUniforms() searches that list to fill the standard
 * locations and sampler units. A uniform's location is simply its index in the list, so it holds
 * until the next init or link.
 */
#include "platform/GLProgram.h"

#include <algorithm>
#include <cctype>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace plat {
namespace {

// Indexed by StandardUniform, so the order here must match the enum. The array size alone would
// not catch a swapped pair, and a name left out would become a null pointer.
constexpr const char* kStandardNames[GLProgram::UNIFORM_COUNT] = {
    "u_PMatrix",  "u_MVMatrix", "u_MVPMatrix", "u_Time",     "u_SinTime",  "u_CosTime",
    "u_Random01", "u_Texture0", "u_Texture1",  "u_Texture2", "u_Texture3",
};

// The cast matters because isalnum is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The source without comments and preprocessor lines.
std::string stripped(const std::string& source) {
  // One pass that copies what it does not skip. Line comments and directives stop before their
  // newline, which is then copied and marks the next line start. That keeps the words of
  // neighbouring lines apart.
  std::string out;
  out.reserve(source.size());
  bool lineStart = true;
  for (std::size_t i = 0; i < source.size();) {
    if (source.compare(i, 2, "//") == 0) {
      while (i < source.size() && source[i] != '\n') ++i;
    } else if (source.compare(i, 2, "/*") == 0) {
      std::size_t end = source.find("*/", i + 2);
      i = end == std::string::npos ? source.size() : end + 2;
      out += ' ';
    } else if (lineStart && source[i] == '#') {
      while (i < source.size() && source[i] != '\n') ++i;
    } else {
      char c = source[i++];
      if (c == '\n') {
        // Leading blanks keep lineStart true, so an indented "#define" is dropped too, while a '#'
        // after other text on the line is copied.
        lineStart = true;
      } else if (!std::isspace(static_cast<unsigned char>(c))) {
        lineStart = false;
      }
      out += c;
    }
  }
  return out;
}

bool isBlank(const std::string& text) {
  // An empty string counts as blank, since all_of is true for an empty range.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// "main" as a whole word followed by "(".
bool hasMain(const std::string& code) {
  for (std::size_t at = code.find("main"); at != std::string::npos; at = code.find("main", at + 4)) {
    // Rejects a match inside a longer word such as "domain(". A longer word starting with main,
    // such as "mainImage(", fails the '(' test below instead, and the search goes on.
    if (at > 0 && isIdentChar(code[at - 1])) continue;
    std::size_t next = at + 4;
    while (next < code.size() && std::isspace(static_cast<unsigned char>(code[next]))) ++next;
    if (next < code.size() && code[next] == '(') return true;
  }
  return false;
}

}  // namespace

const char* GLProgram::standardUniformName(StandardUniform uniform) {
  if (uniform < 0 || uniform >= UNIFORM_COUNT) return "";
  return kStandardNames[uniform];
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
  GLProgram* program = new GLProgram();
  if (!program->initWithFilenames(vertexFile, fragmentFile)) {
    delete program;
    return nullptr;
  }
  program->autorelease();
  return program;
}

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource,
                                           const std::string& fragmentSource) {
  GLProgram* program = new GLProgram();
  // The result needs no check because initWithByteArrays() returns true for any text; unusable
  // sources show up in link().
  program->initWithByteArrays(vertexSource, fragmentSource);
  program->autorelease();
  return program;
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
  FileUtils* files = FileUtils::getInstance();
  std::string vertex, fragment;
  // Both files are read before any member changes, so a failed read leaves the program as it was.
  if (!files->getContents(vertexFile, vertex)) {
    log("[GLProgram] cannot read %s", vertexFile.c_str());
    return false;
  }
  if (!files->getContents(fragmentFile, fragment)) {
    log("[GLProgram] cannot read %s", fragmentFile.c_str());
    return false;
  }
  initWithByteArrays(vertex, fragment);
  // Set after initWithByteArrays(), which clears both file names.
  m_vertexFile = vertexFile;
  m_fragmentFile = fragmentFile;
  return true;
}

bool GLProgram::initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
  m_vertexFile.clear();
  m_fragmentFile.clear();
  m_vertexSource = vertexSource;
  m_fragmentSource = fragmentSource;
  m_attributes.clear();
  m_linked = false;
  m_uniformsUpdated = false;
  m_uniformNames.clear();
  // -1 means not found. The array has no initializer in the class, so this fill gives it its first
  // defined values.
  std::fill(std::begin(m_standardLocations), std::end(m_standardLocations), -1);
  m_samplerUnits.clear();
  return true;
}

void GLProgram::bindAttribLocation(const std::string& name, int index) {
  if (name.empty() || index < 0) {
    log("[GLProgram] refused attribute %s at %d", name.c_str(), index);
    return;
  }
  m_attributes[name] = index;
}

// Reads the bindings directly. link() does not touch them, so a bound name is found whether or not
// the program is linked.
int GLProgram::getAttribLocation(const std::string& name) const {
  auto it = m_attributes.find(name);
  return it == m_attributes.end() ? -1 : it->second;
}

bool GLProgram::link() {
  // Cleared before the checks, so a failed relink leaves no names or locations from the previous
  // link.
  m_linked = false;
  m_uniformNames.clear();
  const std::string vertex = stripped(m_vertexSource);
  const std::string fragment = stripped(m_fragmentSource);
  if (isBlank(vertex) || isBlank(fragment) || !hasMain(vertex) || !hasMain(fragment)) {
    log("[GLProgram] cannot link %s + %s", m_vertexFile.empty() ? "(source)" : m_vertexFile.c_str(),
        m_fragmentFile.empty() ? "(source)" : m_fragmentFile.c_str());
    return false;
  }
  // Vertex names come first, and a name declared in both stages keeps its first position and one
  // location. With u_PMatrix in the vertex source and u_Texture0 in the fragment source, the
  // locations are 0 and 1.
  for (const std::string* source : {&m_vertexSource, &m_fragmentSource}) {
    for (const std::string& name : declaredUniforms(*source)) {
      if (std::find(m_uniformNames.begin(), m_uniformNames.end(), name) == m_uniformNames.end()) {
        m_uniformNames.push_back(name);
      }
    }
  }
  m_linked = true;
  return true;
}

void GLProgram::updateUniforms() {
  if (!m_linked) {
    log("[GLProgram] uniforms of an unlinked program");
    return;
  }
  m_samplerUnits.clear();
  for (int i = 0; i < UNIFORM_COUNT; ++i) {
    m_standardLocations[i] = getUniformLocation(kStandardNames[i]);
    // Units follow the sampler's place in the enum, not its location. UNIFORM_SAMPLER0 is 7, so
    // u_Texture1 at index 8 gets unit 1 wherever it was declared. Samplers the sources do not
    // declare get no entry, and getSamplerUnit() returns -1 for them.
    if (i >= UNIFORM_SAMPLER0 && m_standardLocations[i] >= 0) {
      m_samplerUnits[kStandardNames[i]] = i - UNIFORM_SAMPLER0;
    }
  }
  m_uniformsUpdated = true;
}

int GLProgram::getUniformLocation(const std::string& name) const {
  if (!m_linked) return -1;
  auto it = std::find(m_uniformNames.begin(), m_uniformNames.end(), name);
  return it == m_uniformNames.end() ? -1 : static_cast<int>(it - m_uniformNames.begin());
}

int GLProgram::getStandardUniformLocation(StandardUniform uniform) const {
  if (uniform < 0 || uniform >= UNIFORM_COUNT) return -1;
  return m_standardLocations[uniform];
}

int GLProgram::getSamplerUnit(const std::string& name) const {
  auto it = m_samplerUnits.find(name);
  return it == m_samplerUnits.end() ? -1 : it->second;
}

std::vector<std::string> GLProgram::declaredUniforms(const std::string& source) {
  std::vector<std::string> names;
  const std::string code = stripped(source);
  // Each statement ends at ';'; the loop moves forward every turn.
  std::size_t start = 0;
  while (start < code.size()) {
    std::size_t end = code.find(';', start);
    // The last piece may lack a ';'. Taking end as the source size puts start past the end and
    // stops the loop.
    if (end == std::string::npos) end = code.size();
    std::string statement = code.substr(start, end - start);
    start = end + 1;

    // A declaration after a function body starts past its brace.
    std::size_t brace = statement.find_last_of("{}");
    // For "} uniform float u_Time" this leaves " uniform float u_Time", which the keyword test
    // below can recognise.
    if (brace != std::string::npos) statement.erase(0, brace + 1);
    std::size_t first = statement.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || statement.compare(first, 7, "uniform") != 0) continue;
    if (first + 7 < statement.size() && isIdentChar(statement[first + 7])) continue;  // "uniforms..."
    // The name is the last identifier, before any array size.
    std::size_t bracket = statement.find('[');
    if (bracket != std::string::npos) statement.erase(bracket);
    // Walks back over trailing blanks to the end of the name, then over the name itself. "uniform
    // sampler2D u_Tex[4]" was cut at the bracket, so it yields "u_Tex".
    std::size_t last = statement.size();
    while (last > first && !isIdentChar(statement[last - 1])) --last;
    std::size_t begin = last;
    while (begin > first && isIdentChar(statement[begin - 1])) --begin;
    if (begin <= first + 7) continue;  // "uniform" with no name
    std::string name = statement.substr(begin, last - begin);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

}  // namespace plat
