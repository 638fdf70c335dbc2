/*
 * Shows one air-support slot and the hint bar for the current pick. A tap raises a select or
 * release request by slot index and changes nothing in the slot; the highlight moves only when the
 * matching selected or released event comes back. In the tutorial battle the tap is not wired, and
 * an arrow event triggers the same click path instead. The hint bar takes the two sides' names
 * from the current battle screen and its text from the tip type.
 */
#include "battle/ui/FightAirForceItem.h"

#include <cstdarg>

#include "battle/BattleManager.h"
#include "battle/FightModule.h"
#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/template/AirForceTemplates.h"
#include "platform/ActionTimeline.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {

constexpr float kPressZoom = 0.1f;

bool inTutorialBattle() {
  const BattleManager* battle = BattleManager::Instance();
  return battle && battle->getBattleType() == FightModule::kTypeTutorial;
}

}  // namespace

// --- FightAirForceItem ---

FightAirForceItem::~FightAirForceItem() { ResponderManager::remove(this); }

// The slot registers for events last, once its layout and size are in place, so a slot that failed
// to load never gets one.
bool FightAirForceItem::init() {
  if (!IGridItem::init()) return false;
  if (!m_layout.load(this, kLayoutPath, "FightAirForceItem", true)) return false;
  plat::Node* root = m_layout.node;
  // Without this listener in the tutorial, onClick is reached from handleResponder through
  // kEventTutorialSlotArrow.
  if (!inTutorialBattle()) DisplayUtil::AddClickEventListener(root, "btn", [this](plat::Ref*) { onClick(); });
  if (plat::Node* size = DisplayUtil::FindChildByName(root, "size")) {
    m_width = size->getContentSize().width;
    m_height = size->getContentSize().height;
  } else {
    m_width = kDefaultWidth;
    m_height = kDefaultHeight;
  }
  ResponderManager::add(this);
  return true;
}

// Fills the slot from an entry and can be called again after a use. It leaves the selection and
// its timeline as they are.
void FightAirForceItem::setData(const SBattleAirForceData& entry) {
  m_data = entry;
  plat::Node* root = m_layout.node;
  const int remaining = entry.maxUses - entry.used;
  DisplayUtil::SetTextString(root, "txt_count", StringUtil::Format("%d", remaining));
  // A paratroop entry wins over an aircraft; with neither, the image is 0 and the picture becomes
  // support_0.png.
  const int image = entry.paratroop ? entry.paratroop->showImageId : entry.aircraft ? entry.aircraft->showImageId : 0;
  const std::string picture = StringUtil::Format("support_%d.png", image);
  DisplayUtil::SetButtonImgs(root, "btn", picture, picture, "");
  // With 3 of 3 uses gone, remaining is 0: the background turns grey, the button is disabled and
  // the effect node is hidden.
  const bool spent = remaining < 1;
  if (spent)
    DisplayUtil::SetSpriteShaderGray(root, "fight_airforce_bg_1");
  else
    DisplayUtil::SetSpriteShaderNormal(root, "fight_airforce_bg_1");
  DisplayUtil::SetButtonState(root, "btn", !spent, false, kPressZoom);
  DisplayUtil::SetNodeVisible(root, "node_effect", !spent);
}

// The flag is set before the timeline test, so a layout without a timeline still answers
// isSelected correctly.
void FightAirForceItem::setSelect(bool on) {
  m_selected = on;
  plat::ActionTimeline* timeline = m_layout.timeline;
  if (!timeline) return;
  if (on)
    timeline->gotoFrameAndPlay(0, true);
  else
    timeline->gotoFrameAndPause(0);
}

// m_selected is only read here. It stays unchanged until the answering event arrives, so the slot
// never shows a selection that was not confirmed.
void FightAirForceItem::onClick() {
  if (m_selected) {
    AudioManager::playBackBtn();
    ResponderManager::dispatch<kEventAirSlotRelease>(m_data.index);
  } else {
    AudioManager::playConfirmBtn();
    ResponderManager::dispatch<kEventAirSlotSelect>(m_data.index);
  }
}

void FightAirForceItem::listResponder() {
  m_responderIds = {kEventAirSlotSelected, kEventAirSlotReleased, kEventTutorialSlotArrow};
}

// The event id decides how the variable arguments are read, so a new event in listResponder needs
// its own branch here as well.
void FightAirForceItem::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  int value = 0;
  if (id == kEventAirSlotSelected) {
    readEvent<kEventAirSlotSelected>(args, value);
  } else if (id == kEventAirSlotReleased) {
    readEvent<kEventAirSlotReleased>(args, value);
  } else if (id == kEventTutorialSlotArrow) {
    readEvent<kEventTutorialSlotArrow>(args, value);
  }
  // The argument list is closed before onClick, which dispatches a further event.
  va_end(args);
  if (id == kEventTutorialSlotArrow) {
    // The tutorial counts grid positions from 1: value 1 clicks the slot whose m_index is 0. The
    // selection events below compare against the entry's own index instead.
    if (value == m_index + 1) onClick();
    return;
  }
  // Events for other slots are ignored, so selecting another slot does not clear this one; that
  // takes a released event with this slot's index.
  if (value == m_data.index) setSelect(id == kEventAirSlotSelected);
}

// --- AirForceTip ---

AirForceTip* AirForceTip::create() { return plat::createAndInit<AirForceTip>(); }

bool AirForceTip::init() {
  if (!plat::Layer::init()) return false;
  if (!m_layout.load(this, kLayoutPath, "AirForceTip", true)) return false;
  if (m_layout.timeline) m_layout.timeline->gotoFrameAndPlay(0, true);
  if (const FightModule* screen = FightModule::Current()) {
    DisplayUtil::SetTextString(m_layout.node, "name_left.txt", screen->tally().attacker.name);
    DisplayUtil::SetTextString(m_layout.node, "name_right.txt", screen->tally().defender.name);
  }
  return true;
}

// A type outside ETipType, or a missing language manager, leaves the text already shown.
void AirForceTip::setType(int type) {
  const char* key = type == kPickTarget       ? "airplane_tgt_tip"
                    : type == kPickArea       ? "airplane_range_tip"
                    : type == kDropParatroops ? "airborne_tip"
                                              : nullptr;
  const LangManager* lang = LangManager::Instance();
  if (!key || !lang) return;
  DisplayUtil::SetTextString(m_layout.node, "txt", LangManager::getStr(key));
}

}  // namespace zarn
