/*
 * Takes a receiver off the bus in the base destructor, which runs after any derived destructor.
 */
#include "core/IResponder.h"

#include "core/ResponderManager.h"

namespace zarn {

IResponder::~IResponder() { ResponderManager::forget(this); }

}  // namespace zarn
