/*
 * Loads sprite-frame lists and keeps their frames by name, each retained by the cache.
 * addSpriteFramesWithFile reads a list, finds its texture, turns each usable entry into a
 * SpriteFrame and stores it with put, which also records the list as the owner of the name. That
 * record lets removeSpriteFramesFromFile drop a list's frames later, while m_loadedFiles keeps a
 * loaded list from being read again. Each frame retains its texture for as long as it lives.
 */
#include "platform/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/TextureCache.h"

namespace plat {
namespace {

SpriteFrameCache* g_instance = nullptr;

// Reads up to `count` numbers from a brace list such as "{{1,2},{3,4}}";
// false unless exactly `count` are there and nothing else but braces,
// commas and spaces.
bool parseNumbers(const std::string& text, float* out, int count) {
  int found = 0;
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end) {
    char c = *p;
    if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
      ++p;
      continue;
    }
    if (found == count) return false;
    char* next = nullptr;
    float v = std::strtof(p, &next);
    // strtof did not move, so the text holds something that is neither a number nor a separator.
    if (next == p) return false;
    out[found++] = v;
    p = next;
  }
  // With too few numbers out is already partly written, so callers must not use it after false.
  return found == count;
}

// Keeps the slash so a file name can be appended directly: "ui/a.plist" gives "ui/", a bare name
// gives an empty string.
std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: "v1.2/icons" becomes "v1.2/icons.png",
  // while "ui/icons.plist" becomes "ui/icons.png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
  return path.substr(0, dot) + ".png";
}

// A missing key gives the null value, so callers need no check of their own. Otherwise the
// reference points into map, which must outlive it.
const Value& field(const ValueMap& map, const char* key) {
  auto it = map.find(key);
  return it == map.end() ? Value::null() : it->second;
}

// Lists of newer packers name the same fields differently.
const Value& firstOf(const ValueMap& map, const char* a, const char* b) {
  const Value& first = field(map, a);
  return first.isNull() ? field(map, b) : first;
}

}  // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated) {
  return createAndInit<SpriteFrame>(texture, rect, rotated);
}

SpriteFrame::~SpriteFrame() {
  if (m_texture) m_texture->release();
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture) {
    plat::log("[SpriteFrame] no texture");
    return false;
  }
  // Retained before the release, so a repeated init with the same texture cannot drop its last
  // reference.
  texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
  m_rect = rect;
  m_rotated = rotated;
  return true;
}

Size SpriteFrame::getOriginalSize() const {
  if (m_originalSize.width > 0 && m_originalSize.height > 0) return m_originalSize;
  // The rect is stored as it lies in the texture, so a rotated frame swaps its sides: 40 by 20
  // there is 20 by 40 upright.
  return m_rotated ? Size(m_rect.size.height, m_rect.size.width) : m_rect.size;
}

