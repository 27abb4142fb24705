// ZelvoHWI: access to the keyboard. The one exported class CVornHWI opens the keyboard,
// converts key descriptors, runs the report exchanges and the firmware download; the hook
// functions capture keystrokes system-wide for the key settings dialog.
#pragma once

#include "ZelvoPlatform.h"

#if defined(_WIN32) && defined(ZELVOHWI_EXPORTS)
#define ZELVOHWI_API __declspec(dllexport)
#elif defined(_WIN32) && !defined(ZELVOHWI_STATIC)
#define ZELVOHWI_API __declspec(dllimport)
#else
#define ZELVOHWI_API
#endif

// Model types, from the keyboard's USB product id.
enum DeviceType {
    DEVICE_TYPE_NONE = 0,
    DEVICE_TYPE_ULVO_BLE = 1, // "5031"
    DEVICE_TYPE_S_BLE = 2,    // "5131"
    DEVICE_TYPE_S = 3,        // "5231"
    DEVICE_TYPE_ULVO = 4,     // "5331"
};

constexpr int KEY_COUNT = 87;
constexpr int KEY_SLOT_COUNT = 174;
constexpr int LAYER_TOP = 0;
constexpr int LAYER_FN = 1;
constexpr int LIGHT_AREA_SIZE = 261;    // LightAreaArray: red, green, blue of keys 1..87
constexpr int PRESS_COUNTER_COUNT = 87; // PressCounterArray: one count per key
constexpr int PROGRESS_FULL_SCALE = 150;
constexpr int KEY_DESCRIPTOR_CAPACITY = 65536; // what the program passes to getKeyConfiguration

// What one key record can carry: codes of a normal or continuous record, payload bytes of a
// macro record (its length travels in 16 bits), and payload bytes of a macro step that
// carries its own delay (code, marker, delay high, delay low).
constexpr int NORMAL_MAX_CODES = 58;
constexpr int CONTINUOUS_MAX_CODES = 56;
constexpr int MACRO_MAX_PAYLOAD = 0xFFFF;
constexpr int MACRO_STEP_SIZE_TIMED = 4;
// Delay modes of a macro descriptor: every step at the fixed Delay, or each with its own.
constexpr int MACRO_DELAY_FIXED = 0;
constexpr int MACRO_DELAY_PER_STEP = 1;

constexpr UINT WM_HOOK_KEYSTROKE = WM_USER + 102;
constexpr UINT WM_DEVICE_PROGRESS = WM_USER + 103;

class CVornUtil;
class CVorn;

class ZELVOHWI_API CVornHWI {
  public:
    CVornHWI();
    // The facade owns its transport and keyboard object: a copy would free them twice.
    CVornHWI(const CVornHWI&) = delete;
    ~CVornHWI();
    CVornHWI& operator=(const CVornHWI& other);

    bool __createDev();
    bool __closeDev();
    int DetectDeviceType();
    bool DetectDevice();
    bool ReadKeyboardVersion(wchar_t* out);
    wchar_t* getHardwareVersion();

    bool prepare();
    bool setKeyConfiguration(int layer, int key, int* descriptor, int length);
    bool getKeyConfiguration(int layer, int key, int* out, int length);
    bool writeKeyConfigurationToDev(HWND notify);
    bool readKeyDefinationFromDev(HWND notify);
    bool setKeyboardLightArea(int* lightArea);
    bool readKeyLightFromDev();
    bool getKeyboardLightArea(int* lightArea);
    bool getPressCounterFromDev(int* pressCounters);
    bool WriteFirmwareToKeyboard(char* text, int size, HWND notify);

    CVornUtil* Util;
    CVorn* Keyboard;
    wchar_t HardwareVersion[64];
};

#ifdef _WIN32
ZELVOHWI_API void InstallHook(HWND target);
ZELVOHWI_API void UninstallHook();
ZELVOHWI_API LRESULT CALLBACK KeyBoardProc(int code, WPARAM message, LPARAM event);
#endif
