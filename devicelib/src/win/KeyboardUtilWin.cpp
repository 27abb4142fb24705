// The report transport over an opened HID interface. Transfers are overlapped so that each
// one waits at most its time limit: a silent or unplugged keyboard ends a transfer with a
// failure instead of holding the thread.
#include "KeyboardUtil.h"

// MinGW's hidsdi.h declares the HID functions without C linkage.
extern "C" {
#include <hidsdi.h>
}

#include <algorithm>
#include <cstring>

namespace {

// One overlapped transfer with its own event, so that a read and a write running on two
// threads never share a completion.
class OverlappedTransfer {
  public:
    OverlappedTransfer() : Event(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        Overlapped.hEvent = Event;
    }
    ~OverlappedTransfer() {
        if (Event) {
            CloseHandle(Event);
        }
    }
    OverlappedTransfer(const OverlappedTransfer&) = delete;
    OverlappedTransfer& operator=(const OverlappedTransfer&) = delete;

    bool ready() const { return Event != nullptr; }
    OVERLAPPED* overlapped() { return &Overlapped; }

    // Completes a transfer; started is what ReadFile or WriteFile returned. Past the timeout
    // the transfer is cancelled and the cancel is waited for: only then may its buffer go. A
    // cancelled transfer fails; one that completed before the cancel took effect counts.
    bool finish(HANDLE handle, BOOL started, DWORD timeout, DWORD* transferred) {
        if (!started && GetLastError() != ERROR_IO_PENDING) {
            return false;
        }
        if (WaitForSingleObject(Event, timeout) != WAIT_OBJECT_0) {
            CancelIo(handle);
        }
        return GetOverlappedResult(handle, &Overlapped, transferred, TRUE) != FALSE;
    }

  private:
    HANDLE Event;
    OVERLAPPED Overlapped = {};
};

} // namespace

CKeyboardUtil::~CKeyboardUtil() {
    if (Handle && Handle != INVALID_HANDLE_VALUE) {
        CloseHandle(Handle);
    }
}

bool CKeyboardUtil::writeReport(const std::uint8_t* report, DWORD length, DWORD timeout) {
    OverlappedTransfer transfer;
    if (!transfer.ready()) {
        return false;
    }
    // The counts come from the completion: the immediate ones are unreliable for overlapped
    // transfers.
    BOOL started = WriteFile(Handle, report, length, nullptr, transfer.overlapped());
    DWORD written = 0;
    return transfer.finish(Handle, started, timeout, &written);
}

bool CKeyboardUtil::readReport(std::uint8_t* out, DWORD* length, DWORD timeout) {
    OverlappedTransfer transfer;
    if (!transfer.ready()) {
        return false;
    }
    // Bytes that a short report does not deliver read as zero.
    std::uint8_t report[REPORT_SIZE] = {};
    BOOL started = ReadFile(Handle, report, REPORT_SIZE, nullptr, transfer.overlapped());
    DWORD received = 0;
    if (!transfer.finish(Handle, started, timeout, &received)) {
        return false;
    }
    std::memcpy(out, report + 1, std::min(*length, REPORT_DATA_SIZE));
    const DWORD dataReceived = received > 0 ? received - 1 : 0;
    *length = std::max(*length, dataReceived);
    return true;
}

CVornUtil::CVornUtil(const wchar_t* path) {
    // The handle is kept untested: an interface held by another program still gives a
    // transport, whose first transfer fails.
    Handle = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
}

// A handle that is not a HID interface (or none) has no queue to flush; whatever waits then
// is told apart by the exchange, which fails on a reply that is not its own.
void CVornUtil::discardInput() {
    if (Handle && Handle != INVALID_HANDLE_VALUE) {
        HidD_FlushQueue(Handle);
    }
}
