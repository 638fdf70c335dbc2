// The tutorial driver: starts the first tutorial line once per connection
// (or resumes it from the stored progress), starts the chains whose trigger
// an event matches, closes each step and saves after it, locates each
// step's target through one table of finders, and opens the help windows
// other screens ask for.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/IResponder.h"
#include "core/Singleton.h"
#include "data/GuideModel.h"
#include "ui/framework/ModuleType.h"

namespace plat {
class Node;
}

namespace zarn {

class BaseUIModule;
class NGuideModule;

// One row of the finder table: where a step's target is looked for.
struct GuideFinder {
  enum class Where {
    kNoTarget,    // ready without a target
    kHudBottom,   // path below the HUD's bottom layout
    kHudTop,      // path below the HUD's top layout
    kContent,     // the window's getContentNode(path)
    kBackground,  // the window's getBgNode(path)
    kWindow,      // path below the window's own node
    kOperation,   // path below what `operation` returns (the whole node when empty)
  };
  enum class Ready {
    kFound,
    kAlways,
    kFoundVisible,
    kFoundEnabledButton,  // a visible, enabled button
  };
  int id = 0;
  ModuleType type = module::kNone;
  Where where = Where::kNoTarget;
  const char* path = "";
  Ready ready = Ready::kFound;
  // Runs first, whether the window is open or not (HUD scrolls, jumps).
  std::function<void(int a1, int a2)> prepare;
  // The window when it is not the one open under `type` (a building
  // popup by building id, the function-open pop-up).
  std::function<BaseUIModule*(int a1)> lookup;
  // Runs when the window is not open (mostly: opens it).
  std::function<void(int a1, int a2)> open;
  // The node the path is looked for below; null: nothing found yet. Also
  // the finder's own readiness test (an animation still playing, a list
  // not received) by returning null.
  std::function<plat::Node*(BaseUIModule* window, int a1, int a2)> operation;
  // The open window makes the step ready even with no target (a list
  // that arrived empty).
  std::function<bool(BaseUIModule* window)> readyIn;
  // Runs once the target was found.
  std::function<void(int a1, int a2)> found;
};

class GuideManager : public Singleton<GuideManager>, public IResponder {
public:
  // How long the overlay waits for the stored progress before it gives up.
  static constexpr float kProgressWaitSeconds = 10.0f;

  GuideManager() = default;
  ~GuideManager() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;

  // Fills the finder table; once.
  void init();
  // Closes the overlay, forgets it and leaves the bus: a connection ended.
  void reset();

  // The forced-step overlay while one is on screen, else null.
  NGuideModule* getNGuideModule() const { return m_pNGuideModule; }
  // The overlay that went on screen or left it (null). The node tree owns it.
  void setNGuideModule(NGuideModule* overlay) { m_pNGuideModule = overlay; }

  // Starts or resumes the tutorial; once per connection, when the city shows.
  void tryToGuide();
  // The stored progress arrived.
  void doGuide();
  void startGuide(const GuideConfigRow& row);
  // The overlay's step was done.
  void endGuide(const GuideConfigRow& row);
  void showGuide();
  void removeGuide();
  // Runs the overlay's finder; true when its step can be shown.
  bool setupGuide(NGuideModule* overlay);
  // The overlay gave up waiting for the stored progress.
  void onProgressTimeout();

  void showFirstFailedSpGuide();
  void showSpGuide(int id);

  // The finder of an id, or null (35, 41 and unknown ids have none).
  const GuideFinder* getFinder(int id) const;
  const std::map<int, GuideFinder>& finders() const { return guideFinders; }
  // Runs one finder's row: sets ready, returns the target or null.
  static plat::Node* runFinder(const GuideFinder& finder, bool& ready, int a1, int a2);

private:
  void addFinders();
  void add(GuideFinder finder);
  void closeOverlay();

  bool isInited = false;
  NGuideModule* m_pNGuideModule = nullptr;
  std::map<int, GuideFinder> guideFinders;
};

}  // namespace zarn
