// Which device interface paths are the keyboard's interface 1, and of which model.
#include "Discovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A path matches only in lowercase, with vid_0483 and mi_01 found past position 0. Only the first
// vid_ and the first pid_ are compared. The pid is read as four characters, so pid_52312 still
// counts as 5231, while a path cut inside the pid gives no type.
TEST(PathMatch, DeviceTypeOfInterfacePaths) {
    const std::pair<const wchar_t*, int> cases[] = {
        {L"\\\\?\\hid#vid_0483&pid_5031&mi_01#7&1a2b3c&0&0000#{4d1e55b2-f16f-11cf-88cb-"
         L"001111000030}",
         DEVICE_TYPE_ULVO_BLE},
        {L"\\\\?\\hid#vid_0483&pid_5131&mi_01#x", DEVICE_TYPE_S_BLE},
        {L"\\\\?\\hid#vid_0483&pid_5231&mi_01#x", DEVICE_TYPE_S},
        {L"\\\\?\\hid#vid_0483&pid_5331&mi_01#x", DEVICE_TYPE_ULVO},
        {L"\\\\?\\HID#VID_0483&PID_5231&MI_01#x", DEVICE_TYPE_NONE}, // case-sensitive
        {L"\\\\?\\hid#vid_0484&pid_5231&mi_01#x", DEVICE_TYPE_NONE},
        {L"\\\\?\\hid#vid_0483&pid_5431&mi_01#x", DEVICE_TYPE_NONE},
        {L"\\\\?\\hid#vid_0483&pid_5231&mi_00#x", DEVICE_TYPE_NONE},
        {L"\\\\?\\hid#vid_0483&pid_5231#x", DEVICE_TYPE_NONE},
        {L"mi_01#vid_0483&pid_5231", DEVICE_TYPE_NONE},                     // mi_01 at position 0
        {L"#mi_01#vid_0483&pid_5231", DEVICE_TYPE_S},                       // at position 1
        {L"\\\\?\\hid#vid_1234&vid_0483&pid_5231&mi_01", DEVICE_TYPE_NONE}, // first vid_ counts
        {L"\\\\?\\hid#vid_0483&pid_9999&pid_5231&mi_01", DEVICE_TYPE_NONE}, // first pid_ counts
        {L"\\\\?\\hid#vid_0483&pid_52312&mi_01", DEVICE_TYPE_S},            // four characters
        {L"\\\\?\\hid#mi_01&vid_0483&pid_52", DEVICE_TYPE_NONE},            // cut short
        {L"", DEVICE_TYPE_NONE},
        {nullptr, DEVICE_TYPE_NONE},
    };
    for (const auto& [path, type] : cases) {
        SCOPED_TRACE(path ? path : L"(null)");
        EXPECT_EQ(MatchKeyboardPath(path), type);
    }
}

// FindFirstKeyboard asks the callback for interfaces 0, 1, 2 and so on. It stops at the first
// matching path or at the first false return. A false return means no match, even if later
// interfaces would have matched.
TEST(PathMatch, FirstKeyboardInEnumerationOrderWins) {
    const std::wstring other = L"\\\\?\\hid#vid_046d&pid_c52b&mi_01#x";
    const std::wstring s = L"\\\\?\\hid#vid_0483&pid_5231&mi_01#s";
    const std::wstring ulvo = L"\\\\?\\hid#vid_0483&pid_5331&mi_01#u";
    struct Case {
        std::vector<std::wstring> Paths; // an empty path: that interface cannot be read
        std::wstring Path;
        int Type;
    };
    const Case cases[] = {
        {{s, ulvo}, s, DEVICE_TYPE_S},
        {{ulvo, s}, ulvo, DEVICE_TYPE_ULVO},
        {{other, ulvo, s}, ulvo, DEVICE_TYPE_ULVO},
        {{other, L"", s}, L"", DEVICE_TYPE_NONE}, // an unreadable interface ends the scan
        {{other}, L"", DEVICE_TYPE_NONE},
        {{}, L"", DEVICE_TYPE_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Paths.size()) + " interfaces");
        std::vector<unsigned> asked;
        // Returning false ends the enumeration. That covers both an index past the list and an
        // empty entry standing for an unreadable interface.
        const KeyboardInterface found = FindFirstKeyboard([&](unsigned i, std::wstring& path) {
            asked.push_back(i);
            if (i >= c.Paths.size() || c.Paths[i].empty()) {
                return false;
            }
            path = c.Paths[i];
            return true;
        });
        EXPECT_EQ(found.Path, c.Path);
        EXPECT_EQ(found.Type, c.Type);
        // The indices must run 0, 1, 2 and so on without gaps. When a keyboard is found, the last
        // index asked must be the matching one, so nothing is asked after it.
        for (unsigned i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i], i); // in order, none skipped, none asked after the match
        }
        if (c.Type != DEVICE_TYPE_NONE) {
            EXPECT_EQ(c.Paths[asked.size() - 1], c.Path);
        }
    }
}

} // namespace
