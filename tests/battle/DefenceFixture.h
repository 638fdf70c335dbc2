// Sieges on the open battle screen: the look data of the defence buildings'
// pictures on top of the units', and the defender's building records.
#pragma once

#include <string>

#include "battle/FightScreenFixture.h"
#include "battle/HeadlessBattle.h"

namespace zarn::test {

// Bodies of the forts and turrets of the three factions, their guns, and
// a record whose picture is missing.
inline std::string defenceLookData() {
  std::string data = battleLookData();
  const std::string records = R"(  <dic id="7001" anchorX="0.5" anchorY="0.5" tiePointX="4" tiePointY="2" shadowWidth="80" shadowHeight="60"/>
  <dic id="7002" anchorX="0.5" anchorY="0.5" tiePointX="4" tiePointY="2" shadowWidth="80" shadowHeight="60"/>
  <dic id="7003" anchorX="0.5" anchorY="0.5" tiePointX="4" tiePointY="2" shadowWidth="80" shadowHeight="60"/>
  <dic id="7011" anchorX="0.5" anchorY="0.5" tiePointX="4" tiePointY="2" shadowWidth="70" shadowHeight="70"/>
  <dic id="7012" anchorX="0.5" anchorY="0.5" tiePointX="4" tiePointY="2" shadowWidth="70" shadowHeight="70"/>
  <dic id="7013" anchorX="0.5" anchorY="0.5" tiePointX="4" tiePointY="2" shadowWidth="70" shadowHeight="70"/>
  <dic id="7111" anchorX="0.25" anchorY="0.5" tiePointX="40" tiePointY="1"/>
  <dic id="7112" anchorX="0.25" anchorY="0.5" tiePointX="40" tiePointY="1"/>
  <dic id="7113" anchorX="0.25" anchorY="0.5" tiePointX="40" tiePointY="1"/>
  <dic id="7992" anchorX="0.5" anchorY="0.5" tiePointX="4" tiePointY="2"/>
)";
  data.insert(data.find("</weaponlist>"), records);
  return data;
}

// A defence record of the defender's snapshot; a key of extra wins over
// the default of that key.
inline std::string defense(int tid, int curHp, int totHp, const std::string& extra = "") {
  return "{" + (extra.empty() ? std::string() : extra.substr(1) + ",") + "\"tid\":" + std::to_string(tid) +
         ",\"cur_hp\":" + std::to_string(curHp) + ",\"tot_hp\":" + std::to_string(totHp) +
         ",\"dmg\":60,\"amr\":20}";
}

// The defender of faction 2 with its armies and buildings.
inline std::string cityTroop(const std::vector<std::string>& armies, const std::vector<std::string>& defenses) {
  std::string list;
  for (const std::string& d : defenses) list += (list.empty() ? "" : ",") + d;
  return troop(armies, "\"ali\":2,\"name\":\"City\",\"DEFENSES\":[" + list + "],");
}

// Reloads the look data with the buildings' records.
inline void loadDefenceLookData(DataManager& data) {
  ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("army/armyFightEdit.xml", defenceLookData()));
  data.initWeaponEditData();
}

}  // namespace zarn::test
