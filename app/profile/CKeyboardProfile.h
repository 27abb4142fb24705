// CKeyboardProfile: everything the program knows about the keyboard and about what the user
// edits. One global object, theProfile; dialogs and device workers use its fields directly.
// Its operations: the key vocabulary and defaults, the profile file, and the exchange with
// the keyboard through its device object.
#pragma once

#include "CSequenceList.h"
#include "CString.h"
#include "DeviceReadResult.h"
#include "DeviceWriteData.h"
#include "ProfileConstants.h"
#include "ZelvoHWI.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class CXmlDocument;
struct ProfileContent;

class CKeyboardProfile {
  public:
    CKeyboardProfile();
    ~CKeyboardProfile();
    CKeyboardProfile(const CKeyboardProfile&) = delete;
    CKeyboardProfile& operator=(const CKeyboardProfile&) = delete;

    // Vocabulary, defaults and display texts.
    bool InitVocabulary();
    int DefaultCodeOfKey(int layer, int key) const;
    void ResetToDefaults();
    static int KeyModeOfCode(int code);
    CString NameOfRecordedCode(int code, bool withDirection) const;
    CString NameOfHardwareCode(int code) const;
    CString KeySummaryText(int key, int layer) const;
    int CodeOfItemText(const CString& text) const;
    // The most rows that a key record of mode can carry (for a macro, with fixed or recorded
    // delays); no bound for modes that send no list.
    static int KeyRecordMaxRows(int mode, bool isAutoInterval);

    // The profile file. Both return false when the file could not be written or read; a
    // load that fails leaves the profile as it was.
    bool SaveProfileFile(const CString& path);
    bool LoadProfileFile(const CString& path);

    // The exchange with the keyboard. Each returns false when the device failed; a read
    // that fails leaves the profile as it was, and a key write whose lists do not fit their
    // key records fails before anything is sent.
    bool WriteKeysToDevice(HWND notify);
    bool WriteLightsToDevice();
    bool ReadCountersFromDevice();
    bool ReadKeysFromDevice(HWND notify);
    bool ReadLightsFromDevice();

    // Reads for a device job's worker: they fill result and leave the profile's fields alone
    // (they use only Device and the vocabulary, which does not change after start-up). Each
    // returns false, and marks result as failed, when the device failed.
    bool ReadKeysFromDevice(HWND notify, DeviceReadResult& result);
    bool ReadLightsFromDevice(DeviceReadResult& result);
    bool ReadCountersFromDevice(DeviceReadResult& result);
    // On the interface thread: applies every part that result holds (keys, colours,
    // counters) at once. A result marked as failed applies nothing and gives false.
    bool ApplyDeviceRead(DeviceReadResult&& result);

    // On the interface thread, when a write job starts: what it is to send, copied from the
    // profile (the set key slots as descriptors, or the colours).
    void CopyKeysForWrite(DeviceWriteData& data) const;
    void CopyColorsForWrite(DeviceWriteData& data) const;
    // Writes for a device job's worker: they send only data (and use only Device); false
    // when the device failed, or when data holds no such part or refused keys.
    bool WriteKeysToDevice(HWND notify, const DeviceWriteData& data);
    bool WriteLightsToDevice(const DeviceWriteData& data);

    std::string Language;
    int ModelType = DEVICE_TYPE_NONE;
    int IsDirty = 0;
    int IsBusy = 0;
    float UiScale = 0.0f;
    std::map<int, CString> KeyNames;
    int CodeOfVk[KEY_CODE_TABLE_SIZE] = {};
    int VkOfCode[KEY_CODE_TABLE_SIZE] = {};
    CString ModeNamesZh[KEY_MODE_COUNT];
    CString ModeNamesEn[KEY_MODE_COUNT];
    int CurrentKey = 0;
    int CurrentLayer = LAYER_TOP;
    CSequenceList MacroPresets;
    CSequenceList ComboPresets;
    CSequenceList EmulationPresets;
    int AreaColors[KEY_TABLE_SIZE][COLOR_CHANNELS] = {};
    int KeyModes[PROFILE_KEY_SLOTS] = {};
    int KeyCodes[PROFILE_KEY_SLOTS] = {};
    CSequenceList KeyContents[PROFILE_KEY_SLOTS];
    int PressCounts[KEY_TABLE_SIZE] = {};
    int MostPressedKey = -1;
    int LeastPressedKey = -1;
    std::uint8_t MultiSelectFlags[KEY_TABLE_SIZE] = {};
    int MultiSelectColors[KEY_TABLE_SIZE][COLOR_CHANNELS] = {};
    int ChosenColor[COLOR_CHANNELS] = {};
    int VirtualKeyCode = 0;
    int VirtualComboCodes[VIRTUAL_COMBO_CODE_COUNT] = {};
    int VirtualComboCount = 0;
    CVornHWI Device;
    HWND NotifyWindow = nullptr;
    CString FirmwarePath;

  private:
    void ResetCounters();
    void FindMostAndLeastPressed();
    void BuildItemTextIndex();

    // Key slots and key descriptors.
    bool SlotFitsKeyRecord(int slot) const;
    int BuildKeyDescriptor(int slot, int* descriptor) const;
    int ListCodes(const CSequenceList& list, int* out) const;
    void DecodeKeyDescriptor(const int* descriptor, DeviceKeySlot& slot) const;
    void DecodeMacro(const int* descriptor, DeviceKeySlot& slot) const;
    void AppendHardwareCodeNames(CSequenceList& list, const int* codes, int count) const;

    // The profile file.
    std::unique_ptr<ProfileContent> ReadProfileFile(const CString& path) const;
    void WriteColors(CXmlDocument& document) const;
    void WriteKeySlots(CXmlDocument& document) const;
    void ReadColors(CXmlDocument& document, ProfileContent& content) const;
    void ReadKeySlots(CXmlDocument& document, ProfileContent& content) const;
    void ReplaceContent(ProfileContent& content);

    // CodeOfItemText in one step: every key name, and every name with " UP" or " Down",
    // to the lowest key code that has the name.
    std::unordered_map<std::u16string, int> ItemTextKeyCodes;
};

extern CKeyboardProfile theProfile;
