// The world a model test runs in: a fake clock, the event bus with a
// recorder, language texts, configuration tables from Lua rows, the toasts
// seen on the test world's top layer, and the requests read back from the wire.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/FakeClock.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/Time.h"
#include "data/ColumnFixture.h"
#include "support/SentRequests.h"
#include "support/TestWorld.h"

namespace zarn::test {

struct SEvent {
  int id = 0;
  int arg = 0;  // the int argument of events that carry one, else 0
  bool operator==(const SEvent& other) const { return id == other.id && arg == other.arg; }
};

inline std::ostream& operator<<(std::ostream& out, const SEvent& event) {
  return out << event.id << "(" << event.arg << ")";
}

// Records the listed events in order; the ids in withInt carry one int.
class EventLog : public IResponder {
public:
  EventLog(std::vector<int> ids, std::set<int> withInt)
      : m_ids(std::move(ids)), m_withInt(std::move(withInt)) {}
  void listResponder() override { m_responderIds = m_ids; }
  void handleResponder(int id, ...) override {
    SEvent event{id, 0};
    if (m_withInt.count(id)) {
      va_list args;
      va_start(args, id);
      event.arg = va_arg(args, int);
      va_end(args);
    }
    events.push_back(event);
  }
  std::size_t count(int id) const {
    std::size_t n = 0;
    for (const SEvent& event : events) n += event.id == id;
    return n;
  }
  std::vector<SEvent> events;

private:
  std::vector<int> m_ids;
  std::set<int> m_withInt;
};

// The language texts the models' toasts use.
inline const char* modelLangTexts() {
  return R"(Lang = {
    queue_alreay_opened_max = "queue full",
    jianzao_building_level_up_tip = "%s reached level %d",
    building_unlock_tip = "needs %s at level %d",
    game_func_open_building_level_tip = "opens when %s reaches level %d",
  })";
}

class ModelTest : public TemplateTest {
protected:
  void SetUp() override {
    TemplateTest::SetUp();
    ASSERT_TRUE(run(modelLangTexts()));
    m_lang.init();
    m_testWorld.open(TestWorld::kLayers);
    ResponderManager::add(&m_events);
    m_ui.install();
  }
  void TearDown() override {
    m_ui.reset();
    m_testWorld.close();
    ResponderManager::remove(&m_events);
    for (auto it = m_destroyTables.rbegin(); it != m_destroyTables.rend(); ++it) (*it)();
    TemplateTest::TearDown();
  }

  // The slots (queue type, slot index) that requests 854 asked for since
  // the last call, waiting for at least atLeast of them.
  std::vector<std::pair<int, int>> sentAddCds(std::size_t atLeast = 0) {
    std::vector<std::pair<int, int>> out;
    for (const loopback::Frame& frame : sentOf(854, atLeast)) {
      BodyReader body(frame);
      const short type = body.readShort();
      const short slot = body.readShort();
      EXPECT_FALSE(body.readPastEnd());
      out.emplace_back(type, slot);
    }
    return out;
  }
  // The tutorial progress texts that requests 723 saved since the last call.
  std::vector<std::string> sentGuideSaves(std::size_t atLeast = 0) {
    std::vector<std::string> out;
    for (const loopback::Frame& frame : sentOf(723, atLeast)) {
      BodyReader body(frame);
      out.push_back(body.readString());
      EXPECT_FALSE(body.readPastEnd());
    }
    return out;
  }

  // TemplateData = { tables... }, then loads the listed tables from it.
  template <typename... Tables>
  void loadTables(const std::vector<std::string>& definitions) {
    defineTemplateData(definitions);
    ((Tables::Destroy(), Tables::Init(), m_destroyTables.push_back(&Tables::Destroy)), ...);
  }

  FakeClock m_clock;
  Time m_time;  // after the fake clock: it takes its base from it
  ResponderManager m_bus;
  LangManager m_lang;
  EventLog m_events{{kEventQuestNotice, kEventMailNotice, kEventActivityBonus, kEventSoldierFreeGacha,
                     kEventPetFreeGacha, kEventFreeCloginbox, kEventLimitChargeReward, kEventBuildingChanged,
                     kEventHeadquarters, kEventAirForceBase, kEventType1GuideFinished},
                    {kEventQuestNotice, kEventMailNotice, kEventActivityBonus, kEventBuildingChanged}};
  TestWorld m_testWorld;
  UiRecorder m_ui;
  ShownLines m_toasts{m_ui, "notice|"};
  SentRequests m_sent;

private:
  // Every request sent since the last call must be of that id.
  std::vector<loopback::Frame> sentOf(short id, std::size_t atLeast) {
    std::vector<loopback::Frame> frames = m_sent.take(atLeast);
    for (const loopback::Frame& frame : frames) EXPECT_EQ(frame.id, id);
    return frames;
  }

  std::vector<void (*)()> m_destroyTables;
};

}  // namespace zarn::test
