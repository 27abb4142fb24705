// What the library itself costs per report, for a full key write and a full key read of
// 174 slots mixing single keys, combinations and 500-step macros. The transport only keeps
// the reports in memory; a USB full-speed keyboard takes one report per 1 ms frame, and the
// library should stay far below 1% of that (10 us per report).
#include "FakeTransport.h"
#include "KeyDescriptor.h"
#include "Vorn.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<int> SlotDescriptor(int slot) {
    switch (slot % 4) {
    case 0:
        return {0, 1, 4 + slot % 40};
    case 1:
        return {0, 6, 0xE0, 0xE1, 0xE2, 4, 5, 6};
    case 2: { // 500 steps, one byte each: 10 reports
        std::vector<int> d{2, 0, 3, 0, 10, 500};
        for (int i = 0; i < 500; ++i) {
            d.push_back(4 + i % 60);
        }
        return d;
    }
    default: { // 500 steps with their own delays: 38 reports
        std::vector<int> d{2, 2, 1, 1, 0, 500};
        for (int i = 0; i < 500; ++i) {
            d.push_back(4 + i % 60);
            d.push_back(i % 300);
        }
        return d;
    }
    }
}

void FillKeys(CVorn& keyboard) {
    for (int slot = 0; slot < KEY_SLOT_COUNT; ++slot) {
        const auto d = SlotDescriptor(slot);
        keyboard.storeKeyRecord(ParseKeyDescriptor(slot / KEY_COUNT + 1, slot % KEY_COUNT + 1,
                                                   d.data(), static_cast<int>(d.size())));
    }
}

void ReportTimePerReport(benchmark::State& state, std::size_t reports) {
    state.counters["reports"] = static_cast<double>(reports);
    state.counters["time_per_report"] = benchmark::Counter(
        static_cast<double>(reports),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FullKeyWrite(benchmark::State& state) {
    FakeTransport transport;
    CVorn keyboard(&transport);
    FillKeys(keyboard);
    keyboard.writeKeyConfiguration(nullptr);
    const std::size_t reports = transport.Written.size();
    transport.KeepWrites = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(keyboard.writeKeyConfiguration(nullptr));
    }
    ReportTimePerReport(state, reports);
}
BENCHMARK(BM_FullKeyWrite);

void BM_FullKeyRead(benchmark::State& state) {
    // The keyboard answers with the records of a full write, then its end mark.
    FakeTransport written;
    CVorn source(&written);
    FillKeys(source);
    source.writeKeyConfiguration(nullptr);
    FakeTransport transport;
    for (std::size_t i = 1; i + 1 < written.Written.size(); ++i) {
        ReportData data;
        std::copy_n(written.writtenData(i), data.size(), data.begin());
        transport.queueReply(data);
    }
    transport.queueReply({0xF6});
    const std::size_t reports = transport.repliesLeft() + 1; // and the request
    transport.KeepWrites = false;
    CVorn keyboard(&transport);
    for (auto _ : state) {
        transport.rewind();
        benchmark::DoNotOptimize(keyboard.readKeyDefinitions(nullptr));
    }
    ReportTimePerReport(state, reports);
}
BENCHMARK(BM_FullKeyRead);

} // namespace

BENCHMARK_MAIN();
