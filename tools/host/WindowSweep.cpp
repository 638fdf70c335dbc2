#include "tools/host/WindowSweep.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/LayerManager.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Scene.h"
#include "platform/TouchInjector.h"
#include "platform/ui/UI.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/building/QueueListModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/BaseTabsModule.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsResNotice.h"

namespace zarn::sweep {
namespace {

// A touch id no test or road uses, so a press here never meets theirs.
constexpr int kSweepTouch = 9;
constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 1136;

bool isSweptAway(ModuleType type) {
  switch (type) {
    case module::kMainCity:    // the scene under everything
    case module::kMainFace:    // the HUD over it, swept as it stands
    case module::kLogin:       // the login screens have the login scene
    case module::kPCLogin:
    case module::kFight:       // the battle HUD needs a battle
    case module::kWorld:       // scenes of their own, in place of the city
    case module::kMission:
    case module::kExpedition:
    case module::kNetError:    // veils over everything, on purpose
    case module::kNetRequest:
    case module::kGuide:       // the tutorial's marks over what they point at
    case module::kSpGuide:
    case module::kArrow:
      return true;
    default:
      return type < 0;
  }
}

bool shownToTheTop(const plat::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// Inside every clipping parent (a scroll view's list, a clipping panel).
bool insideClips(const plat::Node* node, const plat::Vec2& point) {
  for (const plat::Node* up = node->getParent(); up; up = up->getParent()) {
    auto* layout = dynamic_cast<const plat::ui::Layout*>(up);
    if (!layout || !layout->isClippingEnabled()) continue;
    const plat::Size& size = up->getContentSize();
    plat::Vec2 local = up->convertToNodeSpace(point);
    if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) return false;
  }
  return true;
}

bool isControl(const plat::Node* node) {
  auto* widget = dynamic_cast<const plat::ui::Widget*>(node);
  if (!widget || !widget->isTouchEnabled()) return false;
  // Containers take touches to scroll or to stop them; they are no control.
  if (dynamic_cast<const plat::ui::Layout*>(node)) return false;
  return widget->isEnabled() && widget->isAncestorsEnabled();
}

void collect(plat::Node* node, const std::string& path, std::vector<Control>& out) {
  if (!node->isVisible()) return;
  if (isControl(node)) {
    const plat::Size& size = node->getContentSize();
    const plat::Vec2 centre = plat::ui::worldCentre(node);
    if (size.width > 0 && size.height > 0 && centre.x >= 0 && centre.y >= 0 && centre.x < kScreenWidth &&
        centre.y < kScreenHeight && insideClips(node, centre))
      out.push_back({node, path});
  }
  for (plat::Node* child : node->Node::getChildren())
    collect(child, path.empty() ? child->getName() : path + "." + child->getName(), out);
}

plat::Node* claimerBelow(plat::Node* node) {
  plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher();
  if (events->isTouchClaimedBy(kSweepTouch, node)) return node;
  // The topmost claimer in drawing order: children after their parent.
  const std::vector<plat::Node*>& children = node->Node::getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (plat::Node* found = claimerBelow(*it)) return found;
  return nullptr;
}

}  // namespace

std::vector<ModuleType> cityWindowTypes() {
  std::vector<ModuleType> out;
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return out;
  for (ModuleType type : modules->getBuilderTypes())
    if (!isSweptAway(type)) out.push_back(type);
  std::sort(out.begin(), out.end());
  return out;
}

BaseUIModule* openInCity(ModuleType type) {
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return nullptr;
  if (type == module::kTipsAsk)
    return modules->showTipAskModule(nullptr, "Title", "A question", "Title", "Yes", "No", nullptr, nullptr);
  if (type == module::kTipsInfo) return modules->showTipInfoModule("Title", "A notice", "OK");
  if (type >= module::kFirstBuilding && type <= module::kLastBuilding) return modules->showBuildingModule(type, 1, 1);
  BaseUIModule* window = modules->showModule(type);
  if (auto* list = dynamic_cast<QueueListModule*>(window)) list->showTab(2);
  if (auto* token = dynamic_cast<TipsBuyTokenModule*>(window)) token->setData(1, "k", 3600, 1, 10, 0, 5);
  if (auto* arrow = dynamic_cast<ArrowModule*>(window)) arrow->setData(LayerManager::TopLayer(), 0, 0, 0);
  if (type == module::kResNotice) TipsResNotice::showResNotice(1, 10);
  return window;
}

std::vector<int> tabsOf(BaseUIModule* window) {
  std::vector<int> tabs;
  plat::Node* root = window ? window->getContentRoot() : nullptr;
  const bool tabbed = dynamic_cast<BaseTabsModule*>(window) || dynamic_cast<BaseTabsUIModule*>(window) ||
                      dynamic_cast<BuildingBaseModule*>(window);
  for (int tab = 1; tabbed && root && tab <= 4; ++tab) {
    plat::Node* button = DisplayUtil::FindChildByName(root, "tab.tab_" + std::to_string(tab));
    if (button && button->isVisible()) tabs.push_back(tab);
  }
  if (tabs.empty()) tabs.push_back(0);
  return tabs;
}

void showTab(BaseUIModule* window, int tab) {
  if (tab <= 0) return;
  if (auto* popup = dynamic_cast<BuildingBaseModule*>(window)) {
    popup->showTab(tab);
  } else if (auto* tabs = dynamic_cast<BaseTabsModule*>(window)) {
    tabs->showTab(tab);
  } else if (auto* ui = dynamic_cast<BaseTabsUIModule*>(window)) {
    ui->showTab(tab);
  }
}

std::string windowName(const BaseUIModule* window) {
  if (!window) return "none";
  const char* mangled = typeid(*window).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::vector<Control> controlsBelow(plat::Node* root) {
  std::vector<Control> out;
  if (root && shownToTheTop(root)) collect(root, "", out);
  return out;
}

std::string pressAndCancel(plat::Node* node) {
  plat::Director* director = plat::Director::getInstance();
  plat::TouchInjector finger(kSweepTouch);
  finger.press(plat::ui::worldCentre(node));
  std::string taker;
  if (!director->getEventDispatcher()->isTouchClaimedBy(kSweepTouch, node)) {
    plat::Node* scene = director->getRunningScene();
    plat::Node* claimer = scene ? claimerBelow(scene) : nullptr;
    taker = claimer ? scenePath(claimer) : "nothing";
  }
  finger.cancel();
  return taker;
}

std::string scenePath(const plat::Node* node) {
  std::string path;
  for (; node && node->getParent(); node = node->getParent()) {
    const std::string name = node->getName().empty() ? "?" : node->getName();
    path = path.empty() ? name : name + "." + path;
  }
  return path;
}

}  // namespace zarn::sweep
