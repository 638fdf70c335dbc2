// Every window the registry builds, opened where and the way the game opens
// it (over the city, from the HUD, over its scene, in a battle), and the
// controls a finger can press in it: for the reachability test, which
// presses each one and cancels, and for the host's sheet of pictures.
#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "ui/framework/ModuleType.h"

namespace plat {
class Node;
namespace ui {
class ScrollView;
}
}  // namespace plat

namespace zarn {

class BaseUIModule;

namespace loopback {
struct AccountBook;
}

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

// The returning player's headquarters raised to the level the expedition
// opens at, so that the HUD shows every scene's button.
void openEveryScene(loopback::AccountBook& book);

// The registered types opened over the city, in id order: all but the
// city and HUD themselves, the login screens, the battle, the scenes the
// HUD opens in place of the city and the windows opened over them, and the
// request veil (which has no control and waits for a reply; the sweep
// takes it away).
std::vector<ModuleType> cityWindowTypes();
// The scenes the HUD's buttons open in place of the city: the world map,
// the mission map and the expedition.
std::vector<ModuleType> hudSceneTypes();
// Taps the scene's button on the HUD as a player does; the scene, or null
// when the tap did not reach the button or nothing opened.
BaseUIModule* openSceneFromHud(ModuleType type);
// Answers the ask and notice dialogs over everything with their first
// button, as a player going on does; how many there were.
int answerDialogs();
// The windows a scene opens over itself, which the sweep opens there and
// not over the city: the mission map's enemies of the chosen city, the
// world map's city, player, mine, revenge and world-war windows, the
// expedition's rules and shop.
std::vector<ModuleType> overSceneTypes(ModuleType scene);
// Opens the window over its scene as the player does, by its button on the
// scene (the enemies from the city marker's attack button). Where the
// sample world leaves that button hidden or off (no mine spot in the chosen
// city, no revenge count), the call the button makes opens it, and
// byButton says so. Null when the scene is not open or nothing opened.
BaseUIModule* openOverScene(ModuleType type, bool& byButton);

// Taps the attack button of the last enemy row of the open enemies
// window, as a player starts a battle, and goes on past a question; false
// when there is no such row or the tap did not reach it.
bool attackLastEnemy();

// The window and the parts of it that live on other layers (the world
// map's bars, the mission map's story panel, the battle's faces), to sweep
// and draw together.
std::vector<plat::Node*> partsOf(BaseUIModule* window);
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

// A control a finger can press: shown, enabled, touch on, of some size.
// It may lie off the screen or outside a clipping parent: bringIntoView
// scrolls it there first.
struct Control {
  plat::Node* node = nullptr;
  std::string path;  // dotted, from the root it was found below
};
std::vector<Control> controlsBelow(plat::Node* root);

// Where the scroll views bringIntoView moved stood before, so the window
// can be put back as it was.
struct ScrollMemory {
  struct Place {
    plat::ui::ScrollView* view = nullptr;
    plat::Vec2 position;
    int page = -1;  // a page view's page
  };
  std::vector<Place> places;
  void restore();
};
// Scrolls the scroll and page views above the node until its centre is on
// the screen and inside every clipping parent; empty then, else why that
// cannot be.
std::string bringIntoView(plat::Node* node, ScrollMemory& memory);

// The nodes a window picks by its own hit test where the finger lands, not
// by a touch of their own: the city's buildings by their click areas, the
// mission map's city slots by distance.
std::vector<Control> hitTestedNodesOf(BaseUIModule* window);
// Brings the node on the screen as a player would (the city centred on
// the building), then a finger down where the hit test looks and
// cancelled: empty when the window took the touch and its hit test picks
// the node there; else what took the touch, or what the hit test picked.
std::string pressPicked(BaseUIModule* window, plat::Node* node);

// A finger down at the node's centre, then cancelled (so nothing fires).
// Empty when the node claimed it; else the path of the node that did, or
// "nothing".
std::string pressAndCancel(plat::Node* node);

// The dotted path of the node from the scene down.
std::string scenePath(const plat::Node* node);

}  // namespace sweep
}  // namespace zarn
