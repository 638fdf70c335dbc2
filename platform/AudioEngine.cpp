/*
 * Keeps the current sounds in a map from id to voice and appends the changes made to them to a
 * bounded queue. A play passes the open check, the file check and the search for a free voice
 * before it takes an id, so a refused play leaves map, queue and id counter as they were. Nothing
 * here measures time, so a one-shot sound counts as playing until it is stopped or pushed out.
 */
#include "platform/AudioEngine.h"

#include <climits>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace plat {
namespace {

AudioEngine* g_instance = nullptr;

float clampVolume(float volume) {
  // NaN fails both tests and ends up silent.
  if (!(volume > 0.0f)) return 0.0f;
  return volume > 1.0f ? 1.0f : volume;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  if (!g_instance) g_instance = new AudioEngine();
  return g_instance;
}

void AudioEngine::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

int AudioEngine::nextId() {
  // Starting from -1, the first id is 0. After INT_MAX it goes back to 0, so the result is never
  // kInvalidId and the addition cannot overflow.
  m_lastId = m_lastId == INT_MAX ? 0 : m_lastId + 1;
  return m_lastId;
}

// Scans for the one-shot voice with the lowest order, which is the earliest started; ids cannot
// tell age once they have wrapped.
bool AudioEngine::makeRoom(const std::string& file) {
  if (m_voices.size() < kMaxVoices) return true;
  auto oldest = m_voices.end();
  for (auto it = m_voices.begin(); it != m_voices.end(); ++it) {
    if (it->second.loop) continue;
    if (oldest == m_voices.end() || it->second.order < oldest->second.order) oldest = it;
  }
  if (oldest == m_voices.end()) {
    plat::log("[AudioEngine] no free voice for %s", file.c_str());
    return false;
  }
  // It ran out, as a device drops a voice; nobody stopped it.
  m_voices.erase(oldest);
  return true;
}

int AudioEngine::play(const std::string& file, bool loop, float volume) {
  if (!m_open) {
    plat::log("[AudioEngine] closed, %s not played", file.c_str());
    return kInvalidId;
  }
  if (!FileUtils::getInstance()->isFileExist(file)) {
    plat::log("[AudioEngine] cannot find %s", file.c_str());
    return kInvalidId;
  }
  if (!makeRoom(file)) return kInvalidId;
  // makeRoom has left at most kMaxVoices - 1 ids in use, so the retries below are enough to reach
  // a free one.
  int id = nextId();
  // After a wrap an id may still be held by a long looping sound.
  for (std::size_t tries = 0; m_voices.count(id) && tries < kMaxVoices; ++tries) id = nextId();
  Voice& voice = m_voices[id];
  voice.file = file;
  voice.loop = loop;
  voice.volume = clampVolume(volume);
  voice.order = ++m_order;
  record(Event::Play, id, voice);
  return id;
}

void AudioEngine::stop(int id) {
  auto it = m_voices.find(id);
  if (it == m_voices.end()) return;
  // Recorded before the erase, which destroys the voice the record is copied from.
  record(Event::Stop, id, it->second);
  m_voices.erase(it);
}

void AudioEngine::stopAll() {
  while (!m_voices.empty()) stop(m_voices.begin()->first);
}

void AudioEngine::setVolume(int id, float volume) {
  auto it = m_voices.find(id);
  if (it == m_voices.end()) return;
  it->second.volume = clampVolume(volume);
  // Recorded after the change, so the entry holds the clamped volume.
  record(Event::Volume, id, it->second);
}

float AudioEngine::getVolume(int id) const {
  auto it = m_voices.find(id);
  return it == m_voices.end() ? 0.0f : it->second.volume;
}

bool AudioEngine::isPlaying(int id) const { return m_voices.count(id) != 0; }

bool AudioEngine::isLoop(int id) const {
  auto it = m_voices.find(id);
  return it != m_voices.end() && it->second.loop;
}

std::string AudioEngine::getFile(int id) const {
  auto it = m_voices.find(id);
  return it == m_voices.end() ? std::string() : it->second.file;
}

std::vector<int> AudioEngine::idsOf(const std::string& file) const {
  std::vector<int> ids;
  for (const auto& [id, voice] : m_voices)
    if (voice.file == file) ids.push_back(id);
  return ids;
}

void AudioEngine::close() {
  if (!m_open) return;
  // Sounds end before the flag changes, so their Stop records come ahead of the Close record.
  stopAll();
  m_open = false;
  record(Event::Close, kInvalidId, Voice());
}

void AudioEngine::open() {
  if (m_open) return;
  m_open = true;
  record(Event::Open, kInvalidId, Voice());
}

std::vector<AudioEngine::Record> AudioEngine::records(Event event) const {
  std::vector<Record> out;
  for (const Record& r : m_records)
    if (r.event == event) out.push_back(r);
  return out;
}

void AudioEngine::record(Event event, int id, const Voice& voice) {
  if (m_records.size() >= kMaxRecords) m_records.pop_front();
  m_records.push_back(Record{event, id, voice.file, voice.loop, voice.volume});
}

}  // namespace plat
