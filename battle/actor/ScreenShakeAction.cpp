/*
 * Sets a shake's amplitudes by its type and draws the offsets at random around zero.
 */
#include "battle/actor/ScreenShakeAction.h"

#include "core/CalculateUtil.h"

namespace zarn {

void ScreenShakeAction::reset(int type) {
  m_type = type;
  m_elapsed = 0;
  m_done = false;
  if (type == kShakeLight) {
    m_x = 2;
    m_y = 2;
    m_scale = 0.01f;
  } else if (type == kShakeHeavy) {
    // Heavy shifts 2.5 times as far as light and scales ten times as much.
    m_x = 5;
    m_y = 5;
    m_scale = 0.1f;
  }
}

float ScreenShakeAction::getX() const { return CalculateUtil::Random(-m_x, m_x, 0); }
float ScreenShakeAction::getY() const { return CalculateUtil::Random(-m_y, m_y, 0); }
float ScreenShakeAction::getScale() const { return CalculateUtil::Random(-m_scale, m_scale, 0); }

}  // namespace zarn
