// The welcome window (58) of a player without a guild: find one (the guild
// list) or found one (guild creation), each behind its game function.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace zarn {

class GuildHelloModule : public BaseUIModule {
public:
  static constexpr const char* CSDGuildHelloModule = "csd/panel/guild/guild_hello.csb";
  static constexpr int kFindFunc = 139;
  static constexpr int kCreateFunc = 138;

  GuildHelloModule();
  ~GuildHelloModule() override = default;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override { removeFromParent(); }
  bool init() override;
  void updateView() {}

  void onClose(plat::Ref* sender);
  void onFind(plat::Ref* sender);
  void onCreate(plat::Ref* sender);
};

}  // namespace zarn
