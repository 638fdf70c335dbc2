// A full-screen layer that writes every all-at-once touch event to the log
// with the number of touches: a debugging aid for multi-finger input.
#pragma once

#include "platform/Scene.h"

namespace zarn {

class MultiTouchLayer : public plat::Layer {
public:
  static constexpr float kWidth = 640;
  static constexpr float kHeight = 1136;

  static MultiTouchLayer* create();
  bool init() override;
};

}  // namespace zarn
