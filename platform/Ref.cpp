#include "platform/Ref.h"

#include <algorithm>
#include <cassert>

namespace plat {

Ref::~Ref() = default;

void Ref::retain() {
  assert(m_refCount > 0);
  ++m_refCount;
}

void Ref::release() {
  assert(m_refCount > 0);
  if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance().addObject(this);
  return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::drain() {
  // A destructor run by a release may autorelease again; those objects wait
  // for the next drain.
  std::vector<Ref*> objects;
  objects.swap(m_objects);
  for (Ref* object : objects) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace plat
