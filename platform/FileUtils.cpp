/*
 * Finds and reads game files under a resource root, writes files in a separate writable folder,
 * and parses XML property lists into Value trees. Relative names pass isSafeRelativePath before
 * they are joined to a folder; resolve then tries the candidate folders in order and the first
 * regular file wins. Settings sit behind m_mutex and are copied out before disk access, while
 * m_writeMutex lets one write run at a time. Failures are mostly logged and reported as false or
 * an empty result.
 */
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

std::mutex g_instanceMutex;
FileUtils* g_instance = nullptr;

// No game file comes near this; a bigger one is damage or a wrong path.
constexpr std::size_t kMaxFileSize = 256u * 1024u * 1024u;
// Frame lists and particle dictionaries nest three or four levels.
constexpr int kMaxPlistDepth = 64;

// Folders are kept with a final slash so that names can be appended directly. An empty string
// stays empty and does not turn into "/".
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

// "sd//" becomes "sd", and a path of slashes alone becomes empty, which as a search path means the
// root itself.
std::string withoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as no
// file.
bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool readWholeFile(const std::string& fullPath, std::string& out) {
  out.clear();
  std::FILE* file = std::fopen(fullPath.c_str(), "rb");
  if (!file) return false;
  bool ok = true;
  char buffer[64 * 1024];
  for (;;) {
    std::size_t n = std::fread(buffer, 1, sizeof(buffer), file);
    if (n > 0) {
      // Checked before appending, so the string never grows past the limit.
      if (out.size() + n > kMaxFileSize) {
        ok = false;
        break;
      }
      out.append(buffer, n);
    }
    // A short read means end of file or an error, and ferror tells them apart. After an error the
    // part already read is thrown away, so callers never see half a file.
    if (n < sizeof(buffer)) {
      if (std::ferror(file)) ok = false;
      break;
    }
  }
  std::fclose(file);
  if (!ok) out.clear();
  return ok;
}

// write may accept fewer bytes than asked, so the loop advances by what was taken. A call
// interrupted by a signal is repeated.
bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// After a rename the directory entry itself must reach the disk, or a power loss could undo it.
// This is best effort: a failure is not reported.
void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string defaultWritablePath() {
  // HOME counts only when it is an absolute path; otherwise the folder goes under the current
  // directory.
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return withSlash(home) + ".zarn/";
  std::error_code ec;
  return withSlash(fs::current_path(ec).string()) + ".zarn/";
}

// --- property lists ---

struct PlistReader {
  // Set to false by the first failure and never set back. The loops test it to stop early, and
  // parsePropertyList then discards the whole tree.
  bool ok = true;

  // Turns one element into a Value and recurses for containers. The top element has depth 0, so
  // depth 64 is still read and 65 fails, which bounds the recursion on the stack.
  Value read(const tinyxml2::XMLElement* element, int depth) {
    if (depth > kMaxPlistDepth) {
      fail("nested too deeply");
      return Value();
    }
    const std::string name = element->Name();
    if (name == "dict") return readDict(element, depth);
    if (name == "array") {
      ValueVector items;
      for (auto* child = element->FirstChildElement(); child && ok; child = child->NextSiblingElement())
        items.push_back(read(child, depth + 1));
      return Value(std::move(items));
    }
    if (name == "string" || name == "date" || name == "data") {
      const char* text = element->GetText();
      return Value(text ? text : "");
    }
    if (name == "integer") {
      const char* text = element->GetText();
      // strtoll reports overflow through errno alone, so it is cleared first. The end pointer
      // rejects text without digits and text with a tail, such as "12px".
      errno = 0;
      char* end = nullptr;
      long long v = text ? std::strtoll(text, &end, 10) : 0;
      if (!text || errno != 0 || end == text || *end != '\0') {
        fail("bad <integer>");
        return Value();
      }
      // Values that fit become int and larger ones int64_t: 7 is stored as int, 3000000000 as
      // int64_t.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return Value(static_cast<int>(v));
      return Value(static_cast<int64_t>(v));
    }
    if (name == "real") {
      const char* text = element->GetText();
      char* end = nullptr;
      double v = text ? std::strtod(text, &end) : 0;
      if (!text || end == text || *end != '\0') {
        fail("bad <real>");
        return Value();
      }
      return Value(v);
    }
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    fail(("unknown element <" + name + ">").c_str());
    return Value();
  }

