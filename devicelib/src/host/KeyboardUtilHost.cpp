// The base transport in the host build: there is no HID device to open, so every transfer
// fails. Tests and the simulated keyboard override writeReport and readReport.
#include "KeyboardUtil.h"

CKeyboardUtil::~CKeyboardUtil() = default;

bool CKeyboardUtil::writeReport(const std::uint8_t*, DWORD, DWORD) {
    return false;
}

bool CKeyboardUtil::readReport(std::uint8_t*, DWORD*, DWORD) {
    return false;
}

CVornUtil::CVornUtil(const wchar_t*) {}

void CVornUtil::discardInput() {}
