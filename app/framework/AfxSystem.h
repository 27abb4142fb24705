// What the program asks of the system beyond message boxes, each through one replaceable
// function in the style of AfxSetMessageBoxFunction, so that tests can answer instead of a
// user: the file dialogs, the colour dialog, the shell's "open" of a file and the tray
// icon. Each setter returns the function it replaces; an empty function puts back the
// system's.
#pragma once

#include "CColorDialog.h"
#include "CFileDialog.h"

#include <windows.h>

#include <shellapi.h>

#include <functional>

using FileDialogFunction = std::function<INT_PTR(CFileDialog& dialog)>;
FileDialogFunction AfxSetFileDialogFunction(FileDialogFunction function);
// What CFileDialog::DoModal runs.
INT_PTR AfxRunFileDialog(CFileDialog& dialog);

using ColorDialogFunction = std::function<INT_PTR(CColorDialog& dialog)>;
ColorDialogFunction AfxSetColorDialogFunction(ColorDialogFunction function);
// What CColorDialog::DoModal runs.
INT_PTR AfxRunColorDialog(CColorDialog& dialog);

// The shell's "open" of a file; the system's shows nothing when it fails (a missing file
// included) and answers whether the file was opened.
using ShellOpenFunction = std::function<bool(LPCWSTR path)>;
ShellOpenFunction AfxSetShellOpenFunction(ShellOpenFunction function);
bool AfxShellOpen(LPCWSTR path);

// Shell_NotifyIconW.
using NotifyIconFunction = std::function<BOOL(DWORD message, NOTIFYICONDATAW* data)>;
NotifyIconFunction AfxSetNotifyIconFunction(NotifyIconFunction function);
BOOL AfxNotifyIcon(DWORD message, NOTIFYICONDATAW* data);
