// Window ids, one per window class; the classes' names are beside them.
#pragma once

namespace zarn {

using ModuleType = int;

namespace module {
// Tab views, embedded panels and other windows that are never registered.
constexpr ModuleType kNone = -1;
constexpr ModuleType kLogin = 1;       // LoginModule
constexpr ModuleType kMainCity = 2;    // MainCityModule
constexpr ModuleType kWorld = 3;       // WorldModule
constexpr ModuleType kMainFace = 4;    // MainFaceModule
constexpr ModuleType kFight = 5;       // FightModule
constexpr ModuleType kChat = 6;        // ChatModule
constexpr ModuleType kExpedition = 7;  // ExpeditionModule
// 8 and 9 have no window.
constexpr ModuleType kPCLogin = 10;                  // PCLoginModule
constexpr ModuleType kGM = 11;                       // GMModule
constexpr ModuleType kMission = 12;                  // MissionModule2
constexpr ModuleType kMissionNpc = 13;               // MissionNpcModule
constexpr ModuleType kMissionSweep = 14;             // MissionSweepModule
constexpr ModuleType kSilingbu = 15;                 // SilingbuModule: headquarters
constexpr ModuleType kJungongchang = 16;             // JungongchangModule: military factory
constexpr ModuleType kJunxiao = 17;                  // JunxiaoModule: military academy
constexpr ModuleType kBingying = 18;                 // BingyingModule: barracks
constexpr ModuleType kWeixiuchang = 19;              // WeixiuchangModule: repair factory
constexpr ModuleType kKeyan = 20;                    // KeyanModule: research institute
constexpr ModuleType kKongjunjidi = 21;              // KongjunjidiModule: air-force base
constexpr ModuleType kZhanhao = 22;                  // ZhanhaoModule
constexpr ModuleType kJiqiangdiaobao = 23;           // JiqiangdiaobaoModule
constexpr ModuleType kGuidaopao = 24;                // GuidaopaoModule
constexpr ModuleType kYaosaopao = 25;                // YaosaopaoModule
constexpr ModuleType kZhubichang = 26;               // ZhubichangModule
constexpr ModuleType kZhanjian = 27;                 // ZhanjianModule
constexpr ModuleType kJuntuan = 28;                  // JuntuanModule
constexpr ModuleType kYeliangchang = 29;             // YeliangchangModule
constexpr ModuleType kLianyouchang = 30;             // LianyouchangModule
constexpr ModuleType kNongtian = 31;                 // NongtianModule
constexpr ModuleType kTipsAsk = 32;                  // TipsPanelAskModule
constexpr ModuleType kTipsInfo = 33;                 // TipsPanelInfoModule
constexpr ModuleType kResNotice = 34;                // TipsResNotice
constexpr ModuleType kQueueList = 35;                // QueueListModule
constexpr ModuleType kQueueTips = 36;                // QueueTipsModule
constexpr ModuleType kBuildArmy = 37;                // BuildArmyModule
constexpr ModuleType kChooseCrew = 38;               // ChooseCrewModule
constexpr ModuleType kChooseArmy = 39;               // ChooseArmyModule
constexpr ModuleType kBag = 40;                      // BagModule
constexpr ModuleType kPetDetail = 41;                // PetDetailModule
constexpr ModuleType kSoldierDetail = 42;            // SoldierDetailModule
constexpr ModuleType kArmy = 43;                     // ArmyModule
constexpr ModuleType kArmyRepair = 44;               // ArmyRepairModule
constexpr ModuleType kArmyRecycle = 45;              // ArmyRecycleModule
constexpr ModuleType kArmyDisband = 46;              // ArmyDisbandModule
constexpr ModuleType kChoosePet = 47;                // ChoosePetModule
constexpr ModuleType kAccessoryUpgradeInfo = 48;     // AccessoryUpgradeInfoModule
constexpr ModuleType kAccessoryBlueprint = 49;       // AccessoryBlueprintModule
constexpr ModuleType kSoldierSkillUpgrade = 50;      // SoldierSkillUpgradeModule
constexpr ModuleType kTechDetail = 51;               // TechDetailModule
constexpr ModuleType kArrayInfo = 52;                // ArrayInfoModule
constexpr ModuleType kPetInfo = 53;                  // PetInfoModule
constexpr ModuleType kPetAllocateExp = 54;           // PetAllocateExpPanel
constexpr ModuleType kSoldierInfo = 55;              // SoldierInfoModule
constexpr ModuleType kGuild = 56;                    // GuildModule
constexpr ModuleType kGuildInfo = 57;                // GuildInfoModule
constexpr ModuleType kGuildHello = 58;               // GuildHelloModule
constexpr ModuleType kGuildLog = 59;                 // GuildLogModule
constexpr ModuleType kGuildList = 60;                // GuildListModule
constexpr ModuleType kGuildCreate = 61;              // GuildCreateModule
constexpr ModuleType kGuildSelectIcon = 62;          // GuildSelectIconModule
constexpr ModuleType kWorldPlayers = 63;             // WorldPlayersModule
constexpr ModuleType kWorldMine = 64;                // WorldMineModule
constexpr ModuleType kWorldCity = 65;                // WorldCityModule
constexpr ModuleType kWorldRevenge = 66;             // WorldRevengeModule
constexpr ModuleType kWorldScout = 67;               // WorldScoutModule
constexpr ModuleType kGuildEditDesr = 68;            // GuildEditDesrModule
constexpr ModuleType kGuildMemberInfo = 69;          // GuildMemberInfoModule
constexpr ModuleType kGuildTechUpgrade = 70;         // GuildTechUpgradeModule
constexpr ModuleType kGuildTechInfo = 71;            // GuildTechInfoModule
constexpr ModuleType kGuildTech = 72;                // GuildTechModule
constexpr ModuleType kGuildRight = 73;               // GuildRightModule
constexpr ModuleType kGuildCardGive = 74;            // GuildCardGiveModule
constexpr ModuleType kQuestDetail = 75;              // QuestDetailModule
constexpr ModuleType kQuest = 76;                    // QuestModule
constexpr ModuleType kAirForceInfo = 77;             // AirForceInfoModule
constexpr ModuleType kAirForceResearchConfirm = 78;  // AirForceResearchConfirmModule
constexpr ModuleType kShop = 79;                     // ShopModule
constexpr ModuleType kShopBuy = 80;                  // ShopBuyModule
constexpr ModuleType kMail = 81;                     // MailModule
constexpr ModuleType kMailDetail = 82;               // MailDetailModule
constexpr ModuleType kCombatMailDetail = 83;         // CombatMailDetailModule
constexpr ModuleType kMailWrite = 84;                // MailWriteModule
constexpr ModuleType kVip = 85;                      // VipModule
constexpr ModuleType kVipPrivilege = 86;             // VipPrivilegeModule
constexpr ModuleType kGamble = 87;                   // GambleModule
constexpr ModuleType kOnlineReward = 88;             // OnlineRewardModule
constexpr ModuleType kActivity = 89;                 // ActivityModule
constexpr ModuleType kCharge = 90;                   // ChargeModule
constexpr ModuleType kRank = 91;                     // RankModule
constexpr ModuleType kItemTips = 92;                 // ItemTipsModule
constexpr ModuleType kArrow = 93;                    // ArrowModule
constexpr ModuleType kExpeditionNpc = 94;            // ExpeditionNpcModule
constexpr ModuleType kExpeditionArray = 95;          // ExpeditionArrayModule
constexpr ModuleType kExpeditionChooseCrew = 96;     // ExpeditionChooseCrewModule
constexpr ModuleType kExpeditionChooseSoldier = 97;  // ExpeditionChooseSoldierModule
constexpr ModuleType kExpeditionRule = 98;           // ExpeditionRuleModule
constexpr ModuleType kExpeditionShop = 99;           // ExpeditionShopModule
constexpr ModuleType kExpeditionBonus = 100;         // ExpeditionBonusModule
constexpr ModuleType kPlayerInfo = 101;              // PlayerInfoModule
constexpr ModuleType kWorldMatch = 102;              // WorldMatchModule
constexpr ModuleType kWorldWarRank = 103;            // WorldWarRankModule
constexpr ModuleType kWorldWarPlayerReward = 104;    // WorldWarPlayerRewardModule
constexpr ModuleType kWorldWarGuildReward = 105;     // WorldWarGuildRewardModule
constexpr ModuleType kItemGetAll = 106;              // ItemGetAllModule
constexpr ModuleType kSetting = 107;                 // SettingModule
constexpr ModuleType kGuide = 108;                   // GuideModule
constexpr ModuleType kSpGuide = 109;                 // SpGuideModule
constexpr ModuleType kResDetail = 110;               // ResDetailModule
constexpr ModuleType kGameNotice = 111;              // GameNoticeModule
constexpr ModuleType kNoticeDetail = 112;            // GameNoticeDetailModule
constexpr ModuleType kHelp = 113;                    // HelpModule
constexpr ModuleType kHelpFeedback = 114;            // HelpFeedbackModule
constexpr ModuleType kSoldierManager = 115;          // SoldierManagerModule
constexpr ModuleType kPetManager = 116;              // PetManagerModule
constexpr ModuleType kGachaPet = 117;                // GachaPetModule
constexpr ModuleType kGachaSoldier = 118;            // GachaSoldierModule
constexpr ModuleType kGachaGet = 119;                // GachaGetModule
constexpr ModuleType kNetError = 120;                // NetErrorModule
constexpr ModuleType kNetRequest = 121;              // NetRequestModule
constexpr ModuleType kUpCheck = 122;                 // UpCheckModule
constexpr ModuleType kBuyToken = 123;                // TipsBuyTokenModule
constexpr ModuleType kActivityMissionRank = 124;     // ActivityMissionRankModule
constexpr ModuleType kResourceLevy = 125;            // ResourceLevyModule
constexpr ModuleType kActivityReturnInfo = 126;      // ActivityReturnInfoModule
constexpr ModuleType kActivityReturn = 127;          // ActivityReturnModule

// The building popups and the last type.
constexpr ModuleType kFirstBuilding = kSilingbu;
constexpr ModuleType kLastBuilding = kNongtian;
constexpr ModuleType kLastType = kActivityReturn;
}  // namespace module

}  // namespace zarn
