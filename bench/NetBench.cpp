// Frame splitting throughput of the transport next to a plain memcpy of the
// same bytes ("vs_memcpy" is splitting time / memcpy time). The stream goes
// in through receiveBytes, the road the socket poll takes minus the recv.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "net/ByteArray.h"
#include "net/MsgManager.h"

namespace {

using zarn::ByteArray;
using zarn::MsgManager;

constexpr short kId = 1201;
constexpr std::size_t kStreamBytes = 1 << 20;

long g_frames = 0;
unsigned g_lastSize = 0;
void countFrame(ByteArray& body) {
  ++g_frames;
  g_lastSize = body.size();
}

// Frames of `bodyBytes` each until the stream holds about kStreamBytes.
std::string makeStream(std::size_t bodyBytes, long& frames) {
  std::string stream;
  const int length = static_cast<int>(bodyBytes + MsgManager::kHeaderSize);
  frames = 0;
  while (stream.size() + static_cast<std::size_t>(length) <= kStreamBytes || frames == 0) {
    for (int i = 0; i < 4; ++i) stream.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
    stream.push_back(static_cast<char>(kId & 0xff));
    stream.push_back(static_cast<char>((kId >> 8) & 0xff));
    stream.append(bodyBytes, static_cast<char>('a' + frames % 26));
    ++frames;
  }
  return stream;
}

using Clock = std::chrono::steady_clock;

void BM_SplitFrames(benchmark::State& state) {
  const auto bodyBytes = static_cast<std::size_t>(state.range(0));
  long framesPerStream = 0;
  const std::string stream = makeStream(bodyBytes, framesPerStream);
  std::vector<char> target(stream.size());
  MsgManager transport;
  transport.addGCCallback(kId, countFrame);
  g_frames = 0;

  Clock::duration splitTime{};
  Clock::duration copyTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // As the poll does it: no more than fits after the fill at a time.
    for (std::size_t at = 0; at < stream.size();) {
      const std::size_t room = static_cast<std::size_t>(MsgManager::kBufferSize - transport.fill());
      const std::size_t chunk = stream.size() - at < room ? stream.size() - at : room;
      const int taken = transport.receiveBytes(stream.data() + at, static_cast<int>(chunk));
      if (taken <= 0) break;
      at += static_cast<std::size_t>(taken);
    }
    const auto t1 = Clock::now();
    std::memcpy(target.data(), stream.data(), stream.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    splitTime += t1 - t0;
    copyTime += t2 - t1;
  }
  if (g_frames != framesPerStream * static_cast<long>(state.iterations()) || g_lastSize != bodyBytes)
    state.SkipWithError("frames lost");
  const double splitNs = std::chrono::duration<double, std::nano>(splitTime).count();
  const double copyNs = std::chrono::duration<double, std::nano>(copyTime).count();
  const double iterations = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(framesPerStream);
  state.counters["ns_per_frame"] = splitNs / iterations / static_cast<double>(framesPerStream);
  state.counters["split_MBps"] = stream.size() * iterations / (splitNs / 1e9) / 1e6;
  state.counters["memcpy_MBps"] = stream.size() * iterations / (copyNs / 1e9) / 1e6;
  state.counters["vs_memcpy"] = copyNs > 0 ? splitNs / copyNs : 0;
}
// Many small frames (empty, 10 and 200 bytes of body), a few large ones.
BENCHMARK(BM_SplitFrames)->Arg(0)->Arg(10)->Arg(200)->Arg(8192)->Arg(65529);

}  // namespace
