// The world the chat, mail and rank window tests open their windows in:
// the registry, layers, bus, per-frame processes, language texts, the
// models the windows read, a player, a recorder of toasts and dialogs, and
// a transport whose requests are read back off the wire.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IResponder.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/ChatModel.h"
#include "data/CommonModel.h"
#include "data/MailModel.h"
#include "data/PlayerModel.h"
#include "data/RankModel.h"
#include "platform/Geometry.h"
#include "platform/TouchInjector.h"
#include "support/SentRequests.h"
#include "support/TestWorld.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::test {

// Counts one event while it lives.
struct EventCount : IResponder {
  explicit EventCount(int eventId) : id(eventId) { ResponderManager::add(this); }
  ~EventCount() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {id}; }
  void handleResponder(int, ...) override { ++count; }
  int id;
  int count = 0;
};

class SocialTest : public WorldTest {
protected:
  static constexpr long long kSelfId = 0x1001;

  SocialTest()
      : WorldTest(TestWorld::kConfig | TestWorld::kResources | TestWorld::kWindows | TestWorld::kLayers | TestWorld::kProcesses |
                  TestWorld::kBus | TestWorld::kLang | TestWorld::kAudio) {}

  void SetUp() override {
    WorldTest::SetUp();
    ui.install();
    HumanInfoData& human = player.getMutableHuman();
    human.playerId = kSelfId;
    human.name = "Rex";
    human.guildId = 0;
  }
  void TearDown() override {
    ui.reset();
    WorldTest::TearDown();
  }

  void frames(int count = 1) { m_testWorld.frames(count); }

  // The language text of a key, as the windows show it.
  std::string text(const std::string& key) const { return m_lang->getStr(key); }

  // The ids of the requests sent since the last look.
  std::vector<short> sentIds(std::size_t atLeast = 0) { return wire.takeIds(atLeast); }
  // The values of the requests of one kind sent since the last look.
  template <typename Request>
  std::vector<typename Request::Args> sent(std::size_t atLeast = 1) {
    std::vector<typename Request::Args> out;
    for (const loopback::Frame& frame : wire.take(atLeast))
      if (auto values = loopback::readRequest<Request>(frame)) out.push_back(*values);
    return out;
  }

  // The first child of a layer of that class.
  template <typename T>
  static T* findOn(plat::Node* layer) {
    if (!layer) return nullptr;
    for (plat::Node* child : layer->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }

  static void tapAt(const plat::Vec2& point) { plat::TouchInjector().tap(point); }

  ChatModel chat;
  MailModel mail;
  RankModel ranks;
  PlayerModel player;
  CommonModel common;
  SentRequests wire;
  UiRecorder ui;
  ShownLines toasts{ui, "notice|"};
};

}  // namespace zarn::test
