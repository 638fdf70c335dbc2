/*
 * Copies guild replies into lists and public panel values, and answers lookups, rights checks and
 * icon names from them. The guild id and name are not kept here but written to the player record.
 * Opening the panel sends two requests and then holds back repeats until the interval passes or
 * clearGuildRequest is called. doQuit and reset differ: doQuit clears the player's guild, the
 * applications and the windows but leaves the other guild data, while reset empties this model and
 * touches neither the player record nor the windows.
 */
#include "data/GuildModel.h"

#include <cmath>

#include "core/StringUtil.h"
#include "core/Time.h"
#include "data/PlainName.h"
#include "data/PlayerModel.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/NodePath.h"
#include "platform/ui/ImageView.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

uint32_t clockNow() {
  const Time* clock = Time::Instance();
  return clock ? clock->getMilliseconds() : 0;
}

template <typename Record, typename Id, typename IdOf>
const Record* findFirst(const std::vector<Record>& list, Id id, IdOf idOf) {
  // Iterating by reference matters: the address returned is that of the stored record, where a
  // by-value loop variable would leave it dangling.
  for (const Record& record : list)
    if (idOf(record) == id) return &record;
  return nullptr;
}

void setPlayerGuild(int64_t id, const std::string& name) {
  PlayerModel* player = PlayerModel::Instance();
  if (!player) return;
  HumanInfoData& human = player->getMutableHuman();
  human.guildId = id;
  human.guildName = name;
}

}  // namespace

void GuildModel::openGuildRequest() {
  // One reading serves both the check and the new timestamp. If the last request went out at
  // 4294967000 and the clock now reads 704, the unsigned difference is 1000, so the request is
  // held back; a difference of 5000 is still held back, 5001 is not.
  const uint32_t now = clockNow();
  // Unsigned difference: survives the clock's wrap.
  if (m_openGuildPending && static_cast<uint32_t>(now - openGuildTime) <= kOpenGuildInterval) return;
  openGuildTime = now;
  m_openGuildPending = true;
  GuildCGMessage::CG_OPEN_GUILD_PANEL();
  GuildCGMessage::CG_GUILD_MEMBER_PRIVILEGE();
}

// Dropping the flag is what lifts the limit; a time of 0 alone would not, as it counts as a normal
// reading.
void GuildModel::clearGuildRequest() {
  openGuildTime = 0;
  m_openGuildPending = false;
}

void GuildModel::saveGuildListNums(int page, int total) {
  m_curPage = page;
  m_totalNum = total;
  // Dividing as doubles keeps the fraction for ceil: 25 entries at 10 a page give 2.5 and so 3
  // pages, where integer division would give 2. A total of 0 gives 0 and is raised to 1 below.
  const double pages = std::ceil(static_cast<double>(total) / static_cast<double>(m_pageSize));
  // A negative total from the server would page backwards; one page then.
  m_pageCount = pages < 1.0 ? 1 : static_cast<int>(pages);
}

void GuildModel::removeMember(const int64_t& id) {
  for (auto it = m_members.begin(); it != m_members.end(); ++it) {
    if (it->playerId == id) {
      // Erasing invalidates the iterator, and id may refer to a field of the erased element, so
      // neither is used again before the return.
      m_members.erase(it);
      return;
    }
  }
}

const GuildMemberData* GuildModel::getGuildMemberById(int64_t id) const {
  return findFirst(m_members, id, [](const GuildMemberData& m) { return m.playerId; });
}

const GuildPositionData* GuildModel::getGuildPositionInfoById(int id) const {
  return findFirst(m_positions, id, [](const GuildPositionData& p) { return p.positionId; });
}

const GuildTechInfoData* GuildModel::getTechByid(int id) const {
  // The stored 16-bit id is widened instead of the argument being narrowed, so 65537 finds nothing
  // rather than technology 1.
  return findFirst(m_techList, id, [](const GuildTechInfoData& t) { return static_cast<int>(t.techId); });
}

// The whole record is replaced, order included, but its place in the list stays. If order changed,
// the list has to be sorted again with compairTechInfo to match.
bool GuildModel::updateTechInfo(const GuildTechInfoData& tech) {
  for (GuildTechInfoData& stored : m_techList) {
    if (stored.techId == tech.techId) {
      stored = tech;
      return true;
    }
  }
  return false;
}

void GuildModel::getStoreItemsById(int page, std::vector<GuildStoreItemData>& out) const {
  out.clear();
  for (const GuildStoreItemData& item : m_storeItems)
    if (item.storePage == page) out.push_back(item);
}

// A strict comparison, as the standard sorts require; technologies with equal order count as
// equivalent.
bool GuildModel::compairTechInfo(const GuildTechInfoData& a, const GuildTechInfoData& b) {
  return a.order < b.order;
}

// Every requested bit must be held: with rights 6, mask 2 passes but mask 3 fails, because only
// bit 2 of it is present. Testing for a nonzero result instead would accept mask 3 and refuse mask
// 0.
bool GuildModel::selfPurviewMarkCheck(int mask) const { return (rightsMask & mask) == mask; }

bool GuildModel::isInApplyList(const std::string& name) const {
  for (const std::string& applied : m_applyGuilds)
    if (applied == name) return true;
  return false;
}

