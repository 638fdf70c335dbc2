/*
 * Builds resource paths and names, reads the resource groups from an XML file, and loads or
 * unloads sprite sheets by group. initConfig parses into local lists and swaps them in under one
 * mutex; the getters hand out copies taken under that same mutex. The load and unload methods work
 * on such copies, so the lock is free while the sprite-frame cache runs. Texture creation feeds
 * back into this class through OnTextureCreate, which uses up the special-texture list.
 */
#include "core/ResManager.h"

#include <tinyxml2.h>

#include <set>

#include "core/StringUtil.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"

namespace zarn {

namespace {

// Indexed by PathIndex, so the order here must follow that enum, and kPathCount must grow with
// both. A prefix carries its own trailing slash because getResPath joins without adding one.
constexpr const char* kPrefixes[ResManager::kPathCount] = {
    "", "script/", "font/", "fight/", "army/", "effect/", "particle/", "skill/",
};

// Far above any real group; keeps a runaway file from filling memory.
constexpr int kMaxItemsPerList = 10000;
// Bounds the number of child elements visited, repeated types included, not the number of distinct
// types kept.
constexpr int kMaxTypedLists = 10000;

SResList readItems(const tinyxml2::XMLElement* parent) {
  SResList list;
  if (!parent) return list;
  int count = 0;
  for (const tinyxml2::XMLElement* res = parent->FirstChildElement("Res"); res && count < kMaxItemsPerList;
       res = res->NextSiblingElement("Res"), ++count) {
    SResItem item;
    // Attribute returns null when the attribute is absent, and a std::string must not be built
    // from null. The item is still kept, with an empty name.
    const char* name = res->Attribute("name");
    item.name = name ? name : "";
    // A missing or non-numeric type becomes 0, which is not kSpriteSheet, so loadRes and unloadRes
    // log such an item and return false.
    item.type = res->IntAttribute("type", 0);
    list.push_back(std::move(item));
  }
  return list;
}

// "Scene" or "Module" children, each with a type and its own resources.
std::map<int, SResList> readTypedLists(const tinyxml2::XMLElement* parent, const char* childName) {
  std::map<int, SResList> lists;
  if (!parent) return lists;
  int count = 0;
  for (const tinyxml2::XMLElement* child = parent->FirstChildElement(childName);
       child && count < kMaxTypedLists; child = child->NextSiblingElement(childName), ++count) {
    // emplace keeps the first list of a type.
    lists.emplace(child->IntAttribute("type", 0), readItems(child));
  }
  return lists;
}

}  // namespace

std::string ResManager::ResPath(int index, std::string const& name) {
  if (!Instance()) return name;
  return Instance()->getResPath(index, name);
}

std::string ResManager::getResPath(int index, std::string const& name) const {
  // Checked before the table is read; a negative or too large index yields the name without a
  // prefix.
  if (index < 0 || index >= kPathCount) return name;
  // For example, kFont with "a.ttf" gives "font/a.ttf", while kRoot adds nothing.
  return kPrefixes[index] + name;
}

std::string ResManager::ResFullPath(int index, std::string const& name) {
  if (!Instance()) return name;
  return plat::FileUtils::getInstance()->fullPathForFilename(ResPath(index, name));
}

std::string ResManager::ArmyFightImage(int id) { return StringUtil::Format("army_fight_%d.png", id); }
std::string ResManager::ArmyDefenseImage(int id) { return StringUtil::Format("army_defense_%d.png", id); }
std::string ResManager::ArmySupportImage(int id) { return StringUtil::Format("army_support_%d.png", id); }
std::string ResManager::AirPlaneImage(int id) { return StringUtil::Format("army_support_%d.png", id); }
std::string ResManager::AirPlaneShadow(int id) { return StringUtil::Format("army_support_shadow%d.png", id); }

void ResManager::initConfig() {
  // Filled without the lock, so file reading and parsing never hold up a getter. They stay empty
  // if any step below fails.
  SResList enter, special, back, mainCity, mission, world, fight;
  std::map<int, SResList> scenes, modules;

  std::string text;
  tinyxml2::XMLDocument doc;
  const tinyxml2::XMLElement* root = nullptr;
  if (!plat::FileUtils::getInstance()->getContents(ResPath(kRoot, kConfigFile), text)) {
    plat::log("[ResManager] cannot read %s", kConfigFile);
  } else if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    plat::log("[ResManager] cannot parse %s", kConfigFile);
  } else {
    root = doc.RootElement();
  }
  if (root) {
    enter = readItems(root->FirstChildElement("EnterLoad"));
    special = readItems(root->FirstChildElement("SpecialTexture"));
    back = readItems(root->FirstChildElement("BackLoad"));
    mainCity = readItems(root->FirstChildElement("MainCityLoad"));
    mission = readItems(root->FirstChildElement("MissionLoad"));
    world = readItems(root->FirstChildElement("WorldLoad"));
    const tinyxml2::XMLElement* fightElement = root->FirstChildElement("FightLoad");
    fight = readItems(fightElement);
    // The scene and module tables are known only by where they stand.
    const tinyxml2::XMLElement* sceneElement = fightElement ? fightElement->NextSiblingElement() : nullptr;
    // The first element after FightLoad is taken as the scene table and the second as the module
    // table, whatever their tags are. An element inserted between them shifts both lookups.
    // Without FightLoad both pointers are null and both maps stay empty.
    const tinyxml2::XMLElement* moduleElement = sceneElement ? sceneElement->NextSiblingElement() : nullptr;
    scenes = readTypedLists(sceneElement, "Scene");
    modules = readTypedLists(moduleElement, "Module");
  }

