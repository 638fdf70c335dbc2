// A fixture for tests that wait on the HTTP client: runs main-thread frames
// until a condition holds, and leaves no client or posted answer behind.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/MainThread.h"

namespace testsupport {

class HttpFrameTest : public ::testing::Test {
protected:
  void TearDown() override {
    plat::HttpClient::destroyInstance();
    plat::drainMainThreadQueue();
  }

  // At most about five seconds of frames.
  template <typename Pred>
  static bool runFramesUntil(Pred pred) {
    for (int i = 0; i < 2500; ++i) {
      plat::drainMainThreadQueue();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
};

}  // namespace testsupport
