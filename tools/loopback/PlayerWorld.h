// Everything the playable server holds for one account while it runs: the
// state of each reply family, linked where one family reads another's (the
// production queues are the city's, the bag is the store's, the battle is
// the campaign's and the world map's).
#pragma once

#include <utility>
#include <vector>

#include "tools/loopback/ActivityReplies.h"
#include "tools/loopback/BattleReplies.h"
#include "tools/loopback/BuildingReplies.h"
#include "tools/loopback/ChatReplies.h"
#include "tools/loopback/ExtraReplies.h"
#include "tools/loopback/CityReplies.h"
#include "tools/loopback/GuildReplies.h"
#include "tools/loopback/ItemReplies.h"
#include "tools/loopback/MailReplies.h"
#include "tools/loopback/MissionReplies.h"
#include "tools/loopback/OfficerReplies.h"
#include "tools/loopback/QuestReplies.h"
#include "tools/loopback/RankReplies.h"
#include "tools/loopback/SoldierReplies.h"
#include "tools/loopback/StoreReplies.h"
#include "tools/loopback/TechReplies.h"
#include "tools/loopback/VipReplies.h"
#include "tools/loopback/WorldReplies.h"

namespace zarn::loopback {

struct PlayerWorld {
  BuildingServerState city;
  SoldierServerState army;
  StoreServerState store;
  CityServerState hud;
  TechServerState tech;
  OfficerServerState officers;
  ItemServerState items;
  ActivityServerState activities;
  BattleServerState battle;
  ChatServerState chat;
  GuildServerState guild;
  MissionServerState missions;
  QuestServerState quests;
  RankServerState ranks;
  WorldServerState world;
  VipServerState vip;
  ExtraServerState extra;
  // What a battle won brings ({resource id, count}); whether the last
  // report judged held.
  std::vector<std::pair<int, int>> battleRewards;
  bool lastBattleWon = false;

  PlayerWorld() { link(); }
  PlayerWorld(const PlayerWorld& other) { *this = other; }
  PlayerWorld& operator=(const PlayerWorld& other) {
    city = other.city;
    army = other.army;
    store = other.store;
    hud = other.hud;
    tech = other.tech;
    officers = other.officers;
    items = other.items;
    activities = other.activities;
    battle = other.battle;
    chat = other.chat;
    guild = other.guild;
    missions = other.missions;
    quests = other.quests;
    ranks = other.ranks;
    world = other.world;
    vip = other.vip;
    extra = other.extra;
    battleRewards = other.battleRewards;
    lastBattleWon = other.lastBattleWon;
    // What an attack left to run after its report pointed into the other.
    battle.afterReport = nullptr;
    link();
    return *this;
  }

private:
  // The families' pointers into this world, never into a copy's.
  void link() {
    army.queues = &city.queues;
    store.bag = &items;
    store.spendSwitch = &hud.consumeConfirm;
    activities.store = &store;
    hud.bag = &items;
    missions.battle = &battle;
    missions.bag = &items;
    world.battle = &battle;
    guild.diamonds = &store.diamonds;
  }
};

}  // namespace zarn::loopback
