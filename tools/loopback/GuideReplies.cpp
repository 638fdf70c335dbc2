/*
 * Keeps tutorial progress per player and serves the contact text, counting loads and saves for the
 * test.
 */
#include "tools/loopback/GuideReplies.h"

#include "net/protocol/CommonCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/PlayerCGMessage.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {

void installGuideReplies(LoopbackGameServer& server, GuideServerState& state) {
  server.on<HumanRequests::CG_LOAD_NEWBIE_GUIDE_DATA>([&state](LoopbackGameServer& s) {
    // Counted before the switch is checked, so a test sees the request even when it goes
    // unanswered.
    ++state.loads;
    if (!state.answersLoad) return;
    // Uses find, so loading does not create an entry for a new player.
    auto it = state.progress.find(s.config().human.playerId);
    reply<&HumanHandler::GC_LOAD_NEWBIE_GUIDE_DATA>(s, it == state.progress.end() ? std::string() : it->second);
  });
  server.on<HumanRequests::CG_SAVE_NEWBIE_GUIDE_DATA>([&state](LoopbackGameServer& s, const std::string& text) {
    ++state.saves;
    // Replaces the whole earlier text; nothing is merged.
    state.progress[s.config().human.playerId] = text;
    reply<&HumanHandler::GC_SAVE_NEWBIE_GUIDE_DATA>(s);
  });
  server.on<CommonRequests::CG_CONTACT_INFO>(
      [&state](LoopbackGameServer& s) { reply<&CommonHandler::GC_CONTACT_INFO>(s, state.contact); });
  server.on<PlayerRequests::CG_CS_REPORT>([&state](LoopbackGameServer&, int kind, const std::string& text) {
    state.reports.emplace_back(kind, text);
  });
}

}  // namespace zarn::loopback
