#include "tools/host/RoadPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "battle/FightGuide.h"
#include "battle/FightModule.h"
#include "core/ResponderManager.h"
#include "platform/Node.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/MainFaceModule.h"

namespace zarn::road {

namespace {

struct Kind {
  const char* name;
  std::size_t minWords;
};
const Kind kKinds[] = {{"wait-window", 1}, {"wait-closed", 1}, {"wait-node", 2}, {"wait-text", 3},
                       {"wait-event", 1},  {"tap", 2},         {"type", 3},      {"drag", 4},
                       {"show", 3},        {"timeout", 1},     {"done", 0},      {"tap-guide", 1}};

// Steps whose first word is a path, not a number.
bool takesPathFirst(const std::string& kind) { return kind == "done" || kind == "tap-guide"; }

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

bool onScreen(const plat::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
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

plat::Node* RoadPlayer::findNode(int type, const std::string& path) const {
  ModuleManager* modules = ModuleManager::Instance();
  BaseUIModule* window = modules ? modules->getModule(type) : nullptr;
  if (!window) return nullptr;
  if (plat::Node* inLayout = DisplayUtil::FindChildByName(window->getContentRoot(), path)) return inLayout;
  std::vector<plat::Node*> roots{window};
  // The HUD's bars stand on layers of their own, outside the window.
  if (auto* face = dynamic_cast<MainFaceModule*>(window)) {
    for (plat::Node* part : {face->getTopNode(), face->getBottomNode(), face->getQueueNode(), face->getChatNode()})
      if (part) roots.push_back(part);
  }
  for (plat::Node* root : roots)
    if (plat::Node* found = DisplayUtil::FindChildByName(root, path)) return found;
  // Views built at run time (a popup's tab) have no name of their own: the
  // path is then looked for below any node of the window, the first one on
  // screen in breadth order.
  plat::Node* hidden = nullptr;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    for (plat::Node* child : roots[i]->getChildren()) {
      if (plat::Node* found = DisplayUtil::FindChildByName(child, path)) {
        if (onScreen(found)) return found;
        if (!hidden) hidden = found;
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
  if (step.kind == "done") return true;
  if (step.kind == "tap-guide") return tapGuide(step.words[0]);
  if (step.kind == "wait-event") {
    if (m_seen[number] <= m_used[number]) return false;
    ++m_used[number];
    return true;
  }
  ModuleManager* modules = ModuleManager::Instance();
  BaseUIModule* window = modules ? modules->getModule(number) : nullptr;
  if (step.kind == "wait-window") return window && window->getParent() && onScreen(window);
  if (step.kind == "wait-closed") return !window || !window->getParent();
  if (!window) return false;
  plat::Node* node = findNode(number, step.words[1]);
  if (step.kind == "wait-node") return node && onScreen(node);
  if (step.kind == "wait-text") return node && shownText(node) == joined(step.words, 2);
  if (!node) return false;
  if (step.kind == "show") {
    m_shown = joined(step.words, 2) + ": " + shownText(node);
    return true;
  }
  if (step.kind == "tap") {
    // Waits until a finger can reach it (it may still be sliding in).
    if (!onScreen(node)) return false;
    plat::TouchInjector finger;
    finger.tap(plat::ui::worldCentre(node));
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
    plat::TouchInjector finger;
    finger.drag(from, plat::Vec2(from.x + static_cast<float>(dx), from.y + static_cast<float>(dy)), kDragMoves);
    return true;
  }
  // type
  const std::string text = joined(step.words, 2);
  if (auto* box = dynamic_cast<plat::ui::EditBox*>(node)) {
    box->openKeyboard();
    while (!box->getText().empty()) box->deleteBackward();
    box->insertText(text);
    box->closeKeyboard();
    return true;
  }
  if (auto* field = dynamic_cast<plat::ui::TextField*>(node)) {
    field->setString(text);
    return true;
  }
  fail("the node at " + step.words[1] + " takes no text");
  return false;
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
      if (m_clock - m_stepStart > m_timeout) fail("not met within " + seconds(m_timeout));
      break;
    }
    ++m_next;
    m_stepStart = m_clock;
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
