// The memory that loading a profile file takes, as the most bytes allocated at once during
// the load per byte of file: for a valid profile of long lists and for files made to take
// much memory for their size, each of about 16 MiB. Not a timing: each load runs once.
#include "CKeyboardProfile.h"
#include "CountingAllocator.h"
#include "ProfileBuilders.h"
#include "TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr std::size_t FILE_BYTES = 16u << 20;
// Recorded macros of this many events in every slot make a file of about FILE_BYTES.
constexpr int LONG_LIST_EVENTS = 330;

TemporaryFolder& Folder() {
    static TemporaryFolder folder;
    return folder;
}

void MeasureLoad(benchmark::State& state, const std::string& name) {
    auto profile = MakeResetProfile(DEVICE_TYPE_ULVO);
    const auto bytes = std::filesystem::file_size(Folder().Path(name));
    std::size_t taken = 0;
    bool loaded = false;
    for (auto _ : state) {
        const std::size_t before = testalloc::BytesInUse();
        testalloc::ResetPeak();
        loaded = profile->LoadProfileFile(Folder().Text(name));
        taken = testalloc::PeakBytes() - before;
    }
    state.counters["file_MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(taken) / (1 << 20);
    state.counters["bytes_per_file_byte"] = static_cast<double>(taken) / static_cast<double>(bytes);
    state.counters["loaded"] = loaded ? 1 : 0;
}

void LoadLongLists(benchmark::State& state) {
    const std::string name = "long-lists.pro";
    if (!std::filesystem::exists(Folder().Path(name))) {
        auto saved = MakeResetProfile(DEVICE_TYPE_ULVO);
        FillWithRecordedMacros(*saved, LONG_LIST_EVENTS);
        saved->SaveProfileFile(Folder().Text(name));
    }
    MeasureLoad(state, name);
}

void LoadCrafted(benchmark::State& state, CraftedShape shape) {
    const std::string name = "crafted-" + std::to_string(static_cast<int>(shape)) + ".pro";
    if (!std::filesystem::exists(Folder().Path(name))) {
        WriteFileBytes(Folder().Path(name), CraftedProfileText(shape, FILE_BYTES));
    }
    MeasureLoad(state, name);
}

} // namespace

BENCHMARK(LoadLongLists)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadCrafted, ItemElementsOutsideLists, CraftedShape::ItemElementsOutsideLists)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadCrafted, RepeatedItemElements, CraftedShape::RepeatedItemElements)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadCrafted, SpacedItemIds, CraftedShape::SpacedItemIds)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadCrafted, NestedListsWithGaps, CraftedShape::NestedListsWithGaps)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
