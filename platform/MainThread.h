// Work posted from any thread, run on the main thread by the director's
// mainLoop, in posting order.
#pragma once

#include <functional>

namespace plat {

// Safe from any thread. The task runs in the next mainLoop (never inside the
// call that posted it, even on the main thread).
void runOnMainThread(std::function<void()> task);

// Runs every task posted before this call; the director's mainLoop calls it.
// Tasks posted while it runs wait for the next call. Main thread only.
void drainMainThreadQueue();

}  // namespace plat
