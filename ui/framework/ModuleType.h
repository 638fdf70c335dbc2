// Window ids. Only the numbers matter; the names here are the ones the
// framework itself needs to tell apart.
#pragma once

namespace zarn {

using ModuleType = int;

namespace module {
// Tab views, embedded panels and other windows that are never registered.
constexpr ModuleType kNone = -1;
constexpr ModuleType kLogin = 1;
constexpr ModuleType kMainCity = 2;
constexpr ModuleType kWorld = 3;
constexpr ModuleType kMainFace = 4;
constexpr ModuleType kFight = 5;
constexpr ModuleType kExpedition = 7;
constexpr ModuleType kPCLogin = 10;
constexpr ModuleType kMission = 12;
constexpr ModuleType kFirstBuilding = 15;
constexpr ModuleType kJuntuan = 28;
constexpr ModuleType kLastBuilding = 31;
constexpr ModuleType kTipsAsk = 32;
constexpr ModuleType kTipsInfo = 33;
constexpr ModuleType kResNotice = 34;
constexpr ModuleType kQueueList = 35;
constexpr ModuleType kQuest = 76;
constexpr ModuleType kShop = 79;
constexpr ModuleType kItemTips = 92;
constexpr ModuleType kArrow = 93;
constexpr ModuleType kItemGetAll = 106;
constexpr ModuleType kNoticeDetail = 112;
constexpr ModuleType kNetError = 120;
constexpr ModuleType kBuyToken = 123;
constexpr ModuleType kLastType = 127;
}  // namespace module

}  // namespace zarn
