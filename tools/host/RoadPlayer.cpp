#include "tools/host/RoadPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "battle/FightGuide.h"
#include "battle/FightModule.h"
#include "battle/ui/FightFace.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Node.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "ui/campaign/MissionModule2.h"
#include "ui/campaign/WorldMineModule.h"
#include "ui/campaign/WorldModule.h"
#include "ui/social/ChatItem.h"
#include "ui/social/ChatModule.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/MainCityModule.h"
#include "ui/shell/MainFaceModule.h"
#include "ui/shell/NGuideModule.h"

namespace zarn::road {

namespace {

struct Kind {
  const char* name;
  std::size_t minWords;
};
const Kind kKinds[] = {{"wait-window", 1}, {"wait-closed", 1}, {"wait-node", 2}, {"wait-text", 3},
                       {"wait-event", 1},  {"tap", 2},         {"type", 3},      {"drag", 4},
                       {"show", 3},        {"timeout", 1},     {"done", 0},      {"tap-guide", 1},
                       {"login", 1}};

// Steps whose first word is a path, not a number.
bool takesPathFirst(const std::string& kind) { return kind == "done" || kind == "tap-guide" || kind == "login"; }

// The road's one finger.
constexpr int kFinger = 0;

// A drag moves the finger in this many even steps, as a slow swipe does.
constexpr int kDragMoves = 8;

bool readInt(const std::string& word, int& out) {
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end) return false;
  out = static_cast<int>(value);
  return true;
}

std::string joined(const std::vector<std::string>& words, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
  return out;
}


// The first hidden node from the node up, or null when all are shown.
const plat::Node* firstHidden(const plat::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return node;
  return nullptr;
}

bool onScreen(const plat::Node* node) { return !firstHidden(node); }

// The clipping panel above the node that leaves the point out, or null.
const plat::Node* clipperOf(const plat::Node* node, const plat::Vec2& point) {
  for (const plat::Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
    const auto* layout = dynamic_cast<const plat::ui::Layout*>(p);
    if (layout && layout->isClippingEnabled() && !layout->hitTest(point)) return layout;
  }
  return nullptr;
}

bool isAncestor(const plat::Node* ancestor, const plat::Node* node) {
  for (; node; node = node->getParent())
    if (node == ancestor) return true;
  return false;
}

// The opacity of the node and its parents together: a fade on any of them changes it.
float chainOpacity(const plat::Node* node) {
  float opacity = 1;
  for (; node; node = node->getParent()) opacity *= static_cast<float>(node->getOpacity()) / 255;
  return opacity;
}

// The node by the names from its window down ("window 15: Layer.btn_close"),
// for failure lines.
std::string describe(const plat::Node* node) {
  if (!node) return "a listener of no node";
  std::string path;
  const plat::Node* n = node;
  for (; n && !dynamic_cast<const BaseUIModule*>(n); n = n->getParent()) {
    if (n->getName().empty()) continue;
    path = n->getName() + (path.empty() ? "" : "." + path);
  }
  if (path.empty()) path = "an unnamed node";
  const auto* window = dynamic_cast<const BaseUIModule*>(n);
  if (dynamic_cast<const NGuideModule*>(n)) return "the tutorial's overlay (" + path + ")";
  return window ? "window " + std::to_string(window->getModuleType()) + ": " + path : path;
}

const NGuideModule* guideOverlayOf(const plat::Node* node) {
  for (; node; node = node->getParent())
    if (const auto* guide = dynamic_cast<const NGuideModule*>(node)) return guide;
  return nullptr;
}

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}

}  // namespace

