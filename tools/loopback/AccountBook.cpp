/*
 * Turns the XML account book into the accounts and starting worlds that a loopback server plays.
 * The loader takes the file as one string and the parser makes an Account of each account element
 * under the root. Logins, roles and city lists are mapped by hand from short attribute names; the
 * larger state goes through a generic reader that matches XML names to the member names of the
 * wire records. Omitted figures generally keep their default, so a book need only say what
 * differs. Record lists are filled by appending, which relies on starting from a fresh book.
 */
#include "tools/loopback/AccountBook.h"

#include <tinyxml2.h>

#include <fstream>
#include <sstream>
#include <type_traits>

#include "net/protocol/ActivityWire.h"
#include "net/protocol/BoxWire.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/CloginWire.h"
#include "net/protocol/CommonWire.h"
#include "net/protocol/ExpeditionWire.h"
#include "net/protocol/GuildWire.h"
#include "net/protocol/HumanWire.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/MailWire.h"
#include "net/protocol/MissionWire.h"
#include "net/protocol/PlayerWire.h"
#include "net/protocol/PrizeWire.h"
#include "net/protocol/QuestWire.h"
#include "net/protocol/RankWire.h"
#include "net/protocol/SceneWire.h"
#include "net/protocol/SoldierWire.h"
#include "net/protocol/StoreWire.h"
#include "net/protocol/TechWire.h"
#include "net/protocol/Wire.h"

