/*
 * Plays a scripted tutorial over a running fight. The script is read once into queues of steps and
 * end effects; process() advances one timer that releases them, and a released step pauses the
 * fight and shows its items one by one. Taps drive the rest: the touch listener feeds onEClick(),
 * which moves to the next item, and running out of items resumes the fight. Two events from
 * outside switch the phases: battle started lets the timer run, and fight ended turns to the
 * closing screen, where a tap leaves the battle.
 */
#include "battle/FightGuide.h"

#include <cstdarg>
#include <tinyxml2.h>

#include "battle/FightModule.h"
#include "battle/actor/EffectSprite.h"
#include "core/AudioManager.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/PlayerModel.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Touch.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/ModuleType.h"

namespace zarn {

namespace {

// Null when there is no fight module or it is of another class, so callers test the result each
// time.
FightModule* screen() { return dynamic_cast<FightModule*>(ModuleManager::GetFightModule()); }

float floatAttr(const tinyxml2::XMLElement* element, const char* name, float fallback = 0) {
  float value = fallback;
  // The query leaves value untouched when the attribute is missing or is not a number, which is
  // how the fallback survives.
  element->QueryFloatAttribute(name, &value);
  return value;
}

int intAttr(const tinyxml2::XMLElement* element, const char* name) {
  int value = 0;
  element->QueryIntAttribute(name, &value);
  return value;
}

std::string textAttr(const tinyxml2::XMLElement* element, const char* name) {
  const char* value = element->Attribute(name);
  return value ? value : "";
}

}  // namespace

FightGuide* FightGuide::create() {
  auto* guide = new FightGuide();
  if (!guide->init()) {
    delete guide;
    return nullptr;
  }
  guide->autorelease();
  return guide;
}

FightGuide::~FightGuide() {
  ResponderManager::remove(this);
  // The callbacks capture this, so the listener has to leave the dispatcher before the guide is
  // gone. The retain in init() keeps the pointer valid up to here.
  if (m_listener) {
    if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
      events->removeEventListener(m_listener);
    m_listener->release();
  }
}

bool FightGuide::init() {
  if (!plat::Layer::init()) return false;
  if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher()) {
    plat::EventListenerTouchOneByOne* listener = plat::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](plat::Touch* touch, plat::Event*) {
      // Declining the touch lets it reach the fight below; claiming it swallows it. This flag is
      // therefore what makes the overlay block or pass input.
      if (!m_touchEnabled) return false;
      m_touching = true;
      m_tapCandidate = true;
      m_touchStart = touch->getLocation();
      return true;
    };
    listener->onTouchMoved = [this](plat::Touch* touch, plat::Event*) {
      if (touch->getLocation().distance(m_touchStart) > kTapDistance) m_tapCandidate = false;
    };
    listener->onTouchEnded = [this](plat::Touch*, plat::Event*) {
      const bool tap = m_tapCandidate;
      m_touching = false;
      m_tapCandidate = false;
      // The tap counts at the point where the finger went down, not where it was lifted.
      if (tap) onEClick(m_touchStart);
    };
    listener->onTouchCancelled = [this](plat::Touch*, plat::Event*) {
      m_touching = false;
      m_tapCandidate = false;
    };
    events->addEventListenerWithSceneGraphPriority(listener, this);
    listener->retain();
    m_listener = listener;
  }
  // A missing or damaged script does not fail init(): the queues stay empty and the overlay simply
  // never opens a step.
  initDatas();
  ResponderManager::add(this);
  return true;
}

