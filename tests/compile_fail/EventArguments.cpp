// Built by ctest once per case, never linked: case 0 must compile, each other
// case must be refused with the message its test expects.
#include <cstdarg>
#include <string>

#include "core/ResponderManager.h"

namespace zarn {

#if EVENT_CASE == 9
// A short would reach receivers promoted to int.
ZARN_EVENT(kEventNarrow, 999999, short);
using NarrowArgs = EventSignature<kEventNarrow>::Args::Tuple;
#endif

struct CommonItem {
  int templateId;
};

void readBack(int id, ...) {
  va_list args;
  va_start(args, id);
#if EVENT_CASE == 0
  long long playerId = 0;
  readEvent<kEventCityPlayerUpdate>(args, playerId);
  auto [type, level] = eventArgs<kEventBuildingLevel>(args);
  (void)type;
  (void)level;
#elif EVENT_CASE == 5
  int playerId = 0;  // the event carries a long long
  readEvent<kEventCityPlayerUpdate>(args, playerId);
#elif EVENT_CASE == 6
  const char* first = nullptr;  // an int comes first
  readEvent<kEventBuildingLevel>(args, first);
#endif
  va_end(args);
}

void raise() {
  CommonItem item{1};
  (void)item;
#if EVENT_CASE == 0
  const short bag = 2;
  ResponderManager::dispatch<kEventRemoveItem>(bag);
  ResponderManager::dispatch<kEventCityPlayerUpdate>(7);
  ResponderManager::dispatch<kEventRefreshCloginLog>("line");
  ResponderManager::dispatch<kEventItemUpdate>(&item);
  ResponderManager::dispatch<kEventChatMsg>(nullptr);
  ResponderManager::dispatch<kEventNoModuleLeft>();
#elif EVENT_CASE == 1
  ResponderManager::dispatch<kEventRefreshCloginLog>(std::string("line"));
#elif EVENT_CASE == 2
  const long long mask = 1LL << 40;  // narrowed into the int the event carries
  ResponderManager::dispatch<kEventPropertyChanged>(mask);
#elif EVENT_CASE == 3
  ResponderManager::dispatch<kEventBuildingLevel>(1);
#elif EVENT_CASE == 4
  const CommonItem* readOnly = &item;  // receivers get a CommonItem*
  ResponderManager::dispatch<kEventItemUpdate>(readOnly);
#elif EVENT_CASE == 7
  ResponderManager::dispatch<123457>();
#elif EVENT_CASE == 8
  ResponderManager::dispatch<kEventPropertyChanged>(2.5);
#endif
}

}  // namespace zarn
