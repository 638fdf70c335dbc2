// The loopback game server's guild replies: a guild list, applications that
// the server accepts at once (or keeps waiting), the own guild's panel,
// members and rights, and leaving.
#pragma once

#include <string>
#include <vector>

#include "data/GuildRecords.h"

namespace zarn::loopback {

class LoopbackGameServer;

struct GuildServerState {
  std::vector<GuildData> guilds;
  // An application joins the guild at once; otherwise it only waits.
  bool acceptApplications = true;
  // The guild the player is in; guildId 0 for none.
  GuildPanelData own;
  std::vector<GuildMemberData> members;
  std::vector<KeyValuePairIntData> privileges;
  // Guild ids applied to, in order.
  std::vector<long long> applications;
};

void installGuildReplies(LoopbackGameServer& server, GuildServerState& state);

}  // namespace zarn::loopback
