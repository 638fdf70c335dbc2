// The pop-up that announces a newly opened game function: its title and
// icon, a jump it may run, and on a tap the icon flying to the function's
// HUD button. Each one closed shows the next queued function. Never enters
// the registry's table (type -1).
#pragma once

#include <string>
#include <vector>

#include "data/template/GuideTemplates.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class ActionTimeline;
}

namespace zarn {

class GameFuncOpenModule : public BaseUIModule {
public:
  static constexpr const char* CSDGameFuncOpenModule = "csd/panel/common/new_func_view.csb";
  static constexpr const char* kFinishKey = "GameFuncOpenFinishAni";
  static constexpr float kFlightSeconds = 0.7f;
  static constexpr float kRemoveDelay = 1.0f;

  // The pop-up on screen (the newest when two are stacked); null when none.
  static GameFuncOpenModule* pInstance;

  GameFuncOpenModule();
  ~GameFuncOpenModule() override;
  bool init() override;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override;

  // A null row changes nothing.
  virtual void setData(const GameFuncOpenTemplate* row);
  void OnAniOver() { m_isAniOver = true; }
  void onClose();
  // False when the row's function has no HUD button to fly to.
  bool doFinishAni();

  // The HUD top-layout button of a function (by param3); null for none.
  static const char* hudButtonOf(const std::string& param3);
  bool isAniOver() const { return m_isAniOver; }
  const GameFuncOpenTemplate& getData() const { return m_data; }

private:
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
  bool m_isAniOver = false;
  bool m_removed = false;
  GameFuncOpenTemplate m_data;
  // Every pop-up on screen, oldest first.
  static std::vector<GameFuncOpenModule*> s_shown;
};

}  // namespace zarn
