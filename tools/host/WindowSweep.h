// Every window the registry builds, opened over the city the way the game
// opens it, and the controls a finger can press in it: for the
// reachability test, which presses each one and cancels, and for the host's
// sheet of pictures.
#pragma once

#include <string>
#include <vector>

#include "ui/framework/ModuleType.h"

namespace plat {
class Node;
}

namespace zarn {

class BaseUIModule;

namespace sweep {

// The returning player of the sample accounts through the test login into
// the city, as a road: the way in for the sweep and the sheet.
constexpr const char* kIntoTheCity = R"(
wait-window 10
type 10 box_name tester
type 10 box_ip 127.0.0.1
tap 10 btn_login
wait-event 616
wait-window 2
wait-window 4
wait-event 722
done in the city
)";

// The registered types opened over the city, in id order: all but the
// city and HUD themselves, the login screens, the battle, the veils and
// the tutorial's markers, which have their own scenes or sit over
// everything on purpose.
std::vector<ModuleType> cityWindowTypes();
// Opens the type as its caller in the game does (a building popup by its
// building, dialogs with their texts, the rest on the module layer); null
// when it does not open.
BaseUIModule* openInCity(ModuleType type);
// The tabs the window offers (its tab buttons that are shown); {0} for a
// window without tabs.
std::vector<int> tabsOf(BaseUIModule* window);
void showTab(BaseUIModule* window, int tab);
// The window's class name, for file names and messages.
std::string windowName(const BaseUIModule* window);

// A control a finger can press: shown, enabled, touch on, its centre on
// the screen and inside every clipping parent.
struct Control {
  plat::Node* node = nullptr;
  std::string path;  // dotted, from the root it was found below
};
std::vector<Control> controlsBelow(plat::Node* root);

// A finger down at the node's centre, then cancelled (so nothing fires).
// Empty when the node claimed it; else the path of the node that did, or
// "nothing".
std::string pressAndCancel(plat::Node* node);

// The dotted path of the node from the scene down.
std::string scenePath(const plat::Node* node);

}  // namespace sweep
}  // namespace zarn
