// What the client knows about guilds: one page of the guild list, the
// player's own guild (panel values, members, positions and their rights,
// applicants, store, technology, log, flags, bonuses), the guilds applied
// to and the player's own rights mask. The guild handlers fill it; the
// guild windows read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/BoundedList.h"
#include "data/GuildRecords.h"
#include "ui/framework/ModuleType.h"

namespace plat {
class Node;
}

namespace zarn {

class GuildModel : public Singleton<GuildModel> {
public:
  static constexpr int kDefaultPageSize = 10;
  // A panel request within this many ms of the last one is not sent again.
  static constexpr uint32_t kOpenGuildInterval = 5000;
  // The guild windows doQuit closes.
  static constexpr int kGuildModuleTypes[] = {
      module::kGuild,         module::kGuildLog,        module::kGuildSelectIcon,
      module::kGuildEditDesr, module::kGuildMemberInfo, module::kGuildTechUpgrade,
      module::kGuildTechInfo, module::kGuildTech,       module::kGuildRight};

  GuildModel() = default;
  ~GuildModel() override = default;

  // Sends the panel and the privilege requests, unless they went out less
  // than 5,001 ms ago and no panel reply lifted the limit since.
  void openGuildRequest();
  void clearGuildRequest();

  // Each list is replaced whole, in the order received.
  void saveGuildList(const std::vector<GuildData>& list) { m_guildList = list; }
  void saveGuildMembers(const std::vector<GuildMemberData>& list) { m_members = list; }
  void saveGuildFlagInfos(const std::vector<GuildFlagInfo>& list) { m_flags = list; }
  void saveMoneyBonus(const std::vector<KeyValuePairIntData>& list) { m_moneyBonus = list; }
  void saveItemBonus(const std::vector<KeyValuePairIntData>& list) { m_itemBonus = list; }
  void saveApplicantInfos(const std::vector<GuildApplicantData>& list) { m_applicants = list; }
  void saveStoreItems(const std::vector<GuildStoreItemData>& list) { m_storeItems = list; }
  void saveTechList(const std::vector<GuildTechInfoData>& list) { m_techList = list; }
  void saveGuildPositionInfo(const std::vector<GuildPositionData>& list) { m_positions = list; }
  void saveMemberPrivilege(const std::vector<KeyValuePairIntData>& list) { m_memberPrivileges = list; }
  void saveEventInfos(const std::vector<GuildEventData>& list) { m_events = list; }

  const std::vector<GuildData>& getGuildList() const { return m_guildList; }
  const std::vector<GuildMemberData>& getGuildMembers() const { return m_members; }
  const std::vector<GuildFlagInfo>& getGuildFlagInfos() const { return m_flags; }
  const std::vector<KeyValuePairIntData>& getMoneyBonus() const { return m_moneyBonus; }
  const std::vector<KeyValuePairIntData>& getItemBonus() const { return m_itemBonus; }
  const std::vector<GuildApplicantData>& getApplicantInfos() const { return m_applicants; }
  const std::vector<GuildStoreItemData>& getStoreItems() const { return m_storeItems; }
  const std::vector<GuildTechInfoData>& getTechList() const { return m_techList; }
  const std::vector<GuildPositionData>& getGuildPositionInfo() const { return m_positions; }
  const std::vector<KeyValuePairIntData>& getMemberPrivilegeList() const { return m_memberPrivileges; }
  const std::vector<GuildEventData>& getEventInfos() const { return m_events; }

  // Page count = ceil(total / page size), at least 1.
  void saveGuildListNums(int page, int total);
  int getCurPage() const { return m_curPage; }
  int getTotalNum() const { return m_totalNum; }
  int getPageCount() const { return m_pageCount; }
  int getPageSize() const { return m_pageSize; }

  // The first member with that id goes; the rest keep their order.
  void removeMember(const int64_t& id);
  // The first record with that id, or null; valid until that list is saved
  // again or the model is reset.
  const GuildMemberData* getGuildMemberById(int64_t id) const;
  const GuildPositionData* getGuildPositionInfoById(int id) const;
  const GuildTechInfoData* getTechByid(int id) const;
  // Overwrites the first record with the same id; an unknown id changes
  // nothing (false).
  bool updateTechInfo(const GuildTechInfoData& tech);
  // The store goods of one page, in order.
  void getStoreItemsById(int page, std::vector<GuildStoreItemData>& out) const;
  static bool compairTechInfo(const GuildTechInfoData& a, const GuildTechInfoData& b);