void FightGuide::initDatas() {
  const PlayerModel* player = PlayerModel::Instance();
  const int alliance = player ? player->getHuman().allianceId : 0;
  const std::string path = StringUtil::Format(kScriptPath, alliance);
  const std::string text = plat::FileUtils::getInstance()->getStringFromFile(path);
  tinyxml2::XMLDocument doc;
  if (text.empty() || doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
    plat::log("[FightGuide::initDatas] no tutorial script in %s", path.c_str());
    return;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (const tinyxml2::XMLElement* info = root->FirstChildElement("info")) {
    m_guideName = textAttr(info, "name");
    m_guideImage = textAttr(info, "image");
  }
  if (const tinyxml2::XMLElement* end = root->FirstChildElement("end")) {
    m_endWords = textAttr(end, "endwords");
    for (const tinyxml2::XMLElement* e = end->FirstChildElement("effect"); e; e = e->NextSiblingElement("effect"))
      m_endEffects.push_back({intAttr(e, "id"), floatAttr(e, "time"), floatAttr(e, "scale", 1), floatAttr(e, "xpos"),
                              floatAttr(e, "ypos")});
  }
  // Steps keep their file order, and only the front one is ever tested, so an early time behind a
  // later one still waits its turn.
  for (const tinyxml2::XMLElement* s = root->FirstChildElement("step"); s; s = s->NextSiblingElement("step")) {
    SFightGuideStepData step;
    step.type = intAttr(s, "type");
    step.time = floatAttr(s, "time");
    step.target = intAttr(s, "target");
    for (const tinyxml2::XMLElement* i = s->FirstChildElement("item"); i; i = i->NextSiblingElement("item"))
      step.items.push_back({intAttr(i, "type"), textAttr(i, "dialog"), floatAttr(i, "xpos"), floatAttr(i, "ypos")});
    m_steps.push_back(std::move(step));
  }
}

bool FightGuide::hasOpeningStep() const {
  for (const SFightGuideStepData& step : m_steps)
    if (step.type == 1) return true;
  return false;
}

void FightGuide::listResponder() { m_responderIds = {kEventTutorialBattleStarted, kEventTutorialFightEnded}; }

void FightGuide::handleResponder(int id, ...) {
  if (id == kEventTutorialBattleStarted) {
    m_started = true;
  } else if (id == kEventTutorialFightEnded) {
    m_ended = true;
    showEnd();
  }
}

void FightGuide::process(float dt) {
  if (!m_started) return;
  if (m_ended) {
    processEnd(dt);
    return;
  }
  if (m_stepActive) return;
  m_timer += dt;
  nextStep();
}

void FightGuide::nextStep() {
  // The comparison is strict: a step of time 2 waits while the timer reads exactly 2 and opens on
  // a later frame.
  if (m_stepActive || m_steps.empty() || !(m_steps.front().time < m_timer)) return;
  SFightGuideStepData step = std::move(m_steps.front());
  m_steps.pop_front();
  m_stepActive = true;
  m_stepType = step.type;
  m_stepTime = step.time;
  m_stepTarget = step.target;
  m_items = std::move(step.items);
  // Times are relative, not absolute. The timer restarts here and stands still while the step is
  // open, so steps of 3 and 5 seconds open after about 3 and 8 seconds of battle time.
  m_timer = 0;
  setVisible(true);
  m_touchEnabled = true;
  if (FightModule* fight = screen()) fight->pauseFight();
  nextItem();
}

void FightGuide::nextItem() {
  resetUI();
  // The first item is shown by nextStep() and each later one by a tap, so a step of two items
  // needs two taps, the second finding the queue empty and closing the step. A step without items
  // opens and closes within one call.
  if (!m_items.empty()) {
    const SFightGuideItemData item = m_items.front();
    m_items.pop_front();
    if (m_stepType == 1) {
      showDialog(item);
    } else if (m_stepType == 2) {
      showDialog(item);
      showArrow(item);
    }
    return;
  }
  const bool opening = m_stepType == 1;
  m_stepActive = false;
  setVisible(false);
  m_touchEnabled = false;
  if (FightModule* fight = screen()) fight->resumeFight();
  // Last: the screen may start the fight on it.
  if (opening) ResponderManager::dispatch<kEventTutorialOpeningEnded>();
}

// The references point at the caller's members, which act as the cache: later calls only show the
// node again and replay from frame 0. A failed load leaves the slot null, so the next call tries
// again.
plat::Node* FightGuide::loadOnce(plat::Node*& slot, plat::ActionTimeline*& timeline, const char* path, bool loop) {
  if (!slot) {
    slot = DisplayUtil::LoadLayout(path);
    if (!slot) {
      plat::log("[FightGuide] create csd node of %s failed!!!", path);
      return nullptr;
    }
    addChild(slot);
    timeline = plat::CSLoader::createTimeline(path);
    if (timeline) slot->runAction(timeline);
  }
  slot->setVisible(true);
  if (timeline) timeline->gotoFrameAndPlay(0, loop);
  return slot;
}

void FightGuide::showDialog(const SFightGuideItemData& item) {
  // Taken before loadOnce() fills m_dialog, so that the end-of-animation callback is installed
  // only once, on the call that created the layout.
  const bool first = !m_dialog;
  plat::Node* dialog = loadOnce(m_dialog, m_dialogTimeline, CSDDialog, false);
  if (!dialog) return;
  if (first && m_dialogTimeline) m_dialogTimeline->setLastFrameCallFunc([this] { m_animating = false; });
  dialog->setPosition(item.xpos, item.ypos);
  DisplayUtil::SetTextString(dialog, "txt_name", LangManager::getStr(m_guideName));
  DisplayUtil::SetImg(dialog, "img_photo", m_guideImage);
  DisplayUtil::SetTextString(dialog, "txt_content", LangManager::getStr(item.dialog));
  // Taps are ignored while this is set. Without a timeline no callback would ever clear it, so it
  // must stay false then.
  m_animating = m_dialogTimeline != nullptr;
}

void FightGuide::showArrow(const SFightGuideItemData& item) {
  FightModule* fight = screen();
  if (!fight) return;
  plat::Node* arrow = nullptr;
  if (item.type == 21) {
    m_arrowKind = 1;
    m_arrowTarget = m_stepTarget;
    m_arrowPos = fight->getAirforcePosByIndex(m_stepTarget);
    arrow = loadOnce(m_slotArrow, m_slotArrowTimeline, CSDSlotArrow, true);
  } else if (item.type == 22) {
    m_arrowKind = 2;
    m_arrowTarget = m_stepTarget;
    m_arrowPos = fight->getAirfocePosAsTarget();
    arrow = loadOnce(m_targetArrow, m_targetArrowTimeline, CSDTargetArrow, true);
  } else {
    return;
  }
  // The position is stored even if the layout failed to load, because the tap test measures from
  // m_arrowPos and not from the node.
  if (arrow) arrow->setPosition(m_arrowPos);
  m_arrowShown = true;
}

void FightGuide::resetUI() {
  for (plat::Node* node : {m_dialog, m_slotArrow, m_targetArrow})
    if (node) node->setVisible(false);
}

void FightGuide::showEnd() {
  resetUI();
  m_timer = 0;
  setVisible(true);
  // Closing a step switched touches off; without this the tap that leaves the battle would never
  // arrive.
  m_touchEnabled = true;
  const bool first = !m_end;
  plat::Node* end = loadOnce(m_end, m_endTimeline, CSDEnd, false);
  if (end) {
    if (first && m_endTimeline) m_endTimeline->setLastFrameCallFunc([this] { onShowEnd(); });
    DisplayUtil::SetTextString(end, "txt_1", LangManager::getStr(m_endWords));
    m_animating = m_endTimeline != nullptr;
  }
  AudioManager::playPlaneFly();
}

void FightGuide::onShowEnd() { m_animating = false; }

void FightGuide::processEnd(float dt) {
  m_timer += dt;
  for (auto it = m_endEffects.begin(); it != m_endEffects.end();) {
    // The timer counts from showEnd(). The whole list is scanned, so effects need no order: at 0.3
    // seconds one set for 0.2 fires although one for 0.5 stands before it.
    if (it->time < m_timer) {
      // Copied first, since erase() destroys the element that it refers to.
      const SFightGuideEndEffect effect = *it;
      it = m_endEffects.erase(it);
      showEffect(effect);
    } else {
      ++it;
    }
  }
}

void FightGuide::showEffect(const SFightGuideEndEffect& effect) {
  EffectSprite* sprite = EffectSprite::createWithEffectId(effect.id);
  if (!sprite) {
    plat::log("[FightGuide::showEffect] no effect %d", effect.id);
    return;
  }
  sprite->setPosition(effect.xpos, effect.ypos);
  sprite->setScale(effect.scale);
  // Under the words and the dialog.
  addChild(sprite, -1);
  sprite->play(1);
  AudioManager::playBombExplosion();
}

void FightGuide::onEClick(const plat::Vec2& point) {
  if (m_animating) return;
  if (m_ended) {
    // The screen goes, and this overlay with it.
    if (ModuleManager* modules = ModuleManager::Instance()) modules->removeModule(module::kFight);
    // Removing the module can destroy this guide, so no member may be touched from here on.
    ModuleManager::enterScene();
    return;
  }
  if (m_arrowShown) {
    // With the arrow at (400, 300), a tap at (500, 400) is about 141 away and counts; one at (550,
    // 300) is exactly 150 away and is ignored.
    if (point.distance(m_arrowPos) >= kArrowRadius) return;
    if (m_arrowKind == 1) {
      ResponderManager::dispatch<kEventTutorialSlotArrow>(m_arrowTarget);
    } else if (m_arrowKind == 2) {
      // The event carries a pointer to this local, good only until the block ends; a handler that
      // needs the point later must copy it.
      const plat::Vec2 target = m_arrowPos;
      ResponderManager::dispatch<kEventTutorialTargetTap>(&target);
    }
  }
  // Comes after the arrow's event, so handlers run while the step is still active and before a
  // last item resumes the fight.
  nextItem();
}

}  // namespace zarn
