// Message boxes of the program. Every box goes through one replaceable function, so that
// tests can read the text, caption and style of a box and answer it instead of a user.
#pragma once

#include <windows.h>

#include <functional>

using MessageBoxFunction = std::function<int(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)>;

// Installs the function that shows the boxes and returns the one it replaces; an empty
// function puts back the system's MessageBoxW.
MessageBoxFunction AfxSetMessageBoxFunction(MessageBoxFunction function);

// Shows a box through the installed function; a null caption is the application's name.
int AfxShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// A box owned by the window that is in front of the program, with the application's name
// as caption.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
