// The connection to the game server.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class MsgManager : public Singleton<MsgManager> {
public:
  MsgManager() = default;
  ~MsgManager() override = default;
  void processMsg() {}
  void disconnect() {}
};

}  // namespace zarn
