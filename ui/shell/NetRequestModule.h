// The waiting veil on the top layer while the client waits for the server:
// a connect at login, a battle result, the quest lists or an activity tab's
// data. It has no timer of its own: the awaited event or a change of the
// connection closes it, and a silent server ends in the keep-alive's
// disconnect.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace plat {
class ActionTimeline;
}

namespace zarn {

enum ENetRequestType {
  kNetRequestConnect = 1,
  kNetRequestBattleResult = 2,
  kNetRequestQuestList = 3,
  kNetRequestActivity = 4,
};

class NetRequestModule : public BaseUIModule {
public:
  static constexpr const char* CSDNetRequestModule = "csd/login/connecting.csb";

  // The open veil (reused) or a new one, now of that type; null when none
  // could be opened.
  static NetRequestModule* showByType(ENetRequestType type);

  NetRequestModule();
  ~NetRequestModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;

  void setRequestType(ENetRequestType type) { m_requestType = type; }
  ENetRequestType getRequestType() const { return m_requestType; }

private:
  plat::ActionTimeline* m_pTimeline = nullptr;  // runs on the layout's root
  ENetRequestType m_requestType = kNetRequestConnect;
};

}  // namespace zarn
