/*
 * Turns decoded guild messages into stored state and events. The usual path is to save the payload
 * in GuildModel first and then dispatch through ResponderManager, so that listeners find the new
 * data in the model. Where a handler has both steps, a missing model skips the save but not the
 * event. Replies with a success flag show a toast and return before anything is written or raised.
 * Messages about a member split on whether the player is that member, and the panel messages also
 * open windows through ModuleManager.
 */
#include "net/protocol/GuildHandler.h"

#include <cstdint>
#include <limits>

#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/GuildModel.h"
#include "data/ModelUi.h"
#include "data/PlayerModel.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

// Without a player model the answer is false, so the callers treat the message as being about
// another member.
bool isOwnPlayer(long long playerId) {
  const PlayerModel* player = PlayerModel::Instance();
  return player && player->getHuman().playerId == playerId;
}

// Shared by the two guild queries, which differ only in the event passed as the template argument.
// An empty result is still saved and still raises the list event; only the query's own event is
// held back, so a listener to that one can count on at least one guild.
template <int Event>
void storeFound(const std::vector<GuildData>& guilds) {
  if (GuildModel* guild = GuildModel::Instance()) guild->saveGuildList(guilds);
  ResponderManager::dispatch<kEventGuildListChanged>();
  if (!guilds.empty()) ResponderManager::dispatch<Event>();
}

}  // namespace

// The page numbers are saved along with the guilds before the event, so a listener never sees new
// rows beside the old page.
void GuildHandler::GC_GUILD_LIST(short page, short total, const std::vector<GuildData>& guilds) {
  if (GuildModel* guild = GuildModel::Instance()) {
    guild->saveGuildList(guilds);
    guild->saveGuildListNums(page, total);
  }
  ResponderManager::dispatch<kEventGuildListChanged>();
}

void GuildHandler::GC_QUERY_GUILD_BY_NAME(const std::vector<GuildData>& guilds) {
  storeFound<kEventQueryGuildByName>(guilds);
}

void GuildHandler::GC_QUERY_GUILD_BY_ID(const std::vector<GuildData>& guilds) {
  storeFound<kEventQueryGuildById>(guilds);
}

// The guild id is ignored. The event is the one for the guild list, so listeners to that list run
// on member replies as well and have to read whichever part of the model they show.
void GuildHandler::GC_GUILD_MEMBER_LIST(long long, const std::vector<GuildMemberData>& members) {
  if (GuildModel* guild = GuildModel::Instance()) guild->saveGuildMembers(members);
  ResponderManager::dispatch<kEventGuildListChanged>();
}

void GuildHandler::GC_GUILD_MEMBER_PRIVILEGE(const std::vector<KeyValuePairIntData>& privileges) {
  if (GuildModel* guild = GuildModel::Instance()) guild->saveMemberPrivilege(privileges);
  ResponderManager::dispatch<kEventGuildMemberPrivilege>();
}

// A hit needs nothing here: no guild data comes with this message, only the flag.
void GuildHandler::GC_SEARCH_GUILD(bool found) {
  if (!found) ModelUi::showTip("guild_search_not_exist");
}

void GuildHandler::GC_GUILD_FLAG_INFO(const std::vector<GuildFlagInfo>& flags) {
  if (GuildModel* guild = GuildModel::Instance()) guild->saveGuildFlagInfos(flags);
  ResponderManager::dispatch<kEventGuildFlagInfo>();
}

void GuildHandler::GC_MODIFY_GUILD_FLAG(bool success, int flag) {
  if (!success) {
    ModelUi::showTip("guild_modify_flag_failed");
    return;
  }
  // Reached on success only, and ahead of the event, so listeners read the accepted flag from the
  // model.
  if (GuildModel* guild = GuildModel::Instance()) guild->flag = flag;
  ResponderManager::dispatch<kEventModifyGuildFlag>();
}

