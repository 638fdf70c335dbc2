// What the battle benchmarks share: the sample data's folder, the look
// data of the sample units' pictures, one side of the sample types and the
// open order.
#pragma once

#include <filesystem>
#include <string>

#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"

namespace zarn::bench {

// The sample data beside this file's folder; the compiler may name this
// file relative to the build folder, two levels above the program.
inline std::string assetsDir() {
  std::filesystem::path source(__FILE__);
  if (source.is_relative()) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    source = program.parent_path().parent_path() / source;
  }
  return (source.parent_path().parent_path() / "assets").lexically_normal().string();
}

inline const char* lookData() {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<weaponlist>
  <dic id="101" anchorX="0.4" anchorY="0.5" tiePointX="12" tiePointY="7" shadowWidth="90" shadowHeight="44"/>
  <dic id="1101" anchorX="0.25" anchorY="0.5" tiePointX="30" tiePointY="2"/>
  <dic id="102" anchorX="0.5" anchorY="0.5" tiePointX="20" tiePointY="4" shadowWidth="70" shadowHeight="36"/>
  <dic id="103" anchorX="0.5" anchorY="0.5" tiePointX="22" tiePointY="3" shadowWidth="100" shadowHeight="50"/>
  <dic id="201" anchorX="0.45" anchorY="0.5" tiePointX="14" tiePointY="8" shadowWidth="110" shadowHeight="60"/>
  <dic id="1201" anchorX="0.3" anchorY="0.5" tiePointX="33" tiePointY="1"/>
  <dic id="401" anchorX="0.5" anchorY="0.5" tiePointX="18" tiePointY="5" shadowWidth="96" shadowHeight="40"/>
</weaponlist>
)";
}

// Hit points that outlast any measured run: every unit stays in the fight.
constexpr int kAliveHp = 2000000000;

// One side of `count` armies of the sample types; the i-th holds point
// firstIdx + i.
inline std::string troop(int count, bool attacker, int firstIdx, int hp = 3000) {
  static const int kTypes[] = {10101, 10201, 10301, 20101, 40101};
  std::string armies;
  for (int i = 0; i < count; ++i) {
    const int tid = kTypes[(i + (attacker ? 0 : 2)) % 5];
    if (!armies.empty()) armies += ",";
    armies += "{\"idx\":" + std::to_string(firstIdx + i) + ",\"uuid\":" +
              std::to_string((attacker ? 10000 : 20000) + i) + ",\"tid\":" + std::to_string(tid) +
              ",\"num\":5,\"tot_hp\":" + std::to_string(hp) + ",\"cur_hp\":" + std::to_string(hp) +
              ",\"dmg\":90,\"amr\":30,\"hit\":0.85,\"crt\":0.1,"
              "\"rng\":260,\"m_spd\":90,\"a_spd\":1.2,\"t_spd\":120,\"skill\":[{\"id\":1001,\"rt\":30,\"pri\":1}]}";
  }
  return std::string("{\"ali\":") + (attacker ? "1" : "2") + ",\"ARMIES\":[" + armies + "]}";
}

// Rows of 16 with room between any two units (wider than two of the
// largest radii and the threshold): no unit starts blocked, the armies
// march, meet and fight. The close order the other cases keep (45 by 60
// points) jams every unit from the first frame.
inline void openOrder(const ActorManager& actors) {
  for (const ActorMap* side : {&actors.attackers(), &actors.defenders()}) {
    const bool attacker = side == &actors.attackers();
    int i = 0;
    for (const auto& entry : *side) {
      const float x = 37.5f + static_cast<float>(i % 16) * 120;
      const float row = static_cast<float>(i / 16) * 128;
      entry.second->setPosition(attacker ? plat::Vec2(x, 1050 - row) : plat::Vec2(x, 1750 + row));
      ++i;
    }
  }
}

}  // namespace zarn::bench
