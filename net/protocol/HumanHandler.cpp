#include "net/protocol/HumanHandler.h"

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

constexpr short kOwnPlayer = 1;
constexpr int kGuildIdProperty = 201;

// The upgrade checks follow the resources and the experience pool.
void checkResource(int resId, int value) {
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateResData(resId, value);
}

void checkExpPool(int value) {
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateExpPoolData(value);
}

// The resource id a property code writes, 0 for none.
int resourceOfProperty(int code) {
  switch (code) {
    case 110:
      return 1;
    case 112:
      return 3;
    case 113:
      return 4;
    case 114:
      return 5;
    case 115:
      return 6;
    case 116:
      return 7;
    case 119:
      return 10;
    default:
      return 0;
  }
}

// One number property; the mask bit is the caller's.
void applyNumber(PlayerModel& player, int code, int value) {
  HumanInfoData& human = player.getMutableHuman();
  if (const int resId = resourceOfProperty(code)) {
    // A resource the record's list does not hold is skipped (logged there).
    player.setResource(resId, value);
    checkResource(resId, value);
    return;
  }
  switch (code) {
    case 101:
      human.level = static_cast<int16_t>(value);
      break;
    case 103:
      human.value103 = static_cast<int16_t>(value);
      break;
    case 105:
      human.flagId = static_cast<int16_t>(value);
      break;
    case 106:
      human.value106 = value;
      break;
    case 107:
      human.value107 = value;
      break;
    case 108:
      if (SettingModel* settings = SettingModel::Instance()) settings->setConsumeConfirm(value != 0);
      break;
    case 109:
      human.value109 = value;
      break;
    case 120:
      if (GuildModel* guild = GuildModel::Instance()) guild->totalContribution = value;
      break;
    case 121:
      if (GuildModel* guild = GuildModel::Instance()) guild->contribution = value;
      break;
    case 122:
      human.tokens = value;
      break;
    case 123:
      human.attackTokens = value;
      break;
    case 126:
      human.expPool = value;
      checkExpPool(value);
      break;
    case 136:
      human.value136 = value;
      break;
    case 138:
      human.vipFlag = value != 0;
      break;
    case 139:
      human.vipLevel = static_cast<int16_t>(value);
      break;
    case 140:
      player.addMailNum(value);
      break;
    case 142:
      player.setUndrawActivityBonus(value > 0);
      break;
    case 145:
      human.firstChargeDone = value != 0;
      break;
    case 149:
      human.power = value;
      if (player.power < value) player.power = value;
      break;
    case 150:
      player.power = value;
      break;
    case 151:
      human.value151 = value;
      break;
    case 153:
      player.addGrowQuestNum(value);
      break;
    case 154:
      player.addDayQuestNum(value);
      break;
    case 155:
      human.armyCapacity = value;
      break;
    case 156:
      player.openedTrainSlots = value;
      break;
    case 157:
      player.maxTrainSlots = value;
      break;
    case 158:
      human.armyInUse = value;
      break;
    case 159:
      player.value159 = value;
      break;
    case 161:
      player.setSoldierFreeGacha(value);
      break;
    case 162:
      player.setPetFreeGacha(value);
      break;
    case 163:
      player.setFreeCloginbox(value);
      break;
    case 164:
      player.unreadNoticeNum = value;
      break;
    case 165:
      player.addG1QuestNum(value);
      break;
    case 166:
      player.addG2QuestNum(value);
      break;
    case 167:
      player.helpAvailable = value != 0;
      break;
    case 168:
      player.privateMailUnread = value;
      break;
    case 169:
      player.guildMailUnread = value;
      break;
    case 170:
      player.systemMailUnread = value;
      break;
    case 171:
      player.combatMailUnread = value;
      break;
    case 172:
      player.setLimitChargeReward(value);
      break;
    case 401:
      human.tokenMax = value;
      break;
    case 402:
      human.attackTokenMax = value;
      break;
    default:
      break;
  }
}

}  // namespace

