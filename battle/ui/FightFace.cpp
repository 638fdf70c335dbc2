/*
 * Runs the two control bars of the battle: one for deployment, one for the fight. Buttons play a
 * sound and pass the request to the current FightModule, which holds the speed and the
 * overhead-bar state; the bars read that state back rather than keep their own. Each handler looks
 * the screen up again and does nothing further without one. The fight bar also owns the grid of
 * air-support slots, filled from the attacker's list.
 */
#include "battle/ui/FightFace.h"

#include "battle/BattleManager.h"
#include "battle/FightModule.h"
#include "core/AudioManager.h"
#include "core/LangManager.h"
#include "core/StringUtil.h"
#include "platform/ActionTimeline.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

constexpr float kPressZoom = 0.1f;
constexpr int kTypeSkippable = 3;

// Any mode other than double or quadruple gets the 1x picture.
const char* speedPicture(int mode) {
  switch (mode) {
    case FightModule::kDouble: return "fight_speed2x.png";
    case FightModule::kQuadruple: return "fight_speed4x.png";
    default: return "fight_speed1x.png";
  }
}

bool battleAllowsQuadruple() {
  const BattleManager* battle = BattleManager::Instance();
  return battle && battle->speedUp;
}

// Without a battle the type is 0, which is not kTypeSkippable, so the skip button stays hidden.
int battleType() {
  const BattleManager* battle = BattleManager::Instance();
  return battle ? battle->getBattleType() : 0;
}

}  // namespace

// --- FightArrayFace ---

FightArrayFace* FightArrayFace::create() { return plat::createAndInit<FightArrayFace>(); }

