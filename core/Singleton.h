// Base of every process-wide manager and model: the one live object of T is
// reachable through T::Instance() from the moment it is constructed.
#pragma once

namespace zarn {

template <typename T>
class Singleton {
public:
  // The live object, or null before one was made (or after it went away).
  static T* Instance() { return s_instance ? static_cast<T*>(s_instance) : nullptr; }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

protected:
  // Kept as the base type: T is not constructed yet when this runs.
  Singleton() { s_instance = this; }
  virtual ~Singleton() {
    // A newer object may have taken the slot; leave that one reachable.
    if (s_instance == this) s_instance = nullptr;
  }

private:
  static inline Singleton* s_instance = nullptr;
};

}  // namespace zarn
