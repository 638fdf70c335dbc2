// The catalogue's reply events against the reply tables: each forwarded id is
// a reply, under the reply's own name.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Events.h"
#include "net/protocol/GCMessage.h"
#include "net/protocol/GCMessageFamilies.h"

namespace zarn {
namespace {

constexpr int kFirstReply = 500;
constexpr int kLastReply = 4999;

template <int Id, typename = void>
struct InCatalogue : std::false_type {};
template <int Id>
struct InCatalogue<Id, std::void_t<decltype(sizeof(EventSignature<Id>))>> : std::true_type {};

struct CatalogueEntry {
  int id;
  std::string name;
};

template <int Id>
void collectOne(std::vector<CatalogueEntry>& out) {
  if constexpr (InCatalogue<Id>::value) out.push_back({Id, EventSignature<Id>::kName});
}

template <std::size_t... I>
std::vector<CatalogueEntry> replyEvents(std::index_sequence<I...>) {
  // A table rather than a fold over the comma: clang nests a fold's
  // thousands of terms past its expression depth limit.
  using Collect = void (*)(std::vector<CatalogueEntry>&);
  static constexpr Collect kCollectors[] = {&collectOne<kFirstReply + static_cast<int>(I)>...};
  std::vector<CatalogueEntry> out;
  for (Collect collect : kCollectors) collect(out);
  return out;
}

// GC_SHOW_BUILDING_LIST -> kEventShowBuildingList
std::string eventNameOf(const std::string& reply) {
  std::string out = "kEvent";
  bool upper = true;
  for (char c : reply.substr(3)) {
    if (c == '_') {
      upper = true;
      continue;
    }
    out += upper ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    upper = false;
  }
  return out;
}

TEST(EventCatalogueTest, EveryForwardedReplyIsAReplyUnderItsOwnName) {
  const auto events = replyEvents(std::make_index_sequence<kLastReply - kFirstReply + 1>());
  ASSERT_GT(events.size(), 100u);
  for (const CatalogueEntry& event : events) {
    SCOPED_TRACE(event.name);
    const GCMessageInfo* reply = findGCMessageInfo(static_cast<short>(event.id));
    ASSERT_NE(reply, nullptr) << event.id << " is no reply";
    EXPECT_EQ(event.name, eventNameOf(reply->name));
  }
}

}  // namespace
}  // namespace zarn
