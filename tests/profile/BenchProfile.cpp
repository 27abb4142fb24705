// Saving and loading the largest realistic profile (174 slots, each a recorded macro of 500
// key events with the delay rows between them: about 25 MB of file), beside the XML class's
// parse of the same file. Each runs at a quarter and at the full size, so that the fitted
// complexity shows whether the time grows linearly with the file.
#include "CKeyboardProfile.h"
#include "ProfileBuilders.h"
#include "TemporaryFolder.h"
#include "XmlDocument.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

namespace {

constexpr int FULL_EVENTS = 500;

TemporaryFolder& Folder() {
    static TemporaryFolder folder;
    return folder;
}

std::unique_ptr<CKeyboardProfile> MacroProfile(int events) {
    auto profile = MakeResetProfile(DEVICE_TYPE_ULVO);
    FillWithRecordedMacros(*profile, events);
    return profile;
}

// The saved file of the profile with macros of events key events, made once per size.
const std::string& SavedFile(int events) {
    static std::map<int, std::string> names;
    auto found = names.find(events);
    if (found == names.end()) {
        const std::string name = "macros-" + std::to_string(events) + ".pro";
        MacroProfile(events)->SaveProfileFile(Folder().Text(name));
        found = names.emplace(events, name).first;
    }
    return found->second;
}

void Report(benchmark::State& state, const std::string& name) {
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(Folder().Path(name)));
    state.SetBytesProcessed(bytes * state.iterations());
    state.SetComplexityN(bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void SaveProfile(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    auto profile = MacroProfile(events);
    const std::string name = "save-" + std::to_string(events) + ".pro";
    for (auto _ : state) {
        if (!profile->SaveProfileFile(Folder().Text(name))) {
            state.SkipWithError("save failed");
        }
    }
    Report(state, name);
}

void LoadProfile(benchmark::State& state) {
    const std::string& name = SavedFile(static_cast<int>(state.range(0)));
    auto profile = MakeResetProfile(DEVICE_TYPE_ULVO);
    for (auto _ : state) {
        if (!profile->LoadProfileFile(Folder().Text(name))) {
            state.SkipWithError("load failed");
        }
    }
    Report(state, name);
}

void ParseXmlOfProfile(benchmark::State& state) {
    const std::string& name = SavedFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CXmlDocument document;
        if (!document.LoadFile(Folder().Path(name).u16string())) {
            state.SkipWithError("XML load failed");
        }
        benchmark::DoNotOptimize(document.NextFreeRecord);
    }
    Report(state, name);
}

} // namespace

BENCHMARK(SaveProfile)
    ->Arg(FULL_EVENTS / 4)
    ->Arg(FULL_EVENTS)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(LoadProfile)
    ->Arg(FULL_EVENTS / 4)
    ->Arg(FULL_EVENTS)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(ParseXmlOfProfile)
    ->Arg(FULL_EVENTS / 4)
    ->Arg(FULL_EVENTS)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
