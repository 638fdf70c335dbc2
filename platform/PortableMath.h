// Arc tangent and turns built from +, -, *, / and square roots only, so a
// battle's headings and fire points come out the same on every machine,
// maths library and compiler.
#pragma once

namespace plat {

// Radians, as std::atan2 gives them (signed zeros and infinities included).
float atan2Portable(float y, float x);
// The cosine and sine of a turn given in degrees; NaN for a turn that is
// not finite.
void cosSinPortable(float degrees, float* c, float* s);

}  // namespace plat
