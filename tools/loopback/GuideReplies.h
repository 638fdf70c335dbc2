// The loopback game server's tutorial and help replies: each player's last
// stored tutorial progress (723) given back on the load request (721 ->
// 722), the contact text (528 -> 529) and the customer-service reports
// (619), kept.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

struct GuideServerState {
  // The progress text of a first tutorial line that is over, for players
  // who were playing before the tutorial existed.
  static constexpr const char* kFinishedProgress = "{\"ids\":[0],\"ffs\":false,\"tfgf\":true}";

  // By player id; a player without one gets an empty text (a new player).
  std::map<long long, std::string> progress;
  std::string contact = "Write to support@zarn.example, we answer within a day.";
  // {kind, text} of each report, in order.
  std::vector<std::pair<int, std::string>> reports;
  // False: 721 gets no answer (a server that never replies).
  bool answersLoad = true;
  int loads = 0;
  int saves = 0;
};

// Answers 721 and 528 and keeps 723 and 619, for the player the server's
// configuration holds at the time.
void installGuideReplies(LoopbackGameServer& server, GuideServerState& state);

}  // namespace zarn::loopback
