// The logged-in player's state that no feature model owns: the player
// record with its resources, the scenes, the time queues, the resource
// overview and the badge counters of the HUD.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "data/PlayerRecords.h"

namespace zarn {

// The counters of one time queue.
struct SCdQueueCount {
  int16_t busy = 0;    // slots whose remaining time is above 0
  int16_t opened = 0;  // slots that are opened
};

class PlayerModel : public Singleton<PlayerModel> {
public:
  // The server switch that turns the accessory upgrade discount on.
  static constexpr int kAccessoryDiscountSwitch = 1006;

  using SceneMap = std::unordered_map<int16_t, SceneInfoData>;
  using CdMap = std::map<int16_t, std::vector<CdQueueInfoData>>;
  using CdCountMap = std::map<int16_t, SCdQueueCount>;

  // Makes itself the source of the player's faction.
  PlayerModel();
  ~PlayerModel() override;

  // Player record and resources.
  void setHuman(const HumanInfoData& human);
  const HumanInfoData& getHuman() const { return m_human; }
  HumanInfoData& getMutableHuman() { return m_human; }
  bool isHumanDataReady() const { return m_humanReady; }
  // An id the resource vector does not hold (a negative one too) never
  // blocks: it counts as enough.
  bool isResEnough(int resId, int amount) const;
  // The amount of resource resId, 0 for an id the vector does not hold.
  int getResource(int resId) const;
  // Stores the amount when the vector holds resId; an id beyond it is
  // logged and skipped (false), so a property change cannot grow the vector.
  bool setResource(int resId, int amount);
  float getAccessorieUpgradeDiscount() const;
  // Role creation's countries of a faction, in table order.
  static int getCountryId(int faction);
  static void getCountryIds(int faction, std::vector<int>& ids);

  // Scenes.
  void saveSceneInfos(const std::vector<SceneInfoData>& scenes);
  void updateSceneInfo(const SceneInfoData& scene);
  const SceneInfoData* getSceneData(short id) const;
  const SceneMap& getSceneDatas() const { return m_scenes; }
  SceneMap& getMutableSceneDatas() { return m_scenes; }
  bool isSceneDataReady() const { return m_scenesReady; }

  // Time queues, by queue type.
  void saveCdDatas(const std::vector<CdQueueInfoData>& slots);
  // Known slots only: a type or slot index not stored is skipped.
  void updateCdDatas(const std::vector<CdQueueInfoData>& slots);
  // A local countdown reached remaining.
  void updateCdData(short type, int slotIndex, int remaining);
  const std::vector<CdQueueInfoData>* getCdDatasByType(short type) const;
  const SCdQueueCount* getCdCountsByType(short type) const;
  const CdMap& getCdDatas() const { return m_cdDatas; }
  const CdCountMap& getCdCounts() const { return m_cdCounts; }
  bool isCdFree(short type) const;
  // Asks for the first unopened slot; a full queue shows
  // "queue_alreay_opened_max" and sends nothing.
  bool buyCdQueue(short type);

  void saveResInfoDatas(const std::vector<ResourceOverallInfoData>& lines);
  const std::vector<ResourceOverallInfoData>& getResInfoDatas() const { return m_resInfos; }

  // Badge counters: each stores the value, then raises its event.
  void addMailNum(int n);
  void addGrowQuestNum(int n);
  void addDayQuestNum(int n);
  void addG1QuestNum(int n);
  void addG2QuestNum(int n);
  void setUndrawActivityBonus(bool undrawn);
  void setSoldierFreeGacha(int value);
  void setPetFreeGacha(int value);
  void setFreeCloginbox(int value);
  void setLimitChargeReward(int value);
  void resetMailNum();
  void resetQuestNum();

  int getMailNoticeNum() const { return m_mailNum; }
  int getG1QuestNoticeNum() const { return m_g1QuestNum; }
  int getG2QuestNoticeNum() const { return m_g2QuestNum; }
  int getDailyQuestNoticeNum() const { return m_dayQuestNum; }
  int getGrowQuestNoticeNum() const { return m_growQuestNum; }
  // Growth plus daily, as the HUD shows it.
  int getQuestNoticeNum() const { return m_growQuestNum + m_dayQuestNum; }
  bool getUndrawActivityBonus() const { return m_undrawActivityBonus; }
  int getSoldierFreeGacha() const { return m_soldierFreeGacha; }
  int getPetFreeGacha() const { return m_petFreeGacha; }
  int getFreeCloginbox() const { return m_freeCloginbox; }
  bool getLimitChargeReward() const { return m_limitChargeReward; }

  // Forgets the per-player state; the record's content stays until the
  // next login overwrites it.
  void reset();

  // Values the property-change handler writes directly, by property code.
  int power = 0;               // 150, raised by 149; the HUD's fighting power
  int openedTrainSlots = 0;    // 156, officer training slots opened
  int maxTrainSlots = 0;       // 157
  int value159 = 0;            // 159
  int unreadNoticeNum = 0;     // 164, unread game notices
  bool helpAvailable = false;  // 167, the HUD's help button
  int privateMailUnread = 0;   // 168
  int guildMailUnread = 0;     // 169
  int systemMailUnread = 0;    // 170
  int combatMailUnread = 0;    // 171

private:
  // The stored slot of that type and index, or null.
  CdQueueInfoData* findSlot(short type, int slotIndex);
  static void adjustBusy(SCdQueueCount& count, int oldRemaining, int newRemaining);

  HumanInfoData m_human;
  bool m_humanReady = false;
  SceneMap m_scenes;
  bool m_scenesReady = false;
  CdMap m_cdDatas;
  CdCountMap m_cdCounts;
  std::vector<ResourceOverallInfoData> m_resInfos;

  int m_growQuestNum = 0;
  int m_g1QuestNum = 0;
  int m_g2QuestNum = 0;
  int m_dayQuestNum = 0;
  int m_mailNum = 0;
  bool m_undrawActivityBonus = false;
  bool m_limitChargeReward = false;
  int m_soldierFreeGacha = 0;
  int m_petFreeGacha = 0;
  int m_freeCloginbox = 0;
};

}  // namespace zarn