  // True when every bit of mask is in the own rights mask (0 always is).
  bool selfPurviewMarkCheck(int mask) const;
  bool isInApplyList(const std::string& name) const;
  // Pushed names past kMaxApplyGuilds drop the oldest.
  static constexpr std::size_t kMaxApplyGuilds = 200;
  void addApplyGuild(const std::string& name) {
    m_applyGuilds.push_back(name);
    dropOldest(m_applyGuilds, kMaxApplyGuilds, "GuildModel applied-to list");
  }
  void clearApplyList() { m_applyGuilds.clear(); }
  const std::vector<std::string>& getApplyGuilds() const { return m_applyGuilds; }

  // The panel (1869) and the management panel (1877): their values, and
  // the player record's guild id and name.
  void savePanelInfo(const GuildPanelData& panel);
  void saveManageInfo(const GuildManageData& manage);

  // After the player left the guild: no guild on the player record, no
  // applications, the guild windows closed.
  void doQuit();

  // out is empty for an icon that is no plain name.
  static void getTechItemIcon(const std::string& icon, std::string& out);
  static void getTechItemIcon(int icon, std::string& out);
  // Shows the technology's icon in a cell's "item_icon" and hides the
  // item frame parts around it.
  static void setupTechIcon(const GuildTechInfoData& tech, plat::Node* node);

  void reset();

  // Panel values, written by the guild handlers and read by the windows.
  int32_t panelValue2 = 0;
  std::string notice;
  std::string panelText5;
  int32_t flag = 0;
  int64_t leaderId = 0;
  std::string leaderName;
  std::string deputyName;
  int16_t level = 0;
  int16_t applyLevelLimit = 0;
  int32_t devValue = 0;
  int32_t devNeeded = 0;
  int16_t panelValue14 = 0;
  int16_t memberCount = 0;
  int16_t memberLimit = 0;
  bool dailyRewardAvailable = false;
  int32_t techContrib1 = 0;
  int32_t techContrib2 = 0;
  int32_t contribution = 0;       // spendable (guild coins); property 121
  int32_t totalContribution = 0;  // property 120
  int32_t todayDev1 = 0;
  int32_t todayDev2 = 0;
  int32_t position = 0;
  int32_t rightsMask = 0;
  int32_t panelValue29 = 0;
  std::string manageText;  // 1877 only
  // The impeachment panel (1895).
  std::string impeachLeaderName;
  int32_t impeachValue = 0;
  std::string impeachText;
  // The log's paging (1912); the log window reads neither.
  int16_t eventPage = 0;
  int16_t eventValue = 0;
  int16_t guildMonthCardCount = 0;  // 1914
  // The guide arrow points at the daily reward once while set.
  bool m_arrowAtDailyReward = false;
  // The client clock of the last panel request; only meaningful while
  // m_openGuildPending is set, since 0 is also a valid clock reading.
  uint32_t openGuildTime = 0;

private:
  bool m_openGuildPending = false;
  int m_curPage = 0;
  int m_totalNum = 0;
  int m_pageCount = 0;
  int m_pageSize = kDefaultPageSize;

  std::vector<GuildData> m_guildList;
  std::vector<GuildMemberData> m_members;
  std::vector<GuildFlagInfo> m_flags;
  std::vector<KeyValuePairIntData> m_moneyBonus;
  std::vector<KeyValuePairIntData> m_itemBonus;
  std::vector<GuildApplicantData> m_applicants;
  std::vector<GuildStoreItemData> m_storeItems;
  std::vector<GuildTechInfoData> m_techList;
  std::vector<GuildPositionData> m_positions;
  std::vector<KeyValuePairIntData> m_memberPrivileges;
  std::vector<GuildEventData> m_events;
  std::vector<std::string> m_applyGuilds;
};

}  // namespace zarn
