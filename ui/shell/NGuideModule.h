// The full-screen overlay of a forced tutorial step: the speaker's dialog,
// an arrow at the step's target once it can be found, only the right tap
// let through, and two ways out (the skip button and the dialog after
// repeated missed taps). Never registered; the tutorial driver puts it on
// the guide layer.
#pragma once

#include <functional>
#include <string>

#include "data/GuideModel.h"
#include "platform/Geometry.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace plat

namespace zarn {

class NGuideModule : public BaseUIModule {
public:
  static constexpr const char* CSDNGuideModule = "csd/mainface/nguide.csb";
  static constexpr const char* kTickKey = "NGuideModuleSC";
  static constexpr float kTick = 0.2f;
  enum State { kWaiting = 0, kShown = 1, kDone = 2 };

  NGuideModule();
  ~NGuideModule() override;
  bool init() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override;
  void onClose() { remove(); }

  void setData(const GuideConfigRow& row);
  // The step's target (null: none); a widget is taken over once shown.
  void setTarget(plat::Node* target);
  void ClearView();
  void doReady();
  void updateCustom(float dt);
  bool checkClick(plat::Touch* touch, plat::Event* event);
  void onBtn1(plat::Touch* touch, plat::Event* event);
  void onBtn2();
  void checkSkipClick();
  void skipGuide();
  void skipGuideToLastGuide();
  bool isCurBattleGuide() const;
  void onTargetExit();

  bool onSceneTouchBegan(plat::Touch* touch, plat::Event* event);
  void onSceneTouchMoved(plat::Touch* touch, plat::Event* event);
  void onSceneTouchEnded(plat::Touch* touch, plat::Event* event);

  const GuideConfigRow& getGuideConfig() const { return guideConfig; }
  plat::Node* getTarget() const { return m_pTarget; }
  int getGuideState() const { return guideState; }
  int getTouchCount() const { return touchCount; }
  int getGuideType() const { return guideType; }
  int getFinderId() const { return finderId; }
  int getTargetArg1() const { return targetArg1; }
  int getTargetArg2() const { return targetArg2; }
  bool isTakenOver() const { return m_takenOver; }

private:
  // Gives a taken-over widget back its own settings and lets go of the target.
  void releaseTarget();
  void takeOver();
  // What both skips do first; the model, or null without one.
  GuideModel* leaveStep();

  GuideConfigRow guideConfig;
  plat::Node* m_pTarget = nullptr;  // retained while held
  int guideState = kWaiting;
  int touchCount = 0;
  int guideType = 0;
  int finderId = 0;
  int targetArg1 = 0;
  int targetArg2 = 0;
  bool savedPropagateTouch = true;
  std::function<void()> savedExitCallback;
  bool m_takenOver = false;
  bool isTouchOnTarget = false;
  plat::Vec2 touchBeganPos;
  plat::Vec2 touchMovedPos;
  plat::Vec2 touchEndedPos;
  plat::EventListenerTouchOneByOne* m_listener = nullptr;
};

}  // namespace zarn