namespace zarn::loopback {
namespace {

// An absent attribute reads as an empty string, since tinyxml2 gives null for it. A caller that
// must keep a default has to test the attribute itself.
std::string text(const tinyxml2::XMLElement* e, const char* name) {
  const char* value = e->Attribute(name);
  return value ? value : "";
}

// The fallback serves for an absent attribute and for one that is no number. Callers pass the
// field's present value to leave the field as it was.
int number(const tinyxml2::XMLElement* e, const char* name, int fallback = 0) {
  return e->IntAttribute(name, fallback);
}

long long bigNumber(const tinyxml2::XMLElement* e, const char* name, long long fallback = 0) {
  return e->Int64Attribute(name, fallback);
}

// Visits direct children only, in document order. The parent must not be null, so an optional
// section is tested first.
template <typename Read>
void each(const tinyxml2::XMLElement* parent, const char* name, Read read) {
  for (const tinyxml2::XMLElement* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name))
    read(e);
}

// Tells readField at compile time which members are lists. A list type that is neither a
// std::vector nor named below is not recognised as one.
template <typename T>
inline constexpr bool kIsList = false;
template <typename T>
inline constexpr bool kIsList<std::vector<T>> = true;
// A mail's attachments are a list of their own type.
template <>
inline constexpr bool kIsList<MailAttachments> = true;

// Declared ahead because readField and readRecord call each other: a field may itself be a record
// or a list of records.
template <typename T>
void readRecord(const tinyxml2::XMLElement* e, T& record);

// One field of a record by its member name: a number or a text from the
// attribute of that name (a long text may be the text of a child element
// of that name), numbers of a list from the attribute ("1 2 3"), records
// of a list from the child elements of that name, a record from the child
// element. What is absent keeps its default.
template <typename T>
void readField(const tinyxml2::XMLElement* e, const char* name, T& value) {
  // bool is an integral type as well, so it has to be tested before the integral branch; that way
  // the words true and false are understood too.
  if constexpr (std::is_same_v<T, bool>) {
    value = e->BoolAttribute(name, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    value = static_cast<T>(e->DoubleAttribute(name, value));
  } else if constexpr (std::is_integral_v<T>) {
    // Read in 64 bits and then cut to the member's width, so the figure must fit: 70000 in a
    // 16-bit member becomes 4464.
    value = static_cast<T>(e->Int64Attribute(name, value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    // The attribute wins over the child element, even when it is empty. GetText gives null for an
    // element without text, which becomes an empty string.
    if (const char* attribute = e->Attribute(name)) {
      value = attribute;
    } else if (const tinyxml2::XMLElement* child = e->FirstChildElement(name)) {
      value = child->GetText() ? child->GetText() : "";
    }
  } else if constexpr (kIsList<T>) {
    using Element = typename T::value_type;
    if constexpr (std::is_arithmetic_v<Element>) {
      const char* attribute = e->Attribute(name);
      // Without the attribute the list keeps what it held; with it the list is replaced, so an
      // empty attribute empties it.
      if (!attribute) return;
      std::istringstream numbers(attribute);
      value.clear();
      // Going through long long matters for byte-sized elements, which a stream would read as
      // characters. Reading stops at the first thing that is no number: "4 7 x 9" gives 4 and 7.
      for (long long n = 0; numbers >> n;) value.push_back(static_cast<Element>(n));
    } else if constexpr (std::is_same_v<Element, std::string>) {
      // Texts and records are added behind what the list holds, unlike the numbers above, so
      // reading the same element twice doubles them.
      each(e, name, [&](const tinyxml2::XMLElement* c) { value.push_back(c->GetText() ? c->GetText() : ""); });
    } else {
      each(e, name, [&](const tinyxml2::XMLElement* c) {
        // A new row for each child, so a value missing in one is not carried over from the row
        // before.
        Element row;
        readRecord(c, row);
        value.push_back(row);
      });
    }
  } else if constexpr (WireRecord<T>::kDescribed) {
    // The nested record is filled in place, so members its element leaves out keep their values. A
    // type that fits no branch is passed over without an error.
    if (const tinyxml2::XMLElement* child = e->FirstChildElement(name)) readRecord(child, value);
  }
}

template <typename T>
void readRecord(const tinyxml2::XMLElement* e, T& record) {
  // The names come from the wire description, so renaming a member there also changes what the XML
  // has to say. An absent value is no failure, hence the constant true.
  WireRecord<T>::visit(record, [e](auto& member, const char* name) {
    readField(e, name, member);
    return true;
  });
}

// The records of the child elements of that name.
template <typename T>
void records(const tinyxml2::XMLElement* parent, const char* name, std::vector<T>& out) {
  // Null is accepted so that a result of section() can be passed straight in; readField would
  // dereference it.
  if (!parent) return;
  readField(parent, name, out);
}

// The first child of that name or null; a second section of the same name is not looked at.
const tinyxml2::XMLElement* section(const tinyxml2::XMLElement* a, const char* name) {
  return a->FirstChildElement(name);
}

void readArmy(const tinyxml2::XMLElement* e, SoldierServerState& army) {
  if (!e) return;
  records(e, "formation", army.arrays);
  records(e, "tech", army.techs);
  records(e, "airUnit", army.airForce.units);
  // The present value as fallback is the pattern of these readers: an element that gives only
  // openedArrays changes that one figure and leaves the rest.
  army.makeMsPerUnit = bigNumber(e, "makeMsPerUnit", army.makeMsPerUnit);
  army.unitsPerPosition = number(e, "unitsPerPosition", army.unitsPerPosition);
  army.openedArrays = number(e, "openedArrays", army.openedArrays);
  army.openedCrews = number(e, "openedCrews", army.openedCrews);
  army.mainArray = number(e, "mainArray", army.mainArray);
  army.airForce.airborneSlots = number(e, "airborneSlots", army.airForce.airborneSlots);
  army.airForce.planeSlots = number(e, "planeSlots", army.airForce.planeSlots);
  each(e, "rankUp", [&](const tinyxml2::XMLElement* r) { army.nextRanks[number(r, "from")] = number(r, "to"); });
}

void readStore(const tinyxml2::XMLElement* e, PlayerWorld& w) {
  if (!e) return;
  records(e, "mall", w.store.mall);
  records(e, "mystical", w.store.mystical);
  records(e, "gacha", w.store.gacha);
  records(e, "drawGives", w.store.drawGives);
  // Two elements of the same kind add up in one list.
  each(e, "kindGives", [&](const tinyxml2::XMLElement* k) { records(k, "gives", w.store.kindGives[number(k, "kind")]); });
  w.store.freeCooldown = number(e, "freeCooldown", w.store.freeCooldown);
  w.store.confirmSpend = e->BoolAttribute("confirmSpend", w.store.confirmSpend);
}

void readItems(const tinyxml2::XMLElement* e, ItemServerState& items) {
  if (!e) return;
  each(e, "item", [&](const tinyxml2::XMLElement* i) {
    CommonItem item;
    readRecord(i, item);
    // An item whose bag is still 0 goes into bag 1. The record is changed before it is filed, so
    // that its bag and the key it is stored under agree.
    if (item.bag == 0) item.bag = 1;
    items.bags[item.bag].push_back(item);
  });
  each(e, "use", [&](const tinyxml2::XMLElement* u) {
    std::vector<KeyValuePairIntData>& gives = items.useGives[number(u, "template")];
    records(u, "gives", gives);
  });
}

void readSocial(const tinyxml2::XMLElement* e, ChatServerState& chat) {
  if (!e) return;
  records(e, "friend", chat.friends);
  records(e, "blocked", chat.blacklist);
  each(e, "player", [&](const tinyxml2::XMLElement* p) {
    QueryHumanInfoData card;
    readRecord(p, card);
    // A second card with the same playerId replaces the first.
    chat.players[card.playerId] = card;
  });
  each(e, "mail", [&](const tinyxml2::XMLElement* m) {
    // One mail element fills two records, the line of the list and the full mail, each by its own
    // member names. Without a type the line goes into list 1.
    MailListInfoData line;
    readRecord(m, line);
    chat.mailLists[static_cast<short>(number(m, "type", 1))].push_back(line);
    MailInfoData full;
    readRecord(m, full);
    // The full mail is filed under the id of its list line and has to carry the same one, whatever
    // the second read found.
    full.uuid = line.uuid;
    chat.mails[line.uuid] = full;
  });
}

void readGuild(const tinyxml2::XMLElement* e, GuildServerState& guild) {
  if (!e) return;
  records(e, "guild", guild.guilds);
  if (const tinyxml2::XMLElement* own = e->FirstChildElement("own")) readRecord(own, guild.own);
  records(e, "member", guild.members);
  records(e, "applicant", guild.applicants);
  records(e, "event", guild.events);
  records(e, "storeItem", guild.store);
  records(e, "guildTech", guild.techs);
  records(e, "flag", guild.flags);
  records(e, "privilege", guild.privileges);
  records(e, "dailyMoney", guild.dailyMoney);
  records(e, "dailyItem", guild.dailyItems);
  guild.monthCards = static_cast<short>(number(e, "monthCards", guild.monthCards));
  guild.acceptApplications = e->BoolAttribute("acceptApplications", guild.acceptApplications);
}

void readCampaign(const tinyxml2::XMLElement* e, MissionServerState& missions) {
  if (!e) return;
  records(e, "map", missions.maps);
  each(e, "mapDetail", [&](const tinyxml2::XMLElement* m) {
    MapInfoData detail;
    readRecord(m, detail);
    // Details are filed by map id apart from the rows of maps, so a map described only here is not
    // in that list.
    missions.mapDetails[detail.mapId] = detail;
  });
  // The city stands on the group and not on each npc; two groups for one city run together.
  each(e, "enemies", [&](const tinyxml2::XMLElement* c) { records(c, "npc", missions.cityNpcs[number(c, "city")]); });
  records(e, "cityAward", missions.cityAward);
  records(e, "sweepBonus", missions.sweepBonuses);
  records(e, "expeditionMission", missions.missions);
  records(e, "expeditionShop", missions.shop);
  records(e, "expeditionCrew", missions.crews);
  records(e, "expeditionSoldier", missions.soldiers);
  if (const tinyxml2::XMLElement* array = e->FirstChildElement("expeditionArray")) readRecord(array, missions.array);
  records(e, "expeditionBonus", missions.bonusRewards);
  missions.score = number(e, "expeditionScore", missions.score);
  missions.currentMission = number(e, "currentMission", missions.currentMission);
  missions.mapLayout = number(e, "expeditionMap", missions.mapLayout);
  missions.resetCount = number(e, "expeditionResets", missions.resetCount);
  missions.bonusScore = number(e, "expeditionBonusScore", missions.bonusScore);
  missions.bonusGold = number(e, "expeditionBonusGold", missions.bonusGold);
}

void readWorld(const tinyxml2::XMLElement* e, WorldServerState& world) {
  if (!e) return;
  if (const tinyxml2::XMLElement* self = e->FirstChildElement("self")) readRecord(self, world.scene.self);
  records(e, "city", world.scene.cities);
  records(e, "ownMine", world.scene.selfMines);
  each(e, "mineGroup", [&](const tinyxml2::XMLElement* g) { records(g, "mine", world.groupMines[number(g, "key")]); });
  each(e, "cityPlayers", [&](const tinyxml2::XMLElement* c) {
    records(c, "player", world.scene.cityPlayers[number(c, "city")]);
  });
  records(e, "revenge", world.revenge);
  records(e, "warHumanRank", world.warHumanRanking);
  records(e, "warGuildRank", world.warGuildRanking);
  records(e, "warHumanBonus", world.warHumanBonus);
  records(e, "warGuildBonus", world.warGuildBonus);
  world.warSecondsLeft = number(e, "warSecondsLeft", world.warSecondsLeft);
  world.warScore = number(e, "warScore", world.warScore);
  world.warRank = number(e, "warRank", world.warRank);
  world.attackTokens = number(e, "attackTokens", world.attackTokens);
  world.attackTokenMax = number(e, "attackTokenMax", world.attackTokenMax);
  world.moveCoolDownSeconds = number(e, "moveCoolDown", world.moveCoolDownSeconds);
}

void readBattle(const tinyxml2::XMLElement* e, BattleServerState& battle) {
  if (!e) return;
  battle.battleId = number(e, "id", battle.battleId);
  // readField picks the reading by each member's type. The rewards in the same element are stored
  // outside this state, so readWorldOf reads them.
  readField(e, "info", battle.info);
  readField(e, "attackTroop", battle.attackTroop);
  readField(e, "defendTroop", battle.defendTroop);
}

void readCard(const tinyxml2::XMLElement* e, VipServerState::Card& card) {
  if (!e) return;
  // The texts have no fallback: once the card element exists, a text it omits becomes empty, while
  // the figures below keep their defaults.
  card.title = text(e, "title");
  card.text = text(e, "text");
  card.note = text(e, "note");
  card.vipPoints = static_cast<short>(number(e, "vipPoints", card.vipPoints));
  card.diamondsPerDay = static_cast<short>(number(e, "diamondsPerDay", card.diamondsPerDay));
  card.claimState = number(e, "claimState", card.claimState);
  card.daysLeft = number(e, "daysLeft", card.daysLeft);
}

void readFund(const tinyxml2::XMLElement* e, ActivityServerState::Fund& fund) {
  if (!e) return;
  fund.productId = text(e, "productId");
  fund.price = e->FloatAttribute("price", fund.price);
  fund.figure1 = number(e, "figure1", fund.figure1);
  fund.figure2 = number(e, "figure2", fund.figure2);
  fund.bought = e->BoolAttribute("bought", fund.bought);
  records(e, "goal", fund.goals);
}

// The activity tabs with their goals, the sign-in days, the gift codes,
// the funds, the star contest, the returning-player offer and the boxes.
void readActivities(const tinyxml2::XMLElement* e, ActivityServerState& state) {
  if (!e) return;
  records(e, "activity", state.activities);
  records(e, "switch", state.switches);
  each(e, "goals", [&](const tinyxml2::XMLElement* g) { records(g, "goal", state.goals[number(g, "activity")]); });
  state.secondsLeft = number(e, "secondsLeft", state.secondsLeft);
  state.signDays = static_cast<short>(number(e, "signDays", state.signDays));
  state.tokenDrawAllowed = e->BoolAttribute("tokenDrawAllowed", state.tokenDrawAllowed);
  each(e, "giftCode", [&](const tinyxml2::XMLElement* c) { records(c, "gives", state.giftCodes[text(c, "code")]); });
  readFund(e->FirstChildElement("growFund"), state.growFund);
  readFund(e->FirstChildElement("powerFund"), state.powerFund);
  state.ownStarRank = number(e, "ownStarRank", state.ownStarRank);
  state.contestSecondsLeft = number(e, "contestSecondsLeft", state.contestSecondsLeft);
  // Tested directly because text() would wipe the default when the attribute is absent.
  if (const char* end = e->Attribute("contestEnd")) state.contestEnd = end;
  records(e, "starBand", state.starBands);
  records(e, "starRank", state.starRanking);
  state.chargedTotal = number(e, "chargedTotal", state.chargedTotal);
  state.chargeGrade = number(e, "chargeGrade", state.chargeGrade);
  state.returnState = number(e, "returnState", state.returnState);
  records(e, "returnGoal", state.returnGoals);
  records(e, "box", state.boxes);
  // This copy is what a refresh puts back after draws have shortened the list, so it has to be
  // taken after the boxes are read.
  state.refreshedBoxes = state.boxes;
  state.freeDraws = static_cast<short>(number(e, "freeDraws", state.freeDraws));
  state.drawPrice = static_cast<short>(number(e, "drawPrice", state.drawPrice));
  state.refreshPrice = static_cast<short>(number(e, "refreshPrice", state.refreshPrice));
}

// The parts of the world past the player's records, each in its element.
void readWorldOf(const tinyxml2::XMLElement* a, PlayerWorld& w) {
  records(section(a, "city"), "queue", w.city.queues);
  records(section(a, "city"), "overview", w.city.overview);
  records(section(a, "city"), "levy", w.city.levies);
  // The lists above accept a missing city section, but a single figure needs the element itself.
  if (const tinyxml2::XMLElement* c = section(a, "city")) w.city.upgradeMs = bigNumber(c, "upgradeMs", w.city.upgradeMs);
  readArmy(section(a, "army"), w.army);
  if (const tinyxml2::XMLElement* o = section(a, "officers")) {
    w.officers.trainingSeconds = number(o, "trainingSeconds", w.officers.trainingSeconds);
    w.officers.expPool = number(o, "expPool", w.officers.expPool);
    each(o, "rankUp", [&](const tinyxml2::XMLElement* r) { w.officers.nextRank[number(r, "from")] = number(r, "to"); });
  }
  readItems(section(a, "bag"), w.items);
  readStore(section(a, "shop"), w);
  readSocial(section(a, "social"), w.chat);
  readGuild(section(a, "guildState"), w.guild);
  readCampaign(section(a, "campaign"), w.missions);
  readWorld(section(a, "worldMap"), w.world);
  readBattle(section(a, "battle"), w.battle);
  if (const tinyxml2::XMLElement* b = section(a, "battle"))
    each(b, "reward", [&](const tinyxml2::XMLElement* r) {
      w.battleRewards.emplace_back(number(r, "res"), number(r, "amount"));
    });
  if (const tinyxml2::XMLElement* q = section(a, "quests")) {
    records(q, "growUp", w.quests.growUp);
    records(q, "daily", w.quests.daily);
  }
  if (const tinyxml2::XMLElement* r = section(a, "ranks")) {
    records(r, "human", w.ranks.human);
    records(r, "guild", w.ranks.guild);
    records(r, "self", w.ranks.self);
    records(r, "humanStars", w.ranks.humanStars);
    records(r, "humanDev", w.ranks.humanDev);
    records(r, "guildDev", w.ranks.guildDev);
    records(r, "guild3DayDev", w.ranks.guild3DayDev);
    w.ranks.ownStarRank = number(r, "ownStarRank", w.ranks.ownStarRank);
    w.ranks.ownDevRank = number(r, "ownDevRank", w.ranks.ownDevRank);
    w.ranks.ownGuildDevRank = number(r, "ownGuildDevRank", w.ranks.ownGuildDevRank);
    w.ranks.ownGuild3DayDevRank = number(r, "ownGuild3DayDevRank", w.ranks.ownGuild3DayDevRank);
  }
  if (const tinyxml2::XMLElement* v = section(a, "vipState")) {
    each(v, "privilege", [&](const tinyxml2::XMLElement* e) {
      PrivilegeInfoData row;
      readRecord(e, row);
      // Rows are grouped by level in document order; one without a level lands in group 0.
      w.vip.privileges[static_cast<short>(number(e, "level"))].push_back(row);
    });
    records(v, "shopItem", w.vip.shop);
    records(v, "firstChargeReward", w.vip.firstChargeRewards);
    w.vip.firstChargeClaim = number(v, "firstChargeClaim", w.vip.firstChargeClaim);
    readCard(v->FirstChildElement("monthCard"), w.vip.monthCard);
    readCard(v->FirstChildElement("guildMonthCard"), w.vip.guildMonthCard);
    readCard(v->FirstChildElement("lifeLongCard"), w.vip.lifeLongCard);
  }
  // The lists of extra share their elements with readWorld and the quests above, so child names
  // within those elements must stay distinct.
  records(section(a, "worldMap"), "bonusSpot", w.extra.bonusSpots);
  records(section(a, "quests"), "activityQuest", w.extra.activityQuests);
  readActivities(section(a, "activities"), w.activities);
  records(section(a, "prizes"), "prize", w.hud.prizes);
  // One element feeds two states: the activities learn whether a box is ready, the HUD which comes
  // next and when.
  if (const tinyxml2::XMLElement* box = section(a, "onlineBox")) {
    w.activities.onlineBoxReady = number(box, "ready", w.activities.onlineBoxReady);
    w.hud.nextBoxId = number(box, "next", w.hud.nextBoxId);
    w.hud.nextBoxSeconds = number(box, "seconds", w.hud.nextBoxSeconds);
  }
}

// Attributes here are often named more briefly than the members, so each is mapped by hand.
// Figures read without a fallback are 0 when absent.
Account readAccount(const tinyxml2::XMLElement* a) {
  Account account;
  account.name = text(a, "name");
  account.password = text(a, "password");
  account.sdkUser = text(a, "sdkUser");
  account.selectResult = number(a, "selectResult");
  account.selectMessage = text(a, "selectMessage");
  account.newRoleId = bigNumber(a, "newRoleId", account.newRoleId);
  each(a, "role", [&](const tinyxml2::XMLElement* e) {
    RoleInfoData role;
    role.roleId = bigNumber(e, "id");
    role.roleName = text(e, "name");
    account.roles.push_back(role);
  });
  // Without this element the VIP points stay 0 as well, since they are read from it though kept on
  // the account.
  if (const tinyxml2::XMLElement* e = a->FirstChildElement("human")) {
    HumanInfoData& h = account.human;
    h.playerId = bigNumber(e, "playerId");
    h.name = text(e, "name");
    h.level = static_cast<int16_t>(number(e, "level"));
    h.vipLevel = static_cast<int16_t>(number(e, "vipLevel"));
    h.power = number(e, "power");
    h.allianceId = static_cast<int16_t>(number(e, "allianceId"));
    h.flagId = static_cast<int16_t>(number(e, "flagId"));
    h.guildId = bigNumber(e, "guildId");
    h.guildName = text(e, "guildName");
    h.armyCapacity = number(e, "armyCapacity");
    h.tokens = number(e, "tokens");
    h.tokenMax = number(e, "tokenMax");
    // A resource carries no id: its place among the elements is its index in the list, so leaving
    // one out shifts those after it.
    each(e, "resource", [&](const tinyxml2::XMLElement* r) { h.resources.push_back(number(r, "amount")); });
    account.vipPoints = number(e, "vipPoints");
  }
  each(a, "scene", [&](const tinyxml2::XMLElement* e) {
    SceneInfoData scene;
    scene.sceneId = static_cast<int16_t>(number(e, "id"));
    account.scenes.push_back(scene);
  });
  each(a, "property", [&](const tinyxml2::XMLElement* e) {
    KeyValuePairIntData pair;
    pair.key = number(e, "key");
    pair.value = number(e, "value");
    account.properties.push_back(pair);
  });
  each(a, "building", [&](const tinyxml2::XMLElement* e) {
    BuildingInfoData b;
    b.buildingType = static_cast<int16_t>(number(e, "type"));
    b.level = static_cast<int16_t>(number(e, "level"));
    b.name = text(e, "name");
    b.nodeKey = text(e, "node");
    b.featureStr = text(e, "feature");
    each(e, "cost", [&](const tinyxml2::XMLElement* c) {
      ResourceInfoData cost;
      // Cut to a byte, so the id must lie between 0 and 255.
      cost.resId = static_cast<uint8_t>(number(c, "res"));
      cost.amount = number(c, "amount");
      b.costs.push_back(cost);
    });
    account.buildings.push_back(b);
  });
  each(a, "officer", [&](const tinyxml2::XMLElement* e) {
    PetData p;
    p.id = bigNumber(e, "id");
    p.templateId = number(e, "template");
    p.level = static_cast<int16_t>(number(e, "level"));
    p.formation = static_cast<int16_t>(number(e, "formation"));
    p.expNeed = number(e, "expNeed");
    account.officers.push_back(p);
  });
  each(a, "soldier", [&](const tinyxml2::XMLElement* e) {
    SoldierDetailInfoData s;
    s.uuid = bigNumber(e, "uuid");
    s.templateId = number(e, "template");
    s.count = number(e, "count");
    s.level = number(e, "level");
    s.injured = number(e, "injured");
    // These go through the generic reader, which takes numbers from an attribute and records from
    // child elements, by the lists' type.
    records(e, "accessories", s.accessories);
    records(e, "skills", s.skills);
    account.soldiers.push_back(s);
  });
  each(a, "research", [&](const tinyxml2::XMLElement* e) {
    SoldierTmplInfoData r;
    r.templateId = number(e, "template");
    account.research.push_back(r);
  });
  each(a, "grade", [&](const tinyxml2::XMLElement* e) {
    ChargeGradeInfoData g;
    g.productId = text(e, "product");
    g.title = text(e, "title");
    g.diamonds = number(e, "diamonds");
    g.bonusDiamonds = number(e, "bonus");
    g.price = e->FloatAttribute("price");
    // A grade without a kind is of kind 1; its other figures fall back to 0.
    g.kind = number(e, "kind", 1);
    account.grades.push_back(g);
  });
  each(a, "vip", [&](const tinyxml2::XMLElement* e) {
    VipLevelInfoData v;
    v.level = number(e, "level");
    v.pointThreshold = number(e, "points");
    v.rewardItemId = number(e, "reward");
    account.vipLevels.push_back(v);
  });
  each(a, "notice", [&](const tinyxml2::XMLElement* e) {
    GameNoticeData n;
    n.key = text(e, "key");
    n.title = text(e, "title");
    // The body is the element's own text; an element without any gives an empty body.
    n.content = e->GetText() ? e->GetText() : "";
    n.time = bigNumber(e, "time");
    account.notices.push_back(n);
  });
  if (const tinyxml2::XMLElement* e = a->FirstChildElement("guide")) account.guideProgress = text(e, "progress");
  if (const tinyxml2::XMLElement* e = a->FirstChildElement("answers")) {
    account.mailAnswer = text(e, "mail");
    account.chatAnswer = text(e, "chat");
    account.chatGreeting = text(e, "greeting");
  }
  // The account element itself is handed over: the world's sections stand beside the roles and
  // buildings, not inside an element of their own.
  readWorldOf(a, account.world);
  return account;
}

}  // namespace

// Bad XML leaves the caller's book untouched, but one without accounts has already replaced it
// when false comes back, so the book counts only after true.
bool parseAccountBook(const std::string& content, AccountBook& book, std::string& error) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS) {
    error = std::string("not XML: ") + doc.ErrorStr();
    return false;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  // A fresh book keeps accounts of an earlier load from piling up and gives the root's omitted
  // attributes their defaults.
  book = AccountBook();
  if (const char* id = root->Attribute("serverId")) book.serverId = id;
  if (const char* name = root->Attribute("serverName")) book.serverName = name;
  book.serverState = number(root, "serverState", book.serverState);
  book.clientVersion = text(root, "clientVersion");
  each(root, "account", [&](const tinyxml2::XMLElement* e) { book.accounts.push_back(readAccount(e)); });
  if (book.accounts.empty()) {
    error = "no account";
    return false;
  }
  return true;
}

bool loadAccountBook(const std::string& path, AccountBook& book, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream content;
  // An empty file gives an empty string, which tinyxml2 refuses as a document, so the error is
  // then the parser's and not that the file cannot be read.
  content << in.rdbuf();
  return parseAccountBook(content.str(), book, error);
}

}  // namespace zarn::loopback
