// The loopback game server's answers for battles: an attack on a player
// starts one with the state's three texts, the client's scrambled report
// is unscrambled with the shared key table and kept, and the result goes
// back.
#pragma once

#include <string>
#include <vector>

#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

struct BattleServerState {
  // The texts of 4051; battleId is the id the description carries.
  int battleId = 13;
  std::string info = "{\"id\":13,\"type\":1}";
  std::string attackTroop = "{\"name\":\"attacker\"}";
  std::string defendTroop = "{\"name\":\"defender\"}";
  // The text of 4054.
  std::string result = "{\"win\":1,\"star\":2}";
  // What arrived: each report's bytes as sent and as unscrambled, and the
  // cancellations.
  std::vector<std::string> scrambledReports;
  std::vector<std::string> reports;
  // What checkReport found wrong in each report, against the texts sent.
  std::vector<std::vector<std::string>> reportProblems;
  int cancels = 0;
};

// The unscrambled report against the texts of 4051: its id is the battle
// id, each army uuid of either troop stands once in "losses" or "lossesD",
// and the statistics hold a row per army (and per defence building). Empty
// when it all holds.
std::vector<std::string> checkReport(const BattleServerState& state, const std::string& report);

// 1163 and 1167 (attacks on players) -> 4051; 4052 -> 4054 after keeping
// the report; 4053 is counted.
void installBattleReplies(LoopbackGameServer& server, BattleServerState& state);

// 4051 with the state's texts.
void pushBattleStart(LoopbackGameServer& server, const BattleServerState& state);

// The server's side of the scramble: the same XOR with the shared key
// entry of the battle id, so applying it restores the client's text.
std::string unscrambleReport(int battleId, const std::string& bytes);

}  // namespace zarn::loopback
