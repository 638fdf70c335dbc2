#include "tools/loopback/BattleReplies.h"

#include "BuildConfig.h"
#include "net/protocol/BattleCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "net/protocol/Wire.h"

namespace zarn::loopback {

namespace {

constexpr int kKeyEntries = 9;
constexpr int kKeySize = 4;

}  // namespace

std::string unscrambleReport(int battleId, const std::string& bytes) {
  int entry = battleId % kKeyEntries;
  if (entry < 0) entry += kKeyEntries;
  const unsigned char* key = build::kReportKeys + entry * kKeySize;
  std::string out = bytes;
  const std::size_t whole = out.size() - out.size() % kKeySize;
  for (std::size_t i = 0; i < whole; ++i)
    out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ key[i % kKeySize]);
  return out;
}

void pushBattleStart(LoopbackGameServer& server, const BattleServerState& state) {
  replyWith(server, 4051, state.info, state.attackTroop, state.defendTroop);
}

void installBattleReplies(LoopbackGameServer& server, BattleServerState& state) {
  auto start = [&state](LoopbackGameServer& self) { pushBattleStart(self, state); };
  server.on<SceneRequests::CG_CITY_ATTACK_PLAYER>(start);
  server.on<SceneRequests::CG_REVENGE_ATTACK>(start);
  // A report whose count does not match its bytes is not answered.
  server.on<BattleRequests::CG_BATTLE_END>(
      [&state](LoopbackGameServer& self, const std::vector<unsigned char>& bytes) {
        const std::string scrambled(bytes.begin(), bytes.end());
        state.scrambledReports.push_back(scrambled);
        state.reports.push_back(unscrambleReport(state.battleId, scrambled));
        replyWith(self, 4054, state.result);
        if (state.afterReport) state.afterReport(self);
      });
  server.on<BattleRequests::CG_BATTLE_CANCEL>([&state](LoopbackGameServer&) { ++state.cancels; });
}

}  // namespace zarn::loopback
