// The guild windows on the shared test world: the real registry, layouts,
// texts and models, a transport whose requests are read back from the wire,
// and a recorder of toasts and dialogs. Replies go through the real guild
// handlers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FakeClock.h"
#include "core/LayerManager.h"
#include "core/Time.h"
#include "data/GuildModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/GuildHandler.h"
#include "platform/Log.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "support/TestWorld.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn::test {

class GuildWindowTest : public testing::Test {
protected:
  static constexpr long long kSelf = 0x1001;
  static constexpr long long kGuildId = 0x501;

  void SetUp() override {
    ui.install();
    player.getMutableHuman().playerId = kSelf;
  }
  void TearDown() override { ui.reset(); }

  // A panel reply of the own guild with these rights.
  static GuildPanelData panel(int rights, int position = 1) {
    GuildPanelData p;
    p.guildId = kGuildId;
    p.guildName = "Iron";
    p.notice = "Welcome";
    p.flag = 3;
    p.leaderName = "Rex";
    p.deputyName = "Ann";
    p.level = 4;
    p.applyLevelLimit = 10;
    p.memberCount = 12;
    p.memberLimit = 30;
    p.rightsMask = rights;
    p.position = position;
    p.dailyRewardAvailable = true;
    return p;
  }
  // Opens the guild window as the panel reply does.
  BaseUIModule* openGuild(int rights, int position = 1) {
    GuildHandler::GC_OPEN_GUILD_PANEL(panel(rights, position));
    return world.modules->getModule(module::kGuild);
  }

  BaseUIModule* window(ModuleType type) { return world.modules->getModule(type); }
  static std::string text(plat::Node* root, const std::string& path) {
    auto* label = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
    return label ? label->getString() : std::string("<no text " + path + ">");
  }
  // A text in a list cell's layout.
  static std::string textOf(plat::Node* cell, const std::string& path) {
    return cell && !cell->getChildren().empty() ? text(cell->getChildren().front(), path) : std::string();
  }
  static bool visible(plat::Node* root, const std::string& path) {
    plat::Node* node = DisplayUtil::GetChildByName(root, path);
    return node && node->isVisible();
  }
  static bool enabled(plat::Node* root, const std::string& path) {
    auto* button = DisplayUtil::GetChildAs<plat::ui::Button>(root, path);
    return button && button->isEnabled();
  }
  static bool tapIn(plat::Node* root, const std::string& path) { return plat::ui::tapWidget(root, path); }
  std::vector<short> sentIds(std::size_t atLeast = 0) { return wire.takeIds(atLeast); }
  std::vector<std::string> missedPaths() const {
    std::vector<std::string> missed;
    for (const std::string& line : log.lines())
      if (line.find(DisplayUtil::kMissedPathLog) != std::string::npos) missed.push_back(line);
    return missed;
  }
  std::vector<std::string> toasts() { return ShownLines(ui, "notice|").texts(); }

  FakeClock clock;
  Time time;
  TestWorld world{TestWorld::kConfig | TestWorld::kResources | TestWorld::kWindows | TestWorld::kLayers |
                  TestWorld::kProcesses | TestWorld::kBus | TestWorld::kLang | TestWorld::kAudio};
  SentRequests wire;
  PlayerModel player;
  GuildModel guild;
  GuideManager guide;
  UiRecorder ui;
  plat::LogCapture log;
};

}  // namespace zarn::test