  // Keys and values are siblings that alternate, so each round consumes two elements. When a key
  // is repeated, the later value replaces the earlier one.
  Value readDict(const tinyxml2::XMLElement* element, int depth) {
    ValueMap map;
    for (auto* key = element->FirstChildElement(); key && ok; key = key->NextSiblingElement()) {
      if (std::strcmp(key->Name(), "key") != 0) {
        fail("dictionary entry without <key>");
        break;
      }
      const tinyxml2::XMLElement* value = key->NextSiblingElement();
      if (!value) {
        fail("<key> without a value");
        break;
      }
      const char* keyText = key->GetText();
      map[keyText ? keyText : ""] = read(value, depth + 1);
      // Steps onto the value; the loop's own step then moves to the next key.
      key = value;
    }
    return Value(std::move(map));
  }

  void fail(const char* what) {
    // Only the first failure is logged.
    if (ok) plat::log("[FileUtils] property list: %s", what);
    ok = false;
  }
};

}  // namespace

FileUtils::FileUtils() {
  std::error_code ec;
  m_root = withSlash(fs::current_path(ec).string());
}

FileUtils* FileUtils::getInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) g_instance = new FileUtils();
  return g_instance;
}

// Pointers handed out earlier become invalid. The next getInstance builds a new object with
// default settings.
void FileUtils::destroyInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

void FileUtils::setResourceRoot(const std::string& dir) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_root = withSlash(dir);
}

std::string FileUtils::getResourceRoot() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_root;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  // The new list is built before locking, so a refused entry is left out while the others still
  // take effect.
  std::vector<std::string> accepted;
  for (const std::string& path : paths) {
    std::string clean = withoutTrailingSlashes(path);
    if (!clean.empty() && !isSafeRelativePath(clean)) {
      plat::log("[FileUtils] refused search path \"%s\"", path.c_str());
      continue;
    }
    accepted.push_back(clean);
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_searchPaths = std::move(accepted);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::string clean = withoutTrailingSlashes(path);
  if (!clean.empty() && !isSafeRelativePath(clean)) {
    plat::log("[FileUtils] refused search path \"%s\"", path.c_str());
    return;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  // A path already listed keeps its place, even when front is asked for.
  for (const std::string& existing : m_searchPaths)
    if (existing == clean) return;
  if (front)
    m_searchPaths.insert(m_searchPaths.begin(), clean);
  else
    m_searchPaths.push_back(clean);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_searchPaths;
}

void FileUtils::setWritablePath(const std::string& dir) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_writable = withSlash(dir);
}

std::string FileUtils::getWritablePath() const {
  std::string dir;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    dir = m_writable.empty() ? defaultWritablePath() : m_writable;
  }
  // The folder is created outside the lock. If that fails the path is still returned, and the
  // later write reports its own error.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) plat::log("[FileUtils] cannot create writable folder %s", dir.c_str());
  }
  return dir;
}

void FileUtils::setLookInWritableFirst(bool on) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_writableFirst = on;
}

// Accepts relative paths without a ".." component, so joining one to a folder cannot climb out by
// name. "a/../b" is refused, while "a..b" passes because whole components are compared.
bool FileUtils::isSafeRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  if (path.find('\0') != std::string::npos) return false;
  // Backslashes count as separators too, so a Windows-style "..\\" is caught.
  std::size_t start = 0;
  // The bound includes path.size(), so a path ending in a separator gets one last empty component,
  // which compare accepts at that position.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// Expects a path already checked by the caller. Tries the writable folder if that is switched on,
// then each search path in order, then the bare root; an empty string means not found.
std::string FileUtils::resolve(const std::string& path) const {
  std::string root;
  std::vector<std::string> searchPaths;
  std::string writable;
  bool writableFirst = false;
  {
    // The settings are copied under the lock, so the disk lookups below do not hold up other
    // threads.
    std::lock_guard<std::mutex> lock(m_mutex);
    root = m_root;
    searchPaths = m_searchPaths;
    writableFirst = m_writableFirst;
    writable = m_writable;
  }
  if (writableFirst) {
    std::string dir = writable.empty() ? defaultWritablePath() : writable;
    if (isRegularFile(dir + path)) return dir + path;
  }
  for (const std::string& searchPath : searchPaths) {
    // With root "/g/", search path "hd" and path "a.png" this gives "/g/hd/a.png"; an empty search
    // path gives "/g/a.png".
    std::string candidate = root + (searchPath.empty() ? "" : searchPath + "/") + path;
    if (isRegularFile(candidate)) return candidate;
  }
  if (isRegularFile(root + path)) return root + path;
  return std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& path) const {
  if (!isSafeRelativePath(path)) {
    plat::log("[FileUtils] refused path \"%s\"", path.c_str());
    return std::string();
  }
  return resolve(path);
}