  // Held across all the moves, so no getter sees a list in the middle of being replaced. The moves
  // also run after a failed read, which means that calling this again with an unreadable file
  // clears the earlier groups.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_enterList = std::move(enter);
  m_specialTextureList = std::move(special);
  m_backList = std::move(back);
  m_mainCityList = std::move(mainCity);
  m_missionList = std::move(mission);
  m_worldList = std::move(world);
  m_fightList = std::move(fight);
  m_sceneLists = std::move(scenes);
  m_moduleLists = std::move(modules);
}

// The argument is a reference to a member list; its contents are touched only once the lock is
// held. The returned copy is independent of later changes.
SResList ResManager::copyOf(SResList const& list) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return list;
}

SResList ResManager::getEnterList() const { return copyOf(m_enterList); }
SResList ResManager::getSpecialTextureList() const { return copyOf(m_specialTextureList); }
SResList ResManager::getBackList() const { return copyOf(m_backList); }
SResList ResManager::getMainCityList() const { return copyOf(m_mainCityList); }
SResList ResManager::getMissionList() const { return copyOf(m_missionList); }
SResList ResManager::getWorldList() const { return copyOf(m_worldList); }
SResList ResManager::getFightList() const { return copyOf(m_fightList); }

SResList ResManager::getSceneList(int sceneType) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_sceneLists.find(sceneType);
  // Uses find rather than operator[], which would insert an empty list for an unknown type and
  // cannot be called in a const method.
  return it == m_sceneLists.end() ? SResList() : it->second;
}

SResList ResManager::getModuleList(int moduleType) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_moduleLists.find(moduleType);
  return it == m_moduleLists.end() ? SResList() : it->second;
}

void ResManager::OnTextureCreate(std::string const& name, plat::Texture2D* texture) {
  if (!texture || !Instance()) return;
  Instance()->markSpecialTexture(name, texture);
}

void ResManager::markSpecialTexture(std::string const& name, plat::Texture2D* texture) {
  // Covers both the search and the erase, since another thread may be copying this list. The mutex
  // is not recursive, so nothing called in this loop may come back to a method that locks it.
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto it = m_specialTextureList.begin(); it != m_specialTextureList.end(); ++it) {
    // An empty name would match every texture; it names none.
    if (it->name.empty() || name.find(it->name) == std::string::npos) continue;
    // The match is a substring test: an item named "map_1" matches "ui/map_1.png" and also
    // "ui/map_10.png", whichever is created first.
    texture->setFilter(plat::TextureFilter::Nearest);
    // Erasing invalidates the iterator, so the method returns at once instead of continuing the
    // loop.
    m_specialTextureList.erase(it);
    return;
  }
}

bool ResManager::loadRes(const SResItem* item) {
  if (!item) return false;
  plat::log("load res name:%s type:%d", item->name.c_str(), item->type);
  if (item->type == SResItem::kSpriteSheet) return loadSpriteFrames(item);
  plat::log("ResManager::LoadRes res of type %d is not found!!", item->type);
  return false;
}

bool ResManager::loadSpriteFrames(const SResItem* item) {
  if (!item) return false;
  // The item's name is used as it stands; no directory prefix is added here.
  if (!plat::FileUtils::getInstance()->isFileExist(item->name)) {
    plat::log("ResManager::LoadSpriteFrames res of name %s is not found!!", item->name.c_str());
    return false;
  }
  return plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(item->name);
}

bool ResManager::unloadRes(const SResItem* item) {
  if (!item) return false;
  if (item->type == SResItem::kSpriteSheet) return unloadSpriteFrames(item);
  plat::log("ResManager::UnloadRes res of type %d is not found!!", item->type);
  return false;
}

bool ResManager::unloadSpriteFrames(const SResItem* item) {
  if (!item) return false;
  // If the file can no longer be found, the method returns before touching the cache, so frames
  // loaded from it earlier stay there.
  if (!plat::FileUtils::getInstance()->isFileExist(item->name)) {
    plat::log("ResManager::UnloadSpriteFrames res of name %s is not found!!", item->name.c_str());
    return false;
  }
  plat::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(item->name);
  return true;
}

void ResManager::loadEnterRes() {
  // The loop runs over a copy with the mutex released. Holding it here would deadlock when a newly
  // created texture reaches markSpecialTexture, which takes the same mutex. A failed item does not
  // stop the rest.
  for (const SResItem& item : getEnterList()) loadRes(&item);
}

void ResManager::loadModuleRes(int moduleType) {
  for (const SResItem& item : getModuleList(moduleType)) loadRes(&item);
}

void ResManager::loadSceneRes(int oldType, int newType) {
  // With old {a, b} and new {b, c}, a is unloaded, b is left alone and c is loaded. An old type
  // without a list gives an empty set, so everything in the new list is loaded; equal types change
  // nothing.
  SResList oldList = getSceneList(oldType);
  SResList newList = getSceneList(newType);
  std::set<std::string> oldNames, newNames;
  for (const SResItem& item : oldList) oldNames.insert(item.name);
  for (const SResItem& item : newList) newNames.insert(item.name);

  std::set<std::string> done;
  for (const SResItem& item : oldList) {
    // insert reports false for a name already handled, which skips duplicates within the list.
    // Items are compared by name alone, so one listed in both scenes under different types is
    // neither unloaded nor reloaded.
    if (newNames.count(item.name) || !done.insert(item.name).second) continue;
    unloadRes(&item);
  }
  done.clear();
  for (const SResItem& item : newList) {
    if (oldNames.count(item.name) || !done.insert(item.name).second) continue;
    loadRes(&item);
  }
}

void ResManager::saveCSBData(std::string const& name, std::string const& data) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A second save under the same name replaces the first.
  m_csbData[name] = data;
}

std::string ResManager::getCSBData(std::string const& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_csbData.find(name);
  return it == m_csbData.end() ? std::string() : it->second;
}

}  // namespace zarn
