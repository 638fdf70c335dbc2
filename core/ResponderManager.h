// The process-wide event bus: a dispatch calls every active receiver of an
// id at once, on the calling thread. Main thread only. A receiver that is an
// engine node is held for the length of its call, so a handler may free its
// own window; any other receiver (a model) must outlive every walk it is on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Events.h"
#include "core/IResponder.h"
#include "core/Singleton.h"
#include "platform/Ref.h"

namespace zarn {

class ResponderManager : public Singleton<ResponderManager> {
public:
  ResponderManager() = default;
  ~ResponderManager() override = default;

  // Null-safe forms: nothing happens while the bus does not exist.
  static void add(IResponder* responder);
  static void remove(IResponder* responder);
  // Raises event Id with its catalogue arguments (core/Events.h).
  template <int Id, typename... A>
  static void dispatch(A&&... args) {
    if (ResponderManager* bus = Instance()) bus->dispatchResponder<Id>(std::forward<A>(args)...);
  }

  void addResponder(IResponder* responder);
  // Only marks the receiver inactive; its entries go at the next dispatch of
  // each id, so removing from inside a handler is safe.
  void removeResponder(IResponder* responder);

  // Calls handleResponder(Id, args...) on every active receiver of Id, each
  // argument converted to the type the catalogue declares. Allocates nothing.
  template <int Id, typename... A>
  void dispatchResponder(A&&... args) {
    using Args = typename EventSignature<Id>::Args;
    static_assert(Args::kCount == sizeof...(A), "the event takes another number of arguments");
    static_assert(kEventAccepts<Id, A...>,
                  "an event's arguments are of the types its catalogue line declares");
    if constexpr (kEventAccepts<Id, A...>) send(Id, static_cast<Args*>(nullptr), std::forward<A>(args)...);
  }

  // Entries (active or waiting to be erased) held for one id; for tests.
  std::size_t receiverCount(int id) const;

  // Marks every entry of a receiver that is being destroyed inactive,
  // without asking it for its ids again.
  static void forget(IResponder* responder);

private:
  struct Entry {
    IResponder* responder;
    // The same object as an engine node, or null when it is not one.
    plat::Ref* node;
    bool active;
  };
  struct Channel {
    std::vector<Entry> entries;
    int walkDepth = 0;
  };

  static void eraseInactive(Channel& channel);
  static Entry* findEntry(Channel& channel, IResponder* responder);
  static void ensureIds(IResponder* responder);

  template <typename... T, typename... A>
  void send(int id, EventArgList<T...>*, A&&... args) {
    walk(id, static_cast<T>(std::forward<A>(args))...);
  }

  // The untyped walk under the typed dispatch; each argument already has its
  // declared type, so receivers read exactly what was sent.
  template <typename... T>
  void walk(int id, T... args) {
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
      if (!entry.active) continue;
      plat::RefGuard keep(entry.node);
      entry.responder->handleResponder(id, args...);
    }
    --channel.walkDepth;
    if (channel.walkDepth == 0) eraseInactive(channel);
  }

  // Channels are never erased, so a walk's reference to one stays valid
  // while handlers add ids.
  std::unordered_map<int, Channel> m_channels;
};

}  // namespace zarn
