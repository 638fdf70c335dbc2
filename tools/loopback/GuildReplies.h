// The loopback game server's guild replies: a guild list, applications that
// the server accepts at once (or keeps waiting), creation, the own guild's
// panel, members, rights, flags, notice, apply level, daily bonus,
// appointments, transfers and expels, applicants (another player who asks
// to join), the log, month cards, the store and technology, and leaving.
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

  // What a created guild starts with: the player's rights. Founding costs
  // foundingDiamonds from the wallet when one is linked (a founding it
  // cannot pay is refused); without one nothing is taken.
  int founderRights = 0x1FFF8 | 0x8000;
  int foundingDiamonds = 100;
  int* diamonds = nullptr;
  std::vector<GuildFlagInfo> flags;
  // Players asking to join the own guild; accepting one makes them a member.
  std::vector<GuildApplicantData> applicants;
  std::vector<GuildEventData> events;
  std::vector<KeyValuePairIntData> dailyMoney;
  std::vector<KeyValuePairIntData> dailyItems;
  short monthCards = 0;
  // The store: own.contribution is the spendable contribution.
  std::vector<GuildStoreItemData> store;
  std::vector<GuildTechInfoData> techs;
  // The requests that only change what the server holds, in order.
  std::vector<std::string> notes;
};

void installGuildReplies(LoopbackGameServer& server, GuildServerState& state);

}  // namespace zarn::loopback