// Parses into a local array first, so out keeps its value when the text is malformed.
bool SpriteFrameCache::parseRect(const std::string& text, Rect& out) {
  float v[4];
  if (!parseNumbers(text, v, 4)) return false;
  out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

bool SpriteFrameCache::parsePair(const std::string& text, float& first, float& second) {
  float v[2];
  if (!parseNumbers(text, v, 2)) return false;
  first = v[0];
  second = v[1];
  return true;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
  if (!g_instance) g_instance = new SpriteFrameCache();
  return g_instance;
}

void SpriteFrameCache::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeAll(); }

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& listPath) const {
  return m_loadedFiles.count(listPath) > 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& listPath, Texture2D* texture) {
  // For a list already loaded, the texture argument is not looked at.
  if (isSpriteFramesWithFileLoaded(listPath)) return true;
  const ValueMap list = FileUtils::getInstance()->getValueMapFromFile(listPath);
  const ValueMap& frames = field(list, "frames").asValueMap();
  if (list.empty() || frames.empty()) {
    plat::log("[SpriteFrameCache] no frames in %s", listPath.c_str());
    return false;
  }
  // A texture from the caller wins over the list's own. Otherwise the metadata name is taken
  // relative to the list's directory, and without one "ui/a.plist" falls back to "ui/a.png".
  if (!texture) {
    const Value& metadata = field(list, "metadata");
    std::string textureName = metadata["textureFileName"].asString();
    if (textureName.empty()) textureName = metadata["realTextureFileName"].asString();
    const std::string texturePath =
        textureName.empty() ? withPngExtension(listPath) : directoryOf(listPath) + textureName;
    texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
      plat::log("[SpriteFrameCache] no texture for %s", listPath.c_str());
      return false;
    }
  }

  std::size_t skipped = 0;
  for (const auto& [name, entry] : frames) {
    const ValueMap& fields = entry.asValueMap();
    Rect shown;
    bool ok = false;
    const Value& rectText = firstOf(fields, "frame", "textureRect");
    if (!rectText.isNull()) {
      ok = parseRect(rectText.asString(), shown);
    } else if (fields.count("width")) {
      // The oldest list layout: plain numbers.
      shown = Rect(entry["x"].asFloat(), entry["y"].asFloat(), entry["width"].asFloat(),
                   entry["height"].asFloat());
      ok = true;
    }
    // A bad entry is counted and left out while the rest of the list still loads. A rect text that
    // fails to parse is not retried as plain numbers.
    if (!ok || shown.size.width < 0 || shown.size.height < 0) {
      ++skipped;
      continue;
    }
    const bool rotated = firstOf(fields, "rotated", "textureRotated").asBool(false);
    Rect inTexture = shown;
    // The list gives the upright size, and a rotated frame lies on its side in the texture: 20 by
    // 40 takes up 40 by 20 there. getOriginalSize swaps it back when no original size is set.
    if (rotated) inTexture.size = Size(shown.size.height, shown.size.width);

    // Made outside the autorelease pool: the cache is the only owner.
    SpriteFrame* frame = new SpriteFrame();
    if (!frame->init(texture, inTexture, rotated)) {
      frame->release();
      ++skipped;
      continue;
    }
    float a = 0, b = 0;
    // A missing or unreadable source size or offset leaves the frame's default in place and does
    // not reject the frame.
    const Value& sourceSize = firstOf(fields, "sourceSize", "spriteSourceSize");
    if (!sourceSize.isNull() && parsePair(sourceSize.asString(), a, b)) frame->setOriginalSize(Size(a, b));
    const Value& offset = firstOf(fields, "offset", "spriteOffset");
    if (!offset.isNull() && parsePair(offset.asString(), a, b)) frame->setOffset(Vec2(a, b));
    put(frame, name, listPath);
    // Gives up the reference from new; put has taken one for the cache.
    frame->release();
  }
  if (skipped > 0) plat::log("[SpriteFrameCache] %zu bad frames skipped in %s", skipped, listPath.c_str());
  // Skipped frames do not stop the list from counting as loaded, so a second call does not try
  // them again.
  m_loadedFiles.insert(listPath);
  return true;
}

// The new frame is retained before the old one is released, so storing the same frame again keeps
// it alive. The name passes to the latest owner, so removing an earlier list leaves it alone; with
// an empty owner it belongs to no list and goes only by name or in removeAll.
void SpriteFrameCache::put(SpriteFrame* frame, const std::string& name, const std::string& owner) {
  frame->retain();
  auto it = m_frames.find(name);
  if (it != m_frames.end()) {
    it->second->release();
    it->second = frame;
  } else {
    m_frames.emplace(name, frame);
  }
  if (owner.empty())
    m_owners.erase(name);
  else
    m_owners[name] = owner;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  put(frame, name, std::string());
}

// The frame is not retained for the caller, who must do so to keep it past its removal from the
// cache.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = m_frames.find(name);
  return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = m_frames.find(name);
  if (it == m_frames.end()) return;
  SpriteFrame* frame = it->second;
  m_frames.erase(it);
  m_owners.erase(name);
  frame->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& listPath) {
  // Names are copied out first, because removeSpriteFrameByName erases from m_owners, which this
  // loop walks.
  std::vector<std::string> names;
  for (const auto& [name, owner] : m_owners)
    if (owner == listPath) names.push_back(name);
  for (const std::string& name : names) removeSpriteFrameByName(name);
  m_loadedFiles.erase(listPath);
}

void SpriteFrameCache::removeAll() {
  std::map<std::string, SpriteFrame*> frames;
  // Emptied before anything is released, so that code run by a release already finds the cache
  // empty.
  frames.swap(m_frames);
  m_owners.clear();
  m_loadedFiles.clear();
  for (auto& entry : frames) entry.second->release();
}

}  // namespace plat
