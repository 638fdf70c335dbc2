// The player's settings kept across runs in the platform's settings store:
// music and sound volume, last server, last notice time and the queue-full
// tip flags.
#pragma once

#include <string>

#include "core/Singleton.h"

namespace zarn {

class LocalStorage : public Singleton<LocalStorage> {
public:
  // Queue kinds of the tip flags; other kinds have no flag.
  enum QueueKind { kQueueBuilding = 1, kQueueArmy = 2, kQueueTech = 3, kQueueBattle = 5 };

  LocalStorage() = default;
  ~LocalStorage() override = default;

  // Reads the stored settings, or writes the first run's (every key but
  // "noticeTime") when "used" is not stored as true.
  void init();

  // Each keeps the value and stores it at once; the last three do nothing
  // when the value is unchanged.
  void storeVolume(float music, float sound);
  void storeServerId(std::string const& id);
  void storeNoticeTime(long long t);
  // Kinds 1, 2, 3 and 5 keep and store their flag; every kind flushes.
  void storeQueTipShowed(int kind, bool shown);
  // The flag of kind 1, 2, 3 or 5; true for any other kind.
  bool getQueTipShowed(int kind) const;

  bool used() const { return m_used; }
  float musicVolume() const { return m_musicVolume; }
  float soundVolume() const { return m_soundVolume; }
  const std::string& serverId() const { return m_serverId; }
  long long noticeTime() const { return m_noticeTime; }

private:
  // The flag of a queue kind, null for other kinds.
  bool* tipFlag(int kind);
  static const char* tipKey(int kind);

  bool m_used = false;
  float m_musicVolume = 1.0f;
  float m_soundVolume = 1.0f;
  std::string m_serverId;
  long long m_noticeTime = 0;
  bool m_queBuildingFullTip = false;
  bool m_queArmyFullTip = false;
  bool m_queTechFullTip = false;
  bool m_queBattleFullTip = false;
};

}  // namespace zarn