bool parseRoad(const std::string& text, std::vector<Step>& steps, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    const std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    Step step;
    step.line = number;
    if (!(words >> step.kind)) continue;
    for (std::string word; words >> word;) step.words.push_back(word);
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
      if (step.kind == k.name) kind = &k;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (!kind) {
      error = where + "no step kind \"" + step.kind + "\"";
      return false;
    }
    if (step.words.size() < kind->minWords) {
      error = where + step.kind + " takes " + std::to_string(kind->minWords) + " words or more";
      return false;
    }
    if (step.kind == "login" && (!steps.empty() || (step.words[0] != "test" && step.words[0] != "sdk"))) {
      error = where + "login takes test or sdk and comes first";
      return false;
    }
    int value = 0;
    if (!takesPathFirst(step.kind) && !readInt(step.words[0], value)) {
      error = where + step.kind + " starts with a number, not \"" + step.words[0] + "\"";
      return false;
    }
    step.source = step.kind + (step.words.empty() ? "" : " " + joined(step.words, 0));
    steps.push_back(std::move(step));
  }
  if (steps.empty() || steps.back().kind != "done") {
    error = "the road ends without a done step";
    return false;
  }
  return true;
}

std::string roadLogin(const std::vector<Step>& steps) {
  return !steps.empty() && steps.front().kind == "login" ? steps.front().words[0] : std::string();
}

RoadPlayer::RoadPlayer(std::string name, std::vector<Step> steps, Print print)
    : m_name(std::move(name)), m_steps(std::move(steps)), m_print(std::move(print)) {}

RoadPlayer::~RoadPlayer() {
  if (m_listening) ResponderManager::remove(this);
}

void RoadPlayer::listResponder() {
  m_responderIds.clear();
  for (const Step& step : m_steps) {
    int id = 0;
    if (step.kind == "wait-event" && readInt(step.words[0], id)) m_responderIds.push_back(id);
  }
}

void RoadPlayer::handleResponder(int id, ...) { ++m_seen[id]; }

BaseUIModule* RoadPlayer::windowOf(int type) {
  ModuleManager* modules = ModuleManager::Instance();
  if (BaseUIModule* window = modules ? modules->getModule(type) : nullptr) return window;
  // Dialogs that may stack (the ask dialog) stand on the top layer without
  // an entry of their own: the one drawn last is the one a player sees.
  plat::Node* top = LayerManager::TopLayer();
  if (!top) return nullptr;
  BaseUIModule* shown = nullptr;
  for (plat::Node* child : top->getChildren()) {
    auto* window = dynamic_cast<BaseUIModule*>(child);
    if (window && window->getModuleType() == type && onScreen(window) &&
        (!shown || window->getLocalZOrder() >= shown->getLocalZOrder()))
      shown = window;
  }
  return shown;
}

plat::Node* RoadPlayer::findNode(int type, const std::string& written) const {
  BaseUIModule* window = windowOf(type);
  if (!window) return nullptr;
  // "PATH[N]": the N-th of the list rows on screen the path names.
  std::string path = written;
  int nth = 0;
  const std::size_t mark = written.rfind('[');
  if (mark != std::string::npos && written.back() == ']' &&
      readInt(written.substr(mark + 1, written.size() - mark - 2), nth) && nth >= 1) {
    path = written.substr(0, mark);
  } else {
    nth = 0;
  }
  if (nth == 0)
    if (plat::Node* inLayout = DisplayUtil::FindChildByName(window->getContentRoot(), path)) return inLayout;
  std::vector<plat::Node*> roots{window};
  // The HUD's bars, and the world map's, stand on layers of their own,
  // outside the window.
  if (auto* face = dynamic_cast<MainFaceModule*>(window)) {
    for (plat::Node* part : {face->getTopNode(), face->getBottomNode(), face->getQueueNode(), face->getChatNode()})
      if (part) roots.push_back(part);
  }
  if (auto* world = dynamic_cast<WorldModule*>(window)) {
    for (plat::Node* part : {static_cast<plat::Node*>(world->getTopUI()), static_cast<plat::Node*>(world->getBottomUI())})
      if (part) roots.push_back(part);
  }
  // The mines' formation chooser stands on the panel layer.
  if (auto* mines = dynamic_cast<WorldMineModule*>(window)) {
    if (plat::Node* chooser = mines->getArraySelect()) roots.push_back(chooser);
  }
  // The battle's faces and its result window stand on the battle layer.
  if (auto* fight = dynamic_cast<FightModule*>(window)) {
    for (plat::Node* part : {static_cast<plat::Node*>(fight->getArrayFace()), static_cast<plat::Node*>(fight->getFightFace()),
                             fight->getResultUI()})
      if (part) roots.push_back(part);
  }
  // Overlays a window puts on the panel layer without being windows
  // themselves (the chat's address book and player card).
  if (plat::Layer* panels = LayerManager::PanelLayer()) {
    for (plat::Node* child : panels->getChildren())
      if (!dynamic_cast<BaseUIModule*>(child)) roots.push_back(child);
  }
  if (nth == 0)
    for (plat::Node* root : roots)
      if (plat::Node* found = DisplayUtil::FindChildByName(root, path)) return found;
  // Views built at run time (a popup's tab, a list's rows) have no name of
  // their own: the path is then looked for below any node of the window,
  // the first one on screen in breadth order (or the N-th).
  plat::Node* hidden = nullptr;
  int seen = 0;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    for (plat::Node* child : roots[i]->getChildren()) {
      if (plat::Node* found = DisplayUtil::FindChildByName(child, path)) {
        if (onScreen(found) && ++seen >= std::max(nth, 1)) return found;
        if (!hidden && nth == 0) hidden = found;
      }
      roots.push_back(child);
    }
  }
  return hidden;
}

