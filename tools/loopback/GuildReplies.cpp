/*
 * Plays the guild server for one player: state.own is that player's guild panel, with members,
 * applicants, store and techs beside it, while state.guilds is the list others see. A guildId of 0
 * in state.own means the player has no guild, and founding, joining and leaving all turn on it.
 * Handlers change the state first and answer from it. Refused requests mostly get silence, and
 * changes without an answer of their own are noted in state.notes for the test.
 */
#include "tools/loopback/GuildReplies.h"

#include <algorithm>

#include "net/protocol/GuildCGMessage.h"
#include "net/protocol/GuildWire.h"
#include "tools/loopback/CityReplies.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
namespace {

// The player property of the spendable guild contribution (reply 707).
constexpr int kContributionProperty = 121;

// A guild id of the list, or null.
const GuildData* findGuild(const GuildServerState& state, long long id) {
  // The pointer leads into state.guilds, so it holds only until that list grows or shrinks.
  for (const GuildData& guild : state.guilds)
    if (guild.guildId == id) return &guild;
  return nullptr;
}

// Finds the first record whose keyOf value equals the key, or null. The caller may change the
// record through the pointer, but must not use it after adding to or erasing from the list.
template <typename Record, typename Key, typename KeyOf>
Record* findIn(std::vector<Record>& list, Key key, KeyOf keyOf) {
  for (Record& record : list)
    if (keyOf(record) == key) return &record;
  return nullptr;
}

GuildMemberData* findMember(GuildServerState& state, long long id) {
  return findIn(state.members, id, [](const GuildMemberData& m) { return m.playerId; });
}

void sendPanel(LoopbackGameServer& server, const GuildServerState& state) {
  if (state.own.guildId == 0) {
    reply<&GuildHandler::GC_HAS_NOT_GUILD>(server);
    return;
  }
  // A copy, so the member count can be set for sending without changing the state. With members
  // held, their number wins; with none, the count in state.own is sent as it stands.
  GuildPanelData panel = state.own;
  if (!state.members.empty()) panel.memberCount = static_cast<int16_t>(state.members.size());
  reply<&GuildHandler::GC_OPEN_GUILD_PANEL>(server, panel);
}

void sendStore(LoopbackGameServer& server, const GuildServerState& state) {
  reply<&GuildHandler::GC_OPEN_GUILD_STORE>(server, state.own.contribution, state.store);
}

void installOwnGuild(LoopbackGameServer& server, GuildServerState& state) {
  server.on<GuildRequests::CG_CREATE_GUILD>([&state](LoopbackGameServer& s, const std::string& name, bool) {
    // A player already in a guild gets no answer.
    if (state.own.guildId != 0) return;
    if (state.diamonds) {
      // Checked before anything changes, so a founder with too few diamonds loses nothing and gets
      // no answer. A balance equal to the price is enough.
      if (*state.diamonds < state.foundingDiamonds) return;
      *state.diamonds -= state.foundingDiamonds;
      pushProperties(s, {propertyChange(kPropDiamond, *state.diamonds)});
    }
    const HumanInfoData& human = s.config().human;
    // Starts from an empty panel so nothing from an earlier guild carries over.
    state.own = GuildPanelData();
    // Offsetting by the list's size gives successive foundings different ids, as each adds a guild
    // below: with 3 guilds listed the id is 0x7003, then 0x7004. It must not be 0, which stands
    // for no guild.
    state.own.guildId = 0x7000 + static_cast<long long>(state.guilds.size());
    state.own.guildName = name;
    state.own.leaderId = human.playerId;
    state.own.leaderName = human.name;
    state.own.level = 1;
    state.own.memberLimit = 30;
    state.own.position = 1;
    state.own.rightsMask = state.founderRights;
    GuildMemberData founder;
    founder.playerId = human.playerId;
    founder.name = human.name;
    founder.position = 1;
    // Replaces the whole list: the founder is the only member at first.
    state.members = {founder};
    // Others find it in the list and the search from now on.
    GuildData listed;
    listed.guildId = state.own.guildId;
    listed.guildName = name;
    listed.leaderId = founder.playerId;
    listed.leaderName = founder.name;
    listed.level = state.own.level;
    listed.memberCount = 1;
    listed.memberLimit = state.own.memberLimit;
    state.guilds.push_back(listed);
    reply<&GuildHandler::GC_CREATE_GUILD>(s);
  });
  server.on<GuildRequests::CG_OPEN_GUILD_PANEL>([&state](LoopbackGameServer& s) { sendPanel(s, state); });
  server.on<GuildRequests::CG_GUILD_MEMBER_PRIVILEGE>([&state](LoopbackGameServer& s) {
    reply<&GuildHandler::GC_GUILD_MEMBER_PRIVILEGE>(s, state.privileges);
  });
  server.on<GuildRequests::CG_GUILD_MEMBER_LIST>([&state](LoopbackGameServer& s, long long guildId) {
    reply<&GuildHandler::GC_GUILD_MEMBER_LIST>(s, guildId, state.members);
  });
  server.on<GuildRequests::CG_GUILD_FLAG_INFO>(
      [&state](LoopbackGameServer& s) { reply<&GuildHandler::GC_GUILD_FLAG_INFO>(s, state.flags); });
  server.on<GuildRequests::CG_MODIFY_GUILD_FLAG>([&state](LoopbackGameServer& s, int flag) {
    state.own.flag = flag;
    reply<&GuildHandler::GC_MODIFY_GUILD_FLAG>(s, true, flag);
  });
  // No answer of its own: the panel the server pushes after it shows the
  // new notice.
  server.on<GuildRequests::CG_MODIFY_GUILD_DESC>([&state](LoopbackGameServer& s, const std::string& notice) {
    state.own.notice = notice;
    state.notes.push_back("notice|" + notice);
    sendPanel(s, state);
  });
  server.on<GuildRequests::CG_MODIFY_GUILD_APPLY_LEVEL_LIMIT>([&state](LoopbackGameServer& s, int level) {
    // Both ends are allowed. A request for 81 keeps the old limit and is answered with false and
    // the 81 asked for.
    const bool ok = level >= 0 && level <= 80;
    if (ok) state.own.applyLevelLimit = static_cast<int16_t>(level);
    reply<&GuildHandler::GC_MODIFY_GUILD_APPLY_LEVEL_LIMIT>(s, ok, level);
  });
  server.on<GuildRequests::CG_DRAW_GUILD_DAILY_BONUS>([&state](LoopbackGameServer& s) {
    state.own.dailyRewardAvailable = false;
    reply<&GuildHandler::GC_DRAW_GUILD_DAILY_BONUS>(s, state.dailyMoney, state.dailyItems);
  });
  server.on<GuildRequests::CG_GUILD_QUIT>([&state](LoopbackGameServer& s) {
    // Read before the reset below, which wipes the guild id; the answer tells whether there was a
    // guild to leave.
    const bool member = state.own.guildId != 0;
    // The guild's members and applicants are no longer the player's to see.
    state.own = GuildPanelData();
    state.members.clear();
    state.applicants.clear();
    reply<&GuildHandler::GC_GUILD_QUIT>(s, member);
  });
}

// Position 1 is the leader's and 7 the one given to a new member and to a leader who hands over.
void installMembers(LoopbackGameServer& server, GuildServerState& state) {
  server.on<GuildRequests::CG_GUILD_APPOINT_POSITION>(
      [&state](LoopbackGameServer& s, long long id, int position) {
        GuildMemberData* m = findMember(state, id);
        // An id outside the member list gets no answer.
        if (!m) return;
        m->position = static_cast<int16_t>(position);
        reply<&GuildHandler::GC_GUILD_APPOINT_POSITION>(s, id, position);
      });
  server.on<GuildRequests::CG_GUILD_LEADER_TRANSFER>([&state](LoopbackGameServer& s, long long id) {
    GuildMemberData* heir = findMember(state, id);
    if (!heir) return;
    // The player's own line may be absent from the list; the transfer goes on without it.
    if (GuildMemberData* self = findMember(state, s.config().human.playerId)) self->position = 7;
    heir->position = 1;
    state.own.position = 7;
    state.own.leaderName = heir->name;
    // Nothing is sent here: the new positions show when the panel or the member list is next asked
    // for.
    state.notes.push_back("transfer|" + heir->name);
  });
  server.on<GuildRequests::CG_GUILD_DISMISS_MEMBER>([&state](LoopbackGameServer& s, long long id) {
    auto it = std::find_if(state.members.begin(), state.members.end(),
                           [id](const GuildMemberData& m) { return m.playerId == id; });
    if (it == state.members.end()) return;
    // Copied before the erase, which ends the life of the record the iterator points to, since the
    // answer needs the name.
    const std::string name = it->name;
    state.members.erase(it);
    reply<&GuildHandler::GC_GUILD_DISMISS_MEMBER>(s, id, name);
  });
  server.on<GuildRequests::CG_GUILD_APPLICANT_LIST>([&state](LoopbackGameServer& s) {
    reply<&GuildHandler::GC_GUILD_APPLICANT_LIST>(s, state.applicants);
  });
  // Shared by agree and reject. Both handlers keep their own copy of this lambda, as the local one
  // ends with the function; the copies still refer to the same state.
  const auto decide = [&state](LoopbackGameServer& s, long long id, bool accept) {
    auto it = std::find_if(state.applicants.begin(), state.applicants.end(),
                           [id](const GuildApplicantData& a) { return a.playerId == id; });
    if (it == state.applicants.end()) {
      // An applicant already decided on, or unknown, gets this answer in place of the list.
      reply<&GuildHandler::GC_GUILD_APPLICANT_INVALID>(s, id);
      return;
    }
    if (accept) {
      GuildMemberData joined;
      joined.playerId = it->playerId;
      joined.name = it->name;
      joined.position = 7;
      joined.value5 = it->value5;
      state.members.push_back(joined);
    }
    // Comes last because the new member is filled from this applicant's record. Accepted or not,
    // the applicant leaves the list, and the answer shows who remains.
    state.applicants.erase(it);
    reply<&GuildHandler::GC_GUILD_APPLICANT_LIST>(s, state.applicants);
  };
  server.on<GuildRequests::CG_GUILD_APPLICANT_AGREE>(
      [decide](LoopbackGameServer& s, long long id) { decide(s, id, true); });
  server.on<GuildRequests::CG_GUILD_APPLICANT_REJECT>(
      [decide](LoopbackGameServer& s, long long id) { decide(s, id, false); });
  // All events stand on page 0, hence the page count of 1; a later page is answered with an empty
  // list.
  server.on<GuildRequests::CG_GUILD_EVENT_LIST>([&state](LoopbackGameServer& s, short page) {
    reply<&GuildHandler::GC_GUILD_EVENT_LIST>(s, page, short{1},
                                              page == 0 ? state.events : std::vector<GuildEventData>());
  });
  server.on<GuildRequests::CG_GET_GUILD_MONTH_CARD>([&state](LoopbackGameServer& s) {
    reply<&GuildHandler::GC_GET_GUILD_MONTH_CARD>(s, state.monthCards);
  });
  server.on<GuildRequests::CG_USE_GUILD_MONTH_CARD>(
      [&state](LoopbackGameServer& s, long long, const std::string& name) {
        // With no card left there is no answer and no note.
        if (state.monthCards <= 0) return;
        --state.monthCards;
        state.notes.push_back("monthCard|" + name);
        reply<&GuildHandler::GC_GET_GUILD_MONTH_CARD>(s, state.monthCards);
      });
}

void installStoreAndTech(LoopbackGameServer& server, GuildServerState& state) {
  server.on<GuildRequests::CG_OPEN_GUILD_STORE>([&state](LoopbackGameServer& s) { sendStore(s, state); });
  server.on<GuildRequests::CG_GUILD_STORE_BUY>([&state](LoopbackGameServer& s, int id) {
    GuildStoreItemData* item = findIn(state.store, id, [](const GuildStoreItemData& e) { return e.id; });
    // value3 is the stock left and value6 the price. With a stock of 2, a price of 30 and a
    // contribution of 100, a purchase leaves 1 and 70; an unknown, sold out or too dear item gets
    // no answer.
    if (!item || item->value3 <= 0 || state.own.contribution < item->value6) return;
    --item->value3;
    state.own.contribution -= item->value6;
    // The new total goes out ahead of the store panel, which carries the same number.
    pushProperties(s, {propertyChange(kContributionProperty, state.own.contribution)});
    sendStore(s, state);
  });
  server.on<GuildRequests::CG_GUILD_TECH_LIST>(
      [&state](LoopbackGameServer& s) { reply<&GuildHandler::GC_GUILD_TECH_LIST>(s, state.techs); });
  server.on<GuildRequests::CG_GUILD_UPGRADE_TECH>([&state](LoopbackGameServer& s, int id) {
    GuildTechInfoData* tech =
        findIn(state.techs, id, [](const GuildTechInfoData& t) { return static_cast<int>(t.techId); });
    // A third of value10, rounded down: 100 gives 33. The 0 for an unknown tech only avoids
    // reading through null; the next line then returns.
    const int cost = tech ? tech->value10 / 3 : 0;
    if (!tech || state.own.techContrib1 < cost) return;
    state.own.techContrib1 -= cost;
    tech->value8 += cost;
    // value8 is the progress towards value10, and what goes over is kept. From 0 with a value10 of
    // 100, the fourth upgrade reaches 132, which raises value7 by one and leaves 32.
    if (tech->value8 >= tech->value10) {
      tech->value8 -= tech->value10;
      ++tech->value7;
    }
    reply<&GuildHandler::GC_GUILD_TECH_UPDATE>(s, *tech);
  });
}

}  // namespace

