#include "DeviceConstants.h"
#include "KeyboardUtil.h"
#include "ReportIo.h"

#include <algorithm>

CVornUtil::~CVornUtil() = default;

// The reply's command byte is not looked at, but a report in the form of another exchange's
// answer is what an earlier exchange left behind, not the version.
bool CVornUtil::readVersion(wchar_t* out) {
    if (!SendRequest(*this, CMD_VERSION_READ)) {
        return false;
    }
    ReportData reply;
    if (!ReceiveReportData(*this, reply.data()) || IsExchangeReply(reply.data())) {
        return false;
    }
    // Every byte is converted, zero bytes included; the text ends after the 62 characters.
    const int converted =
        zelvo::AnsiToWide(reinterpret_cast<const char*>(reply.data() + VERSION_TEXT_OFFSET),
                          VERSION_TEXT_SIZE, out, VERSION_TEXT_SIZE);
    out[std::clamp(converted, 0, VERSION_TEXT_SIZE)] = L'\0';
    return true;
}
