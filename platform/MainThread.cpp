/*
 * Swaps the shared queue out under the mutex and runs the tasks after it is released, so a task
 * may post another without deadlocking.
 */
#include "platform/MainThread.h"

#include <mutex>

namespace plat {
namespace {

std::mutex g_queueMutex;
MainThreadTasks g_queue;

}  // namespace

void runOnMainThread(std::function<void()> task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(g_queueMutex);
  g_queue.push_back(std::move(task));
}

MainThreadTasks takeMainThreadTasks() {
  MainThreadTasks tasks;
  std::lock_guard<std::mutex> lock(g_queueMutex);
  tasks.swap(g_queue);
  return tasks;
}

void drainMainThreadQueue() {
  for (auto& task : takeMainThreadTasks()) task();
}

}  // namespace plat
