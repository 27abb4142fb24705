/*
 * Keeps one replaceable per system call: the file dialogs, the colour dialog, the shell's open and
 * the tray icon. Each starts as the system's own and is created on first use as a function-local
 * static. Every setter and runner only forwards to its replaceable.
 */
#include "AfxSystem.h"

#include "AfxReplaceable.h"

namespace {

bool OpenQuietly(LPCWSTR path) {
    // A missing file answers false without asking the shell.
    if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // SEE_MASK_FLAG_NO_UI keeps the shell from showing its own error boxes.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = path;
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info) != FALSE;
}

AfxReplaceable<FileDialogFunction>& FileDialog() {
    static AfxReplaceable<FileDialogFunction> function(
        [](CFileDialog& dialog) { return dialog.RunSystemDialog(); });
    return function;
}

AfxReplaceable<ColorDialogFunction>& ColorDialog() {
    static AfxReplaceable<ColorDialogFunction> function(
        [](CColorDialog& dialog) { return dialog.RunSystemDialog(); });
    return function;
}

AfxReplaceable<ShellOpenFunction>& ShellOpen() {
    static AfxReplaceable<ShellOpenFunction> function(&OpenQuietly);
    return function;
}

AfxReplaceable<NotifyIconFunction>& NotifyIcon() {
    static AfxReplaceable<NotifyIconFunction> function(&::Shell_NotifyIconW);
    return function;
}

} // namespace

FileDialogFunction AfxSetFileDialogFunction(FileDialogFunction function) {
    return FileDialog().Replace(std::move(function));
}

INT_PTR AfxRunFileDialog(CFileDialog& dialog) {
    return FileDialog()(dialog);
}

ColorDialogFunction AfxSetColorDialogFunction(ColorDialogFunction function) {
    return ColorDialog().Replace(std::move(function));
}

INT_PTR AfxRunColorDialog(CColorDialog& dialog) {
    return ColorDialog()(dialog);
}

ShellOpenFunction AfxSetShellOpenFunction(ShellOpenFunction function) {
    return ShellOpen().Replace(std::move(function));
}

bool AfxShellOpen(LPCWSTR path) {
    return ShellOpen()(path);
}

NotifyIconFunction AfxSetNotifyIconFunction(NotifyIconFunction function) {
    return NotifyIcon().Replace(std::move(function));
}

BOOL AfxNotifyIcon(DWORD message, NOTIFYICONDATAW* data) {
    return NotifyIcon()(message, data);
}
