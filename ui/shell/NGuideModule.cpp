/*
 * Runs one tutorial step at a time as a small state machine: setData stores the step and starts a
 * repeating tick, updateCustom asks the guide manager to set the step up until that succeeds, and
 * doReady then shows dialog, button and arrow. While the step is shown, the overlay swallows the
 * touches and forwards them by hand to the target widget, or judges the tap itself for some
 * finders. An accepted tap only sets the state to done; the next tick reports the end to the
 * manager. Taps that miss are counted and lead to the skip dialog. A target is retained while
 * held, and a widget that was taken over must get its own settings back through releaseTarget.
 */
#include "ui/shell/NGuideModule.h"

#include <cstdlib>

#include "core/Events.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "data/PlayerModel.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Log.h"
#include "platform/Touch.h"
#include "platform/ui/Widget.h"
#include "ui/campaign/MissionModule2.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/MainCityModule.h"

namespace zarn {
namespace {

constexpr const char* kWaitKey = "NGuideModuleWait";

// Null for a null node as well as for a node that is no widget, so callers test only the result.
plat::ui::Widget* asWidget(plat::Node* node) { return dynamic_cast<plat::ui::Widget*>(node); }

ModuleManager* windows() { return ModuleManager::Instance(); }

// The finders whose tap the overlay judges itself (a building of the city,
// a city or a card of the campaign map), not through a widget.
bool judgesTapItself(int finderId) { return finderId == 4 || finderId == 53 || finderId == 91 || finderId == 92; }

}  // namespace

NGuideModule::NGuideModule() : BaseUIModule(module::kNone) {}

// The manager's pointer is cleared only if it still names this overlay; one that has since been
// put in its place stays registered.
NGuideModule::~NGuideModule() {
  unscheduleAllCallbacks();
  releaseTarget();
  if (GuideManager* guide = GuideManager::Instance())
    if (guide->getNGuideModule() == this) guide->setNGuideModule(nullptr);
}

bool NGuideModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDNGuideModule);
  if (!m_pContentNode) {
    plat::log("[NGuideModule] create csd node of %s failed!!!", CSDNGuideModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_pass", [this](plat::Ref*) { onBtn2(); });
  DisplayUtil::SetNodeVisible(m_pContentNode, "dialog", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "size", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_pass", false);
  ClearView();
  // A one-by-one listener that swallows: a touch whose began handler returns true goes no further,
  // so the return value of onSceneTouchBegan decides whether the screen below can react.
  m_listener = plat::EventListenerTouchOneByOne::create();
  m_listener->setSwallowTouches(true);
  m_listener->onTouchBegan = [this](plat::Touch* t, plat::Event* e) { return onSceneTouchBegan(t, e); };
  m_listener->onTouchMoved = [this](plat::Touch* t, plat::Event* e) { onSceneTouchMoved(t, e); };
  m_listener->onTouchEnded = [this](plat::Touch* t, plat::Event* e) { onSceneTouchEnded(t, e); };
  m_listener->onTouchCancelled = [](plat::Touch*, plat::Event*) {};
  plat::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener,
                                                                                              m_pContentNode);
  // Until the first step the overlay waits for the stored progress; an
  // answer that never comes must not block the screen for ever.
  scheduleOnce(
      [this](float) {
        if (guideType == 0)
          if (GuideManager* guide = GuideManager::Instance()) guide->onProgressTimeout();
      },
      GuideManager::kProgressWaitSeconds, kWaitKey);
  ResponderManager::add(this);
  return true;
}

void NGuideModule::listResponder() { m_responderIds = {kEventFightBegan}; }

// The step with finder 52 is completed by the start of a fight, not by a tap. As with a tap, the
// tick does the rest.
void NGuideModule::handleResponder(int id, ...) {
  if (id != kEventFightBegan || finderId != 52) return;
  guideState = kDone;
  ClearView();
}

// The guard keeps the object alive until the end of the method, as leaving the parent may drop the
// last reference. The target goes first, so that no widget keeps an exit callback pointing here.
void NGuideModule::remove() {
  plat::RefGuard keep(this);
  unscheduleAllCallbacks();
  releaseTarget();
  removeFromParent();
}

// May be called again on the same overlay for the next step. The old target is released before the
// row changes, and the touch count starts afresh for each step.
void NGuideModule::setData(const GuideConfigRow& row) {
  releaseTarget();
  guideConfig = row;
  touchCount = 0;
  finderId = 0;
  guideType = row.guildType;
  // targetA holds up to three numbers parted by semicolons: "91;5;2" gives finder 91 with
  // arguments 5 and 2, while "4;12" gives finder 4 with 12 and 0. Further parts are ignored, and a
  // part that is no number counts as 0.
  if (!row.targetA.empty()) {
    int parts[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 3 && start <= row.targetA.size(); ++i) {
      const std::size_t end = row.targetA.find(';', start);
      parts[i] = std::atoi(row.targetA.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
      if (end == std::string::npos) break;
      start = end + 1;
    }
    finderId = parts[0];
    targetArg1 = parts[1];
    targetArg2 = parts[2];
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, "dialog.txt_next", row.autoPass != 0);
  ClearView();
  guideState = kWaiting;
  // Also drops the one-shot wait from init, which is pointless once a step has come.
  unscheduleAllCallbacks();
  schedule([this](float dt) { updateCustom(dt); }, kTick, kTickKey);
}

// Setting the held target again changes nothing, so a takeover in force survives it. Null just
// lets go of the old one.
void NGuideModule::setTarget(plat::Node* target) {
  if (target == m_pTarget) return;
  releaseTarget();
  m_pTarget = target;
  if (m_pTarget) m_pTarget->retain();
}

// The member is cleared before anything else, so a nested call finds nothing left to release.
// Settings are put back only after a takeover; otherwise the saved values would not belong to this
// widget.
void NGuideModule::releaseTarget() {
  plat::Node* target = m_pTarget;
  if (!target) return;
  m_pTarget = nullptr;
  if (m_takenOver) {
    m_takenOver = false;
    if (plat::ui::Widget* widget = asWidget(target)) {
      widget->setPropagateTouchEvents(savedPropagateTouch);
      widget->setOnExitCallback(savedExitCallback);
    }
  }
  savedExitCallback = nullptr;
  // Freed at the end of the frame at the earliest: the release may come
  // from within the target's own exit.
  target->autorelease();
}

void NGuideModule::ClearView() {
  for (const char* path : {"dialog", "arrow_1", "arrow_2", "btn_pass"})
    DisplayUtil::SetNodeVisible(m_pContentNode, path, false);
}

// Waiting: tries the setup again every 0.2 seconds, as the target may not exist yet. Shown: does
// nothing. Done: ends the step here and not in the touch handler, so the tapped control has
// finished its own work first.
void NGuideModule::updateCustom(float) {
  plat::RefGuard keep(this);
  if (guideState == kWaiting) {
    GuideManager* guide = GuideManager::Instance();
    if (guide && guide->setupGuide(this)) {
      guideState = kShown;
      doReady();
    }
    return;
  }
  if (guideState != kDone) return;
  // The tick is stopped before endGuide, so that one started by a following setData is not
  // cancelled. The row is passed as a copy for the same reason: setData overwrites guideConfig.
  unschedule(kTickKey);
  releaseTarget();
  const GuideConfigRow row = guideConfig;
  if (GuideManager* guide = GuideManager::Instance()) guide->endGuide(row);
}

void NGuideModule::doReady() {
  // The skip button belongs to the first line only and from a set step on: with showPassBtnId 10,
  // step 9 hides it and step 10 shows it. A value of 0 keeps it hidden.
  const GuideModel* model = GuideModel::Instance();
  const bool pass = guideConfig.guildType == GuideModel::kTypeFirstLine && model && model->showPassBtnId > 0 &&
                    guideConfig.id >= model->showPassBtnId;
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_pass", pass);
  plat::Node* dialog = DisplayUtil::FindChildByName(m_pContentNode, "dialog");
  if (dialog) dialog->setVisible(false);
  if (dialog && !guideConfig.text.empty()) {
    dialog->setVisible(true);
    dialog->setPosition(plat::Vec2(static_cast<float>(guideConfig.dialogBoxPosX),
                                   static_cast<float>(guideConfig.dialogBoxPosY)));
    DisplayUtil::SetNodeVisible(dialog, "img_girl", false);
    DisplayUtil::SetTextString(dialog, "txt_content", guideConfig.text);
    // Without a speaker's name in the row, the player's own name is shown and the picture stays
    // hidden.
    if (!guideConfig.guideGirlName.empty()) {
      DisplayUtil::SetTextString(dialog, "txt_name", guideConfig.guideGirlName);
      if (!guideConfig.guideGirlPhoto.empty()) {
        DisplayUtil::SetImg(dialog, "img_girl", guideConfig.guideGirlPhoto);
        DisplayUtil::SetNodeVisible(dialog, "img_girl", true);
      }
    } else {
      const PlayerModel* player = PlayerModel::Instance();
      DisplayUtil::SetTextString(dialog, "txt_name", player ? player->getHuman().name : std::string());
    }
  }
  // For what drives the client from outside (roads, tests): the step's
  // taps can now be made.
  ResponderManager::dispatch<kEventGuideStepShown>(guideConfig.id);
  // With paramA 4 the target is neither taken over nor pointed at, though it stays held.
  if (!m_pTarget || guideConfig.paramA == 4) return;
  takeOver();
  plat::Node* arrow =
      DisplayUtil::FindChildByName(m_pContentNode, guideConfig.arrowDirection == 1 ? "arrow_1" : "arrow_2");
  if (!arrow) return;
  // The arrow points at the middle of a widget, (50, 20) for one of 100 by 40, but at the origin
  // of any other node. The point goes through world space because target and arrow can have
  // different parents; the row's offset is added last.
  plat::Vec2 point;
  if (asWidget(m_pTarget)) {
    const plat::Size& size = m_pTarget->getContentSize();
    point = plat::Vec2(size.width / 2, size.height / 2);
  }
  const plat::Vec2 world = m_pTarget->convertToWorldSpace(point);
  const plat::Vec2 local = arrow->getParent() ? arrow->getParent()->convertToNodeSpace(world) : world;
  arrow->setPosition(plat::Vec2(local.x + static_cast<float>(guideConfig.arrowFixPosX),
                                local.y + static_cast<float>(guideConfig.arrowFixPosY)));
  arrow->setVisible(true);
}

// Runs at most once per target: a second pass would save the overlay's own settings as if they
// were the widget's. Propagation is off so that forwarded touches stay with the widget, and the
// exit callback tells when it leaves the scene.
void NGuideModule::takeOver() {
  plat::ui::Widget* widget = asWidget(m_pTarget);
  if (!widget || m_takenOver) return;
  m_takenOver = true;
  savedPropagateTouch = widget->isPropagateTouchEvents();
  widget->setPropagateTouchEvents(false);
  savedExitCallback = widget->getOnExitCallback();
  widget->setOnExitCallback([this] { onTargetExit(); });
}

// The callback is copied first because releaseTarget clears the saved one. With the target gone,
// checkClick accepts any tap unless the finder judges taps itself, so the step cannot get stuck on
// a vanished widget.
void NGuideModule::onTargetExit() {
  plat::RefGuard keep(this);
  // The widget's own callback still runs for this exit.
  const std::function<void()> own = savedExitCallback;
  releaseTarget();
  if (own) own();
}

bool NGuideModule::isCurBattleGuide() const {
  return (finderId == 14 || finderId == 15) && ModuleManager::GetFightModule() != nullptr;
}

// Before and after the shown state touches are blocked, except in a running fight with finder 14
// or 15, where they pass to the battle. In the shown state the touch is always claimed, and a
// press on the target widget is handed on to it.
bool NGuideModule::onSceneTouchBegan(plat::Touch* touch, plat::Event* event) {
  if (guideState != kShown) return !isCurBattleGuide();
  isTouchOnTarget = false;
  touchBeganPos = touch->getLocation();
  plat::ui::Widget* widget = asWidget(m_pTarget);
  if (guideConfig.autoPass != 0 || !widget) return true;
  if (widget->hitTest(touchBeganPos)) {
    plat::RefGuard keepTarget(widget);
    isTouchOnTarget = widget->onTouchBegan(touch, event);
  }
  return true;
}

void NGuideModule::onSceneTouchMoved(plat::Touch* touch, plat::Event* event) {
  if (guideState != kShown) return;
  touchMovedPos = touch->getLocation();
  if (!isTouchOnTarget) return;
  if (plat::ui::Widget* widget = asWidget(m_pTarget)) widget->onTouchMoved(touch, event);
}

// Taps count while a step is still waiting too, so a step whose target never turns up can be
// skipped. Before the first step, with type 0, they are ignored. The guard is needed because a
// forwarded tap can run code that removes the overlay.
void NGuideModule::onSceneTouchEnded(plat::Touch* touch, plat::Event* event) {
  plat::RefGuard keep(this);
  if (guideType == 0) return;
  if (guideState == kDone) return;
  ++touchCount;
  if (guideState == kShown) {
    touchEndedPos = touch->getLocation();
    onBtn1(touch, event);
    if (guideState == kDone) return;
  }
  checkSkipClick();
}

void NGuideModule::onBtn1(plat::Touch* touch, plat::Event* event) {
  if (!checkClick(touch, event)) return;
  guideState = kDone;
  ClearView();
}

// True means the step is fulfilled, and by then the action behind the tap has been carried out.
// Steps with autoPass, or without a target where the finder needs one, accept a tap anywhere.
// Otherwise the tap must hit the building, city, card or widget meant; a widget needs both press
// and release on it.
bool NGuideModule::checkClick(plat::Touch* touch, plat::Event* event) {
  plat::log("[NGuideModule::checkClick start]");
  const plat::Vec2 location = touch->getLocation();
  ModuleManager* m = windows();
  if (guideConfig.autoPass != 0 || (!m_pTarget && !judgesTapItself(finderId))) {
    plat::log("[NGuideModule::checkClick pass]");
    return true;
  }
  if (finderId == 4 || finderId == 53) {
    auto* city = m ? m->getModule<MainCityModule>(module::kMainCity) : nullptr;
    const short building = static_cast<short>(targetArg1);
    if (city && city->checkBuildingClick(building, location)) {
      city->onBuildingClick(building);
      return true;
    }
  } else if (finderId == 91) {
    auto* map = m ? m->getModule<MissionModule2>(module::kMission) : nullptr;
    MissionMapCity* cities = map ? map->getCityLayer() : nullptr;
    const int index = cities ? cities->checkMapCityClick(targetArg1, location) : -1;
    if (index >= 0) {
      cities->setSelectCity(index);
      return true;
    }
  } else if (finderId == 92) {
    auto* map = m ? m->getModule<MissionModule2>(module::kMission) : nullptr;
    MissionCardItem* card = map ? map->getMissionCard(targetArg1) : nullptr;
    if (card && card->inClickContent(card->convertToNodeSpace(location))) {
      card->onClick();
      return true;
    }
  } else if (plat::ui::Widget* widget = asWidget(m_pTarget); widget && isTouchOnTarget) {
    // The widget's click handler may close the window it sits in, so it is held until the call
    // returns.
    plat::RefGuard keepTarget(widget);
    if (widget->hitTest(location)) {
      plat::log("[NGuideModule::checkClick onTouchEnded]");
      // The end should reach the widget in its pressed state, whatever the moves in between did to
      // it.
      if (!widget->isHighlighted()) widget->setHighlighted(true);
      widget->onTouchEnded(touch, event);
      return true;
    }
    // A press that slid off the target must not leave it pressed.
    widget->onTouchCancelled(touch, event);
  }
  plat::log("[NGuideModule::checkClick false]");
  return false;
}

// Taps 1 and 2 pass silently. Taps 3 to 7 show how many are left, from 8 - 3 = 5 down to 1, and
// the eighth asks whether to skip. In a battle step the dialog is held back and the count kept, so
// a later missed tap can still bring it up.
void NGuideModule::checkSkipClick() {
  if (touchCount >= 3 && touchCount <= 7) {
    DisplayUtil::SetNodeVisible(m_pContentNode, "countdown", true);
    TipsPopupNotice::ShowNotice(LangManager::getFormatStr("guide_skip_tip", 8 - touchCount));
    return;
  }
  if (touchCount <= 7 || isCurBattleGuide()) return;
  touchCount = 0;
  if (ModuleManager* m = windows())
    m->showTipAskModule(this, LangManager::getStr("tip_title"), LangManager::getStr("tip_jump_this_guide"), LangManager::getStr("tip_title"), LangManager::getStr("confirm"),
                        LangManager::getStr("cancel"), [this] { skipGuide(); }, [] {});
}

void NGuideModule::onBtn2() {
  if (ModuleManager* m = windows())
    m->showTipAskModule(this, LangManager::getStr("tip_title"), LangManager::getStr("tip_jump_this_guide_1"), LangManager::getStr("tip_title"), LangManager::getStr("confirm"),
                        LangManager::getStr("cancel"), [this] { skipGuideToLastGuide(); }, [] {});
}

// Records the step as finished, with 0 standing for the whole first line and the row's id for
// other kinds. Without a model the view is cleared and the target released all the same, and both
// skips stop there.
GuideModel* NGuideModule::leaveStep() {
  ClearView();
  releaseTarget();
  GuideModel* model = GuideModel::Instance();
  if (!model) return nullptr;
  // A skip ends the first line whatever kind of step was skipped.
  if (!model->isType1GuideFinished) model->setIsType1GuideFinished(true);
  model->finishedGuideIds.push_back(guideConfig.guildType == GuideModel::kTypeFirstLine ? 0 : guideConfig.id);
  return model;
}

// Ends the guide altogether. The overlay may be freed by removeGuide, hence the guard; the
// progress is saved last.
void NGuideModule::skipGuide() {
  plat::RefGuard keep(this);
  GuideModel* model = leaveStep();
  if (!model) return;
  if (GuideManager* guide = GuideManager::Instance()) guide->removeGuide();
  model->saveData();
}

// Jumps to the step named by type5GuideId instead of ending the guide. Progress is saved before
// that step starts, so the skip is kept even if the player quits during it. If no row exists for
// the id, it ends like skipGuide, and the main city is opened first when another scene is current.
void NGuideModule::skipGuideToLastGuide() {
  plat::RefGuard keep(this);
  GuideModel* model = leaveStep();
  if (!model) return;
  model->saveData();
  GuideManager* guide = GuideManager::Instance();
  if (!guide) return;
  const GuideConfigRow* last = GuideModel::getGuideConfig(model->type5GuideId);
  if (!last) {
    guide->removeGuide();
    return;
  }
  ModuleManager* m = windows();
  if (m && m->getCureSceneModuleType() != module::kMainCity) m->showModule(module::kMainCity);
  guide->startGuide(*last);
}

}  // namespace zarn
