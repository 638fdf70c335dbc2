// Per-frame work: anything registered with ProcessManager gets process(dt)
// once a frame.
#pragma once

namespace zarn {

class IProcess {
public:
  IProcess() = default;
  // Leaves the registry quietly, so an object that forgot to remove itself
  // is still never called once it is gone.
  virtual ~IProcess();
  // One frame's work; dt in seconds.
  virtual void process(float dt) = 0;
};

}  // namespace zarn
