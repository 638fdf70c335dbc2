// The opening film before the tutorial battle, a child of the login screen.
// Its end, or the skip button, raises 100101 once.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace plat {
class ActionTimeline;
}

namespace zarn {

class GuideBattleFilmModule : public BaseUIModule {
public:
  static constexpr const char* CSDGuideBattleFilm = "csd/creatrole/creatrole_film.csb";

  static GuideBattleFilmModule* create();

  GuideBattleFilmModule();
  ~GuideBattleFilmModule() override = default;
  // Fails when the layout or its timeline is missing.
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override;

  void onEnd();
  void onBtnPass();

private:
  plat::ActionTimeline* m_pTimeline = nullptr;  // runs on the layout's root
  // The end and the skip button may both come: the battle starts once.
  bool m_ended = false;
};

}  // namespace zarn
