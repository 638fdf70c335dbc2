/*
 * Answers ranking requests by cutting pages out of the lists in RankServerState or by picking rows
 * by exact name. List requests go through pageOf, searches through rowsNamed, and the result is
 * sent with reply. The handlers hold references into the state, which they only read, so it must
 * outlive them and later changes to it show in the next answer.
 */
#include "tools/loopback/RankReplies.h"

#include <algorithm>

#include "net/protocol/RankCGMessage.h"
#include "net/protocol/RankWire.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {

namespace {

// The asked page clamped to the list, and its rows.
template <typename Row>
short pageOf(const std::vector<Row>& rows, int pageSize, short asked, std::vector<Row>& out) {
  // A page size of zero or less counts as 1, which keeps the division below defined.
  const int size = std::max(1, pageSize);
  // Rounds up: 25 rows at 12 a page give (25 + 11) / 12 = 3 pages. An empty list still has one
  // page, so the upper bound of the clamp is never below 0.
  const int pages = std::max(1, (static_cast<int>(rows.size()) + size - 1) / size);
  // With those 3 pages an asked 7 becomes page 2, which starts at row 24 and holds one row; a
  // negative page becomes 0.
  const short page = static_cast<short>(std::clamp<int>(asked, 0, pages - 1));
  const std::size_t first = static_cast<std::size_t>(page) * size;
  out.clear();
  for (std::size_t i = first; i < rows.size() && i < first + size; ++i) out.push_back(rows[i]);
  return page;
}

// The rows whose name is the searched one.
template <typename Row>
std::vector<Row> rowsNamed(const std::vector<Row>& rows, const std::string& name, std::string Row::*nameOf) {
  std::vector<Row> found;
  for (const Row& row : rows)
    if (row.*nameOf == name) found.push_back(row);
  return found;
}

// The four newer lists: page, value, total, rows, own rank.
template <typename Request, auto Handler, typename Row>
void onNewerList(LoopbackGameServer& server, const std::vector<Row>& rows, const int& pageSize,
                 const int& ownRank) {
  // Captures the page size and own rank by reference, not by value, so the arguments must be
  // fields that live on, not temporaries. The client's value goes back to it unchanged and has no
  // part in choosing rows.
  server.on<Request>([&rows, &pageSize, &ownRank](LoopbackGameServer& peer, short asked, short value) {
    std::vector<Row> page;
    const short shown = pageOf(rows, pageSize, asked, page);
    reply<Handler>(peer, shown, value, static_cast<int>(rows.size()), page, ownRank);
  });
}

}  // namespace

void installRankReplies(LoopbackGameServer& server, RankServerState& state) {
  server.on<RankRequests::CG_HUMAN_RANKING_LIST>([&state](LoopbackGameServer& peer, short asked) {
    std::vector<HumanRankingData> page;
    const short shown = pageOf(state.human, state.pageSize, asked, page);
    reply<&RankHandler::GC_HUMAN_RANKING_LIST>(peer, shown, static_cast<int>(state.human.size()), page);
  });
  server.on<RankRequests::CG_SELF_RANKING>(
      [&state](LoopbackGameServer& peer) { reply<&RankHandler::GC_SELF_RANKING>(peer, state.self); });
  server.on<RankRequests::CG_HUMAN_RANKING_SEARCH>(
      [&state](LoopbackGameServer& peer, const std::string& name) {
        const auto found = rowsNamed(state.human, name, &HumanRankingData::playerName);
        if (found.empty()) {
          reply<&RankHandler::GC_HUMAN_RANKING_SEARCH_NO_EXIST>(peer);
        } else {
          // Sends every row of that name at once; pageSize does not apply to a search.
          reply<&RankHandler::GC_SELF_RANKING>(peer, found);
        }
      });
  server.on<RankRequests::CG_GUILD_RANKING_LIST>([&state](LoopbackGameServer& peer, short asked) {
    std::vector<GuildRankingData> page;
    const short shown = pageOf(state.guild, state.pageSize, asked, page);
    reply<&RankHandler::GC_GUILD_RANKING_LIST>(peer, shown, static_cast<int>(state.guild.size()), page);
  });
  server.on<RankRequests::CG_GUILD_RANKING_SEARCH>(
      [&state](LoopbackGameServer& peer, const std::string& name) {
        const auto found = rowsNamed(state.guild, name, &GuildRankingData::guildName);
        if (found.empty()) {
          reply<&RankHandler::GC_GUILD_RANKING_SEARCH_NO_EXIST>(peer);
        } else {
          // The total is the number of matches, not the size of the whole list, so the client sees
          // the result as a list of its own.
          reply<&RankHandler::GC_GUILD_RANKING_LIST>(peer, short{0}, static_cast<int>(found.size()), found);
        }
      });
  onNewerList<RankRequests::CG_HUMAN_TOTAL_STARS_RANKING_LIST,
              &RankHandler::GC_HUMAN_TOTAL_STARS_RANKING_LIST>(server, state.humanStars, state.pageSize,
                                                               state.ownStarRank);
  onNewerList<RankRequests::CG_HUMAN_DEV_DEGREE_RANKING_LIST, &RankHandler::GC_HUMAN_DEV_DEGREE_RANKING_LIST>(
      server, state.humanDev, state.pageSize, state.ownDevRank);
  onNewerList<RankRequests::CG_GUILD_DEV_DEGREE_RANKING_LIST, &RankHandler::GC_GUILD_DEV_DEGREE_RANKING_LIST>(
      server, state.guildDev, state.pageSize, state.ownGuildDevRank);
  onNewerList<RankRequests::CG_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST,
              &RankHandler::GC_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST>(
      server, state.guild3DayDev, state.pageSize, state.ownGuild3DayDevRank);
}

}  // namespace zarn::loopback