void installGuildReplies(LoopbackGameServer& server, GuildServerState& state) {
  server.on<GuildRequests::CG_GUILD_LIST>([&state](LoopbackGameServer& s, short page) {
    // The page asked for is echoed, and the whole list goes out whichever page it is.
    reply<&GuildHandler::GC_GUILD_LIST>(s, page, static_cast<short>(state.guilds.size()), state.guilds);
  });
  server.on<GuildRequests::CG_GUILD_APPLY_JOIN>(
      [&state](LoopbackGameServer& s, long long id, const std::string& name) {
        const GuildData* guild = findGuild(state, id);
        // An unknown guild is neither noted nor answered.
        if (!guild) return;
        state.applications.push_back(id);
        reply<&GuildHandler::GC_GUILD_APPLY_JOIN>(s, name);
        // Without this switch the application is only noted and confirmed; state.own stays as it
        // was.
        if (!state.acceptApplications) return;
        // Setting the id is what makes sendPanel send a panel instead of the no-guild answer, so
        // it must come before that call. The client thus gets two replies: the confirmation, then
        // the panel.
        state.own.guildId = guild->guildId;
        state.own.guildName = guild->guildName;
        state.own.leaderName = guild->leaderName;
        state.own.level = guild->level;
        sendPanel(s, state);
      });
  installOwnGuild(server, state);
  installMembers(server, state);
  installStoreAndTech(server, state);
}

}  // namespace zarn::loopback
