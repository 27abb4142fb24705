// The report transport. Every transfer is one 65-byte report: report id 0, then the 64
// data bytes. The base class talks to an opened HID interface; the simulated keyboard
// overrides writeReport and readReport.
#pragma once

#include "ZelvoPlatform.h"

#include <cstdint>

constexpr DWORD REPORT_SIZE = 65;
constexpr DWORD REPORT_DATA_SIZE = 64;
// A real keyboard answers within milliseconds; a silent or unplugged one must not hold a
// worker (or start-up) for ever, so every transfer waits at most this long.
constexpr DWORD READ_TIMEOUT_MS = 2000;
constexpr DWORD WRITE_TIMEOUT_MS = 2000;
// Except a firmware line: the keyboard paces a download by taking the next line only when it
// is ready for it (after erasing flash, for instance), so a line waits minutes, not seconds.
constexpr DWORD FIRMWARE_WRITE_TIMEOUT_MS = 5 * 60 * 1000;

class CKeyboardUtil {
  public:
    CKeyboardUtil() = default;
    CKeyboardUtil(const CKeyboardUtil&) = delete;
    CKeyboardUtil& operator=(const CKeyboardUtil&) = delete;

    // One report of length bytes (always 65) to the keyboard, which must take it within
    // timeout milliseconds.
    virtual bool writeReport(const std::uint8_t* report, DWORD length, DWORD timeout);
    // One report from the keyboard; copies *length data bytes (report bytes 1..) to out.
    // Waits at most timeout milliseconds.
    virtual bool readReport(std::uint8_t* out, DWORD* length, DWORD timeout);

    HANDLE Handle = nullptr;

  protected:
    // Closes Handle. Transports are destroyed as CVornUtil, whose destructor is virtual and
    // comes after readVersion, so that the operations keep their slots 0, 1 and 2.
    ~CKeyboardUtil();
};

class CVornUtil : public CKeyboardUtil {
  public:
    // Opens the HID interface at path for reading and writing.
    explicit CVornUtil(const wchar_t* path);

    // The keyboard's version text (at least 63 characters of room in out).
    virtual bool readVersion(wchar_t* out);

    virtual ~CVornUtil();

    // Drops the input reports already waiting (on Windows, the HID driver's queue), so that
    // what an earlier exchange left behind is not taken as the answer to a new request.
    virtual void discardInput();

  protected:
    CVornUtil() = default; // a transport that opens nothing (the simulated keyboard's)
};
