/*
 * Copies a few settings between members and the platform's key-value store. init fills the members
 * from the store or, on a first run, writes the defaults to it. After that each store method
 * changes its member, writes the same value through and flushes. The getters read members only, so
 * stored values show up only after init has run.
 */
#include "core/LocalStorage.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/UserDefault.h"

namespace zarn {
namespace {

const char* const kKeyUsed = "used";
const char* const kKeyMusicVolume = "musicVolume";
const char* const kKeySoundVolume = "soundVolume";
const char* const kKeyServerId = "serverId";
const char* const kKeyNoticeTime = "noticeTime";

// A damaged store must not hand the audio system a volume it cannot play.
float volumeFrom(float stored) {
  // NaN fails both comparisons, so without the finite test it would be returned as it is. For
  // example 1.7 gives 1, -0.2 gives 0, and NaN or either infinity gives 0.
  if (!std::isfinite(stored) || stored < 0.f) return 0.f;
  return stored > 1.f ? 1.f : stored;
}

long long parseNoticeTime(const std::string& text) {
  if (text.empty()) return 0;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  // The number must fill the whole text: "12x" stops one character early and gives 0, not 12.
  if (errno != 0 || end != text.c_str() + text.size()) return 0;
  return value;
}

void flushStore(plat::UserDefault* store) {
  if (!store->flush()) plat::log("[LocalStorage] flushing the settings failed");
}

}  // namespace

// Must name a key for each kind that tipFlag knows, since init uses both results without a null
// check.
const char* LocalStorage::tipKey(int kind) {
  switch (kind) {
    case kQueueBuilding:
      return "queBuildingFullTip";
    case kQueueArmy:
      return "queArmyFullTip";
    case kQueueTech:
      return "queTechFullTip";
    case kQueueBattle:
      return "queBattleFullTip";
    default:
      return nullptr;
  }
}

bool* LocalStorage::tipFlag(int kind) {
  switch (kind) {
    case kQueueBuilding:
      return &m_queBuildingFullTip;
    case kQueueArmy:
      return &m_queArmyFullTip;
    case kQueueTech:
      return &m_queTechFullTip;
    case kQueueBattle:
      return &m_queBattleFullTip;
    default:
      return nullptr;
  }
}

void LocalStorage::init() {
  plat::UserDefault* store = plat::UserDefault::getInstance();
  if (store->getBoolForKey(kKeyUsed)) {
    m_used = true;
    m_musicVolume = volumeFrom(store->getFloatForKey(kKeyMusicVolume));
    m_soundVolume = volumeFrom(store->getFloatForKey(kKeySoundVolume));
    m_serverId = store->getStringForKey(kKeyServerId);
    m_noticeTime = parseNoticeTime(store->getStringForKey(kKeyNoticeTime));
    for (int kind : {kQueueBuilding, kQueueArmy, kQueueTech, kQueueBattle}) {
      bool* flag = tipFlag(kind);
      *flag = store->getBoolForKey(tipKey(kind));
      plat::log("[LocalStorage::getQueTipShowed] b = %d", *flag ? 1 : 0);
    }
    return;
  }
  m_used = true;
  m_musicVolume = 1.0f;
  m_soundVolume = 1.0f;
  m_serverId.clear();
  m_noticeTime = 0;
  store->setBoolForKey(kKeyUsed, true);
  store->setFloatForKey(kKeyMusicVolume, m_musicVolume);
  store->setFloatForKey(kKeySoundVolume, m_soundVolume);
  store->setStringForKey(kKeyServerId, m_serverId);
  for (int kind : {kQueueBuilding, kQueueArmy, kQueueTech, kQueueBattle}) {
    *tipFlag(kind) = false;
    store->setBoolForKey(tipKey(kind), false);
  }
  // One flush covers the whole first-run set.
  flushStore(store);
}

void LocalStorage::storeVolume(float music, float sound) {
  m_musicVolume = music;
  m_soundVolume = sound;
  plat::UserDefault* store = plat::UserDefault::getInstance();
  store->setFloatForKey(kKeyMusicVolume, music);
  store->setFloatForKey(kKeySoundVolume, sound);
  flushStore(store);
}

void LocalStorage::storeServerId(std::string const& id) {
  // Saves a write and a flush when the same server is chosen again.
  if (id == m_serverId) return;
  m_serverId = id;
  plat::UserDefault* store = plat::UserDefault::getInstance();
  store->setStringForKey(kKeyServerId, id);
  flushStore(store);
}

void LocalStorage::storeNoticeTime(long long t) {
  if (t == m_noticeTime) return;
  m_noticeTime = t;
  // The longest value, -9223372036854775808, takes 20 characters and a terminator. Text keeps each
  // digit, where a float would round large times.
  char text[32];
  std::snprintf(text, sizeof(text), "%lld", t);
  plat::UserDefault* store = plat::UserDefault::getInstance();
  store->setStringForKey(kKeyNoticeTime, text);
  flushStore(store);
}

void LocalStorage::storeQueTipShowed(int kind, bool shown) {
  plat::UserDefault* store = plat::UserDefault::getInstance();
  if (!store) return;
  // A kind without a flag, such as 4, changes nothing here but still reaches the flush.
  if (bool* flag = tipFlag(kind)) {
    *flag = shown;
    store->setBoolForKey(tipKey(kind), shown);
  }
  flushStore(store);
}

// Being const, it cannot call tipFlag and repeats the switch. A new kind has to be added here, in
// tipKey, in tipFlag and in both lists of init.
bool LocalStorage::getQueTipShowed(int kind) const {
  plat::log("[LocalStorage::getQueTipShowed] idx = %d", kind);
  switch (kind) {
    case kQueueBuilding:
      plat::log("[LocalStorage::getQueTipShowed] b = %d", m_queBuildingFullTip ? 1 : 0);
      return m_queBuildingFullTip;
    case kQueueArmy:
      return m_queArmyFullTip;
    case kQueueTech:
      return m_queTechFullTip;
    case kQueueBattle:
      return m_queBattleFullTip;
    default:
      return true;
  }
}

}  // namespace zarn