bool FightArrayFace::init() {
  if (!plat::Layer::init()) return false;
  if (!m_layout.load(this, kLayoutPath, "FightArrayFace", true)) return false;
  plat::Node* root = m_layout.node;
  DisplayUtil::SetButtonState(root, "btn_close", true, false, kPressZoom);
  DisplayUtil::SetButtonState(root, "btn_start", true, false, kPressZoom);
  DisplayUtil::AddClickEventListener(root, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(root, "btn_start", [this](plat::Ref*) { onStart(); });
  if (const FightModule* screen = FightModule::Current()) {
    DisplayUtil::SetTextString(root, "name_left.txt", screen->tally().attacker.name);
    DisplayUtil::SetTextString(root, "name_right.txt", screen->tally().defender.name);
  }
  return true;
}

// Made to be called often: the text is written only when the number changes.
void FightArrayFace::setCountdown(int seconds) {
  if (seconds == m_shown) return;
  m_shown = seconds;
  DisplayUtil::SetTextString(m_layout.node, "txt_countdown", StringUtil::Format("%d", seconds));
}

// The face stays in its parent until the closing timeline reaches its last frame; without a
// timeline it leaves at once.
void FightArrayFace::remove() {
  plat::ActionTimeline* timeline = m_layout.timeline;
  if (!timeline) {
    removeFromParent();
    return;
  }
  // Set before playing starts, and the play does not loop, so the last frame is reached once and
  // takes the face away.
  timeline->setLastFrameCallFunc([this] { removeFromParent(); });
  timeline->gotoFrameAndPlay(0, false);
}

void FightArrayFace::onClose() {
  AudioManager::playBackBtn();
  if (FightModule* screen = FightModule::Current()) screen->cancelFight();
}

// The face does not close itself here; it only hands the request to the screen.
void FightArrayFace::onStart() {
  AudioManager::playConfirmBtn();
  if (FightModule* screen = FightModule::Current()) screen->arrayToFight();
}

// --- FightFace ---

FightFace* FightFace::create() { return plat::createAndInit<FightFace>(); }

// The battle type decides which buttons exist for the player: the tutorial hides the speed button
// and gives it no handler, and only kTypeSkippable shows skip.
bool FightFace::init() {
  if (!plat::Layer::init()) return false;
  if (!m_layout.load(this, kLayoutPath, "FightFace", false)) return false;
  plat::Node* root = m_layout.node;
  const int type = battleType();
  if (type == FightModule::kTypeTutorial) {
    DisplayUtil::SetNodeVisible(root, "btn_speedup", false);
  } else {
    DisplayUtil::SetButtonState(root, "btn_speedup", true, false, kPressZoom);
    DisplayUtil::AddClickEventListener(root, "btn_speedup", [this](plat::Ref*) { onSpeedUp(); });
  }
  // Both pictures of the switch share one handler, since onSwitch asks the screen for the present
  // state instead of relying on which button was pressed.
  DisplayUtil::AddClickEventListener(root, "btn_ui_on", [this](plat::Ref*) { onSwitch(); });
  DisplayUtil::AddClickEventListener(root, "btn_ui_off", [this](plat::Ref*) { onSwitch(); });
  if (type == kTypeSkippable) {
    DisplayUtil::SetButtonState(root, "btn_skip", true, false, kPressZoom);
    DisplayUtil::SetNodeVisible(root, "btn_skip", true);
    DisplayUtil::AddClickEventListener(root, "btn_skip", [this](plat::Ref*) { onSkip(); });
  } else {
    DisplayUtil::SetNodeVisible(root, "btn_skip", false);
  }
  // Without a current screen there is no grid; m_grid stays null, and the methods that use it test
  // for that.
  if (const FightModule* screen = FightModule::Current()) {
    showSwitch(screen->areActorsUIVisible());
    m_grid = FightAirForceGrid::create();
    if (m_grid) {
      // Columns and gaps are set before setDatas, so the slots are laid out with them.
      m_grid->m_columns = kSlotsPerRow;
      m_grid->m_hGap = 0;
      m_grid->m_vGap = 0;
      m_grid->setDatas(screen->tally().attacker.airforces);
      // Centres the row on its parent node and so needs the width left by setDatas: a content
      // width of 400 puts the grid at x -200.
      m_grid->setPosition(-(m_grid->m_contentWidth / 2), 0);
      DisplayUtil::AddChildToNode(root, "node_airforce", m_grid);
    }
  }
  // Runs in the tutorial too: the button is hidden there, but the screen still gets its first
  // speed.
  resetSpeedUp();
  return true;
}

// Keeps exactly one of the two buttons visible and enabled: btn_ui_on while the overhead bars are
// shown, btn_ui_off while they are hidden.
void FightFace::showSwitch(bool barsShown) {
  plat::Node* root = m_layout.node;
  DisplayUtil::SetNodeVisible(root, "btn_ui_on", barsShown);
  DisplayUtil::SetButtonEnabled(root, "btn_ui_on", barsShown, true, false);
  DisplayUtil::SetNodeVisible(root, "btn_ui_off", !barsShown);
  DisplayUtil::SetButtonEnabled(root, "btn_ui_off", !barsShown, true, false);
}

// The one place that changes both the screen's speed and the button picture; setting the mode
// elsewhere would leave the picture behind.
void FightFace::setSpeed(int mode) {
  if (FightModule* screen = FightModule::Current()) screen->setFastMode(mode);
  const char* picture = speedPicture(mode);
  DisplayUtil::SetButtonImgs(m_layout.node, "btn_speedup", picture, picture, "");
}

void FightFace::resetSpeedUp() { setSpeed(FightModule::firstFastMode()); }

// Steps from the screen's present mode: normal, double, quadruple, then normal again. Where the
// battle does not allow quadruple, double goes back to normal and a notice is shown. An unknown
// mode is left as it is.
void FightFace::onSpeedUp() {
  AudioManager::playConfirmBtn();
  const FightModule* screen = FightModule::Current();
  if (!screen) return;
  switch (screen->getFastMode()) {
    case FightModule::kNormal:
      setSpeed(FightModule::kDouble);
      return;
    case FightModule::kDouble:
      // The permission is read at each press, so a change of speedUp during the fight takes effect
      // at the next step up from double.
      if (battleAllowsQuadruple()) {
        setSpeed(FightModule::kQuadruple);
        return;
      }
      setSpeed(FightModule::kNormal);
      if (LangManager::Instance())
        TipsPopupNotice::ShowNotice(LangManager::getStr("battle_speedup_tip"));
      return;
    case FightModule::kQuadruple:
      setSpeed(FightModule::kNormal);
      return;
    default:
      return;
  }
}

void FightFace::onSwitch() {
  AudioManager::playConfirmBtn();
  FightModule* screen = FightModule::Current();
  if (!screen) return;
  // Read once before the change, so the screen and the buttons both get the same opposite value.
  const bool shown = screen->areActorsUIVisible();
  screen->setActorsUIVisible(!shown);
  showSwitch(!shown);
}

void FightFace::onSkip() {
  AudioManager::playBackBtn();
  if (FightModule* screen = FightModule::Current()) screen->cancelFight();
}

// m_shown starts at -1, so a first call with 0 still writes 00:00.
void FightFace::setCountdown(int seconds) {
  if (seconds == m_shown) return;
  m_shown = seconds;
  // 125 seconds read 02:05. Minutes do not roll over into hours: 3600 reads 60:00.
  DisplayUtil::SetTextString(m_layout.node, "txt_countdown",
                             StringUtil::Format("%02d:%02d", seconds / 60, seconds % 60));
}

// Reads the attacker's list again from the screen's tally, so the use must be counted there before
// this is called.
void FightFace::updateAirforceInfo() {
  const FightModule* screen = FightModule::Current();
  if (!screen || !m_grid) return;
  m_grid->setDatas(screen->tally().attacker.airforces);
}

plat::Vec2 FightFace::getAirforceGlobalPosByIndex(int n) const {
  if (!m_grid) return plat::Vec2();
  const auto& items = m_grid->getItems();
  // Checked before the cast below: n = 0 would otherwise become a huge index. n = 2 reads
  // items[1].
  if (n < 1 || n > static_cast<int>(items.size())) return plat::Vec2();
  return items[static_cast<std::size_t>(n - 1)]->convertToWorldSpace(plat::Vec2());
}

}  // namespace zarn