// Replaces the values, positions and bonuses the panel carries; members, technology and the other
// lists are saved separately. It does not lift the request limit, so whoever handles the reply has
// to call clearGuildRequest.
void GuildModel::savePanelInfo(const GuildPanelData& panel) {
  setPlayerGuild(panel.guildId, panel.guildName);
  panelValue2 = panel.value2;
  notice = panel.notice;
  panelText5 = panel.text5;
  flag = panel.flag;
  leaderId = panel.leaderId;
  leaderName = panel.leaderName;
  deputyName = panel.deputyName;
  level = panel.level;
  applyLevelLimit = panel.applyLevelLimit;
  devValue = panel.devValue;
  devNeeded = panel.devNeeded;
  panelValue14 = panel.value14;
  memberCount = panel.memberCount;
  memberLimit = panel.memberLimit;
  saveGuildPositionInfo(panel.positions);
  saveMoneyBonus(panel.moneyBonus);
  saveItemBonus(panel.itemBonus);
  dailyRewardAvailable = panel.dailyRewardAvailable;
  techContrib1 = panel.techContrib1;
  techContrib2 = panel.techContrib2;
  contribution = panel.contribution;
  totalContribution = panel.totalContribution;
  todayDev1 = panel.todayDev1;
  todayDev2 = panel.todayDev2;
  position = panel.position;
  rightsMask = panel.rightsMask;
  panelValue29 = panel.value29;
}

// Updates only what this body carries. Values it lacks, such as notice, flag and position, keep
// what the last panel set.
void GuildModel::saveManageInfo(const GuildManageData& manage) {
  setPlayerGuild(manage.guildId, manage.guildName);
  level = manage.level;
  panelValue14 = manage.value14;
  leaderName = manage.leaderName;
  devValue = manage.devValue;
  memberCount = manage.memberCount;
  memberLimit = manage.memberLimit;
  rightsMask = manage.rightsMask;
  manageText = manage.manageText;
  devNeeded = manage.devNeeded;
}

void GuildModel::doQuit() {
  // The player record is cleared before the windows close, so code that runs during their removal
  // already finds no guild.
  setPlayerGuild(0, std::string());
  m_applyGuilds.clear();
  if (ModuleManager* windows = ModuleManager::Instance())
    for (int type : kGuildModuleTypes) windows->removeModule(type);
}

void GuildModel::getTechItemIcon(const std::string& icon, std::string& out) {
  // The icon comes from the server.
  if (!isPlainName(icon)) {
    plat::log("[GuildModel] technology icon \"%s\" refused", icon.c_str());
    // The empty name is the sign of refusal: setupTechIcon loads no texture when it sees one.
    out.clear();
    return;
  }
  out = StringUtil::Format("guildtech_%s.jpg", icon.c_str());
}

// A formatted integer adds only digits and perhaps a minus sign, so the name check of the string
// overload is not needed: 12 gives "guildtech_12.jpg".
void GuildModel::getTechItemIcon(int icon, std::string& out) {
  out = StringUtil::Format("guildtech_%d.jpg", icon);
}

void GuildModel::setupTechIcon(const GuildTechInfoData& tech, plat::Node* node) {
  if (!node) return;
  std::string file;
  getTechItemIcon(tech.icon, file);
  // The cast gives null both for a missing node and for one that is not an image. In either case,
  // or with a refused icon, no texture is loaded, but the frame parts below are still hidden.
  auto* image = dynamic_cast<plat::ui::ImageView*>(plat::findByPath(node, "item_icon.item_icon"));
  if (image && !file.empty()) image->loadTexture(file);
  for (const char* path : {"item_icon.icon_frame", "item_icon.icon_clip", "item_icon.corner_bg",
                           "item_icon.icon_corner", "item_icon.txt_count"}) {
    if (plat::Node* part = plat::findByPath(node, path)) part->setVisible(false);
  }
}

// Repeats the initial values from the class declaration, so a field added there needs a line here
// or it carries over to the next use of the model.
void GuildModel::reset() {
  m_pageSize = kDefaultPageSize;
  m_curPage = 0;
  m_totalNum = 0;
  // Zero occurs only before list numbers have been saved, as saveGuildListNums stores at least 1.
  m_pageCount = 0;
  m_guildList.clear();
  m_members.clear();
  m_flags.clear();
  m_moneyBonus.clear();
  m_itemBonus.clear();
  m_applicants.clear();
  m_storeItems.clear();
  m_techList.clear();
  m_positions.clear();
  m_memberPrivileges.clear();
  m_events.clear();
  m_applyGuilds.clear();
  panelValue2 = 0;
  notice.clear();
  panelText5.clear();
  flag = 0;
  leaderId = 0;
  leaderName.clear();
  deputyName.clear();
  level = 0;
  applyLevelLimit = 0;
  devValue = 0;
  devNeeded = 0;
  panelValue14 = 0;
  memberCount = 0;
  memberLimit = 0;
  dailyRewardAvailable = false;
  techContrib1 = 0;
  techContrib2 = 0;
  contribution = 0;
  totalContribution = 0;
  todayDev1 = 0;
  todayDev2 = 0;
  position = 0;
  rightsMask = 0;
  panelValue29 = 0;
  manageText.clear();
  impeachLeaderName.clear();
  impeachValue = 0;
  impeachText.clear();
  eventPage = 0;
  eventValue = 0;
  guildMonthCardCount = 0;
  m_arrowAtDailyReward = false;
  // Without this, a panel request made just before the reset could hold back the first one after
  // it.
  clearGuildRequest();
}

}  // namespace zarn
