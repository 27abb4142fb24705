/*
 * Wraps the Windows code page API to convert between byte text and UTF-16 for the XML document
 * class. IsSupported decides which code page numbers go through these calls, and ToUtf16 and
 * FromUtf16 return unit counts the way MultiByteToWideChar and WideCharToMultiByte do.
 */
#include "XmlCodePage.h"

#include "XmlConstants.h"

#include <windows.h>

namespace xmlcodepage {

bool IsSupported(int codePage) {
    switch (codePage) {
    case XMLCP_ANSI:
        return true;
    // The UTF-16 and UTF-32 numbers are refused here even when Windows knows them, so they never
    // reach these conversions; any other number is accepted only if Windows has it installed.
    case XMLCP_UTF16:
    case XMLCP_UTF16BE:
    case XMLCP_UTF32LE_NAMED:
    case XMLCP_UTF32BE_NAMED:
        return false;
    default:
        return IsValidCodePage(static_cast<UINT>(codePage)) != FALSE;
    }
}

int ToUtf16(int codePage, const char* bytes, int count, char16_t* out, int capacity) {
    // The guard keeps a negative count from reaching the API, which would read it as
    // NUL-terminated input, and makes empty input give 0.
    if (count <= 0) {
        return 0;
    }
    // A null out passes capacity 0, which makes the call return the units needed instead of
    // writing.
    return MultiByteToWideChar(static_cast<UINT>(codePage), 0, bytes, count,
                               reinterpret_cast<wchar_t*>(out), out ? capacity : 0);
}

int FromUtf16(int codePage, const char16_t* text, int count, char* out, int capacity, bool* loss) {
    if (count <= 0) {
        return 0;
    }
    BOOL usedDefault = FALSE;
    const int written =
        WideCharToMultiByte(static_cast<UINT>(codePage), 0, reinterpret_cast<const wchar_t*>(text),
                            count, out, out ? capacity : 0, nullptr, loss ? &usedDefault : nullptr);
    // Loss is only ever set, never cleared, so one flag can gather losses over many calls.
    if (loss && usedDefault) {
        *loss = true;
    }
    return written;
}

} // namespace xmlcodepage
