// Work posted from any thread, run on the main thread by the director's
// mainLoop, in posting order.
#pragma once

#include <functional>
#include <vector>

namespace plat {

// Safe from any thread. The task runs in the next mainLoop (never inside the
// call that posted it, even on the main thread).
void runOnMainThread(std::function<void()> task);

using MainThreadTasks = std::vector<std::function<void()>>;

// Runs every task posted before this call. Tasks posted while it runs wait
// for the next call. Main thread only.
void drainMainThreadQueue();

// Takes the tasks posted so far without running them. The director's
// mainLoop takes them as a frame starts and runs them in that frame, so a
// task posted during the frame runs in the next one. Main thread only.
MainThreadTasks takeMainThreadTasks();

}  // namespace plat
