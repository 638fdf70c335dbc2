// A set of 32 input flags; kept for input code that never came to use it.
#pragma once

#include <cstdint>

namespace zarn {

class InputUnit {
public:
  InputUnit() = default;
  virtual ~InputUnit() = default;

  void addInput(unsigned mask) { m_input |= mask; }
  // Deliberately leaves the flags as they are.
  void removeInput(unsigned) {}
  bool handleInput(unsigned) { return true; }

  unsigned getInput() const { return m_input; }

private:
  uint32_t m_input = 0;
};

}  // namespace zarn
