// A road: a short script of what a player does and waits for, one step a
// line, played into the running client through injected touches and typed
// text, frame by frame. Each step prints one line when it is met; the last
// line says whether the road arrived or where it stopped.
//
// Step kinds (words split at blanks; "#" starts a comment):
//   wait-window TYPE        a window of the module type is open (scene, HUD, registered, or
//                           a dialog on the top layer such as the ask tips)
//   wait-closed TYPE        no window of the module type is open any more
//   wait-node TYPE PATH     the node at the path in that window is on screen
//   wait-text TYPE PATH TEXT...  the text (or button title) at the path reads TEXT
//   wait-event ID           the event (a reply forwarded under its id counts) came since the
//                           last wait for it
//   tap TYPE PATH           a finger on the node at the path in that window, once it can
//                           reach it: on screen, at rest (its place and opacity as on the
//                           frame before) and the touch's taker (the node's own listener,
//                           or a window that picks the node by hit test at that point)
//   type TYPE PATH TEXT...  the text typed into the edit box at the path, reached as a tap
//                           reaches its node, then the edit ends
//   drag TYPE PATH DX DY    a finger from the node's centre moved by DX, DY points (y up)
//   show TYPE PATH LABEL... prints LABEL and the text (or button title) at the path
//   tap-guide PATH          the tutorial battle's overlay waits for a tap (shown, no opening
//                           playing): a finger on the node at the path below it
//   timeout SECONDS         how long later waits may take (default 10 simulated seconds)
//   login test|sdk          the login screen the road starts on (first step only; the host
//                           sets it up before the game starts)
//   done MESSAGE...         the road arrived: the message is the last line
// A path is looked for below the window's layout first, then below the
// window itself (children such as role creation and the film have names)
// and, for the HUD and the world map, below their bars, and below the
// overlays on the panel layer that are no window; then below any node
// of those, the first on screen (a popup's tab view has no name of its own).
// "PATH[N]" names the N-th node on screen, in that breadth order, that the
// path names below a node of the window: the N-th row of a list.
// A step not met in time fails, naming what it still waited for (for a
// touch: the cause and the node that took the touch).
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/IResponder.h"
#include "platform/Geometry.h"

namespace plat {
class Node;
class TouchInjector;
}

namespace zarn {
class BaseUIModule;
}

namespace zarn::road {

struct Step {
  int line = 0;
  std::string kind;
  std::vector<std::string> words;  // after the kind
  std::string source;              // the line as written, trimmed
};

// False with the line and the reason when a line is no step.
bool parseRoad(const std::string& text, std::vector<Step>& steps, std::string& error);
// The login screen the road's first step names ("test", "sdk"), or empty.
std::string roadLogin(const std::vector<Step>& steps);

class RoadPlayer : public IResponder {
public:
  enum Result { kRunning, kArrived, kFailed };
  using Print = std::function<void(const std::string&)>;

  RoadPlayer(std::string name, std::vector<Step> steps, Print print);
  ~RoadPlayer() override;

  // After each frame of dt seconds: meets as many steps as it can.
  Result afterFrame(float dt);
  Result result() const { return m_result; }
  std::size_t stepsMet() const { return m_next; }
  // A road still running when the run ends has failed at its step.
  void stop(const std::string& why);
  // The verdict line once the road arrived or failed.
  const std::string& lastLine() const { return m_lastLine; }

  void listResponder() override;
  void handleResponder(int id, ...) override;

  // The node the window picks by its own hit test at the point (a city
  // building, a mission map slot), or null.
  static const plat::Node* pickedByHitTest(BaseUIModule* window, const plat::Vec2& point);

private:
  // True when met; false to wait; a failure sets m_failure.
  bool runStep(const Step& step);
  void fail(const std::string& why);
  void printFailure();
  // The open window of the type: the registered one, else an ask dialog's
  // kind that stands unregistered on the top layer.
  static BaseUIModule* windowOf(int type);
  plat::Node* findNode(int type, const std::string& written) const;
  // True once a finger pressed the node and its touch reached it; then the
  // finger is still down (to be lifted or cancelled). Otherwise m_waitCause
  // says why not.
  bool pressReached(BaseUIModule* window, plat::Node* node, plat::TouchInjector& finger);
  // True once a finger went to the node below the tutorial battle's overlay.
  bool tapGuide(const std::string& path);
  static std::string shownText(const plat::Node* node);

  std::string m_name;
  std::vector<Step> m_steps;
  Print m_print;
  std::size_t m_next = 0;
  double m_clock = 0;
  double m_stepStart = 0;
  // Set on the step's first frame.
  std::chrono::steady_clock::time_point m_stepWallStart{};
  double m_timeout = 10;
  bool m_listening = false;
  std::map<int, int> m_seen;
  std::map<int, int> m_used;
  std::string m_failure;
  std::string m_waitCause;  // what the step still waits for, for its failure line
  // The node's place on screen and the opacity of its chain on the frame
  // before: a node at rest reads the same twice.
  const plat::Node* m_restNode = nullptr;
  plat::Vec2 m_restPlace;
  float m_restOpacity = -1;
  std::string m_shown;  // the line of the show step just met
  std::string m_lastLine;
  Result m_result = kRunning;
};

}  // namespace zarn::road
