// The keystroke hook of the device library (InstallHook, UninstallHook), through one
// replaceable pair of functions in the style of AfxSetMessageBoxFunction, so that tests can
// record what a dialog asks of it. The program sets the library's pair at start
// (LibraryHook.cpp); until then, and in tests that set none, the calls do nothing.
#pragma once

#include <windows.h>

#include <functional>

struct KeystrokeHookFunctions {
    std::function<void(HWND target)> Install;
    std::function<void()> Uninstall;
};

// Installs the pair and returns the one it replaces; empty functions do nothing.
KeystrokeHookFunctions SetKeystrokeHookFunctions(KeystrokeHookFunctions functions);

// The hook's keystrokes go to target as WM_HOOK_KEYSTROKE until it is uninstalled.
void InstallKeystrokeHook(HWND target);
void UninstallKeystrokeHook();

// What a key capture reads beside the hook's messages: the states of the Shift keys
// (GetKeyState, GetAsyncKeyState) and the performance counter with its frequency. One
// replaceable set, so that tests can answer with held keys and times of their own; empty
// functions stand for the system's.
struct KeystrokeStateFunctions {
    std::function<SHORT(int virtualKey)> KeyState;
    std::function<SHORT(int virtualKey)> AsyncKeyState;
    std::function<LONGLONG()> Counter;
    std::function<LONGLONG()> Frequency;
};

// Installs the set and returns the one it replaces.
KeystrokeStateFunctions SetKeystrokeStateFunctions(KeystrokeStateFunctions functions);

SHORT KeystrokeKeyState(int virtualKey);
SHORT KeystrokeAsyncKeyState(int virtualKey);
LONGLONG KeystrokeCounter();
LONGLONG KeystrokeFrequency();
