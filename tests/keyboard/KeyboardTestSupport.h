// Shared pieces of the simulated keyboard's tests: an environment variable set for one test,
// a facade connected to a simulated keyboard, and descriptors.
#pragma once

#include "SimulatedDiscovery.h"
#include "SimulatedKeyboard.h"
#include "TemporaryFolder.h"
#include "ZelvoHWI.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Sets an environment variable of the process for the object's lifetime.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::filesystem::path& value);
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment();

  private:
    std::string Name;
};

std::vector<std::string> ReadLines(const std::filesystem::path& file);

// A keyboard behind the simulated scan and a facade opened on it.
class ConnectedKeyboard {
  public:
    explicit ConnectedKeyboard(int deviceType = DEVICE_TYPE_ULVO);
    ConnectedKeyboard(const ConnectedKeyboard&) = delete;
    ConnectedKeyboard& operator=(const ConnectedKeyboard&) = delete;
    ~ConnectedKeyboard();

    // A new facade on the same keyboard, as a restarted program gets: an empty image.
    std::unique_ptr<CVornHWI> reopen() const;

    std::shared_ptr<SimulatedKeyboard> Keyboard;
    std::unique_ptr<CVornHWI> Device;
};

// One key slot's assignment as the program hands it over (layer 0..1, key 1..87).
struct KeyAssignment {
    int Layer;
    int Key;
    std::vector<int> Descriptor;
};

// Single keys, combinations, an emulation and macros of every play mode and both delay
// modes, the longer ones spanning several chunks.
std::vector<KeyAssignment> SampleAssignments();
void Assign(CVornHWI& device, const std::vector<KeyAssignment>& assignments);
// The descriptor that a slot of device reads back as.
std::vector<int> ReadBack(CVornHWI& device, int layer, int key);

// A colour table with a different value in every element (some above 255).
std::vector<int> SampleColors();
