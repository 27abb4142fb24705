// The discovery that the test executable links into the core: a keyboard of Type is present
// while Type is not 0, and opening it hands the facade a FakeTransport.
#pragma once

#include "FakeTransport.h"

#include <functional>

struct TestDiscovery {
    static int Type;
    static int Scans;
    // The transport handed out last; the facade owns it.
    static FakeTransport* Opened;
    // Runs on every transport before it is handed out (to queue replies, fail transfers).
    static std::function<void(FakeTransport&)> Prepare;

    static void reset();
};