bool FileUtils::isFileExist(const std::string& path) const {
  if (!isSafeRelativePath(path)) {
    plat::log("[FileUtils] refused path \"%s\"", path.c_str());
    return false;
  }
  return !resolve(path).empty();
}

// The string and data readers go through here. The return value tells an empty file from a failed
// read, which getStringFromFile cannot do.
bool FileUtils::getContents(const std::string& path, std::string& out) const {
  out.clear();
  if (!isSafeRelativePath(path)) {
    plat::log("[FileUtils] refused path \"%s\"", path.c_str());
    return false;
  }
  std::string full = resolve(path);
  if (full.empty()) {
    plat::log("[FileUtils] file not found: %s", path.c_str());
    return false;
  }
  if (!readWholeFile(full, out)) {
    plat::log("[FileUtils] cannot read %s", full.c_str());
    return false;
  }
  return true;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
  std::string out;
  getContents(path, out);
  return out;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& path) const {
  std::string out;
  if (!getContents(path, out)) return {};
  return std::vector<unsigned char>(out.begin(), out.end());
}

std::string FileUtils::writableFullPath(const std::string& relativePath) const {
  if (!isSafeRelativePath(relativePath)) {
    plat::log("[FileUtils] refused path \"%s\"", relativePath.c_str());
    return std::string();
  }
  return getWritablePath() + relativePath;
}

bool FileUtils::getWritableContents(const std::string& relativePath, std::string& out) const {
  out.clear();
  std::string full = writableFullPath(relativePath);
  // A missing file is an ordinary result here and is not logged, unlike in getContents.
  if (full.empty() || !isRegularFile(full)) return false;
  if (!readWholeFile(full, out)) {
    plat::log("[FileUtils] cannot read %s", full.c_str());
    return false;
  }
  return true;
}

bool FileUtils::removeWritableFile(const std::string& relativePath) {
  std::string full = writableFullPath(relativePath);
  if (full.empty()) return false;
  std::error_code ec;
  // False also when there was nothing to remove.
  return fs::remove(full, ec);
}

// Writes a temporary file beside the target, flushes it and renames it over the target. Readers
// therefore find the old contents or the new, never a partial file.
bool FileUtils::writeStringToWritable(const std::string& relativePath, const std::string& data) {
  const std::string full = writableFullPath(relativePath);
  if (full.empty()) return false;
  // Two writers of the same path would share one temporary file, so writes take turns.
  std::lock_guard<std::mutex> writeLock(m_writeMutex);

  const std::string dir = fs::path(full).parent_path().string();
  std::error_code ec;
  fs::create_directories(dir, ec);

  // A fixed temporary name: a leftover from a crash is simply overwritten.
  const std::string temp = full + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    plat::log("[FileUtils] cannot create %s", temp.c_str());
    return false;
  }
  // The data must be on disk before the rename, or a crash could leave the new name pointing at
  // incomplete contents.
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    plat::log("[FileUtils] cannot write %s", temp.c_str());
    ::unlink(temp.c_str());
    return false;
  }
  bool stop = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    stop = m_stopBeforeRename;
  }
  // Leaves the temporary file in place and the target untouched, the state a crash at this point
  // would leave.
  if (stop) {
    plat::log("[FileUtils] stopped before renaming %s", temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), full.c_str()) != 0) {
    plat::log("[FileUtils] cannot rename %s", temp.c_str());
    ::unlink(temp.c_str());
    return false;
  }
  syncDirectory(dir);
  return true;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& path) const {
  std::string text;
  if (!getContents(path, text)) return {};
  Value top = parsePropertyList(text);
  if (top.getType() != Value::Type::Map) {
    // A null Value comes from a parse failure that was already logged, so it is not reported
    // twice.
    if (!top.isNull()) plat::log("[FileUtils] %s is not a property-list dictionary", path.c_str());
    return {};
  }
  return top.asValueMap();
}

Value FileUtils::parsePropertyList(const std::string& xml) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    plat::log("[FileUtils] property list is not XML: %s", doc.ErrorName());
    return Value();
  }
  const tinyxml2::XMLElement* top = doc.RootElement();
  // The plist wrapper is optional: with it, its first child is the top value; without it, the root
  // element is.
  if (top && std::strcmp(top->Name(), "plist") == 0) top = top->FirstChildElement();
  if (!top) {
    plat::log("[FileUtils] property list is empty");
    return Value();
  }
  PlistReader reader;
  Value value = reader.read(top, 0);
  // A failure anywhere gives a null Value, not the part read so far.
  return reader.ok ? value : Value();
}

void FileUtils::setStopBeforeRenameForTests(bool stop) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_stopBeforeRename = stop;
}

}  // namespace plat
