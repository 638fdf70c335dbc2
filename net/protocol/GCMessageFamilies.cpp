/*
 * Gathers the reply families in one table with two uses: registering their parsers and finding a
 * message's row by id. registerGCMessages walks the table in order and calls each
 * collectObservers, which passes that family's messages() to registerParsers and so to
 * addGCCallback. findGCMessageInfo walks the same rows but needs no transport and no earlier
 * registration. A new family needs its include and its line here; the count follows from the
 * array.
 */
#include "net/protocol/GCMessageFamilies.h"

#include "net/MsgManager.h"
#include "net/protocol/ActivityGCMessage.h"
#include "net/protocol/BattleGCMessage.h"
#include "net/protocol/BoxGCMessage.h"
#include "net/protocol/BuildingGCMessage.h"
#include "net/protocol/CdGCMessage.h"
#include "net/protocol/ChargeGCMessage.h"
#include "net/protocol/ChatGCMessage.h"
#include "net/protocol/CloginGCMessage.h"
#include "net/protocol/CommonGCMessage.h"
#include "net/protocol/ExpeditionGCMessage.h"
#include "net/protocol/GCMessage.h"
#include "net/protocol/GuildGCMessage.h"
#include "net/protocol/HumanGCMessage.h"
#include "net/protocol/ItemGCMessage.h"
#include "net/protocol/MailGCMessage.h"
#include "net/protocol/MissionGCMessage.h"
#include "net/protocol/PetGCMessage.h"
#include "net/protocol/PlayerGCMessage.h"
#include "net/protocol/PrizeGCMessage.h"
#include "net/protocol/QuestGCMessage.h"
#include "net/protocol/RankGCMessage.h"
#include "net/protocol/SceneGCMessage.h"
#include "net/protocol/ShopmallGCMessage.h"
#include "net/protocol/SoldierGCMessage.h"
#include "net/protocol/TechGCMessage.h"
#include "net/protocol/VipGCMessage.h"

namespace zarn {

// Every family has its line here already; a family that arrives fills in
// its collectObservers and messages (one line each), so the order never
// depends on who came first.
// clang-format off
const GCMessageFamily kGCMessageFamilies[] = {
    {"Common", CommonGCMessage::collectObservers, CommonGCMessage::messages},
    {"Player", PlayerGCMessage::collectObservers, PlayerGCMessage::messages},
    {"Human", HumanGCMessage::collectObservers, HumanGCMessage::messages},
    {"Mission", MissionGCMessage::collectObservers, MissionGCMessage::messages},
    {"Soldier", SoldierGCMessage::collectObservers, SoldierGCMessage::messages},
    {"Building", BuildingGCMessage::collectObservers, BuildingGCMessage::messages},
    {"Scene", SceneGCMessage::collectObservers, SceneGCMessage::messages},
    {"Cd", CdGCMessage::collectObservers, CdGCMessage::messages},
    {"Battle", BattleGCMessage::collectObservers, BattleGCMessage::messages},
    {"Pet", PetGCMessage::collectObservers, PetGCMessage::messages},
    {"Item", ItemGCMessage::collectObservers, ItemGCMessage::messages},
    {"Tech", TechGCMessage::collectObservers, TechGCMessage::messages},
    {"Guild", GuildGCMessage::collectObservers, GuildGCMessage::messages},
    {"Quest", QuestGCMessage::collectObservers, QuestGCMessage::messages},
    {"Chat", ChatGCMessage::collectObservers, ChatGCMessage::messages},
    {"Shopmall", ShopmallGCMessage::collectObservers, ShopmallGCMessage::messages},
    {"Vip", VipGCMessage::collectObservers, VipGCMessage::messages},
    {"Clogin", CloginGCMessage::collectObservers, CloginGCMessage::messages},
    {"Mail", MailGCMessage::collectObservers, MailGCMessage::messages},
    {"Activity", ActivityGCMessage::collectObservers, ActivityGCMessage::messages},
    {"Charge", ChargeGCMessage::collectObservers, ChargeGCMessage::messages},
    {"Rank", RankGCMessage::collectObservers, RankGCMessage::messages},
    {"Expedition", ExpeditionGCMessage::collectObservers, ExpeditionGCMessage::messages},
    {"Prize", PrizeGCMessage::collectObservers, PrizeGCMessage::messages},
    {"Box", BoxGCMessage::collectObservers, BoxGCMessage::messages},
};
// clang-format on
const std::size_t kGCMessageFamilyCount = sizeof(kGCMessageFamilies) / sizeof(kGCMessageFamilies[0]);

// Searches family by family in table order and returns the first match, so an id listed twice
// yields the earlier row. For example, 4158 is the third row of Expedition, reached after the 22
// families before it have been searched without a match. The pointer refers to the family's own
// table, not to a copy.
const GCMessageInfo* findGCMessageInfo(short id) {
  for (std::size_t i = 0; i < kGCMessageFamilyCount; ++i) {
    // Either pointer of a family may be null, so each is tested before its call.
    if (!kGCMessageFamilies[i].messages) continue;
    for (const GCMessageInfo& message : kGCMessageFamilies[i].messages())
      if (message.id == id) return &message;
  }
  return nullptr;
}

// Here rather than with the transport, so the transport builds and runs
// (the frame fuzzer, say) without every family behind it.
void MsgManager::registerGCMessages() {
  // Later calls stop here, so the parsers are not added a second time.
  if (m_registered) return;
  // registerParsers fetches the transport through MsgManager::Instance() instead of receiving this
  // object, so Instance() must already return non-null at this point; otherwise no parser is
  // added.
  for (std::size_t i = 0; i < kGCMessageFamilyCount; ++i)
    if (kGCMessageFamilies[i].collectObservers) kGCMessageFamilies[i].collectObservers();
  m_registered = true;
}

}  // namespace zarn
