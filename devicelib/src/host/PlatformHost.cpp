// Host stand-ins for the platform calls: posted messages are recorded for the tests to take,
// and ANSI text is read as Windows-1252.
#include "ZelvoPlatform.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

namespace zelvo {
namespace {

std::mutex PostedMutex;
std::deque<PostedMessage> Posted;

// Windows-1252 bytes 0x80..0x9F; the five bytes it leaves undefined map to the control
// characters of the same value, as the system's conversion does.
constexpr wchar_t CP1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

wchar_t Cp1252ToWide(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return CP1252_HIGH[byte - 0x80];
    }
    return static_cast<wchar_t>(byte);
}

} // namespace

bool PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> lock(PostedMutex);
    Posted.push_back({window, message, wParam, lParam});
    return true;
}

std::size_t TakePostedMessages(PostedMessage* out, std::size_t capacity) {
    std::lock_guard<std::mutex> lock(PostedMutex);
    std::size_t taken = 0;
    while (taken < capacity && !Posted.empty()) {
        out[taken++] = Posted.front();
        Posted.pop_front();
    }
    return taken;
}

std::size_t PostedMessageCount() {
    std::lock_guard<std::mutex> lock(PostedMutex);
    return Posted.size();
}

// Like the system's conversion, it fails (0) when the text does not fit.
int AnsiToWide(const char* bytes, int count, wchar_t* out, int capacity) {
    if (count <= 0 || count > capacity) {
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = Cp1252ToWide(static_cast<unsigned char>(bytes[i]));
    }
    return count;
}

void SleepMilliseconds(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace zelvo
