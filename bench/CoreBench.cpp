// Event dispatch cost per receiver, and ByteArray throughput next to a plain
// memcpy of the same bytes ("vs_memcpy" is ByteArray time / memcpy time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "core/ResponderManager.h"
#include "net/ByteArray.h"

namespace {

using zarn::ByteArray;
using zarn::IResponder;
using zarn::ResponderManager;

class CountingReceiver : public IResponder {
public:
  void listResponder() override { m_responderIds = {803, 200021}; }
  void handleResponder(int, ...) override { ++calls; }
  long calls = 0;
};

void BM_Dispatch(benchmark::State& state) {
  ResponderManager bus;
  const auto receivers = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<CountingReceiver>> all;
  for (std::size_t i = 0; i < receivers; ++i) {
    all.push_back(std::make_unique<CountingReceiver>());
    ResponderManager::add(all.back().get());
  }
  for (auto _ : state) ResponderManager::dispatch<zarn::kEventBuildingLevel>(1, 5);
  for (auto& r : all) benchmark::DoNotOptimize(r->calls);
  // Inverted rate: seconds per receiver call, shown as ns.
  state.counters["per_receiver"] =
      benchmark::Counter(static_cast<double>(state.iterations() * receivers),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (auto& r : all) ResponderManager::remove(r.get());
}
BENCHMARK(BM_Dispatch)->Arg(1)->Arg(10)->Arg(100);

// A typical message body: a mix of every field kind, 1 KiB in all.
constexpr int kFieldRounds = 32;
constexpr unsigned kRoundBytes = 4 + 2 + 8 + 1 + 2 + 15;  // int, short, int64, byte, string of 15
constexpr unsigned kFieldBytes = kFieldRounds * kRoundBytes;
const char kText[] = "fifteen letters";

void writeFields(ByteArray& b) {
  for (int i = 0; i < kFieldRounds; ++i) {
    b.writeInt(i);
    b.writeShort(static_cast<short>(i));
    b.writeInt64(i * 1000003LL);
    b.writeByte(static_cast<unsigned char>(i));
    b.writeString(kText);
  }
}

long long readFields(ByteArray& b) {
  long long sum = 0;
  for (int i = 0; i < kFieldRounds; ++i) {
    sum += b.readInt();
    sum += b.readShort();
    sum += b.readInt64();
    sum += b.readByte();
    sum += static_cast<long long>(b.readString().size());
  }
  return sum;
}

using Clock = std::chrono::steady_clock;

// Runs `ours` and a memcpy of `bytes` bytes in turn each iteration, timing
// both (in batches, so the clock's own cost fades), and reports the ratio.
constexpr int kBatch = 16;

template <typename Ours>
void compareWithMemcpy(benchmark::State& state, unsigned bytes, Ours ours) {
  std::vector<char> source(bytes, 'm');
  std::vector<char> target(bytes);
  Clock::duration oursTime{};
  Clock::duration copyTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) ours();
    auto t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      std::memcpy(target.data(), source.data(), bytes);
      benchmark::DoNotOptimize(target.data());
      benchmark::ClobberMemory();
    }
    auto t2 = Clock::now();
    oursTime += t1 - t0;
    copyTime += t2 - t1;
  }
  const double oursNs = std::chrono::duration<double, std::nano>(oursTime).count();
  const double copyNs = std::chrono::duration<double, std::nano>(copyTime).count();
  const double n = static_cast<double>(state.iterations()) * kBatch;
  state.counters["bytearray_ns"] = oursNs / n;
  state.counters["memcpy_ns"] = copyNs / n;
  state.counters["vs_memcpy"] = copyNs > 0 ? oursNs / copyNs : 0;
  // Of ours and the copy together.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBatch * 2 * bytes);
}

void BM_WriteFields(benchmark::State& state) {
  ByteArray b(4096);
  compareWithMemcpy(state, kFieldBytes, [&] {
    b.clear();
    writeFields(b);
    benchmark::DoNotOptimize(b.getData());
  });
}
BENCHMARK(BM_WriteFields);

void BM_ReadFields(benchmark::State& state) {
  ByteArray b;
  writeFields(b);
  compareWithMemcpy(state, kFieldBytes, [&] {
    b.resetRead();
    benchmark::DoNotOptimize(readFields(b));
  });
}
BENCHMARK(BM_ReadFields);

// A fresh buffer per request, as request builders do.
void BM_BuildRequest(benchmark::State& state) {
  compareWithMemcpy(state, kFieldBytes, [] {
    ByteArray b;
    writeFields(b);
    benchmark::DoNotOptimize(b.getData());
  });
}
BENCHMARK(BM_BuildRequest);

// Bulk bytes, as the transport moves a received body.
void BM_WriteBulk(benchmark::State& state) {
  const auto bytes = static_cast<unsigned>(state.range(0));
  std::vector<char> body(bytes, 'b');
  ByteArray b(bytes);
  compareWithMemcpy(state, bytes, [&] {
    b.resetRead();
    b.writeDataAtIndex(body.data(), bytes, 0);
    benchmark::DoNotOptimize(b.getData());
  });
}
BENCHMARK(BM_WriteBulk)->Arg(1024)->Arg(65529);

void BM_ReadBulk(benchmark::State& state) {
  const auto bytes = static_cast<unsigned>(state.range(0));
  std::vector<char> body(bytes, 'b');
  std::vector<char> out(bytes);
  ByteArray b;
  b.writeData(body.data(), bytes);
  compareWithMemcpy(state, bytes, [&] {
    b.resetRead();
    b.readData(out.data(), bytes);
    benchmark::DoNotOptimize(out.data());
  });
}
BENCHMARK(BM_ReadBulk)->Arg(1024)->Arg(65529);

}  // namespace
