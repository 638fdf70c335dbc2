/*
 * Answers requests that touch three states: its own, the guild's and the store's. All are held by
 * reference, so they must outlive the handlers, and what other reply families change in the guild
 * or store state shows up here at once. Most handlers change a list and then send the whole of it
 * again, not just the difference.
 */
#include "tools/loopback/ExtraReplies.h"

#include <algorithm>

#include "net/protocol/ChatCGMessage.h"
#include "net/protocol/GuildCGMessage.h"
#include "net/protocol/GuildWire.h"
#include "net/protocol/MissionCGMessage.h"
#include "net/protocol/QuestCGMessage.h"
#include "net/protocol/QuestWire.h"
#include "net/protocol/SceneCGMessage.h"
#include "net/protocol/SceneWire.h"
#include "net/protocol/ShopmallCGMessage.h"
#include "net/protocol/StoreWire.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
namespace {

// The leader's name is taken from the guild state at the time of sending, so a leader transfer
// shows in the next panel.
void sendImpeach(LoopbackGameServer& s, const ExtraServerState& state, const GuildServerState& guild) {
  reply<&GuildHandler::GC_GUILD_IMPEACH_PANEL>(s, guild.own.leaderName, state.impeachDays, state.impeachText);
}

}  // namespace

void installExtraReplies(LoopbackGameServer& server, ExtraServerState& state, GuildServerState& guild,
                         StoreServerState& store) {
  server.on<GuildRequests::CG_QUERY_GUILD_BY_NAME>([&guild](LoopbackGameServer& s, const std::string& name) {
    std::vector<GuildData> found;
    // The text may stand anywhere in the name and its case counts: "ron" finds "Iron" but "IRON"
    // does not. An empty text would match each name, so it is ruled out and finds none.
    for (const GuildData& each : guild.guilds)
      if (!name.empty() && each.guildName.find(name) != std::string::npos) found.push_back(each);
    reply<&GuildHandler::GC_QUERY_GUILD_BY_NAME>(s, found);
  });
  server.on<GuildRequests::CG_QUERY_GUILD_BY_ID>([&guild](LoopbackGameServer& s, long long id) {
    // Goes out as a list too; an unknown id gets an empty one, not silence.
    std::vector<GuildData> found;
    for (const GuildData& each : guild.guilds)
      if (each.guildId == id) found.push_back(each);
    reply<&GuildHandler::GC_QUERY_GUILD_BY_ID>(s, found);
  });
  server.on<GuildRequests::CG_GUILD_IMPEACH_PANEL>(
      [&state, &guild](LoopbackGameServer& s) { sendImpeach(s, state, guild); });
  server.on<GuildRequests::CG_GUILD_IMPEACH>([&state, &guild](LoopbackGameServer& s) {
    // The panel does not carry the votes; a test reads the count from the state.
    ++state.impeachVotes;
    sendImpeach(s, state, guild);
  });
  server.on<ShopmallRequests::CG_REFRESH_MYSTICAL_SHOP>([&store](LoopbackGameServer& s, bool) {
    // The running count goes out with the offers: starting from 0, the third refresh sends 3.
    ++store.mysticalRefreshes;
    for (MysticalShopItemData& goods : store.mystical) goods.buyable = true;
    reply<&ShopmallHandler::GC_MYSTICAL_SHOP_PANEL>(s, store.mysticalRefreshes, short{0}, store.mystical);
  });
  server.on<SceneRequests::CG_SET_WM_BONUS_POSITION>(
      [&state](LoopbackGameServer& s, const std::vector<WorldMapBonusData>& spots) {
        // The new spots replace the old list; they are not merged into it.
        state.bonusSpots = spots;
        reply<&SceneHandler::GC_WM_BONUS_LIST>(s, state.bonusSpots);
      });
  server.on<SceneRequests::CG_DRAW_WM_BONUS>([&state](LoopbackGameServer& s, int value) {
    // Noted even if no spot has this value1; the list is sent in that case as well, unchanged.
    state.bonusesDrawn.push_back(value);
    auto& spots = state.bonusSpots;
    spots.erase(std::remove_if(spots.begin(), spots.end(), [value](const WorldMapBonusData& b) { return b.value1 == value; }),
                spots.end());
    reply<&SceneHandler::GC_WM_BONUS_LIST>(s, state.bonusSpots);
  });
  server.on<ChatRequests::CG_REPORT_MSG>(
      [&state](LoopbackGameServer&, long long playerId, const std::string& name, const std::string&, long long) {
        // Keeps the id and the name only, and sends no answer.
        state.reports.emplace_back(playerId, name);
      });
  server.on<QuestRequests::CG_ACTIVITY_QUEST_LIST>(
      [&state](LoopbackGameServer& s) { reply<&QuestHandler::GC_ACTIVITY_QUEST_LIST>(s, state.activityQuests); });
  server.on<QuestRequests::CG_FINISH_ACTIVITY_QUEST>([&state](LoopbackGameServer& s, int questId) {
    auto& quests = state.activityQuests;
    // The size tells whether the erase below found the quest. With three quests and an unknown id
    // it stays 3, so nothing is noted or answered.
    const auto before = quests.size();
    quests.erase(std::remove_if(quests.begin(), quests.end(),
                                [questId](const ActivityQuestData& q) { return q.questId == questId; }),
                 quests.end());
    if (quests.size() == before) return;
    state.activityQuestsFinished.push_back(questId);
    reply<&QuestHandler::GC_ACTIVITY_QUEST_LIST>(s, quests);
  });
  // Whether the mission an item drops in is open and passed: the sample
  // world opens every mission.
  server.on<MissionRequests::CG_MISSION_STATE>(
      [](LoopbackGameServer& s, int, int, int) { reply<&MissionHandler::GC_MISSION_STATE>(s, true, true); });
}

}  // namespace zarn::loopback
