/*
 * Unregisters a process in the base destructor, after the derived part is already gone.
 */
#include "core/IProcess.h"

#include "core/ProcessManager.h"

namespace zarn {

IProcess::~IProcess() { ProcessManager::remove(this); }

}  // namespace zarn
