// Parsing and building a profile-shaped document: 174 key slots, each holding a macro of
// `rows` rows, as nested List and x elements with attributes. pugixml parses the same bytes
// for comparison; building at N and 4N rows shows that it is linear.
#include "XmlDocument.h"
#include "XmlTextConverter.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <ctime>
#include <string>

namespace {

constexpr int KEY_SLOTS = 174;
constexpr int MACRO_ROWS = 500;
const char16_t* const ROW_TEXTS[] = {u"Left Ctrl Down", u"A Down", u"<30 ms>", u"A UP",
                                     u"Left Ctrl UP"};

void SetInt(CXmlDocument& document, const char16_t* name, int value) {
    document.SetAttributeInt(name, value);
}

void AddList(CXmlDocument& document, int rows) {
    document.AddElement(u"List");
    SetInt(document, u"SizeOfView", 12);
    SetInt(document, u"ViewStartAt", 0);
    SetInt(document, u"CursorPos", 0);
    SetInt(document, u"Cycles", 1);
    SetInt(document, u"IsAutoInterval", 0);
    SetInt(document, u"Delay", 0);
    SetInt(document, u"PlayMode", 0);
    if (rows == 0) {
        return;
    }
    document.EnterElement();
    for (int i = 0; i < rows; ++i) {
        document.AddElement(u"x");
        SetInt(document, u"ID", i);
        document.SetAttributeTextAt(document.CurrentPosition, u"t1", ROW_TEXTS[i % 5]);
        document.EnterElement();
        AddList(document, 0);
        document.LeaveElement();
    }
    document.LeaveElement();
}

// Builds the document the way the profile file is written. The root is named without the
// parentheses of the model names, which pugixml does not accept in element names.
void BuildProfile(CXmlDocument& document, int rows) {
    document.SetDocumentText(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    document.AddElement(u"T6DA_S_RM");
    document.EnterElement();
    for (const char16_t* section : {u"PredefinedCombo", u"PredefinedMacro", u"PredefinedEmu"}) {
        document.AddElement(section);
        document.EnterElement();
        AddList(document, 0);
        document.LeaveElement();
    }
    document.AddElement(u"CurrentSettings");
    document.EnterElement();
    for (int slot = 0; slot < KEY_SLOTS; ++slot) {
        document.AddElement(u"KEY");
        SetInt(document, u"ID", slot / 2 + 1);
        SetInt(document, u"Level", slot % 2);
        SetInt(document, u"Mode", 3);
        SetInt(document, u"HWCode", 0);
        document.EnterElement();
        document.AddElement(u"ComboKey");
        document.EnterElement();
        AddList(document, rows);
        document.LeaveElement();
        document.LeaveElement();
    }
    document.LeaveElement();
    document.LeaveElement();
}

const std::u16string& ProfileText() {
    static const std::u16string text = [] {
        CXmlDocument document;
        BuildProfile(document, MACRO_ROWS);
        return document.DocumentText;
    }();
    return text;
}

const std::string& ProfileBytes() {
    static const std::string bytes = [] {
        std::string utf8;
        XmlTextConverter(u"UTF-8", u"UTF-16").Convert(ProfileText(), utf8);
        return utf8;
    }();
    return bytes;
}

void BM_XmlParse(benchmark::State& state) {
    const std::u16string& text = ProfileText();
    CXmlDocument document;
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.SetDocumentText(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(ProfileBytes().size()));
    state.counters["elements"] = document.NextFreeRecord - 1;
    state.counters["MB"] = static_cast<double>(ProfileBytes().size()) / 1e6;
}
BENCHMARK(BM_XmlParse)->Unit(benchmark::kMillisecond);

// What loading does after reading the file: UTF-8 to UTF-16, then the parse.
void BM_XmlDecodeAndParse(benchmark::State& state) {
    const std::string& bytes = ProfileBytes();
    CXmlDocument document;
    for (auto _ : state) {
        XmlTextConverter(u"UTF-16", u"UTF-8").Convert(bytes, document.DocumentText);
        benchmark::DoNotOptimize(document.ParseDocument());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_XmlDecodeAndParse)->Unit(benchmark::kMillisecond);

void BM_PugixmlParse(benchmark::State& state) {
    const std::string& bytes = ProfileBytes();
    for (auto _ : state) {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
        if (!result) {
            state.SkipWithError(result.description());
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

// Lone end tags under the deepest nesting the parser keeps open: each end tag must be matched
// without comparing it with every open element.
void BM_XmlLoneEndTags(benchmark::State& state) {
    std::u16string text;
    for (int i = 0; i < XML_MAX_NESTING_DEPTH; ++i) {
        text += u"<a" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u">";
    }
    for (int i = 0; i < 200'000; ++i) {
        text += u"</b>";
    }
    CXmlDocument document;
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.SetDocumentText(text));
    }
}
BENCHMARK(BM_XmlLoneEndTags)->Unit(benchmark::kMillisecond);

// Seconds of CPU time that one call of work takes on this thread.
template <typename Work> double CpuSeconds(Work work) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) +
           static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
}

// Our parse, and decoding plus parse, against pugixml's parse of the same bytes: the three take
// turns and the fastest run of each counts, so that other work on the machine, which only ever
// slows a run down, does not distort the ratios. Each run starts from a new document, as a
// load does and as pugixml's does.
void BM_RatiosToPugixml(benchmark::State& state) {
    const std::u16string& text = ProfileText();
    const std::string& bytes = ProfileBytes();
    double pugixml = 1e9;
    double parse = 1e9;
    double decodeAndParse = 1e9;
    for (auto _ : state) {
        pugixml =
            std::min(pugixml, CpuSeconds([&] {
                         pugi::xml_document tree;
                         benchmark::DoNotOptimize(tree.load_buffer(bytes.data(), bytes.size()));
                     }));
        parse = std::min(parse, CpuSeconds([&] {
                             CXmlDocument fresh;
                             benchmark::DoNotOptimize(fresh.SetDocumentText(text));
                         }));
        decodeAndParse =
            std::min(decodeAndParse, CpuSeconds([&] {
                         CXmlDocument fresh;
                         XmlTextConverter(u"UTF-16", u"UTF-8").Convert(bytes, fresh.DocumentText);
                         benchmark::DoNotOptimize(fresh.ParseDocument());
                     }));
    }
    state.counters["pugixml_ms"] = pugixml * 1e3;
    state.counters["parse_ratio"] = parse / pugixml;
    state.counters["decode_parse_ratio"] = decodeAndParse / pugixml;
}
BENCHMARK(BM_RatiosToPugixml)->Iterations(15)->Unit(benchmark::kMillisecond);

// Rows per key slot: N and 4N, the larger one the full 12 MB profile.
void BM_XmlBuild(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    int elements = 0;
    for (auto _ : state) {
        CXmlDocument document;
        BuildProfile(document, rows);
        elements = document.NextFreeRecord - 1;
        benchmark::DoNotOptimize(document.DocumentText.data());
    }
    state.counters["elements"] = elements;
    state.SetComplexityN(elements);
}
BENCHMARK(BM_XmlBuild)
    ->Arg(MACRO_ROWS / 4)
    ->Arg(MACRO_ROWS)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
