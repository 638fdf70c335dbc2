/*
 * Checks which argument types each event accepts at compile time, and that the values reach a
 * responder intact at run time. Arguments travel through C varargs, where reading a type other
 * than the one sent is undefined. The dispatch therefore converts each value to the event's
 * declared type, and the reader takes it out by the same declaration.
 */
#include "core/Events.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "core/ResponderManager.h"
#include "data/ItemRecords.h"

namespace zarn {
namespace {

// What dispatch<Id> takes; the refused cases are compiled in
// tests/compile_fail as well, through the dispatch itself.
static_assert(kEventAccepts<kEventNoModuleLeft>);
// The number of arguments must match as well: one too many is refused here, and missing ones are
// refused further down.
static_assert(!kEventAccepts<kEventNoModuleLeft, int>);
static_assert(kEventAccepts<kEventPropertyChanged, int>);
static_assert(kEventAccepts<kEventPropertyChanged, short>);
static_assert(kEventAccepts<kEventPropertyChanged, bool>);
// Types that may not fit an int are refused. This includes unsigned, which has the same size but a
// different range.
static_assert(!kEventAccepts<kEventPropertyChanged, long long>);
static_assert(!kEventAccepts<kEventPropertyChanged, unsigned>);
static_assert(!kEventAccepts<kEventPropertyChanged, double>);
static_assert(!kEventAccepts<kEventPropertyChanged, const char*>);
static_assert(!kEventAccepts<kEventPropertyChanged>);
static_assert(kEventAccepts<kEventCityPlayerUpdate, int>);
static_assert(kEventAccepts<kEventCityPlayerUpdate, std::int64_t>);
static_assert(kEventAccepts<kEventRefreshCloginLog, const char (&)[5]>);
// Only a plain character pointer can pass through varargs, so an array is accepted because it
// decays to one and a std::string is not.
static_assert(!kEventAccepts<kEventRefreshCloginLog, std::string>);
static_assert(kEventAccepts<kEventItemUpdate, CommonItem*>);
static_assert(kEventAccepts<kEventItemUpdate, std::nullptr_t>);
// Dropping const is refused, since the receiver could then change an item the sender may only
// read.
static_assert(!kEventAccepts<kEventItemUpdate, const CommonItem*>);
static_assert(!kEventAccepts<kEventItemUpdate, SChatMsg*>);
static_assert(kEventAccepts<kEventChatMsg, SChatMsg*>);  // adding const is fine
static_assert(kEventAccepts<kEventBuildingLevel, int, short>);
static_assert(!kEventAccepts<kEventBuildingLevel, int>);
static_assert(!kEventAccepts<kEventBuildingLevel, int, int, int>);

// Keeps what it received in fields so that the test can compare it after the dispatch.
class LevelReader : public IResponder {
public:
  void listResponder() override { m_responderIds = {kEventBuildingLevel, kEventSoldierUpdate}; }
  void handleResponder(int id, ...) override {
    va_list args;
    va_start(args, id);
    if (id == kEventBuildingLevel) {
      readEvent<kEventBuildingLevel>(args, type);  // the first argument only
    } else {
      // Takes all arguments at once in their declared order and widths: an int first, then a
      // 64-bit id.
      auto [templateId, uuid] = eventArgs<kEventSoldierUpdate>(args);
      type = templateId;
      soldier = uuid;
    }
    va_end(args);
  }
  int type = 0;
  long long soldier = 0;
};

TEST(EventsTest, ArgumentsArriveWidenedToTheirDeclaredTypes) {
  ResponderManager bus;
  LevelReader reader;
  ResponderManager::add(&reader);
  const short type = 14;
  // The short is promoted to int on its way through varargs, so the reader must take it as an int.
  ResponderManager::dispatch<kEventBuildingLevel>(type, 3);
  EXPECT_EQ(reader.type, 14);
  // An int sent where a 64-bit id is declared goes out 64 bits wide.
  ResponderManager::dispatch<kEventSoldierUpdate>(7, -5);
  EXPECT_EQ(reader.type, 7);
  EXPECT_EQ(reader.soldier, -5);
  ResponderManager::remove(&reader);
}

}  // namespace
}  // namespace zarn
