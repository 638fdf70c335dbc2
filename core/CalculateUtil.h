// Angle arithmetic of the battle (engine rotation: degrees, clockwise; math
// angles: radians, counter-clockwise), unit collision radii, and the one
// random generator of the client.
#pragma once

#include "platform/Geometry.h"

namespace zarn {

class CalculateUtil {
public:
  // Into 0 <= r < 360; a value that is not finite gives 0.
  static float NormalizeRotation(float r);
  static float AngleToRotation(float radians);
  static void AngleToRotation(float radians, float& out);
  static float RotationToAngle(float degrees);
  static void RotationToAngle(float degrees, float& out);
  // One turning step the shorter way; snaps onto the target in the last step.
  static float GetNextRotation(float current, float target, float step);
  // Half the diagonal of the picture, width capped at 100 and height at 50.
  static float GetCollisionRadius(const plat::Size& size);

  // Seeds the generator with the current time in seconds.
  static void ResetRandomSeed();
  // low <= result < high; a non-zero seed reseeds first, so a seed
  // reproduces its sequence.
  static float Random(float low, float high, unsigned seed = 0);
  // low <= result < high from the same generator; low when the range is
  // empty. Wide ranges are fine: the span is taken in 64 bits.
  static int RandomInt(int low, int high);
  // Restarts the generator's sequence, so a battle replays its draws.
  static void SetRandomSeed(long seed);
};

}  // namespace zarn