std::string RoadPlayer::shownText(const plat::Node* node) {
  if (auto* text = dynamic_cast<const plat::ui::Text*>(node)) return text->getString();
  if (auto* digits = dynamic_cast<const plat::ui::TextBMFont*>(node)) return digits->getString();
  if (auto* button = dynamic_cast<const plat::ui::Button*>(node)) return button->getTitleText();
  return std::string();
}

void RoadPlayer::fail(const std::string& why) {
  m_failure = why;
  m_result = kFailed;
}

bool RoadPlayer::runStep(const Step& step) {
  int number = 0;
  if (!takesPathFirst(step.kind)) readInt(step.words[0], number);
  if (step.kind == "timeout") {
    m_timeout = number;
    return true;
  }
  if (step.kind == "done" || step.kind == "login") return true;
  if (step.kind == "tap-guide") return tapGuide(step.words[0]);
  if (step.kind == "wait-event") {
    if (m_seen[number] <= m_used[number]) return false;
    ++m_used[number];
    return true;
  }
  BaseUIModule* window = windowOf(number);
  if (step.kind == "wait-window") return window && window->getParent() && onScreen(window);
  // A window kept hidden for its next opening (the quests) counts as closed.
  if (step.kind == "wait-closed") return !window || !window->getParent() || !onScreen(window);
  if (!window) {
    m_waitCause = "no window " + step.words[0] + " open";
    return false;
  }
  plat::Node* node = findNode(number, step.words[1]);
  if (step.kind == "wait-node") return node && onScreen(node);
  if (step.kind == "wait-text") return node && shownText(node) == joined(step.words, 2);
  if (!node) {
    m_waitCause = "no node at " + step.words[1];
    return false;
  }
  if (step.kind == "show") {
    m_shown = joined(step.words, 2) + ": " + shownText(node);
    return true;
  }
  plat::TouchInjector finger(kFinger);
  if (step.kind == "tap") {
    if (!pressReached(window, node, finger)) return false;
    finger.release();
    return true;
  }
  if (step.kind == "drag") {
    int dx = 0;
    int dy = 0;
    if (!readInt(step.words[2], dx) || step.words.size() < 4 || !readInt(step.words[3], dy)) {
      fail("drag takes whole numbers of points");
      return false;
    }
    if (!onScreen(node)) return false;
    const plat::Vec2 from = plat::ui::worldCentre(node);
    finger.drag(from, plat::Vec2(from.x + static_cast<float>(dx), from.y + static_cast<float>(dy)), kDragMoves);
    return true;
  }
  // type: into a box a finger can reach, the finger lifted as it takes the keyboard
  const std::string text = joined(step.words, 2);
  auto* box = dynamic_cast<plat::ui::EditBox*>(node);
  auto* field = dynamic_cast<plat::ui::TextField*>(node);
  if (!box && !field) {
    fail("the node at " + step.words[1] + " takes no text");
    return false;
  }
  if (!pressReached(window, node, finger)) return false;
  plat::RefGuard keep(node);
  finger.release();
  if (box) {
    box->openKeyboard();
    while (!box->getText().empty()) box->deleteBackward();
    box->insertText(text);
    const std::string took = box->getText();
    box->closeKeyboard();
    // A disabled box, or one too short for the text, would leave the road
    // going on with other words than it says.
    if (took != text) fail("the box at " + step.words[1] + " took \"" + took + "\"");
    return took == text;
  }
  field->setString(text);
  return true;
}

