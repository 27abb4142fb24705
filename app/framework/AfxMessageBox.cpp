#include "AfxMessageBox.h"

#include "CWinApp.h"
#include "CWnd.h"

namespace {

int SystemMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return ::MessageBoxW(owner, text, caption, type);
}

MessageBoxFunction& InstalledFunction() {
    static MessageBoxFunction function = SystemMessageBox;
    return function;
}

} // namespace

MessageBoxFunction AfxSetMessageBoxFunction(MessageBoxFunction function) {
    MessageBoxFunction previous = std::move(InstalledFunction());
    InstalledFunction() = function ? std::move(function) : MessageBoxFunction(SystemMessageBox);
    return previous;
}

int AfxShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    CString name;
    if (caption == nullptr) {
        name = AfxGetAppName();
        caption = name;
    }
    return InstalledFunction()(owner, text != nullptr ? text : L"", caption, type);
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
    return AfxShowMessageBox(CWnd::GetSafeOwner(nullptr), text, nullptr, type);
}
