/*
 * Shows a pop-up that a tap can close only after its opening animation has ended. setData() has to
 * come before show(), which reads the row's param3 and guide. Closing leads to remove(), either at
 * once or after the icon's flight to a HUD button. The live pop-ups share a stack whose last entry
 * is pInstance; remove() takes this one off and then asks ModuleManager for the next.
 */
#include "ui/shell/GameFuncOpenModule.h"

#include <algorithm>
#include <utility>

#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "platform/ActionInterval.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/JumpUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/MainFaceModule.h"

namespace zarn {

GameFuncOpenModule* GameFuncOpenModule::pInstance = nullptr;
std::vector<GameFuncOpenModule*> GameFuncOpenModule::s_shown;

namespace {

MainFaceModule* hud() {
  ModuleManager* modules = ModuleManager::Instance();
  return modules ? modules->getModule<MainFaceModule>(module::kMainFace) : nullptr;
}

}  // namespace

GameFuncOpenModule::GameFuncOpenModule() : BaseUIModule(module::kNone) {}

GameFuncOpenModule::~GameFuncOpenModule() {
  // Covers a pop-up destroyed without remove(); after remove() there is nothing left to erase.
  s_shown.erase(std::remove(s_shown.begin(), s_shown.end(), this), s_shown.end());
  if (pInstance == this) pInstance = s_shown.empty() ? nullptr : s_shown.back();
  if (plat::ActionTimeline* timeline = std::exchange(m_pTimeline, nullptr)) timeline->release();
}

bool GameFuncOpenModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDGameFuncOpenModule);
  if (!m_pContentNode) {
    plat::log("[GameFuncOpenModule] create csd node of %s failed!!!", CSDGameFuncOpenModule);
    return false;
  }
  addChild(m_pContentNode);
  m_pTimeline = plat::CSLoader::createTimeline(CSDGameFuncOpenModule);
  if (m_pTimeline) {
    m_pTimeline->retain();
    m_pContentNode->runAction(m_pTimeline);
    m_pTimeline->setLastFrameCallFunc([this] { OnAniOver(); });
  }
  DisplayUtil::AddClickEventListener(m_pContentNode, "panel_stop", [this](plat::Ref*) { onClose(); });
  s_shown.push_back(this);
  pInstance = this;
  return true;
}

void GameFuncOpenModule::setData(const GameFuncOpenTemplate* row) {
  if (!row) return;
  m_data = *row;
  DisplayUtil::SetTextString(m_pContentNode, "node_bg.txt_title", m_data.desc);
  const std::vector<std::string> parts = StringUtil::Split(m_data.iconId, ";");
  std::string image = m_data.iconId;
  float scale = 1.0f;
  // An iconId of "a.png;0.8" gives the image a.png at scale 0.8; without a second part the whole
  // string is the image, at scale 1.
  if (parts.size() >= 2) {
    image = parts[0];
    scale = StringUtil::ParseFloat(parts[1]);
  }
  if (plat::Node* icon = DisplayUtil::GetChildByName(m_pContentNode, "node_bg.img_title")) {
    icon->setScale(scale);
    DisplayUtil::SetImg(m_pContentNode, "node_bg.img_title", image);
  }
}

void GameFuncOpenModule::show() {
  if (m_pTimeline) {
    m_pTimeline->gotoFrameAndPlay(0, false);
  } else {
    // Without a timeline no last-frame callback comes, so closing is unlocked here; otherwise
    // onClose() would ignore every tap.
    OnAniOver();
  }
  // Clearing the modules or running the jump may drop this pop-up, and m_data is still read in
  // between.
  plat::RefGuard keep(this);
  if (hudButtonOf(m_data.param3)) {
    if (MainFaceModule* face = hud()) face->setActivityNodeState(true);
    if (ModuleManager* modules = ModuleManager::Instance()) modules->removeAllModules();
  }
  if (!m_data.guide.empty()) JumpUtil::DoJump(m_data.guide, "");
}

const char* GameFuncOpenModule::hudButtonOf(const std::string& param3) {
  if (param3 == "104") return "node_activity.btn_3";
  if (param3 == "189") return "node_activity.btn_officer";
  if (param3 == "163") return "node_activity.btn_shopmall";
  if (param3 == "191") return "node_activity.btn_levy";
  return nullptr;
}

void GameFuncOpenModule::onClose() {
  if (!m_isAniOver) return;
  // Locks the close again, so a second tap cannot start another flight or removal.
  m_isAniOver = false;
  plat::RefGuard keep(this);
  if (!doFinishAni()) remove();
}

bool GameFuncOpenModule::doFinishAni() {
  const char* path = hudButtonOf(m_data.param3);
  if (!path) return false;
  MainFaceModule* face = hud();
  plat::Node* button = face ? DisplayUtil::FindChildByName(face->getTopNode(), path) : nullptr;
  // Nothing has been hidden yet at this point, so onClose() can still fall back to removing the
  // pop-up directly.
  if (!button) return false;
  for (const char* part : {"panel_stop", "node_bg.img_yuan", "node_bg.common_title1_15", "node_bg.txt_title"})
    DisplayUtil::SetNodeVisible(m_pContentNode, part, false);
  plat::Node* icon = DisplayUtil::GetChildByName(m_pContentNode, "node_bg.img_title");
  if (icon && icon->getParent()) {
    // Button and icon have different parents, so the button's position goes through world space
    // into the space of the icon's parent, which is the one MoveTo works in.
    const plat::Vec2 target =
        icon->getParent()->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
    icon->runAction(plat::MoveTo::create(kFlightSeconds, target));
  }
  // The flight takes 0.7 s and the removal comes after 1.0 s, so the icon rests on the button for
  // about 0.3 s.
  scheduleOnce([this](float) { remove(); }, kRemoveDelay, kFinishKey);
  return true;
}

void GameFuncOpenModule::remove() {
  // Makes a repeated call harmless: the closed event and the request for the next pop-up happen
  // once per object.
  if (m_removed) return;
  m_removed = true;
  plat::RefGuard keep(this);
  ResponderManager::dispatch<kEventFuncOpenClosed>();
  removeFromParent();
  // The one below, if any, is the current one again.
  s_shown.erase(std::remove(s_shown.begin(), s_shown.end(), this), s_shown.end());
  // Has to come before the next pop-up is requested, because until then pInstance still names the
  // closed one.
  if (pInstance == this) pInstance = s_shown.empty() ? nullptr : s_shown.back();
  ModuleManager::showGameFuncOpenModule();
}

}  // namespace zarn