bool RoadPlayer::pressReached(BaseUIModule* window, plat::Node* node, plat::TouchInjector& finger) {
  if (const plat::Node* hidden = firstHidden(node)) {
    m_waitCause = hidden == node ? "hidden" : "hidden (" + describe(hidden) + " is not shown)";
    return false;
  }
  if (!node->isRunning()) {
    m_waitCause = "not in the running scene";
    return false;
  }
  const plat::Vec2 point = plat::ui::worldCentre(node);
  plat::Director* director = plat::Director::getInstance();
  const plat::Size screen = director->getVisibleSize();
  const plat::Vec2 origin = director->getVisibleOrigin();
  // Without a view (an in-process test) the screen has no edges to leave.
  if (screen.width > 0 && screen.height > 0 &&
      !plat::Rect(origin.x, origin.y, screen.width, screen.height).containsPoint(point)) {
    m_waitCause = "off screen (its centre at " + std::to_string(static_cast<int>(point.x)) + ", " +
                  std::to_string(static_cast<int>(point.y)) + ")";
    return false;
  }
  if (const plat::Node* clipper = clipperOf(node, point)) {
    m_waitCause = "clipped by " + describe(clipper);
    return false;
  }
  const float opacity = chainOpacity(node);
  const bool atRest = m_restNode == node && m_restPlace == point && m_restOpacity == opacity;
  m_restNode = node;
  m_restPlace = point;
  m_restOpacity = opacity;
  if (!atRest) {
    m_waitCause = "moving (or fading)";
    return false;
  }
  finger.press(point);
  const std::vector<const plat::Node*> takers =
      director->getEventDispatcher()->getTouchClaimers(kFinger);
  const plat::Node* picked = nullptr;
  const plat::Node* picker = nullptr;
  for (const plat::Node* taker : takers) {
    if (taker == node) return true;
    if (taker && isAncestor(taker, node)) {
      picked = pickedByHitTest(window, point);
      picker = taker;
      // The pick may be a row holding the node (a chat line and its name).
      if (picked && isAncestor(picked, node)) return true;
    }
  }
  // The tutorial's overlay takes every touch while it shows a step and
  // passes on only the right one: any tap for a step that passes by itself,
  // else a tap on the step's target.
  if (const NGuideModule* guide = takers.empty() ? nullptr : guideOverlayOf(takers.front())) {
    if (guide->getGuideState() == NGuideModule::kShown &&
        (guide->getGuideConfig().autoPass != 0 || guide->getTarget() == node ||
         pickedByHitTest(window, point) == node))
      return true;
  }
  finger.cancel();
  if (takers.empty()) {
    const auto* widget = dynamic_cast<const plat::ui::Widget*>(node);
    if (widget && !widget->isTouchEnabled()) {
      m_waitCause = "touch off";
    } else if (widget && (!widget->isEnabled() || !widget->isAncestorsEnabled())) {
      m_waitCause = "disabled";
    } else {
      m_waitCause = "nobody took the touch";
    }
  } else if (picker && takers.size() == 1) {
    m_waitCause = "the touch went to " + describe(picker) + ", whose window's hit test picks " +
                  (picked ? describe(picked) : std::string("nothing")) + " there";
  } else {
    m_waitCause = "covered: the touch went to " + describe(takers.front());
  }
  return false;
}

