#include "tools/loopback/GuildReplies.h"

#include "net/protocol/GuildCGMessage.h"
#include "net/protocol/GuildWire.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {
namespace {

// A guild id of the list, or null.
const GuildData* findGuild(const GuildServerState& state, long long id) {
  for (const GuildData& guild : state.guilds)
    if (guild.guildId == id) return &guild;
  return nullptr;
}

void sendPanel(LoopbackGameServer& server, const GuildServerState& state) {
  if (state.own.guildId == 0) {
    server.send(1868, std::string());
    return;
  }
  replyWith(server, 1869, state.own);
}

}  // namespace

void installGuildReplies(LoopbackGameServer& server, GuildServerState& state) {
  server.on<GuildRequests::CG_GUILD_LIST>([&state](LoopbackGameServer& s, short page) {
    replyWith(s, 1858, page, static_cast<short>(state.guilds.size()), state.guilds);
  });
  server.on<GuildRequests::CG_GUILD_APPLY_JOIN>(
      [&state](LoopbackGameServer& s, long long id, const std::string& name) {
        const GuildData* guild = findGuild(state, id);
        if (!guild) return;
        state.applications.push_back(id);
        replyWith(s, 1891, name);
        if (!state.acceptApplications) return;
        state.own.guildId = guild->guildId;
        state.own.guildName = guild->guildName;
        state.own.leaderName = guild->leaderName;
        state.own.level = guild->level;
        sendPanel(s, state);
      });
  server.on<GuildRequests::CG_OPEN_GUILD_PANEL>([&state](LoopbackGameServer& s) { sendPanel(s, state); });
  server.on<GuildRequests::CG_GUILD_MEMBER_PRIVILEGE>(
      [&state](LoopbackGameServer& s) { replyWith(s, 1909, state.privileges); });
  server.on<GuildRequests::CG_GUILD_MEMBER_LIST>(
      [&state](LoopbackGameServer& s, long long guildId) { replyWith(s, 1864, guildId, state.members); });
  server.on<GuildRequests::CG_GUILD_QUIT>([&state](LoopbackGameServer& s) {
    const bool member = state.own.guildId != 0;
    state.own = GuildPanelData();
    replyWith(s, 1889, member);
  });
}

}  // namespace zarn::loopback
