// Discovery of the keyboard among the machine's HID device interfaces, through SetupAPI.
// Every use scans afresh; the first matching interface in enumeration order wins.
#include "Discovery.h"
#include "KeyboardUtil.h"

#include <setupapi.h>
// MinGW's hidsdi.h declares the HID functions without C linkage.
extern "C" {
#include <hidsdi.h>
}

#include <cstddef>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The set of present HID device interfaces, destroyed with the object.
class DeviceInfoSet {
  public:
    explicit DeviceInfoSet(const GUID& interfaceClass)
        : InfoSet(SetupDiGetClassDevsW(&interfaceClass, nullptr, nullptr,
                                       DIGCF_PRESENT | DIGCF_DEVICEINTERFACE)) {}
    ~DeviceInfoSet() {
        if (valid()) {
            SetupDiDestroyDeviceInfoList(InfoSet);
        }
    }
    DeviceInfoSet(const DeviceInfoSet&) = delete;
    DeviceInfoSet& operator=(const DeviceInfoSet&) = delete;

    bool valid() const { return InfoSet != INVALID_HANDLE_VALUE; }
    HDEVINFO get() const { return InfoSet; }

  private:
    HDEVINFO InfoSet;
};

// The device path of an interface of the set; false when its detail cannot be read.
bool ReadInterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interfaceData, std::wstring& path) {
    DWORD required = 0;
    SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, nullptr, 0, &required, nullptr);
    const DWORD pathOffset = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath);
    if (required <= pathOffset) {
        return false;
    }
    // Whole DWORDs keep the record aligned as the system expects.
    std::vector<DWORD> buffer((required + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, detail, required, nullptr,
                                          nullptr)) {
        return false;
    }
    path.assign(detail->DevicePath,
                wcsnlen(detail->DevicePath, (required - pathOffset) / sizeof(wchar_t)));
    return true;
}

// The device information index only ends the loop; the interface taken at step i is
// member i of the whole set.
KeyboardInterface ScanForKeyboard() {
    GUID hidClass;
    HidD_GetHidGuid(&hidClass);
    DeviceInfoSet set(hidClass);
    if (!set.valid()) {
        return {};
    }
    return FindFirstKeyboard([&](unsigned i, std::wstring& path) {
        SP_DEVINFO_DATA deviceInfo = {};
        deviceInfo.cbSize = sizeof(deviceInfo);
        SP_DEVICE_INTERFACE_DATA interfaceData = {};
        interfaceData.cbSize = sizeof(interfaceData);
        return SetupDiEnumDeviceInfo(set.get(), i, &deviceInfo) &&
               SetupDiEnumDeviceInterfaces(set.get(), nullptr, &hidClass, i, &interfaceData) &&
               ReadInterfacePath(set.get(), interfaceData, path);
    });
}

} // namespace

bool FindKeyboardDevice() {
    return ScanForKeyboard().Type != DEVICE_TYPE_NONE;
}

int DetectKeyboardType() {
    return ScanForKeyboard().Type;
}

CVornUtil* OpenKeyboardDevice() {
    const KeyboardInterface keyboard = ScanForKeyboard();
    if (keyboard.Type == DEVICE_TYPE_NONE) {
        return nullptr;
    }
    return new CVornUtil(keyboard.Path.c_str());
}