const plat::Node* RoadPlayer::pickedByHitTest(BaseUIModule* window, const plat::Vec2& point) {
  if (auto* city = dynamic_cast<MainCityModule*>(window)) {
    short type = 0;
    if (!city->pickBuilding(point, type) || !city->getNodeLayer()) return nullptr;
    auto area = city->getClickAreas().find(type);
    return area == city->getClickAreas().end() ? nullptr : city->getNodeLayer()->getChildByName(area->second.spriteName);
  }
  if (auto* missions = dynamic_cast<MissionModule2*>(window)) {
    const MissionMapCity* map = missions->getCityLayer();
    if (!map || !map->getMapNode()) return nullptr;
    const int slot = map->pickSlot(map->getMapNode()->convertToNodeSpace(point));
    return slot >= 0 && slot < static_cast<int>(map->getSlots().size()) ? map->getSlots()[slot] : nullptr;
  }
  if (auto* chat = dynamic_cast<ChatModule*>(window)) return chat->pickItem(point);
  return nullptr;
}

bool RoadPlayer::tapGuide(const std::string& path) {
  const FightModule* fight = FightModule::Current();
  FightGuide* guide = fight ? fight->getFightGuide() : nullptr;
  // A tap during an opening or between steps would be lost.
  if (!guide || !onScreen(guide) || !guide->isTouchEnabled() || guide->isAnimating()) return false;
  plat::Node* node = DisplayUtil::FindChildByName(guide, path);
  if (!node || !onScreen(node)) return false;
  plat::TouchInjector finger;
  finger.tap(plat::ui::worldCentre(node));
  return true;
}

RoadPlayer::Result RoadPlayer::afterFrame(float dt) {
  if (m_result != kRunning) return m_result;
  m_clock += dt;
  if (!m_listening && ResponderManager::Instance()) {
    ResponderManager::add(this);
    m_listening = true;
  }
  while (m_next < m_steps.size()) {
    const Step& step = m_steps[m_next];
    const bool met = runStep(step);
    if (m_result == kFailed) break;
    if (!met) {
      // What runs on the wall clock (the preloader's workers, the server's
      // answers) may lag the frames on a loaded machine: a step is given
      // its timeout in both.
      const auto now = std::chrono::steady_clock::now();
      if (m_stepWallStart == std::chrono::steady_clock::time_point()) m_stepWallStart = now;
      const double wall = std::chrono::duration<double>(now - m_stepWallStart).count();
      if (m_clock - m_stepStart > m_timeout && wall > m_timeout)
        fail((m_waitCause.empty() ? "not met" : "not reached") + std::string(" within ") + seconds(m_timeout) +
             (m_waitCause.empty() ? "" : ": " + m_waitCause));
      break;
    }
    ++m_next;
    m_stepStart = m_clock;
    m_stepWallStart = std::chrono::steady_clock::time_point();
    m_waitCause.clear();
    m_restNode = nullptr;
    if (step.kind == "done") {
      m_result = kArrived;
      m_lastLine = "[road] " + m_name + ": " + joined(step.words, 0) + " (" + std::to_string(m_next) +
                   " steps, " + seconds(m_clock) + " simulated)";
      return m_result;
    }
    const std::string head = "[road] step " + std::to_string(m_next) + " at " + seconds(m_clock) + ": ";
    if (step.kind == "show") {
      m_print(head + m_shown);
    } else {
      m_print(head + step.source + ": ok");
    }
    // A touch or typed text acts over the next frames: one such step a frame.
    if (step.kind == "tap" || step.kind == "drag" || step.kind == "type" || step.kind == "tap-guide") break;
  }
  if (m_result == kFailed) printFailure();
  return m_result;
}

void RoadPlayer::stop(const std::string& why) {
  if (m_result != kRunning) return;
  fail(why);
  printFailure();
}

void RoadPlayer::printFailure() {
  const Step& step = m_steps[m_next];
  m_lastLine = "[road] " + m_name + " FAILED at step " + std::to_string(m_next + 1) + " (line " +
               std::to_string(step.line) + ", " + step.source + "): " + m_failure;
}

}  // namespace zarn::road
