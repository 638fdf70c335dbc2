/*
 * Applies the human family's replies to the client's models. A full record replaces the player's
 * data; between full records, number changes arrive as code and value pairs. Each code is looked
 * up in one sorted table, whose row says where the value goes and which bit it adds to the change
 * mask. One event carrying the combined mask follows after the last pair. Some codes land outside
 * the player record, in the setting, guild or upgrade-check models, and those are skipped when
 * their model is absent.
 */
#include "net/protocol/HumanHandler.h"

#include <algorithm>
#include <iterator>

#include "app/MolvexSDKBridge.h"
#include "core/GameConfig.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GuideModel.h"
#include "data/GuildModel.h"
#include "data/PlayerModel.h"
#include "data/SettingModel.h"
#include "data/UpCheckModel.h"
#include "platform/Log.h"
#include "ui/shell/GuideManager.h"

namespace zarn {
namespace {

// Both property messages drop any other kind, and neither handler reads the object id that follows
// it.
constexpr short kOwnPlayer = 1;
constexpr int kGuildIdProperty = 201;

// The upgrade checks follow the resources and the experience pool.
void checkResource(int resId, int value) {
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateResData(resId, value);
}

void checkExpPool(int value) {
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateExpPoolData(value);
}

// One number property of 707: its code, the bit it sets in the change mask
// (0 for none) and where its value goes.
struct NumberProperty {
  // The key of a pair in message 707. The table is searched by halves, so codes must rise strictly
  // from row to row.
  int code;
  // Rows may share a bit when one listener refresh serves them all: the four unread mail counts,
  // 168 to 171, all use 0x40000000. A set bit therefore says that something in the group changed,
  // not which code.
  int maskBit;
  // A plain function pointer, so a row's lambda cannot capture; all it needs comes in through the
  // arguments. The human argument is the player's own mutable record, passed along to save each
  // row the lookup.
  void (*apply)(PlayerModel& player, HumanInfoData& human, int value);
};

// A property that writes one of the player's resources; a resource the
// record's list does not hold is skipped (logged there).
template <int ResId>
void applyResource(PlayerModel& player, HumanInfoData&, int value) {
  // The value is stored before the upgrade checks hear of it. They are told even when setResource
  // skipped a resource the list does not hold.
  player.setResource(ResId, value);
  checkResource(ResId, value);
}

using P = PlayerModel;
using H = HumanInfoData;

// clang-format off
constexpr NumberProperty kNumberProperties[] = {
    {101, 0x1,        [](P&, H& h, int v) { h.level = static_cast<int16_t>(v); }},
    {103, 0x8,        [](P&, H& h, int v) { h.value103 = static_cast<int16_t>(v); }},
    {105, 0x400000,   [](P&, H& h, int v) { h.flagId = static_cast<int16_t>(v); }},
    {106, 0x2,        [](P&, H& h, int v) { h.value106 = v; }},
    {107, 0x2,        [](P&, H& h, int v) { h.value107 = v; }},
    {108, 0,          [](P&, H&, int v) {
                        // This value belongs to SettingModel rather than the player record, and
                        // its row has no mask bit, so the change event does not announce it. Any
                        // non-zero value turns the setting on.
                        if (SettingModel* settings = SettingModel::Instance())
                          settings->setConsumeConfirm(v != 0);
                      }},
    {109, 0x10,       [](P&, H& h, int v) { h.value109 = v; }},
    {110, 0x200,      applyResource<1>},
    {112, 0x400,      applyResource<3>},
    {113, 0x800,      applyResource<4>},
    {114, 0x1000,     applyResource<5>},
    {115, 0x2000,     applyResource<6>},
    {116, 0x800000,   applyResource<7>},
    {119, 0x10000,    applyResource<10>},
    {120, 0x2000000,  [](P&, H&, int v) {
                        // Kept in the guild model, so it is dropped while there is none; the mask
                        // bit is set all the same.
                        if (GuildModel* guild = GuildModel::Instance()) guild->totalContribution = v;
                      }},
    {121, 0x4000000,  [](P&, H&, int v) {
                        if (GuildModel* guild = GuildModel::Instance()) guild->contribution = v;
                      }},
    {122, 0x20,       [](P&, H& h, int v) { h.tokens = v; }},
    {123, 0x40,       [](P&, H& h, int v) { h.attackTokens = v; }},
    {126, 0x20000,    [](P&, H& h, int v) { h.expPool = v; checkExpPool(v); }},
    {136, 0,          [](P&, H& h, int v) { h.value136 = v; }},
    {138, 0x200000,   [](P&, H& h, int v) { h.vipFlag = v != 0; }},
    {139, 0x400000,   [](P&, H& h, int v) { h.vipLevel = static_cast<int16_t>(v); }},
    {140, 0,          [](P& p, H&, int v) { p.addMailNum(v); }},
    {142, 0,          [](P& p, H&, int v) { p.setUndrawActivityBonus(v > 0); }},
    {145, 0x8000000,  [](P&, H& h, int v) { h.firstChargeDone = v != 0; }},
    {149, 0x4,        [](P& p, H& h, int v) { h.power = v; if (p.power < v) p.power = v; }},
    {150, 0x4,        [](P& p, H&, int v) { p.power = v; }},
    {151, 0x80,       [](P&, H& h, int v) { h.value151 = v; }},
    {153, 0,          [](P& p, H&, int v) { p.addGrowQuestNum(v); }},
    {154, 0,          [](P& p, H&, int v) { p.addDayQuestNum(v); }},
    {155, 0x8000,     [](P&, H& h, int v) { h.armyCapacity = v; }},
    {156, 0x40000,    [](P& p, H&, int v) { p.openedTrainSlots = v; }},
    {157, 0x80000,    [](P& p, H&, int v) { p.maxTrainSlots = v; }},
    {158, 0x4000,     [](P&, H& h, int v) { h.armyInUse = v; }},
    {159, 0x4,        [](P& p, H&, int v) { p.value159 = v; }},
    {161, 0,          [](P& p, H&, int v) { p.setSoldierFreeGacha(v); }},
    {162, 0,          [](P& p, H&, int v) { p.setPetFreeGacha(v); }},
    {163, 0,          [](P& p, H&, int v) { p.setFreeCloginbox(v); }},
    {164, 0x10000000, [](P& p, H&, int v) { p.unreadNoticeNum = v; }},
    {165, 0,          [](P& p, H&, int v) { p.addG1QuestNum(v); }},
    {166, 0,          [](P& p, H&, int v) { p.addG2QuestNum(v); }},
    {167, 0x20000000, [](P& p, H&, int v) { p.helpAvailable = v != 0; }},
    {168, 0x40000000, [](P& p, H&, int v) { p.privateMailUnread = v; }},
    {169, 0x40000000, [](P& p, H&, int v) { p.guildMailUnread = v; }},
    {170, 0x40000000, [](P& p, H&, int v) { p.systemMailUnread = v; }},
    {171, 0x40000000, [](P& p, H&, int v) { p.combatMailUnread = v; }},
    {172, 0,          [](P& p, H&, int v) { p.setLimitChargeReward(v); }},
    {401, 0x20,       [](P&, H& h, int v) { h.tokenMax = v; }},
    {402, 0x40,       [](P&, H& h, int v) { h.attackTokenMax = v; }},
};
// clang-format on

constexpr bool codesAscendOnce() {
  // Starts at 1 because each row is compared with the one before it. The test is >= and not >, so
  // a duplicate code fails as well as a misplaced one.
  for (std::size_t i = 1; i < std::size(kNumberProperties); ++i)
    if (kNumberProperties[i - 1].code >= kNumberProperties[i].code) return false;
  return true;
}
// Checked while compiling: a row in the wrong place would make the binary search miss codes
// silently at run time, so it stops the build instead.
static_assert(codesAscendOnce(), "one row per property code, in code order");

// The row of a code; null for codes the client does not know.
const NumberProperty* findNumberProperty(int code) {
  const NumberProperty* end = std::end(kNumberProperties);
  const NumberProperty* found =
      std::lower_bound(std::begin(kNumberProperties), end, code,
                       [](const NumberProperty& row, int wanted) { return row.code < wanted; });
  // lower_bound yields the first row whose code is not below the wanted one, which need not be a
  // match. Code 111 lands on row 112 and gives null through the comparison; code 500 runs past the
  // last row, 402, and gives end, which must be tested before it is dereferenced.
  return found != end && found->code == code ? found : nullptr;
}

// One number property; the mask bit is the caller's.
void applyNumber(PlayerModel& player, int code, int value) {
  // An unknown code is ignored, so one unfamiliar pair does not stop the rest of the message.
  if (const NumberProperty* property = findNumberProperty(code))
    property->apply(player, player.getMutableHuman(), value);
}

}  // namespace

int HumanHandler::propertyMaskBit(int code) {
  const NumberProperty* property = findNumberProperty(code);
  return property ? property->maskBit : 0;
}

void HumanHandler::GC_HUMAN_DETAIL_INFO(const HumanInfoData& human) {
  plat::log("HumanInfoData %d", human.discountPercent);
  // Stored before the event, so listeners read the new record from the model.
  if (PlayerModel* player = PlayerModel::Instance()) player->setHuman(human);
  ResponderManager::dispatch<kEventHumanDetailInfo>();
  const GameConfig* config = GameConfig::Instance();
  // Without a configuration there is no account or server to report. The record and the event are
  // already dealt with by then, so only the SDK call is skipped.
  if (!config) return;
  const char* sdkUserId = config->sdkUserId().c_str();
  const char* address = config->chosenServerAddress().c_str();
  const char* server = config->chosenServerName().c_str();
  // A new role is bound to the SDK account, an existing one only updated. Name and level come from
  // the message itself, so this works without a player model.
  if (config->isNewRole()) {
    MolvexSDKBridge::bindGameUserInfo(sdkUserId, human.name.c_str(), address, server, human.level);
  } else {
    MolvexSDKBridge::updateGameUserInfo(sdkUserId, human.name.c_str(), address, server, human.level);
  }
}

void HumanHandler::GC_PROPERTY_CHANGED_NUMBER(short kind, long long,
                                              const std::vector<KeyValuePairIntData>& pairs) {
  PlayerModel* player = PlayerModel::Instance();
  // Changes amend a full record, so the whole message is dropped, with no event, until one is
  // ready.
  if (!player || !player->isHumanDataReady() || kind != kOwnPlayer) return;
  int mask = 0;
  // Pairs must be applied in the order received. Code 149 raises the player's power to at least
  // its value, while 150 sets it outright: 149 with 600 and then 150 with 550 leaves 550, the
  // reverse order leaves 600.
  for (const KeyValuePairIntData& pair : pairs) {
    applyNumber(*player, pair.key, pair.value);
    // Bits add up over the message: codes 101 and 122 give 0x1 | 0x20 = 0x21. Codes without a bit,
    // known or not, contribute 0.
    mask |= propertyMaskBit(pair.key);
  }
  // Raised once, after the last pair, so listeners never see a half-applied message. It is raised
  // even when the mask is 0.
  ResponderManager::dispatch<kEventPropertyChanged>(mask);
}

void HumanHandler::GC_PROPERTY_CHANGED_STRING(short kind, long long,
                                              const std::vector<KeyValuePairStringData>& pairs) {
  PlayerModel* player = PlayerModel::Instance();
  if (!player || kind != kOwnPlayer) return;
  // Other string properties are passed over. The text "1F" is stored as 31, and no event announces
  // the new id.
  for (const KeyValuePairStringData& pair : pairs)
    if (pair.key == kGuildIdProperty) player->getMutableHuman().guildId = StringUtil::ParseHexI64(pair.value);
}

void HumanHandler::GC_GET_OPENED_FUNC_LIST(const std::vector<short>&) {}

// The card is kept in no model, and the event passes a pointer to the caller's object. A listener
// that needs the data later has to copy it.
void HumanHandler::GC_OTHER_ROLE_INFO(QueryHumanInfoData& card) {
  ResponderManager::dispatch<kEventOtherRoleInfo>(&card);
}

void HumanHandler::GC_COLLECT_SALARY(int, int) {}

void HumanHandler::GC_LOAD_NEWBIE_GUIDE_DATA(const std::string& progress) {
  // Loaded before the event, so a tutorial started by a listener finds its progress. The event is
  // raised even without a guide model.
  if (GuideModel* guides = GuideModel::Instance()) guides->loadData(progress);
  ResponderManager::dispatch<kEventLoadNewbieGuideData>();
}

void HumanHandler::GC_SAVE_NEWBIE_GUIDE_DATA() {}

void HumanHandler::GC_RESOURCE_OVERALL_INFO(const std::vector<ResourceOverallInfoData>& lines) {
  // The lines are saved first; the event carries no data, so listeners read them from the player
  // model.
  if (PlayerModel* player = PlayerModel::Instance()) player->saveResInfoDatas(lines);
  ResponderManager::dispatch<kEventResourceOverallInfo>();
}

void HumanHandler::GC_SPECIAL_GUIDE_TRIGGERED(int guideId) {
  // Calls the guide manager directly instead of raising an event; without one the trigger is lost.
  if (GuideManager* guide = GuideManager::Instance()) guide->showSpGuide(guideId);
}

}  // namespace zarn
