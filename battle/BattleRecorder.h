// A text log of the battle's decisions: the armies' skill lists, and in test
// mode the damage lines and the final report, which test mode writes to
// "battleTest/record.txt" in the writable folder in place of sending it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace zarn {

struct SBattleSkillData;
class BattleSkill;

class BattleRecorder : public Singleton<BattleRecorder> {
public:
  static constexpr const char* kFile = "battleTest/record.txt";

  BattleRecorder() = default;
  ~BattleRecorder() override = default;

  void record(const std::string& line);
  void recordSkillList(int64_t armyId, const std::vector<SBattleSkillData>& skills);
  // Nothing for a null cast.
  void recordUseSkill(const BattleSkill* cast, int roll, int rate);
  void clear() { m_lines.clear(); }
  // Each line preceded by "\r\n", replacing the file; skipped when the file
  // cannot be written.
  void saveToFile() const;

  const std::vector<std::string>& getLines() const { return m_lines; }
  bool isEnabled() const { return m_enabled; }

private:
  bool m_enabled = true;
  std::vector<std::string> m_lines;
};

}  // namespace zarn
