#include "platform/MainThread.h"

#include <mutex>
#include <vector>

namespace plat {
namespace {

std::mutex g_queueMutex;
std::vector<std::function<void()>> g_queue;

}  // namespace

void runOnMainThread(std::function<void()> task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(g_queueMutex);
  g_queue.push_back(std::move(task));
}

void drainMainThreadQueue() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    tasks.swap(g_queue);
  }
  for (auto& task : tasks) task();
}

}  // namespace plat