int HumanHandler::propertyMaskBit(int code) {
  switch (code) {
    case 101:
      return 0x1;
    case 106:
    case 107:
      return 0x2;
    case 149:
    case 150:
    case 159:
      return 0x4;
    case 103:
      return 0x8;
    case 109:
      return 0x10;
    case 122:
    case 401:
      return 0x20;
    case 123:
    case 402:
      return 0x40;
    case 151:
      return 0x80;
    case 110:
      return 0x200;
    case 112:
      return 0x400;
    case 113:
      return 0x800;
    case 114:
      return 0x1000;
    case 115:
      return 0x2000;
    case 158:
      return 0x4000;
    case 155:
      return 0x8000;
    case 119:
      return 0x10000;
    case 126:
      return 0x20000;
    case 156:
      return 0x40000;
    case 157:
      return 0x80000;
    case 138:
      return 0x200000;
    case 105:
    case 139:
      return 0x400000;
    case 116:
      return 0x800000;
    case 120:
      return 0x2000000;
    case 121:
      return 0x4000000;
    case 145:
      return 0x8000000;
    case 164:
      return 0x10000000;
    case 167:
      return 0x20000000;
    case 168:
    case 169:
    case 170:
    case 171:
      return 0x40000000;
    default:
      return 0;
  }
}

void HumanHandler::GC_HUMAN_DETAIL_INFO(const HumanInfoData& human) {
  plat::log("HumanInfoData %d", human.discountPercent);
  if (PlayerModel* player = PlayerModel::Instance()) player->setHuman(human);
  ResponderManager::dispatch<kEventHumanDetailInfo>();
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  const char* sdkUserId = config->sdkUserId().c_str();
  const char* address = config->chosenServerAddress().c_str();
  const char* server = config->chosenServerName().c_str();
  if (config->isNewRole()) {
    MolvexSDKBridge::bindGameUserInfo(sdkUserId, human.name.c_str(), address, server, human.level);
  } else {
    MolvexSDKBridge::updateGameUserInfo(sdkUserId, human.name.c_str(), address, server, human.level);
  }
}

void HumanHandler::GC_PROPERTY_CHANGED_NUMBER(short kind, long long,
                                              const std::vector<KeyValuePairIntData>& pairs) {
  PlayerModel* player = PlayerModel::Instance();
  if (!player || !player->isHumanDataReady() || kind != kOwnPlayer) return;
  int mask = 0;
  for (const KeyValuePairIntData& pair : pairs) {
    applyNumber(*player, pair.key, pair.value);
    mask |= propertyMaskBit(pair.key);
  }
  ResponderManager::dispatch<kEventPropertyChanged>(mask);
}

void HumanHandler::GC_PROPERTY_CHANGED_STRING(short kind, long long,
                                              const std::vector<KeyValuePairStringData>& pairs) {
  PlayerModel* player = PlayerModel::Instance();
  if (!player || kind != kOwnPlayer) return;
  for (const KeyValuePairStringData& pair : pairs)
    if (pair.key == kGuildIdProperty) player->getMutableHuman().guildId = StringUtil::ParseHexI64(pair.value);
}

void HumanHandler::GC_GET_OPENED_FUNC_LIST(const std::vector<short>&) {}

void HumanHandler::GC_OTHER_ROLE_INFO(QueryHumanInfoData& card) {
  ResponderManager::dispatch<kEventOtherRoleInfo>(&card);
}

void HumanHandler::GC_COLLECT_SALARY(int, int) {}

void HumanHandler::GC_LOAD_NEWBIE_GUIDE_DATA(const std::string& progress) {
  if (GuideModel* guides = GuideModel::Instance()) guides->loadData(progress);
  ResponderManager::dispatch<kEventLoadNewbieGuideData>();
}

void HumanHandler::GC_SAVE_NEWBIE_GUIDE_DATA() {}

void HumanHandler::GC_RESOURCE_OVERALL_INFO(const std::vector<ResourceOverallInfoData>& lines) {
  if (PlayerModel* player = PlayerModel::Instance()) player->saveResInfoDatas(lines);
  ResponderManager::dispatch<kEventResourceOverallInfo>();
}

void HumanHandler::GC_SPECIAL_GUIDE_TRIGGERED(int guideId) {
  if (GuideManager* guide = GuideManager::Instance()) guide->showSpGuide(guideId);
}

}  // namespace zarn
