#include "tools/loopback/GuildReplies.h"

#include "net/ByteArray.h"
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
  server.on(1857, [&state](const Frame& frame, LoopbackGameServer& s) {
    ByteArray in;
    readRequest(frame, in);
    const short page = in.readShort();
    replyWith(s, 1858, page, static_cast<short>(state.guilds.size()), state.guilds);
  });
  server.on(1890, [&state](const Frame& frame, LoopbackGameServer& s) {
    ByteArray in;
    readRequest(frame, in);
    const long long id = in.readLong();
    const std::string name = in.readString();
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
  server.on(1865, [&state](const Frame&, LoopbackGameServer& s) { sendPanel(s, state); });
  server.on(1908, [&state](const Frame&, LoopbackGameServer& s) { replyWith(s, 1909, state.privileges); });
  server.on(1863, [&state](const Frame& frame, LoopbackGameServer& s) {
    ByteArray in;
    readRequest(frame, in);
    replyWith(s, 1864, in.readLong(), state.members);
  });
  server.on(1888, [&state](const Frame&, LoopbackGameServer& s) {
    const bool member = state.own.guildId != 0;
    state.own = GuildPanelData();
    replyWith(s, 1889, member);
  });
}

}  // namespace zarn::loopback
