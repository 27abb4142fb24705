#include "Discovery.h"
#include "Firmware.h"
#include "KeyDescriptor.h"
#include "KeyboardUtil.h"
#include "Vorn.h"
#include "ZelvoHWI.h"

#include <algorithm>
#include <iterator>

namespace {

bool IsSlotAddress(int layer, int key) {
    return IsKeySlot(layer + 1, key);
}

int SlotOf(int layer, int key) {
    return KeySlotIndex(layer + 1, key);
}

} // namespace

CVornHWI::CVornHWI() : Util(nullptr), Keyboard(nullptr), HardwareVersion{} {}

CVornHWI::~CVornHWI() {
    __closeDev();
}

// The facade owns its transport and keyboard object exclusively, so an assignment cannot
// share them: it takes over only the version text and keeps its own device.
CVornHWI& CVornHWI::operator=(const CVornHWI& other) {
    if (this != &other) {
        std::copy(std::begin(other.HardwareVersion), std::end(other.HardwareVersion),
                  HardwareVersion);
    }
    return *this;
}

bool CVornHWI::__createDev() {
    if (Util) {
        return true;
    }
    Util = OpenKeyboardDevice();
    if (!Util) {
        return false;
    }
    Keyboard = new CVorn(Util);
    return true;
}

bool CVornHWI::__closeDev() {
    delete Keyboard;
    Keyboard = nullptr;
    delete Util;
    Util = nullptr;
    return true;
}

int CVornHWI::DetectDeviceType() {
    return DetectKeyboardType();
}

bool CVornHWI::DetectDevice() {
    return FindKeyboardDevice();
}

bool CVornHWI::ReadKeyboardVersion(wchar_t* out) {
    return Util && Util->readVersion(out);
}

wchar_t* CVornHWI::getHardwareVersion() {
    if (Util) {
        Util->readVersion(HardwareVersion);
    }
    return HardwareVersion;
}

bool CVornHWI::prepare() {
    if (!Keyboard) {
        return false;
    }
    Keyboard->clearKeySlots();
    return true;
}

// Always false, as callers expect; a descriptor that does not describe a record the slot
// can hold leaves the slot as it was.
bool CVornHWI::setKeyConfiguration(int layer, int key, int* descriptor, int length) {
    if (!Keyboard || !IsSlotAddress(layer, key)) {
        return false;
    }
    if (auto record = ParseKeyDescriptor(layer + 1, key, descriptor, length)) {
        Keyboard->storeKeyRecord(std::move(record));
    }
    return false;
}

bool CVornHWI::getKeyConfiguration(int layer, int key, int* out, int length) {
    if (!Keyboard || !IsSlotAddress(layer, key)) {
        return false;
    }
    return WriteKeyDescriptor(Keyboard->keyRecord(SlotOf(layer, key)), out, length);
}

bool CVornHWI::writeKeyConfigurationToDev(HWND notify) {
    return Keyboard && Keyboard->writeKeyConfiguration(notify);
}

bool CVornHWI::readKeyDefinationFromDev(HWND notify) {
    return Keyboard && Keyboard->readKeyDefinitions(notify);
}

bool CVornHWI::setKeyboardLightArea(int* lightArea) {
    return Keyboard && Keyboard->writeKeyLight(lightArea);
}

bool CVornHWI::readKeyLightFromDev() {
    return Keyboard && Keyboard->readKeyLight();
}

bool CVornHWI::getKeyboardLightArea(int* lightArea) {
    if (!Keyboard) {
        return false;
    }
    Keyboard->copyLightArea(lightArea);
    return true;
}

bool CVornHWI::getPressCounterFromDev(int* pressCounters) {
    if (!Keyboard) {
        return false;
    }
    // The counts are copied even after a failed read (those that did not arrive keep their
    // previous values), but the failure is reported so that the caller can tell the user.
    const bool read = Keyboard->readPressCounter();
    Keyboard->copyPressCounters(pressCounters);
    return read;
}

bool CVornHWI::WriteFirmwareToKeyboard(char* text, int size, HWND notify) {
    return Util && DownloadFirmware(notify, text, Util, size);
}
