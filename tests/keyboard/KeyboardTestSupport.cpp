/*
 * Builds the fixtures the keyboard tests share. ConnectedKeyboard registers a simulated keyboard
 * through UseSimulatedKeyboard, then opens a facade on it; reopen gives further facades on the
 * same keyboard. Sample key descriptors and colours are written with Assign and compared through
 * ReadBack. The other helpers scope an environment variable and read a capture file's lines.
 */
#include "KeyboardTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// A macro descriptor is 2, play mode, cycles, delay mode, 15 and the step count, then one key code
// per step, cycling from 4 to 203. With delay mode 1 a delay follows every step but the last, so
// 14 steps give 14 codes and 13 delays.
std::vector<int> MacroSteps(int playMode, int cycles, int delayMode, int steps) {
    std::vector<int> descriptor{2, playMode, cycles, delayMode, 15, steps};
    for (int step = 0; step < steps; ++step) {
        descriptor.push_back(4 + step % 200);
        if (delayMode == 1 && step + 1 < steps) {
            descriptor.push_back(step * 37 % 65536);
        }
    }
    return descriptor;
}

std::vector<int> Codes(int first, int count) {
    std::vector<int> codes;
    for (int i = 0; i < count; ++i) {
        codes.push_back(first + i);
    }
    return codes;
}

// A normal descriptor is 0, the code count, then the codes; Continuous puts 1 and its delay before
// the count.
std::vector<int> Normal(const std::vector<int>& codes) {
    std::vector<int> descriptor{0, static_cast<int>(codes.size())};
    descriptor.insert(descriptor.end(), codes.begin(), codes.end());
    return descriptor;
}

std::vector<int> Continuous(int delay, const std::vector<int>& codes) {
    std::vector<int> descriptor{1, delay, static_cast<int>(codes.size())};
    descriptor.insert(descriptor.end(), codes.begin(), codes.end());
    return descriptor;
}

} // namespace

ScopedEnvironment::ScopedEnvironment(const char* name, const std::filesystem::path& value)
    : Name(name) {
#ifdef _WIN32
    // The name is widened one char to one wide char, so names are expected to be ASCII.
    SetEnvironmentVariableW(std::wstring(Name.begin(), Name.end()).c_str(), value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

// The variable is removed on exit, not set back to any value it had before.
ScopedEnvironment::~ScopedEnvironment() {
#ifdef _WIN32
    SetEnvironmentVariableW(std::wstring(Name.begin(), Name.end()).c_str(), nullptr);
#else
    unsetenv(Name.c_str());
#endif
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    // Binary mode leaves any '\r' before a line end in the returned text.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

ConnectedKeyboard::ConnectedKeyboard(int deviceType)
    : Keyboard(std::make_shared<SimulatedKeyboard>(deviceType)) {
    // The keyboard is registered before reopen, so the first facade's __createDev can find it.
    UseSimulatedKeyboard(Keyboard);
    Device = reopen();
}

ConnectedKeyboard::~ConnectedKeyboard() {
    // The facade is dropped before the keyboard is unregistered, so it does not outlive the
    // registration.
    Device.reset();
    UseSimulatedKeyboard(nullptr);
}

std::unique_ptr<CVornHWI> ConnectedKeyboard::reopen() const {
    auto device = std::make_unique<CVornHWI>();
    // Each call gives a new facade with nothing read yet, on whatever keyboard is registered at
    // that moment; the open's result is left for the tests to check.
    device->__createDev();
    return device;
}

std::vector<KeyAssignment> SampleAssignments() {
    return {
        {LAYER_TOP, 5, Normal({4})},
        {LAYER_TOP, 6, Normal({0xE0, 0xE1, 0x04})},
        {LAYER_TOP, 7, Normal(Codes(4, 6))},
        {LAYER_TOP, 87, Normal(Codes(1, 58))},
        {LAYER_FN, 1, Continuous(300, {4, 5})},
        {LAYER_FN, 2, Continuous(65535, Codes(10, 56))},
        {LAYER_TOP, 20, MacroSteps(0, 3, 0, 1)},
        {LAYER_TOP, 21, MacroSteps(0, 255, 0, 60)},
        {LAYER_TOP, 22, MacroSteps(1, 1, 1, 14)},
        {LAYER_FN, 40, MacroSteps(2, 0, 1, 500)},
        {LAYER_FN, 87, MacroSteps(1, 9, 0, 500)},
    };
}

void Assign(CVornHWI& device, const std::vector<KeyAssignment>& assignments) {
    for (KeyAssignment assignment : assignments) {
        device.setKeyConfiguration(assignment.Layer, assignment.Key, assignment.Descriptor.data(),
                                   static_cast<int>(assignment.Descriptor.size()));
    }
}

std::vector<int> ReadBack(CVornHWI& device, int layer, int key) {
    // The buffer is filled with -1 first, and the result is cut at the first -1 left, so it holds
    // only what getKeyConfiguration wrote.
    std::vector<int> out(KEY_DESCRIPTOR_CAPACITY, -1);
    device.getKeyConfiguration(layer, key, out.data(), KEY_DESCRIPTOR_CAPACITY);
    const std::size_t used =
        std::find(out.begin(), out.end(), -1) - out.begin(); // descriptors hold no -1
    out.resize(used);
    return out;
}

std::vector<int> SampleColors() {
    std::vector<int> colors(LIGHT_AREA_SIZE);
    for (int i = 0; i < LIGHT_AREA_SIZE; ++i) {
        // Values run 3, 10, 17 and so on; from index 37 they pass 255, so any read that keeps one
        // byte per colour sees them cut to 8 bits.
        colors[i] = i * 7 + 3;
    }
    return colors;
}
