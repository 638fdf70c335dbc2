// Tests drive frames much faster than a worker thread decodes: before a
// frame that needs it, wait (bounded) until the running step's worker has
// made its state change.
#pragma once

#include <chrono>
#include <thread>

#include "core/PreloadManager.h"

namespace zarn::test {

// True when no step is running or its worker has finished; false after the
// time-out.
inline bool waitForPreloadWorker(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    PreloadManager* preload = PreloadManager::Instance();
    const PreloadItem* step = preload ? preload->currentStep() : nullptr;
    if (!step || step->getState() != PreloadItem::kNew) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
}

}  // namespace zarn::test
