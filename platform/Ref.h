// Reference counting for every engine object, with the per-frame autorelease pool.
#pragma once

#include <cstddef>
#include <vector>

namespace plat {

// Starts with one reference owned by whoever created it. create() factories
// hand that reference to the autorelease pool, which gives it up at the end
// of the frame unless someone (a parent node, a cache) retained the object.
class Ref {
public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();
  unsigned getReferenceCount() const { return m_refCount; }

protected:
  Ref() = default;

private:
  unsigned m_refCount = 1;
};

// Holds one reference per autorelease() call until drain(), which the
// director runs at the end of every frame.
class AutoreleasePool {
public:
  static AutoreleasePool& getInstance();

  void addObject(Ref* object);
  void drain();
  bool contains(const Ref* object) const;
  std::size_t size() const { return m_objects.size(); }

private:
  std::vector<Ref*> m_objects;
};

// create()-then-init() for every engine class: null when init fails, else
// the object autoreleased. T::init must return bool.
template <typename T, typename... Args>
T* createAndInit(Args&&... args) {
  T* object = new T();
  if (!object->init(static_cast<Args&&>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// Holds a reference for a scope, so an object stays alive through a callback
// that may release it (a node removed inside its own click or action).
class RefGuard {
public:
  explicit RefGuard(Ref* ref) : m_ref(ref) {
    if (m_ref) m_ref->retain();
  }
  ~RefGuard() {
    if (m_ref) m_ref->release();
  }
  RefGuard(const RefGuard&) = delete;
  RefGuard& operator=(const RefGuard&) = delete;

private:
  Ref* m_ref;
};

}  // namespace plat
