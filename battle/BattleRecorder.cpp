/*
 * Collects formatted text lines in memory and writes them out in one go. The skill methods format
 * their line and pass it to record(), which drops it when recording is off; saveToFile() joins
 * whatever has gathered and leaves the list as it was.
 */
#include "battle/BattleRecorder.h"

#include "battle/BattleData.h"
#include "battle/skill/BattleSkill.h"
#include "core/StringUtil.h"
#include "platform/FileUtils.h"

namespace zarn {

void BattleRecorder::record(const std::string& line) {
  if (m_enabled) m_lines.push_back(line);
}

void BattleRecorder::recordSkillList(int64_t armyId, const std::vector<SBattleSkillData>& skills) {
  if (!m_enabled) return;
  std::string inner;
  for (const SBattleSkillData& s : skills)
    inner += StringUtil::Format(" { id:%d, priority:%d, rt:%d } ", s.id, s.pri, s.rt);
  // The cast makes the argument match %lld on platforms where int64_t is a plain long.
  record(StringUtil::Format("SKILL_LIST:[armyId:%lld, [%s]]", static_cast<long long>(armyId), inner.c_str()));
}

void BattleRecorder::recordUseSkill(const BattleSkill* cast, int roll, int rate) {
  if (!m_enabled || !cast) return;
  record(StringUtil::Format("SKILL_USE:[ armyId:%lld, skillId:%d, randomRatio:%d, rt:%d ]",
                            static_cast<long long>(cast->casterId), cast->data.id, roll, rate));
}

void BattleRecorder::saveToFile() const {
  std::string text;
  for (const std::string& line : m_lines) text += "\r\n" + line;
  plat::FileUtils::getInstance()->writeStringToWritable(kFile, text);
}

}  // namespace zarn
