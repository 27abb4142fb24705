/*
 * Sends every message box of the program through one function-local replaceable, which starts out
 * as MessageBoxW. It fills a missing caption and text before the call.
 */
#include "AfxMessageBox.h"

#include "AfxReplaceable.h"
#include "CWinApp.h"
#include "CWnd.h"

namespace {

AfxReplaceable<MessageBoxFunction>& InstalledFunction() {
    static AfxReplaceable<MessageBoxFunction> function(&::MessageBoxW);
    return function;
}

} // namespace

MessageBoxFunction AfxSetMessageBoxFunction(MessageBoxFunction function) {
    return InstalledFunction().Replace(std::move(function));
}

int AfxShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    CString name;
    if (caption == nullptr) {
        // name must live until the call returns, because caption then points into it.
        name = AfxGetAppName();
        caption = name;
    }
    // A null text is shown as an empty one.
    return InstalledFunction()(owner, text != nullptr ? text : L"", caption, type);
}

// The help id is ignored.
int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
    return AfxShowMessageBox(CWnd::GetSafeOwner(nullptr), text, nullptr, type);
}