void GuildHandler::GC_MODIFY_GUILD_APPLY_LEVEL_LIMIT(bool success, int level) {
  if (!success) {
    ModelUi::showTip("guild_modify_apply_level_limit_failed");
    return;
  }
  // The model keeps the limit as the guild panel sends it, in 16 bits.
  if (level < std::numeric_limits<int16_t>::min() || level > std::numeric_limits<int16_t>::max()) {
    plat::log("[GuildHandler] application level limit %d does not fit, the old one kept", level);
    return;
  }
  // The range test above keeps this cast exact. A limit of 40000 would otherwise wrap to -25536;
  // instead it is logged and the handler returns with neither a store nor an event.
  if (GuildModel* guild = GuildModel::Instance()) guild->applyLevelLimit = static_cast<int16_t>(level);
  ResponderManager::dispatch<kEventModifyGuildApplyLevelLimit>();
}

// Nothing about the new guild is stored here; its data arrives with the panel reply, in
// GC_OPEN_GUILD_PANEL.
void GuildHandler::GC_CREATE_GUILD() {
  if (GuildModel* guild = GuildModel::Instance()) guild->openGuildRequest();
}

void GuildHandler::GC_HAS_NOT_GUILD() {
  plat::log("[GuildHandler]::GC_HAS_NOT_GUILD");
  if (ModuleManager* windows = ModuleManager::Instance())
    windows->showModuleInLayer(kNoGuildModule, LayerManager::PanelLayer());
  if (GuildModel* guild = GuildModel::Instance()) {
    // GC_OPEN_GUILD_PANEL ends with the same call, so the request is cleared whether the server
    // answers with a panel or with no guild.
    guild->clearGuildRequest();
    guild->m_arrowAtDailyReward = false;
  }
}

// Stores the panel before touching any window, because both the refresh event and a newly opened
// window come after the data. Without a ModuleManager the data is kept, but no window opens and no
// event is raised.
void GuildHandler::GC_OPEN_GUILD_PANEL(const GuildPanelData& panel) {
  GuildModel* guild = GuildModel::Instance();
  if (guild) {
    guild->savePanelInfo(panel);
    guild->clearApplyList();
  }
  ModuleManager* windows = ModuleManager::Instance();
  // An open window is only told to refresh. A closed one is opened after all other modules are
  // removed; the other way round, removeAllModules would take the new window down too.
  if (windows && windows->getModule(kGuildModule)) {
    ResponderManager::dispatch<kEventOpenGuildPanel>();
  } else if (windows) {
    windows->removeAllModules();
    windows->showModuleInLayer(kGuildModule, LayerManager::ModuleLayer());
  }
  // Looked up again: a window the steps above opened may have replaced it.
  if (GuildModel* after = GuildModel::Instance()) after->clearGuildRequest();
}

void GuildHandler::GC_DRAW_GUILD_DAILY_BONUS(const std::vector<KeyValuePairIntData>& money,
                                             const std::vector<KeyValuePairIntData>& items) {
  // Both bonus lists are saved before the single event, so a listener can show money and items
  // together.
  if (GuildModel* guild = GuildModel::Instance()) {
    guild->saveMoneyBonus(money);
    guild->saveItemBonus(items);
  }
  ResponderManager::dispatch<kEventDrawGuildDailyBonus>();
}

void GuildHandler::GC_GUILD_APPLICANT_LIST(const std::vector<GuildApplicantData>& applicants) {
  if (GuildModel* guild = GuildModel::Instance()) guild->saveApplicantInfos(applicants);
  ResponderManager::dispatch<kEventGuildApplicantList>();
}

void GuildHandler::GC_GUILD_APPLY_JOIN(const std::string& guildName) {
  if (GuildModel* guild = GuildModel::Instance()) guild->addApplyGuild(guildName);
  ResponderManager::dispatch<kEventGuildApplyJoin>();
}

// The message list has a row for 1893, so a handler of this name must exist even with an empty
// body.
void GuildHandler::GC_GUILD_APPLY_JOIN_CANCEL(long long) {}

// The model is left alone; the applicant's id travels only in the event, and dropping the entry is
// up to the listeners.
void GuildHandler::GC_GUILD_APPLICANT_INVALID(long long playerId) {
  ResponderManager::dispatch<kEventGuildApplicantInvalid>(playerId);
}

void GuildHandler::GC_OPEN_GUILD_MANAGE_PANEL(const GuildManageData& manage) {
  if (GuildModel* guild = GuildModel::Instance()) guild->saveManageInfo(manage);
  ResponderManager::dispatch<kEventOpenGuildManagePanel>();
}

