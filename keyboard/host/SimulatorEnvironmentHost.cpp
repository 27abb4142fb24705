/*
 * Host settings: variables come from getenv, and the default state path is empty.
 */
#include "SimulatorEnvironment.h"

#include <cstdlib>

std::filesystem::path EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path DefaultStatePath() {
    return {};
}
