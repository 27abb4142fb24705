// window_probe <text> <seconds> [close|no]: test equipment for the end-to-end runs. Waits
// up to the given seconds for a visible top-level window of this desktop that shows the
// text (as its caption or as the text of one of its controls, read with WM_GETTEXT, so an
// edit box's current text counts). Prints "FOUND" with the window's texts; with "close" it
// closes the window (WM_CLOSE: a message box answers it, a dialog cancels), with "no" it
// answers a Yes/No message box with No; prints "MISSING" and exits with 1 when no window
// shows the text in time.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr UINT TEXT_TIMEOUT_MS = 1000;
constexpr DWORD POLL_MS = 200;

std::wstring TextOf(HWND window) {
    wchar_t text[4096] = {};
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                               SMTO_ABORTIFHUNG, TEXT_TIMEOUT_MS, &length)) {
        return std::wstring();
    }
    return std::wstring(text, length < std::size(text) ? length : 0);
}

// The texts shown by a window and its controls.
std::vector<std::wstring> TextsOf(HWND window) {
    std::vector<std::wstring> texts{TextOf(window)};
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(TextOf(child));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

struct Search {
    std::wstring Wanted;
    HWND Found = nullptr;
    std::vector<std::wstring> Texts;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    if (!::IsWindowVisible(window)) {
        return TRUE;
    }
    std::vector<std::wstring> texts = TextsOf(window);
    for (const std::wstring& text : texts) {
        if (text.find(search.Wanted) != std::wstring::npos) {
            search.Found = window;
            search.Texts = std::move(texts);
            return FALSE;
        }
    }
    return TRUE;
}

// Texts as printable ASCII: anything else becomes '?', line breaks become " | ".
std::string Printable(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        if (c == L'\r') {
            continue;
        }
        if (c == L'\n') {
            out += " | ";
        } else {
            out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
        }
    }
    return out;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_probe <text> <seconds> [close|no]\n");
        return 2;
    }
    Search search;
    search.Wanted = argv[1];
    const DWORD limit = static_cast<DWORD>(_wtoi(argv[2])) * 1000;
    const std::wstring action = argc > 3 ? argv[3] : L"";
    const DWORD start = ::GetTickCount();
    for (;;) {
        ::EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
        if (search.Found != nullptr) {
            break;
        }
        if (::GetTickCount() - start > limit) {
            std::printf("MISSING\n");
            return 1;
        }
        ::Sleep(POLL_MS);
    }
    std::printf("FOUND after %lu ms\n", static_cast<unsigned long>(::GetTickCount() - start));
    for (const std::wstring& text : search.Texts) {
        std::printf("  %s\n", Printable(text).c_str());
    }
    if (action == L"close") {
        ::PostMessageW(search.Found, WM_CLOSE, 0, 0);
    } else if (action == L"no") {
        ::PostMessageW(search.Found, WM_COMMAND, IDNO, 0);
    }
    return 0;
}
