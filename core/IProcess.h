// Per-frame work: anything registered with ProcessManager gets process(dt)
// once a frame.
#pragma once

namespace zarn {

class IProcess {
public:
  virtual ~IProcess() = default;
  // One frame's work; dt in seconds.
  virtual void process(float dt) = 0;
};

}  // namespace zarn
