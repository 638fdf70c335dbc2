// The tutorial battle's overlay: read from "guide/battle_guide_%d.xml", it
// pauses the fight at set times of battle time for a guide's dialogs and
// arrows (an air-support slot, a target), waits for the player's taps, and
// ends with closing words and explosions before the main city.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/IResponder.h"
#include "platform/Geometry.h"
#include "platform/Scene.h"

namespace plat {
class ActionTimeline;
class EventListenerTouchOneByOne;
class Node;
}  // namespace plat

namespace zarn {

struct SFightGuideItemData {
  int type = 0;
  std::string dialog;  // a language key
  float xpos = 0;
  float ypos = 0;
};

struct SFightGuideStepData {
  int type = 0;
  float time = 0;
  int target = 0;
  std::deque<SFightGuideItemData> items;
};

struct SFightGuideEndEffect {
  int id = 0;
  float time = 0;
  float scale = 1;
  float xpos = 0;
  float ypos = 0;
};

class FightGuide : public plat::Layer, public IResponder {
public:
  static constexpr const char* kScriptPath = "guide/battle_guide_%d.xml";
  static constexpr const char* CSDDialog = "csd/mainface/guide_dialog_battle.csb";
  static constexpr const char* CSDEnd = "csd/mainface/guide_dialog_battle_end.csb";
  static constexpr const char* CSDSlotArrow = "csd/effect/uiEffect/point_arrow.csb";
  static constexpr const char* CSDTargetArrow = "csd/effect/uiEffect/point_arrow_2.csb";
  // A tap this far or further from the arrow misses it.
  static constexpr float kArrowRadius = 150;
  // A finger that moved further than this is no tap.
  static constexpr float kTapDistance = 12;

  static FightGuide* create();
  ~FightGuide() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  // One frame of unpaused battle time.
  void process(float dt);
  void nextStep();
  void nextItem();
  void showDialog(const SFightGuideItemData& item);
  void showArrow(const SFightGuideItemData& item);
  void resetUI();
  void showEnd();
  void processEnd(float dt);
  void showEffect(const SFightGuideEndEffect& effect);
  void onShowEnd();
  void onEClick(const plat::Vec2& point);

  // Whether the script has a step whose end starts the fight.
  bool hasOpeningStep() const;
  bool isStarted() const { return m_started; }
  bool isEnded() const { return m_ended; }
  bool isStepActive() const { return m_stepActive; }
  bool isAnimating() const { return m_animating; }
  bool isTouchEnabled() const { return m_touchEnabled; }
  const plat::Vec2& getArrowPos() const { return m_arrowPos; }
  std::size_t pendingSteps() const { return m_steps.size(); }
  std::size_t pendingEffects() const { return m_endEffects.size(); }
  plat::Node* getDialog() const { return m_dialog; }
  plat::Node* getEndLayout() const { return m_end; }

private:
  void initDatas();
  // A layout with its opening timeline, added once; null when missing.
  plat::Node* loadOnce(plat::Node*& slot, plat::ActionTimeline*& timeline, const char* path, bool loop);

  bool m_started = false;
  bool m_ended = false;
  float m_timer = 0;
  plat::Node* m_end = nullptr;
  plat::Node* m_dialog = nullptr;
  plat::Node* m_slotArrow = nullptr;
  plat::Node* m_targetArrow = nullptr;
  plat::ActionTimeline* m_endTimeline = nullptr;
  plat::ActionTimeline* m_dialogTimeline = nullptr;
  plat::ActionTimeline* m_slotArrowTimeline = nullptr;
  plat::ActionTimeline* m_targetArrowTimeline = nullptr;
  plat::EventListenerTouchOneByOne* m_listener = nullptr;  // retained
  bool m_touchEnabled = true;
  bool m_animating = false;
  bool m_touching = false;
  bool m_tapCandidate = false;
  plat::Vec2 m_touchStart;
  std::deque<SFightGuideStepData> m_steps;
  bool m_stepActive = false;
  int m_stepType = 0;
  float m_stepTime = 0;
  int m_stepTarget = 0;
  std::deque<SFightGuideItemData> m_items;
  bool m_arrowShown = false;
  int m_arrowKind = 0;
  int m_arrowTarget = 0;
  plat::Vec2 m_arrowPos;
  std::string m_guideName;
  std::string m_guideImage;
  std::string m_endWords;
  std::vector<SFightGuideEndEffect> m_endEffects;
};

}  // namespace zarn
