#include "net/protocol/GCMessageFamilies.h"

#include "net/MsgManager.h"
#include "net/protocol/CommonGCMessage.h"

namespace zarn {

// Every family has its line here already; a family that arrives fills in
// its collectObservers (one line each), so the order never depends on
// who came first.
// clang-format off
const GCMessageFamily kGCMessageFamilies[] = {
    {"Common", CommonGCMessage::collectObservers},
    {"Player", nullptr},
    {"Human", nullptr},
    {"Mission", nullptr},
    {"Soldier", nullptr},
    {"Building", nullptr},
    {"Scene", nullptr},
    {"Cd", nullptr},
    {"Battle", nullptr},
    {"Pet", nullptr},
    {"Item", nullptr},
    {"Tech", nullptr},
    {"Guild", nullptr},
    {"Quest", nullptr},
    {"Chat", nullptr},
    {"Shopmall", nullptr},
    {"Vip", nullptr},
    {"Clogin", nullptr},
    {"Mail", nullptr},
    {"Activity", nullptr},
    {"Charge", nullptr},
    {"Rank", nullptr},
    {"Expedition", nullptr},
    {"Prize", nullptr},
    {"Box", nullptr},
};
// clang-format on
const std::size_t kGCMessageFamilyCount = sizeof(kGCMessageFamilies) / sizeof(kGCMessageFamilies[0]);

// Here rather than with the transport, so the transport builds and runs
// (the frame fuzzer, say) without every family behind it.
void MsgManager::registerGCMessages() {
  if (m_registered) return;
  for (std::size_t i = 0; i < kGCMessageFamilyCount; ++i)
    if (kGCMessageFamilies[i].collectObservers) kGCMessageFamilies[i].collectObservers();
  m_registered = true;
}

}  // namespace zarn