void GuildHandler::GC_GUILD_APPOINT_POSITION(long long playerId, int position) {
  if (isOwnPlayer(playerId)) {
    const ModuleManager* windows = ModuleManager::Instance();
    // The panel is requested only while the guild window is open, because the reply opens that
    // window when it finds it closed and removes the other modules. Asking without this test would
    // interrupt whatever the player is doing.
    if (windows && windows->getModule(kGuildModule)) GuildCGMessage::CG_OPEN_GUILD_PANEL();
    return;
  }
  ResponderManager::dispatch<kEventGuildAppointPosition>(playerId, position);
}

void GuildHandler::GC_GUILD_DISMISS_MEMBER(long long playerId, const std::string& name) {
  GuildModel* guild = GuildModel::Instance();
  if (isOwnPlayer(playerId)) {
    // The player's own dismissal goes through doQuit and returns early: no member is removed from
    // the list and no dismiss event is raised.
    if (guild) guild->doQuit();
    ModelUi::showTip("guild_dismiss_you_tip");
    return;
  }
  // Removed before the event, so a listener that redraws from the model no longer finds the
  // member.
  if (guild) guild->removeMember(playerId);
  ResponderManager::dispatch<kEventGuildDismissMember>(playerId);
  ModelUi::showFormatTip("guild_dismiss_member_tip", name);
}

void GuildHandler::GC_GUILD_QUIT(bool success) {
  if (!success) {
    ModelUi::showTip("guild_quit_failed");
    return;
  }
  if (PlayerModel* player = PlayerModel::Instance()) {
    // The id and name are reset together and before the event, so listeners to the quit already
    // see a player without a guild. The guild model is not touched here.
    player->getMutableHuman().guildId = 0;
    player->getMutableHuman().guildName.clear();
  }
  ResponderManager::dispatch<kEventGuildQuit>();
}

void GuildHandler::GC_GUILD_IMPEACH_PANEL(const std::string& leaderName, int value, const std::string& text) {
  if (GuildModel* guild = GuildModel::Instance()) {
    guild->impeachLeaderName = leaderName;
    guild->impeachValue = value;
    guild->impeachText = text;
  }
  ResponderManager::dispatch<kEventGuildImpeachPanel>();
}

void GuildHandler::GC_OPEN_GUILD_STORE(int contribution, const std::vector<GuildStoreItemData>& items) {
  if (GuildModel* guild = GuildModel::Instance()) {
    // HumanHandler writes the same field for property 121, so whichever message comes last decides
    // the value.
    guild->contribution = contribution;
    guild->saveStoreItems(items);
  }
  ResponderManager::dispatch<kEventOpenGuildStore>();
}

void GuildHandler::GC_GUILD_TECH_LIST(const std::vector<GuildTechInfoData>& techs) {
  if (GuildModel* guild = GuildModel::Instance()) guild->saveTechList(techs);
  ResponderManager::dispatch<kEventGuildTechList>();
}

void GuildHandler::GC_GUILD_TECH_UPDATE(const GuildTechInfoData& tech) {
  if (GuildModel* guild = GuildModel::Instance()) guild->updateTechInfo(tech);
  // The cast fixes the event argument as int, the type listeners are told to expect, whatever type
  // the record uses for the id.
  ResponderManager::dispatch<kEventGuildTechUpdate>(static_cast<int>(tech.techId));
}

void GuildHandler::GC_GUILD_EVENT_LIST(short page, short value, const std::vector<GuildEventData>& events) {
  if (GuildModel* guild = GuildModel::Instance()) {
    // Page, value and entries are stored as one set before the event, so they describe the same
    // reply.
    guild->eventPage = page;
    guild->eventValue = value;
    guild->saveEventInfos(events);
  }
  ResponderManager::dispatch<kEventGuildEventList>();
}

void GuildHandler::GC_GET_GUILD_MONTH_CARD(short count) {
  if (GuildModel* guild = GuildModel::Instance()) guild->guildMonthCardCount = count;
  ResponderManager::dispatch<kEventGetGuildMonthCard>();
}

}  // namespace zarn
