// Every event of the bus, once: its id and the argument types its raiser
// passes and its receivers read. Raise with ResponderManager::dispatch<Id>,
// read in handleResponder with readEvent<Id> or eventArgs<Id>; both refuse at
// compile time what does not match the line here. Numbers are int (flags as
// 0 or 1) or, for 64-bit ids, long long; texts const char*; records and lists
// pointers valid only during the dispatch.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace plat {
struct Vec2;
}

namespace zarn {

class ArmyIcon;
class GameNoticeData;
class KeyValuePairIntData;
struct CommonItem;
struct DefenseSimpleInfoData;
struct ItemBonusTemplateData;
struct LevyResourceInfoData;
struct MissionSweepResultData;
struct NpcInfoData;
struct QueryHumanInfoData;
struct ResourceInfoData;
struct SChatMsg;
struct SServerInfo;
struct SkillBuff;
struct SkillDebuff;
struct TroopSimpleInfoData;

// What va_arg reads back as it was sent: a narrower type would arrive
// promoted, and reading it as itself is undefined.
template <typename T>
inline constexpr bool kTravelsAsItIs =
    std::is_same_v<T, int> || std::is_same_v<T, long long> || std::is_same_v<T, double> || std::is_pointer_v<T>;

// The argument types of one event, in order.
template <typename... T>
struct EventArgList {
  static_assert((kTravelsAsItIs<T> && ...), "event arguments are int, long long, double or pointers");
  static constexpr std::size_t kCount = sizeof...(T);
  using Tuple = std::tuple<T...>;
};

// Only the ids below have a signature; any other id does not compile.
template <int Id>
struct EventSignature;

// One catalogue line: ZARN_EVENT(name, id, argument types...). A second line
// for the same id is a redefinition the compiler refuses.
#define ZARN_EVENT(name, id, ...)               \
  inline constexpr int name = id;               \
  template <>                                   \
  struct EventSignature<id> {                   \
    using Args = EventArgList<__VA_ARGS__>;     \
    static constexpr const char* kName = #name; \
  }

// clang-format off

// Connection and login.
ZARN_EVENT(kEventConnected, 100001);
ZARN_EVENT(kEventConnectFailed, 100002);
ZARN_EVENT(kEventDisconnected, 100004);                 // also a refused login
ZARN_EVENT(kEventZoneSelected, 100005, int);            // server zone
ZARN_EVENT(kEventServerChosen, 100006, const SServerInfo*);
ZARN_EVENT(kEventBattleResult, 100010);
ZARN_EVENT(kEventDataArrived, 100020);                  // activity or quest data
ZARN_EVENT(kEventCityShown, 100060);
ZARN_EVENT(kEventNoRole, 100100);
ZARN_EVENT(kEventFilmEnded, 100101);

// Player data changed.
ZARN_EVENT(kEventPropertyChanged, 110000, int);         // change mask
ZARN_EVENT(kEventQuestNotice, 110001, int);             // quest count
ZARN_EVENT(kEventMailNotice, 110002, int);              // mail count
ZARN_EVENT(kEventActivityBonus, 110003, int);           // undrawn bonus as int
ZARN_EVENT(kEventConsumeConfirmChanged, 110004);
ZARN_EVENT(kEventSoldierFreeGacha, 110005);
ZARN_EVENT(kEventPetFreeGacha, 110006);
ZARN_EVENT(kEventFreeCloginbox, 110007);
ZARN_EVENT(kEventLimitChargeReward, 110008);

// Battle.
ZARN_EVENT(kEventBattleStarted, 120001);
ZARN_EVENT(kEventResultRead, 120002);
ZARN_EVENT(kEventBattleClosed, 120003);
ZARN_EVENT(kEventMissionEnemyClosed, 120004);
ZARN_EVENT(kEventBattleText, 120005, long long, const char*);  // army id, text
ZARN_EVENT(kEventMapCurrent, 120006, int);             // map id
ZARN_EVENT(kEventMapCardTapped, 120007, int);          // map id
ZARN_EVENT(kEventAirSlotSelect, 120008, int);           // slot
ZARN_EVENT(kEventAirSlotRelease, 120009, int);          // slot
ZARN_EVENT(kEventAirSlotSelected, 120010, int);         // slot
ZARN_EVENT(kEventAirSlotReleased, 120011, int);         // slot
ZARN_EVENT(kEventDamageReport, 120012);
ZARN_EVENT(kEventLastEnemyListed, 120013, int);        // enemy id
ZARN_EVENT(kEventFightEnded, 120014);
ZARN_EVENT(kEventResultHome, 120015);
ZARN_EVENT(kEventResultClosed, 120016);
ZARN_EVENT(kEventWarningMarkShown, 120017, int, int, const plat::Vec2*);  // key, radius, point
ZARN_EVENT(kEventWarningMarkRemoved, 120018, int);      // key
ZARN_EVENT(kEventBuffAdded, 130001, const SkillBuff*);
ZARN_EVENT(kEventBuffExpired, 130002, const SkillBuff*);
ZARN_EVENT(kEventDebuffAdded, 130003, const SkillDebuff*);
ZARN_EVENT(kEventDebuffExpired, 130004, const SkillDebuff*);

// World, buildings, soldiers, chat, expedition, tutorial battle.
ZARN_EVENT(kEventWorldCitySelected, 121000, int);       // city id
ZARN_EVENT(kEventWorldQueueChanged, 121001);
ZARN_EVENT(kEventBuildingChanged, 150000, int);         // building type
ZARN_EVENT(kEventHeadquarters, 150001);                 // the full list, or the headquarters changed
ZARN_EVENT(kEventAirForceBase, 150014);
ZARN_EVENT(kEventAirForceChanged, 160000, int, int);    // old template id, new template id
ZARN_EVENT(kEventAirForceDeploy, 160001, int);          // template id
ZARN_EVENT(kEventChatClosed, 161001);
ZARN_EVENT(kEventChatPlayerCard, 161002, long long, const char*);  // player id, name
ZARN_EVENT(kEventPrivateChat, 161003, long long, const char*);     // player id, name
ZARN_EVENT(kEventAddressBookClosed, 161005);
ZARN_EVENT(kEventBlackListChanged, 161006);
ZARN_EVENT(kEventFriendListChanged, 161007);
ZARN_EVENT(kEventMailReceiver, 161100, long long, const char*, const char*);  // receiver id, name, title
ZARN_EVENT(kEventFriendPickerRefreshed, 161101);
ZARN_EVENT(kEventAttachmentTaken, 161102, const char*); // mail uuid
ZARN_EVENT(kEventScoreChanged, 162000);                 // expedition score
ZARN_EVENT(kEventEmptyCrewSlot, 162001);
ZARN_EVENT(kEventFilledCrewSlot, 162002, long long);    // crew id
ZARN_EVENT(kEventEmptySoldierPosition, 162003);
ZARN_EVENT(kEventFilledSoldierPosition, 162004, long long);  // soldier id
ZARN_EVENT(kEventCrewChosen, 162005, long long);        // crew id
ZARN_EVENT(kEventCrewRemoved, 162006, long long);       // crew id
ZARN_EVENT(kEventSoldierChosen, 162007, long long);     // soldier id
ZARN_EVENT(kEventSoldierRemoved, 162008, long long);    // soldier id
ZARN_EVENT(kEventTutorialBattleStarted, 163000);
ZARN_EVENT(kEventTutorialOpeningEnded, 163001);
ZARN_EVENT(kEventTutorialSlotArrow, 163002, int);       // slot
ZARN_EVENT(kEventTutorialTargetTap, 163003, const plat::Vec2*);  // the arrow's screen point
ZARN_EVENT(kEventTutorialFightEnded, 163004);

// Interface and model notifications.
ZARN_EVENT(kEventNoModuleLeft, 200001);
ZARN_EVENT(kEventSoldierSlotsSent, 200002);
ZARN_EVENT(kEventCrewSent, 200003);
ZARN_EVENT(kEventArmyIconDropped, 200004, ArmyIcon*);
ZARN_EVENT(kEventOfficerSelect, 200005, long long);     // officer id
ZARN_EVENT(kEventModeChosen, 200006, int);              // mode id
ZARN_EVENT(kEventOfficerPicked, 200007, long long);     // officer id
ZARN_EVENT(kEventOfficerSlotHighlight, 200008, long long);  // officer id
ZARN_EVENT(kEventGuildListChanged, 200009);
ZARN_EVENT(kEventGuildMemberCardClosed, 200011);
ZARN_EVENT(kEventOnlineBoxTick, 200012);
ZARN_EVENT(kEventActivityTypeChosen, 200013, int);     // activity type
ZARN_EVENT(kEventItemSourceJumped, 200014);
ZARN_EVENT(kEventArrowButton, 200015);                  // a button a guide arrow may point at
ZARN_EVENT(kEventCountryChosen, 200016, int);          // country id
ZARN_EVENT(kEventCityAfterNoModuleLeft, 200017);
ZARN_EVENT(kEventGuideJumped, 200018);
ZARN_EVENT(kEventSpGuideJumped, 200019);
ZARN_EVENT(kEventFightBegan, 200020);
ZARN_EVENT(kEventBuildingLevel, 200021, int, int);      // building type, level
ZARN_EVENT(kEventEnemyBeaten, 200022, int);             // enemy id
ZARN_EVENT(kEventCityStars, 200023, int, int);          // city id, its stars with those won
ZARN_EVENT(kEventSoldierAdded, 200024, int);            // template id
ZARN_EVENT(kEventNewPet, 200026, int);                  // template id
ZARN_EVENT(kEventTutorialNotResumed, 200027);
ZARN_EVENT(kEventFuncOpenClosed, 200028);
ZARN_EVENT(kEventType1GuideFinished, 200029);
ZARN_EVENT(kEventItemChanged, 200030);
ZARN_EVENT(kEventServerFuncsStored, 200031);
ZARN_EVENT(kEventCountChanged, 200032);                 // upgrade marks, also after every scene-entry build
ZARN_EVENT(kEventRecounted, 200033);                    // upgrade marks, after every recount
ZARN_EVENT(kEventPetHireable, 200034, int);             // the officer row's id
ZARN_EVENT(kEventSoldierResearchable, 200035, int);     // the soldier row's id
ZARN_EVENT(kEventNewItemCounters, 200036);
ZARN_EVENT(kEventGuideStepShown, 200080, int);          // a tutorial step's id, its target found

// Publisher SDK.
ZARN_EVENT(kEventLoginSucceeded, 800000);
ZARN_EVENT(kEventLoginFailed, 800001);
ZARN_EVENT(kEventLogout, 800002);

// Server replies forwarded under their own id by their handler.
ZARN_EVENT(kEventHandshake, 510);
ZARN_EVENT(kEventGameNotice, 519, const std::vector<GameNoticeData>*);
ZARN_EVENT(kEventCurrencyGotInfo, 526, int, int);       // resource id, amount
ZARN_EVENT(kEventContactInfo, 529, const char*);
ZARN_EVENT(kEventSceneInfo, 613);
ZARN_EVENT(kEventSceneInfoUpdate, 614, int);            // scene id
ZARN_EVENT(kEventEnterScene, 616);
ZARN_EVENT(kEventHumanDetailInfo, 701);
ZARN_EVENT(kEventOtherRoleInfo, 718, const QueryHumanInfoData*);
ZARN_EVENT(kEventLoadNewbieGuideData, 722);
ZARN_EVENT(kEventResourceOverallInfo, 731);
ZARN_EVENT(kEventShowBuildingList, 802);
ZARN_EVENT(kEventBuildingUpdate, 803, int);             // building type
ZARN_EVENT(kEventBuildingCdUpdate, 812);
ZARN_EVENT(kEventLevyResourceInfo, 814, int, const std::vector<LevyResourceInfoData>*);  // flag
ZARN_EVENT(kEventLevyResource, 816, int, int, int, const LevyResourceInfoData*);         // first, second, flag
ZARN_EVENT(kEventCdQueueInfo, 851);
ZARN_EVENT(kEventCdQueueUpdate, 852);
ZARN_EVENT(kEventPetInfo, 953, long long, int);         // officer id, template id
ZARN_EVENT(kEventPetTrainingList, 959);
ZARN_EVENT(kEventPetArrayUpdate, 965, const std::int64_t*);  // the officer's id
ZARN_EVENT(kEventChatMsg, 1054, const SChatMsg*);
ZARN_EVENT(kEventVoiceChat, 1056);
ZARN_EVENT(kEventBlackList, 1062);
ZARN_EVENT(kEventAddressbookList, 1066);
ZARN_EVENT(kEventWorldInfo, 1152);
ZARN_EVENT(kEventCityMoveIn, 1154);
ZARN_EVENT(kEventCityPlayerList, 1156);
ZARN_EVENT(kEventCityMineList, 1158);
ZARN_EVENT(kEventRevengeList, 1166);
ZARN_EVENT(kEventScoutPlayer, 1169, const char*, int, int, int, const std::vector<ResourceInfoData>*,
           const TroopSimpleInfoData*, const std::vector<DefenseSimpleInfoData>*);  // name, level, value, power
ZARN_EVENT(kEventScoutMine, 1171, const char*, int, int, int, const ResourceInfoData*,
           const TroopSimpleInfoData*);                 // name, level, value, power
ZARN_EVENT(kEventCityPlayerUpdate, 1172, long long);    // player id
ZARN_EVENT(kEventCityMineUpdate, 1173, const char*);    // mine id
ZARN_EVENT(kEventAttackMineSuccess, 1174);
ZARN_EVENT(kEventWorldWarInfo, 1176);
ZARN_EVENT(kEventWorldWarHumanRank, 1178);
ZARN_EVENT(kEventWorldWarGuildRank, 1180);
ZARN_EVENT(kEventItemUpdate, 1251, CommonItem*);
ZARN_EVENT(kEventResetCapacity, 1253);
ZARN_EVENT(kEventRemoveItem, 1257, int);                // bag
ZARN_EVENT(kEventMailList, 1352, int, int);             // mail type, second
ZARN_EVENT(kEventReadMail, 1355, const char*);          // uuid
ZARN_EVENT(kEventSendMail, 1357, int);                  // success
ZARN_EVENT(kEventDelMail, 1359, int, const char*);      // mail type, uuid
ZARN_EVENT(kEventOpenMailPanel, 1363, const std::vector<KeyValuePairIntData>*);
ZARN_EVENT(kEventGrowupQuestList, 1452);
ZARN_EVENT(kEventGrowupQuestUpdate, 1453);
ZARN_EVENT(kEventRemoveQuest, 1454, int, int);          // family, quest id
ZARN_EVENT(kEventDailyQuestList, 1458);
ZARN_EVENT(kEventDailyQuestUpdate, 1459);
ZARN_EVENT(kEventActivityQuestList, 1462);
ZARN_EVENT(kEventActivityQuestUpdate, 1463);
ZARN_EVENT(kEventShowShopmallList, 1752);
ZARN_EVENT(kEventBuyShopmallItem, 1754, int, int, int, int, int, int, int);  // offer id, stock, bought, limit, 20 to 22
ZARN_EVENT(kEventMysticalShopPanel, 1756);
ZARN_EVENT(kEventBuyMysticalShopItem, 1759, int, int);  // offer id, buyable
ZARN_EVENT(kEventGuildFlagInfo, 1854);
ZARN_EVENT(kEventModifyGuildFlag, 1856);
ZARN_EVENT(kEventQueryGuildByName, 1860);
ZARN_EVENT(kEventQueryGuildById, 1862);
ZARN_EVENT(kEventDrawGuildDailyBonus, 1867);
ZARN_EVENT(kEventOpenGuildPanel, 1869);
ZARN_EVENT(kEventGuildApplicantList, 1873);
ZARN_EVENT(kEventOpenGuildManagePanel, 1877);
ZARN_EVENT(kEventGuildAppointPosition, 1885, long long, int);  // player id, position
ZARN_EVENT(kEventGuildDismissMember, 1887, long long);  // player id
ZARN_EVENT(kEventGuildQuit, 1889);
ZARN_EVENT(kEventGuildApplyJoin, 1891);
ZARN_EVENT(kEventGuildImpeachPanel, 1895);
ZARN_EVENT(kEventGuildTechList, 1898);
ZARN_EVENT(kEventGuildTechUpdate, 1899, int);           // technology id
ZARN_EVENT(kEventOpenGuildStore, 1902);
ZARN_EVENT(kEventModifyGuildApplyLevelLimit, 1907);
ZARN_EVENT(kEventGuildMemberPrivilege, 1909);
ZARN_EVENT(kEventGuildApplicantInvalid, 1910, long long);  // player id
ZARN_EVENT(kEventGuildEventList, 1912);
ZARN_EVENT(kEventGetGuildMonthCard, 1914);
ZARN_EVENT(kEventUserPrizeList, 2152);
ZARN_EVENT(kEventUserPrizeGet, 2154);
ZARN_EVENT(kEventShowCloginPanel, 2252);
ZARN_EVENT(kEventOpenCloginBox, 2254);
ZARN_EVENT(kEventRefreshCloginLog, 2256, const char*);  // the log line
ZARN_EVENT(kEventTechList, 2452);
ZARN_EVENT(kEventTechUpdate, 2453, int);                // tech type
ZARN_EVENT(kEventHumanRankingList, 2652);
ZARN_EVENT(kEventSelfRanking, 2654);
ZARN_EVENT(kEventHumanRankingSearchNoExist, 2656);
ZARN_EVENT(kEventGuildRankingList, 2658);
ZARN_EVENT(kEventGuildRankingSearchNoExist, 2660);
ZARN_EVENT(kEventHumanTotalStarsRankingList, 2662);
ZARN_EVENT(kEventHumanDevDegreeRankingList, 2664);
ZARN_EVENT(kEventGuildDevDegreeRankingList, 2666);
ZARN_EVENT(kEventGuild3DaysDevDegreeRankingList, 2668);
ZARN_EVENT(kEventMissionMapList, 3152);
ZARN_EVENT(kEventMissionMapInfo, 3154, int);            // map id
ZARN_EVENT(kEventMissionNpcList, 3156, int);            // city id
ZARN_EVENT(kEventMissionNpc, 3163, const NpcInfoData*);
ZARN_EVENT(kEventMissionCityAward, 3164);
ZARN_EVENT(kEventMissionSweeping, 3169, const MissionSweepResultData*);
ZARN_EVENT(kEventMissionCityPass, 3170, int);           // city id
ZARN_EVENT(kEventMissionState, 3172, int, int);         // first, second
ZARN_EVENT(kEventSoldierUpAccess, 3255);
ZARN_EVENT(kEventSoldierUpRank, 3257);
ZARN_EVENT(kEventSoldierUpdate, 3273, int, long long);  // template id, uuid
ZARN_EVENT(kEventSoldierNumUpdate, 3274, int, long long);  // a, uuid
ZARN_EVENT(kEventArrayList, 3275);
ZARN_EVENT(kEventArrayUpdate, 3276, int);               // formation index
ZARN_EVENT(kEventArraySetMain, 3291);
ZARN_EVENT(kEventAirForceList, 3299);
ZARN_EVENT(kEventAirForceSelectUpdate, 3301);
ZARN_EVENT(kEventAirForceUpgrade, 3303);
ZARN_EVENT(kEventChargeGrade, 3452);
ZARN_EVENT(kEventGetFcBonus, 3454);
ZARN_EVENT(kEventVipInfo, 3752);
ZARN_EVENT(kEventVipPrivilege, 3755, int);              // VIP level
ZARN_EVENT(kEventVipShop, 3757);
ZARN_EVENT(kEventBuyVipShopItem, 3759, int, int);       // item id, bought
ZARN_EVENT(kEventActivityList, 3852);
ZARN_EVENT(kEventActivityUpdate, 3853, int, int);       // activity id, flag
ZARN_EVENT(kEventTokenActivityInfo, 3855);
ZARN_EVENT(kEventDrawActivityToken, 3857);
ZARN_EVENT(kEventActivityInfo, 3859, int);              // activity id
ZARN_EVENT(kEventSignDaily, 3862);
ZARN_EVENT(kEventFirstChargeInfo, 3864);
ZARN_EVENT(kEventDailyOnlineBoxInfo, 3867);
ZARN_EVENT(kEventMonthCardInfo, 3869);
ZARN_EVENT(kEventGuildMonthCardInfo, 3872);
ZARN_EVENT(kEventMeritActivityInfo, 3875);
ZARN_EVENT(kEventLifeLongCardInfo, 3880);
ZARN_EVENT(kEventInvestLevelupInfo, 3883);
ZARN_EVENT(kEventInvestPowerupInfo, 3885);
ZARN_EVENT(kEventMissionStarRankInfo, 3887);
ZARN_EVENT(kEventMissionStarRankList, 3889);
ZARN_EVENT(kEventLimitedExpendInfo, 3891);
ZARN_EVENT(kEventLimitedChargeInfo, 3893);
ZARN_EVENT(kEventGachaInfo, 3952);
ZARN_EVENT(kEventGachaResult, 3954);
ZARN_EVENT(kEventExpeditionInfo, 4152);
ZARN_EVENT(kEventExpeditionTakeBonus, 4158, int, int, const std::vector<ItemBonusTemplateData>*);  // first, second
ZARN_EVENT(kEventExpeditionShowShop, 4160);
ZARN_EVENT(kEventExpeditionShopBuy, 4162, int);         // shop item id

// clang-format on

namespace event_detail {

// A number the declared type holds without narrowing.
template <typename T, typename A, typename = void>
struct HoldsWithoutNarrowing : std::false_type {};
template <typename T, typename A>
struct HoldsWithoutNarrowing<T, A, std::void_t<decltype(T{std::declval<A>()})>> : std::true_type {};

template <typename T, typename D>
inline constexpr bool kSamePointee =
    std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, std::remove_cv_t<std::remove_pointer_t<D>>>;

template <typename T, typename D>
inline constexpr bool kAcceptsPointer = std::is_null_pointer_v<D> ||
                                        (std::is_pointer_v<D> && kSamePointee<T, D> &&
                                         std::is_convertible_v<D, T>);

template <typename T, typename D>
inline constexpr bool kAcceptsNumber = HoldsWithoutNarrowing<T, D>::value &&
                                       (std::is_arithmetic_v<D> || std::is_enum_v<D>);

// What a dispatch may hand for a declared argument type T: a number T holds
// as it is, the same pointer (or one that only adds const), or null.
template <typename T, typename A, typename D = std::decay_t<A>>
inline constexpr bool kAccepts = std::is_pointer_v<T> ? kAcceptsPointer<T, D> : kAcceptsNumber<T, D>;

template <typename Declared, typename... A>
struct Matches : std::false_type {};
template <typename... T, typename... A>
struct Matches<EventArgList<T...>, A...> : std::bool_constant<(kAccepts<T, A> && ...)> {};
// Different lengths never reach the fold of Matches.
template <typename List, typename... A>
constexpr bool accepts() {
  if constexpr (List::kCount != sizeof...(A)) {
    return false;
  } else {
    return Matches<List, A...>::value;
  }
}

// The first sizeof...(Out) declared types, as a tuple.
template <typename Tuple, typename Indices>
struct Prefix;
template <typename Tuple, std::size_t... I>
struct Prefix<Tuple, std::index_sequence<I...>> {
  using type = std::tuple<std::tuple_element_t<I, Tuple>...>;
};

template <typename T>
T next(va_list& args) {
  return va_arg(args, T);
}

template <typename List>
struct Reader;
template <typename... T>
struct Reader<EventArgList<T...>> {
  // Braced initialisation reads the arguments in order.
  static std::tuple<T...> read(va_list& args) { return std::tuple<T...>{next<T>(args)...}; }
};

}  // namespace event_detail

// True when dispatch<Id> takes arguments of these types.
template <int Id, typename... A>
inline constexpr bool kEventAccepts = event_detail::accepts<typename EventSignature<Id>::Args, A...>();

// The arguments of event Id, read from handleResponder's list. Read once,
// after va_start, and only for the id being handled.
template <int Id>
typename EventSignature<Id>::Args::Tuple eventArgs(va_list& args) {
  return event_detail::Reader<typename EventSignature<Id>::Args>::read(args);
}

// Reads the first arguments of event Id into out...; each must be of the
// declared type.
template <int Id, typename... Out>
void readEvent(va_list& args, Out&... out) {
  using Tuple = typename EventSignature<Id>::Args::Tuple;
  static_assert(sizeof...(Out) <= std::tuple_size_v<Tuple>, "the event has fewer arguments");
  static_assert(std::is_same_v<std::tuple<Out...>,
                               typename event_detail::Prefix<Tuple, std::index_sequence_for<Out...>>::type>,
                "read an event's arguments as the types its catalogue line declares");
  ((out = event_detail::next<Out>(args)), ...);
}

}  // namespace zarn
