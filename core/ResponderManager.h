// The process-wide event bus: a dispatch calls every active receiver of an
// id at once, on the calling thread. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/IResponder.h"
#include "core/Singleton.h"

namespace zarn {

// What can travel through handleResponder's variadic list unharmed.
template <typename T>
inline constexpr bool kIsEventArgument =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> || std::is_null_pointer_v<T>;

class ResponderManager : public Singleton<ResponderManager> {
public:
  ResponderManager() = default;
  ~ResponderManager() override = default;

  // Null-safe forms: nothing happens while the bus does not exist.
  static void add(IResponder* responder);
  static void remove(IResponder* responder);
  template <typename... Args>
  static void dispatch(int id, Args... args) {
    if (ResponderManager* bus = Instance()) bus->dispatchResponder<Args...>(id, args...);
  }

  void addResponder(IResponder* responder);
  // Only marks the receiver inactive; its entries go at the next dispatch of
  // each id, so removing from inside a handler is safe.
  void removeResponder(IResponder* responder);

  // Calls handleResponder(id, args...) on every active receiver of id.
  // Allocates nothing.
  template <typename... Args>
  void dispatchResponder(int id, Args... args) {
    static_assert((kIsEventArgument<Args> && ...),
                  "event arguments are numbers, texts as const char* or record pointers");
    auto found = m_channels.find(id);
    if (found == m_channels.end()) return;
    Channel& channel = found->second;
    // Receivers added while this walk runs sit past the end and wait for the
    // next dispatch.
    const std::size_t count = channel.entries.size();
    ++channel.walkDepth;
    for (std::size_t i = 0; i < count; ++i) {
      // Re-read each time: a handler may have added and so moved the entries.
      const Entry entry = channel.entries[i];
      if (entry.active) entry.responder->handleResponder(id, varArg(args)...);
    }
    --channel.walkDepth;
    if (channel.walkDepth == 0) eraseInactive(channel);
  }

  // Entries (active or waiting to be erased) held for one id; for tests.
  std::size_t receiverCount(int id) const;

  // Marks every entry of a receiver that is being destroyed inactive,
  // without asking it for its ids again.
  static void forget(IResponder* responder);

private:
  struct Entry {
    IResponder* responder;
    bool active;
  };
  struct Channel {
    std::vector<Entry> entries;
    int walkDepth = 0;
  };

  static void eraseInactive(Channel& channel);
  static Entry* findEntry(Channel& channel, IResponder* responder);
  static void ensureIds(IResponder* responder);

  // Arguments go through the variadic list in the widths receivers read:
  // every 64-bit integer as long long, enums as int.
  template <typename T>
  static auto varArg(T value) {
    if constexpr (std::is_enum_v<T>) {
      return static_cast<int>(value);
    } else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) {
      return static_cast<long long>(value);
    } else {
      return value;
    }
  }

  // Channels are never erased, so a walk's reference to one stays valid
  // while handlers add ids.
  std::unordered_map<int, Channel> m_channels;
};

}  // namespace zarn
