// The world a model test runs in: a fake clock, the event bus with a
// recorder, language texts, configuration tables from Lua rows, the toasts
// seen on the test world's top layer, and the request seams caught in lists.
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
#include "data/ModelRequests.h"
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
    ModelRequests::setAddCd([this](int16_t type, int16_t slot) { m_addCds.emplace_back(type, slot); });
    ModelRequests::setSaveNewbieGuideData([this](const std::string& text) { m_saved.push_back(text); });
  }
  void TearDown() override {
    m_ui.reset();
    m_testWorld.close();
    ModelRequests::setAddCd(nullptr);
    ModelRequests::setSaveNewbieGuideData(nullptr);
    ResponderManager::remove(&m_events);
    for (auto it = m_destroyTables.rbegin(); it != m_destroyTables.rend(); ++it) (*it)();
    TemplateTest::TearDown();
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
  EventLog m_events{{110001, 110002, 110003, 110005, 110006, 110007, 110008, 150000, 150001, 150014, 200029},
                    {110001, 110002, 110003, 150000}};
  TestWorld m_testWorld;
  UiRecorder m_ui;
  ShownLines m_toasts{m_ui, "notice|"};
  std::vector<std::pair<int, int>> m_addCds;
  std::vector<std::string> m_saved;

private:
  std::vector<void (*)()> m_destroyTables;
};

}  // namespace zarn::test
