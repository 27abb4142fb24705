/*
 * Stands in for the core's discovery using static fields. Every call counts a scan, and presence
 * follows Type. Opening creates a FakeTransport, lets Prepare set it up and records it in Opened.
 * reset restores these defaults so tests do not see each other's settings.
 */
#include "TestDiscovery.h"

#include "Discovery.h"

int TestDiscovery::Type = DEVICE_TYPE_NONE;
int TestDiscovery::Scans = 0;
FakeTransport* TestDiscovery::Opened = nullptr;
std::function<void(FakeTransport&)> TestDiscovery::Prepare;

void TestDiscovery::reset() {
    Type = DEVICE_TYPE_NONE;
    Scans = 0;
    Opened = nullptr;
    Prepare = nullptr;
}

bool FindKeyboardDevice() {
    ++TestDiscovery::Scans;
    return TestDiscovery::Type != DEVICE_TYPE_NONE;
}

int DetectKeyboardType() {
    ++TestDiscovery::Scans;
    return TestDiscovery::Type;
}

CVornUtil* OpenKeyboardDevice() {
    ++TestDiscovery::Scans;
    if (TestDiscovery::Type == DEVICE_TYPE_NONE) {
        return nullptr;
    }
    auto* transport = new FakeTransport;
    // Prepare is optional. Without it the transport is handed out as constructed.
    if (TestDiscovery::Prepare) {
        TestDiscovery::Prepare(*transport);
    }
    TestDiscovery::Opened = transport;
    return transport;
}
