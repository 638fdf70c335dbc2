/*
 * Holds the logged-in player's record, scenes, time queues and badge counters, and passes their
 * changes on to the rest of the game. Storing the record also sets the global faction and the SDK
 * alias; reset and destruction return the faction to its default. The time queues live in two maps
 * by queue type, one with the slots and one with their counts, and every slot change must keep
 * both in step. Counter setters store before they dispatch, so a handler that reads the model sees
 * the new value.
 */
#include "data/PlayerModel.h"

#include "app/MolvexSDKBridge.h"
#include "core/PlayerFaction.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GameFuncModel.h"
#include "data/ModelUi.h"
#include "data/RecordStore.h"
#include "data/StoredTime.h"
#include "data/template/RoleTemplates.h"
#include "net/protocol/CdCGMessage.h"
#include "platform/Log.h"

namespace zarn {

PlayerModel::PlayerModel() = default;

// Without a record the faction is the default again.
PlayerModel::~PlayerModel() { PlayerFaction::set(PlayerFaction::kDefault); }

// The record is copied first because the faction and the alias are both read from the stored copy.
void PlayerModel::setHuman(const HumanInfoData& human) {
  m_human = human;
  m_humanReady = true;
  PlayerFaction::set(m_human.allianceId);
  const std::string alias = StringUtil::Format("%lld", static_cast<long long>(m_human.playerId));
  MolvexSDKBridge::setAlias(alias.c_str());
}

bool PlayerModel::isResEnough(int resId, int amount) const {
  // The cast folds both bounds into one test: -1 becomes a huge unsigned number and so lies beyond
  // the vector.
  if (static_cast<unsigned>(resId) >= m_human.resources.size()) return true;
  return m_human.resources[static_cast<unsigned>(resId)] >= amount;
}

int PlayerModel::getResource(int resId) const {
  if (static_cast<unsigned>(resId) >= m_human.resources.size()) return 0;
  return m_human.resources[static_cast<unsigned>(resId)];
}

bool PlayerModel::setResource(int resId, int amount) {
  if (static_cast<unsigned>(resId) >= m_human.resources.size()) {
    plat::log("[PlayerModel] resource %d is beyond the player's %zu resources; change skipped", resId,
              m_human.resources.size());
    return false;
  }
  m_human.resources[static_cast<unsigned>(resId)] = amount;
  return true;
}

// Returns a price factor, not a percentage: 20 percent off gives (100 - 20) / 100 = 0.8. A
// discount of 100 or more would make the price zero or negative, so it yields 1, the full price,
// as does a closed switch.
float PlayerModel::getAccessorieUpgradeDiscount() const {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  if (!funcs || !funcs->isServerFuncOpened(kAccessoryDiscountSwitch)) return 1.0f;
  const float discount = (100.0f - static_cast<float>(m_human.discountPercent)) / 100.0f;
  return discount <= 0.0f ? 1.0f : discount;
}

// 0 means that no row matched or the table is absent; otherwise the first match in table order
// wins.
int PlayerModel::getCountryId(int faction) {
  const auto* table = CreateTemplate::Instance();
  if (!table) return 0;
  for (const auto& [id, row] : table->getAll())
    if (row.allianceId == faction) return id;
  return 0;
}

void PlayerModel::getCountryIds(int faction, std::vector<int>& ids) {
  ids.clear();
  const auto* table = CreateTemplate::Instance();
  if (!table) return;
  for (const auto& [id, row] : table->getAll())
    if (row.allianceId == faction) ids.push_back(id);
}

namespace {
int16_t sceneIdOf(const SceneInfoData& scene) { return scene.sceneId; }
}  // namespace

void PlayerModel::saveSceneInfos(const std::vector<SceneInfoData>& scenes) {
  saveRecords(m_scenes, scenes, sceneIdOf);
}

void PlayerModel::updateSceneInfo(const SceneInfoData& scene) { updateRecord(m_scenes, scene, sceneIdOf); }

const SceneInfoData* PlayerModel::getSceneData(short id) const { return findRecord(m_scenes, id); }

// Rebuilds slots and counts together from nothing. Three slots of one type with 0, 30 and 60
// remaining, the first two opened, give busy 2 and opened 2.
void PlayerModel::saveCdDatas(const std::vector<CdQueueInfoData>& slots) {
  m_cdDatas.clear();
  m_cdCounts.clear();
  for (const CdQueueInfoData& slot : slots) {
    const int16_t type = static_cast<int16_t>(slot.queueType);
    // Both entries are created here together, so a type that has slots has counts as well.
    std::vector<CdQueueInfoData>& list = m_cdDatas[type];
    SCdQueueCount& count = m_cdCounts[type];
    list.push_back(slot);
    list.back().storedTime = storedTimeNow();
    if (slot.remaining > 0) ++count.busy;
    if (slot.opened) ++count.opened;
  }
}

// Only crossing zero moves the counter: 30 to 10 changes nothing, 30 to 0 takes one off, 0 to 30
// adds one.
void PlayerModel::adjustBusy(SCdQueueCount& count, int oldRemaining, int newRemaining) {
  if (oldRemaining > 0 && newRemaining <= 0) --count.busy;
  if (oldRemaining <= 0 && newRemaining > 0) ++count.busy;
}

// The pointer leads into the stored vector and is valid until the next saveCdDatas or reset.
CdQueueInfoData* PlayerModel::findSlot(short type, int slotIndex) {
  auto list = m_cdDatas.find(type);
  if (list == m_cdDatas.end()) return nullptr;
  for (CdQueueInfoData& slot : list->second)
    if (slot.slotIndex == slotIndex) return &slot;
  return nullptr;
}

void PlayerModel::updateCdDatas(const std::vector<CdQueueInfoData>& slots) {
  for (const CdQueueInfoData& update : slots) {
    const int16_t type = static_cast<int16_t>(update.queueType);
    CdQueueInfoData* slot = findSlot(type, update.slotIndex);
    if (!slot) continue;
    SCdQueueCount& count = m_cdCounts[type];
    // The counts compare the old slot with the new one, so they must be adjusted before the slot
    // is overwritten below.
    adjustBusy(count, slot->remaining, update.remaining);
    if (update.opened && !slot->opened) ++count.opened;
    if (!update.opened && slot->opened) --count.opened;
    // Only the changing fields are taken over; the others keep what the full list stored.
    slot->remaining = update.remaining;
    slot->opened = update.opened;
    slot->idle = update.idle;
    slot->storedTime = storedTimeNow();
  }
}

void PlayerModel::updateCdData(short type, int slotIndex, int remaining) {
  CdQueueInfoData* slot = findSlot(type, slotIndex);
  if (!slot) return;
  adjustBusy(m_cdCounts[type], slot->remaining, remaining);
  slot->remaining = remaining;
  slot->storedTime = storedTimeNow();
  // A finished countdown frees the slot locally, so isCdFree can report it without waiting for
  // another record.
  if (!slot->idle && remaining <= 0) slot->idle = true;
}

const std::vector<CdQueueInfoData>* PlayerModel::getCdDatasByType(short type) const {
  auto it = m_cdDatas.find(type);
  return it == m_cdDatas.end() ? nullptr : &it->second;
}

const SCdQueueCount* PlayerModel::getCdCountsByType(short type) const {
  auto it = m_cdCounts.find(type);
  return it == m_cdCounts.end() ? nullptr : &it->second;
}

// A slot must be both opened and idle to count; a type with no stored slots is not free.
bool PlayerModel::isCdFree(short type) const {
  const std::vector<CdQueueInfoData>* slots = getCdDatasByType(type);
  if (!slots) return false;
  for (const CdQueueInfoData& slot : *slots)
    if (slot.opened && slot.idle) return true;
  return false;
}

// True means that the request was sent; nothing stored changes here. A type with no stored slots
// returns false without a tip.
bool PlayerModel::buyCdQueue(short type) {
  const std::vector<CdQueueInfoData>* slots = getCdDatasByType(type);
  if (!slots) return false;
  for (const CdQueueInfoData& slot : *slots) {
    if (slot.opened) continue;
    // A negative index cannot be requested, so the search ends and the full-queue tip is shown.
    if (slot.slotIndex < 0) break;
    CdCGMessage::CG_ADD_CD(type, static_cast<short>(slot.slotIndex));
    return true;
  }
  ModelUi::showTip("queue_alreay_opened_max");
  return false;
}

void PlayerModel::saveResInfoDatas(const std::vector<ResourceOverallInfoData>& lines) { m_resInfos = lines; }

void PlayerModel::addMailNum(int n) {
  m_mailNum = n;
  ResponderManager::dispatch<kEventMailNotice>(n);
}

// The event carries the sum shown on the badge, not n alone: growth 3 with daily 2 raises 5.
// addDayQuestNum mirrors this.
void PlayerModel::addGrowQuestNum(int n) {
  m_growQuestNum = n;
  ResponderManager::dispatch<kEventQuestNotice>(n + m_dayQuestNum);
}

void PlayerModel::addDayQuestNum(int n) {
  m_dayQuestNum = n;
  ResponderManager::dispatch<kEventQuestNotice>(n + m_growQuestNum);
}

// Raises the same event with another sum: G1, G2 and daily, without growth. With 1, 2 and 4 it
// raises 7.
void PlayerModel::addG1QuestNum(int n) {
  m_g1QuestNum = n;
  ResponderManager::dispatch<kEventQuestNotice>(n + m_g2QuestNum + m_dayQuestNum);
}

void PlayerModel::addG2QuestNum(int n) {
  m_g2QuestNum = n;
  ResponderManager::dispatch<kEventQuestNotice>(n + m_g1QuestNum + m_dayQuestNum);
}

void PlayerModel::setUndrawActivityBonus(bool undrawn) {
  m_undrawActivityBonus = undrawn;
  ResponderManager::dispatch<kEventActivityBonus>(static_cast<int>(undrawn));
}

// This event carries no value, so handlers must read it from the model; the three setters below do
// the same.
void PlayerModel::setSoldierFreeGacha(int value) {
  m_soldierFreeGacha = value;
  ResponderManager::dispatch<kEventSoldierFreeGacha>();
}

void PlayerModel::setPetFreeGacha(int value) {
  m_petFreeGacha = value;
  ResponderManager::dispatch<kEventPetFreeGacha>();
}

void PlayerModel::setFreeCloginbox(int value) {
  m_freeCloginbox = value;
  ResponderManager::dispatch<kEventFreeCloginbox>();
}

void PlayerModel::setLimitChargeReward(int value) {
  // Any nonzero value, negative ones included, counts as a waiting reward.
  m_limitChargeReward = value != 0;
  ResponderManager::dispatch<kEventLimitChargeReward>();
}

void PlayerModel::resetMailNum() {
  m_mailNum = 0;
  ResponderManager::dispatch<kEventMailNotice>(0);
}

// Both counters are cleared before the single event, so no handler sees a half-reset sum.
void PlayerModel::resetQuestNum() {
  m_growQuestNum = 0;
  m_dayQuestNum = 0;
  ResponderManager::dispatch<kEventQuestNotice>(0);
}

// Raises no badge events; whoever shows the counters must refresh by other means.
void PlayerModel::reset() {
  m_growQuestNum = 0;
  m_dayQuestNum = 0;
  m_mailNum = 0;
  m_undrawActivityBonus = false;
  m_soldierFreeGacha = 0;
  m_petFreeGacha = 0;
  m_freeCloginbox = 0;
  openedTrainSlots = 0;
  maxTrainSlots = 0;
  unreadNoticeNum = 0;
  // The old amounts remain readable through isResEnough and getResource, so this flag is what
  // tells a current record from a left-over one.
  m_humanReady = false;
  PlayerFaction::set(PlayerFaction::kDefault);
  m_scenes.clear();
  m_scenesReady = false;
  m_cdDatas.clear();
  m_cdCounts.clear();
  m_resInfos.clear();
}

}  // namespace zarn
