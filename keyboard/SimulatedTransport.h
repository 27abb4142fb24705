// The report transport of a simulated keyboard: the library's writes and reads go to a
// SimulatedKeyboard instead of a HID interface. Safe to use from any thread.
#pragma once

#include "KeyboardUtil.h"
#include "SimulatedKeyboard.h"

#include <memory>

class SimulatedTransport : public CVornUtil {
  public:
    explicit SimulatedTransport(std::shared_ptr<SimulatedKeyboard> keyboard);

    // The keyboard takes a report at once, or never when it is unplugged.
    bool writeReport(const std::uint8_t* report, DWORD length, DWORD timeout) override;
    // As a read of one 65-byte report: a longer report is cut off, and data bytes that a
    // shorter one does not deliver are 0.
    bool readReport(std::uint8_t* out, DWORD* length, DWORD timeout) override;
    void discardInput() override;

  private:
    std::shared_ptr<SimulatedKeyboard> Keyboard;
};
