// Firmware texts: any bytes as the file's content. The download may refuse them, but the
// progress it posts must rise and stay within the scale.
#include "FakeTransport.h"
#include "Firmware.h"
#include "ZelvoHWI.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    FakeTransport transport;
    transport.KeepWrites = false;
    HWND notify = reinterpret_cast<HWND>(std::uintptr_t{0x10});
    DownloadFirmware(notify, text.data(), &transport, static_cast<int>(size));
    DecodeHexLine(text);

    std::vector<zelvo::PostedMessage> posted(zelvo::PostedMessageCount());
    posted.resize(zelvo::TakePostedMessages(posted.data(), posted.size()));
    WPARAM last = 0;
    for (const auto& message : posted) {
        if (message.WParam <= last || message.WParam > PROGRESS_FULL_SCALE) {
            __builtin_trap();
        }
        last = message.WParam;
    }
    return 0;
}
