// The audio engine, headless: nothing is heard, but every sound keeps its id,
// file, loop flag and volume while it lasts, and every play, stop, volume
// change, close and open is recorded, so tests and the host can see it.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace plat {

// Main thread only.
class AudioEngine {
public:
  static constexpr int kInvalidId = -1;
  // About what a phone mixes at once; a new sound past it ends the oldest
  // one-shot sound, as a device drops a voice.
  static constexpr std::size_t kMaxVoices = 32;
  // The record keeps the latest entries only, so a long run stays small.
  static constexpr std::size_t kMaxRecords = 4096;

  enum class Event { Play, Stop, Volume, Close, Open };
  struct Record {
    Event event;
    int id;            // kInvalidId for Close and Open
    std::string file;  // as given to play; empty for Close and Open
    bool loop;
    float volume;  // the sound's volume after the event
  };

  // Created on first use, open.
  static AudioEngine* getInstance();
  static void destroyInstance();

  // A file relative to the resource root, found through FileUtils (paths
  // from data stay inside the root). The volume is clamped to 0..1. The id,
  // or kInvalidId (logged) when closed, the file is missing or every voice
  // holds a looping sound.
  int play(const std::string& file, bool loop = false, float volume = 1.0f);
  // Unknown ids are ignored.
  void stop(int id);
  void stopAll();
  void setVolume(int id, float volume);
  // 0 for an id that does not play.
  float getVolume(int id) const;
  bool isPlaying(int id) const;
  bool isLoop(int id) const;
  // Empty for an id that does not play.
  std::string getFile(int id) const;
  std::size_t playingCount() const { return m_voices.size(); }
  // The ids playing that file.
  std::vector<int> idsOf(const std::string& file) const;

  // Closing ends every sound and refuses plays until open(); each does
  // nothing when the engine already is so.
  void close();
  void open();
  bool isOpen() const { return m_open; }

  // Oldest first.
  std::vector<Record> records() const { return {m_records.begin(), m_records.end()}; }
  // The records of one kind, oldest first.
  std::vector<Record> records(Event event) const;
  void clearRecords() { m_records.clear(); }

private:
  struct Voice {
    std::string file;
    bool loop = false;
    float volume = 1.0f;
    unsigned long long order = 0;
  };

  AudioEngine() = default;
  void record(Event event, int id, const Voice& voice);
  bool makeRoom(const std::string& file);
  int nextId();

  bool m_open = true;
  int m_lastId = kInvalidId;
  unsigned long long m_order = 0;
  std::map<int, Voice> m_voices;
  std::deque<Record> m_records;
};

}  // namespace plat
