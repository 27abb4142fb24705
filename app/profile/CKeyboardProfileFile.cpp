// The profile file (".pro"): the preset libraries, the key colours and every key slot as an
// XML document whose root is named after the model.
#include "CKeyboardProfile.h"

#include "KeyVocabulary.h"
#include "ProfileText.h"
#include "XmlDocument.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

// What a load reads, kept apart until the file has been read and its root found.
struct ProfileContent {
    CSequenceList ComboPresets;
    CSequenceList MacroPresets;
    CSequenceList EmulationPresets;
    int AreaColors[KEY_TABLE_SIZE][COLOR_CHANNELS] = {};
    int KeyModes[PROFILE_KEY_SLOTS] = {};
    int KeyCodes[PROFILE_KEY_SLOTS] = {};
    CSequenceList KeyContents[PROFILE_KEY_SLOTS];
    ListReadLimits Limits;
};

namespace {

constexpr const char16_t* COLOR_ATTRIBUTES[COLOR_CHANNELS] = {u"Red", u"Green", u"Blue"};

// Reads the list in the next element named section, if there is one.
void ReadSection(CXmlDocument& document, const char16_t* section, CSequenceList& list,
                 ListReadLimits& limits) {
    if (!document.FindNextElement(section)) {
        return;
    }
    document.EnterElement();
    list.ReadFromXml(document, limits);
    document.LeaveElement();
}

void WriteSection(CXmlDocument& document, const char16_t* section, const CSequenceList& list) {
    document.AddElement(section);
    document.EnterElement();
    list.WriteToXml(document);
    document.LeaveElement();
}

// Calls visit on every element named name inside the next element named section.
template <typename Visit>
void ForEachElementIn(CXmlDocument& document, const char16_t* section, const char16_t* name,
                      Visit visit) {
    if (!document.FindNextElement(section)) {
        return;
    }
    document.EnterElement();
    while (document.FindNextElement(name)) {
        visit();
    }
    document.LeaveElement();
}

bool IsKey(int key) {
    return key >= 1 && key <= KEY_COUNT;
}

} // namespace

bool CKeyboardProfile::SaveProfileFile(const CString& path) {
    CXmlDocument document;
    document.SetDocumentText(XML_DECLARATION);
    document.AddElement(ModelNameOf(ModelType));
    document.EnterElement();
    WriteSection(document, COMBO_SECTION, ComboPresets);
    WriteSection(document, MACRO_SECTION, MacroPresets);
    WriteSection(document, EMULATION_SECTION, EmulationPresets);
    WriteColors(document);
    WriteKeySlots(document);
    document.LeaveElement();
    document.LeaveElement();
    return document.SaveFile(path.AsU16String());
}

void CKeyboardProfile::WriteColors(CXmlDocument& document) const {
    document.AddElement(COLORS_SECTION);
    document.EnterElement();
    for (int key = 1; key <= KEY_COUNT; ++key) {
        document.AddElement(AREA_ELEMENT);
        document.SetAttributeInt(u"ID", key);
        for (int channel = 0; channel < COLOR_CHANNELS; ++channel) {
            document.SetAttributeInt(COLOR_ATTRIBUTES[channel], AreaColors[key][channel]);
        }
    }
    document.LeaveElement();
}

void CKeyboardProfile::WriteKeySlots(CXmlDocument& document) const {
    document.AddElement(KEYS_SECTION);
    document.EnterElement();
    for (int key = 1; key <= KEY_COUNT; ++key) {
        for (int layer = LAYER_TOP; layer < LAYER_COUNT; ++layer) {
            const int slot = SlotOf(key, layer);
            document.AddElement(KEY_ELEMENT);
            document.SetAttributeInt(u"ID", key);
            document.SetAttributeInt(u"Level", layer);
            document.SetAttributeInt(u"Mode", KeyModes[slot]);
            document.SetAttributeInt(u"HWCode", KeyCodes[slot]);
            document.EnterElement();
            document.AddElement(KEY_CONTENT_ELEMENT);
            document.EnterElement();
            KeyContents[slot].WriteToXml(document);
            document.LeaveElement();
            document.LeaveElement();
        }
    }
    document.LeaveElement();
}

// A file whose content does not fit in memory is refused like one that cannot be read: the
// reading builds its own copies, which go when the allocation fails.
bool CKeyboardProfile::LoadProfileFile(const CString& path) {
    std::unique_ptr<ProfileContent> content;
    try {
        content = ReadProfileFile(path);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!content) {
        return false;
    }
    ReplaceContent(*content);
    return true;
}

// A file cut off anywhere loses end tags; the parser then moves the children out of the
// unended elements, and what is left of the root would read as an empty profile.
std::unique_ptr<ProfileContent> CKeyboardProfile::ReadProfileFile(const CString& path) const {
    CXmlDocument document;
    if (!document.LoadFile(path.AsU16String()) ||
        (document.ParseProblems() & XMLPARSE_UNENDED_ELEMENT) != 0) {
        return nullptr;
    }
    document.RewindPosition();
    if (!document.FindNextElement(ModelNameOf(ModelType))) {
        return nullptr;
    }
    document.EnterElement();
    if (!document.FindNextElement(KEYS_SECTION)) {
        return nullptr;
    }
    document.RewindPosition();
    auto content = std::make_unique<ProfileContent>();
    ReadSection(document, COMBO_SECTION, content->ComboPresets, content->Limits);
    ReadSection(document, MACRO_SECTION, content->MacroPresets, content->Limits);
    ReadSection(document, EMULATION_SECTION, content->EmulationPresets, content->Limits);
    ReadColors(document, *content);
    ReadKeySlots(document, *content);
    return content;
}

void CKeyboardProfile::ReadColors(CXmlDocument& document, ProfileContent& content) const {
    ForEachElementIn(document, COLORS_SECTION, AREA_ELEMENT, [&] {
        const int key = AttributeInt(document, u"ID");
        if (!IsKey(key)) {
            return;
        }
        for (int channel = 0; channel < COLOR_CHANNELS; ++channel) {
            const int value = AttributeInt(document, COLOR_ATTRIBUTES[channel]);
            content.AreaColors[key][channel] = std::clamp(value, 0, COLOR_MAX);
        }
    });
}

void CKeyboardProfile::ReadKeySlots(CXmlDocument& document, ProfileContent& content) const {
    ForEachElementIn(document, KEYS_SECTION, KEY_ELEMENT, [&] {
        const int key = AttributeInt(document, u"ID");
        const int layer = AttributeInt(document, u"Level");
        if (!IsKey(key) || (layer != LAYER_TOP && layer != LAYER_FN)) {
            return;
        }
        // Modes and codes index the program's tables later: keep them inside them.
        const int slot = SlotOf(key, layer);
        const int mode = AttributeInt(document, u"Mode");
        const int code = AttributeInt(document, u"HWCode");
        content.KeyModes[slot] = mode >= 0 && mode < KEY_MODE_COUNT ? mode : KEY_MODE_NOT_SET;
        content.KeyCodes[slot] = code >= 0 && code <= HWCODE_MAX ? code : HWCODE_NONE;
        document.EnterElement();
        if (document.FindNextElement(KEY_CONTENT_ELEMENT)) {
            document.EnterElement();
            CSequenceList& list = content.KeyContents[slot];
            list.ReadFromXml(document, content.Limits);
            // A key's list goes into one key record and onto one line of the main window.
            list.KeepFirstItems(KeyRecordMaxRows(content.KeyModes[slot], list.IsAutoInterval));
            document.LeaveElement();
        }
        document.LeaveElement();
    });
}

void CKeyboardProfile::ReplaceContent(ProfileContent& content) {
    ComboPresets = std::move(content.ComboPresets);
    MacroPresets = std::move(content.MacroPresets);
    EmulationPresets = std::move(content.EmulationPresets);
    std::copy_n(&content.AreaColors[0][0], KEY_TABLE_SIZE * COLOR_CHANNELS, &AreaColors[0][0]);
    std::copy_n(content.KeyModes, PROFILE_KEY_SLOTS, KeyModes);
    std::copy_n(content.KeyCodes, PROFILE_KEY_SLOTS, KeyCodes);
    for (int slot = 0; slot < PROFILE_KEY_SLOTS; ++slot) {
        KeyContents[slot] = std::move(content.KeyContents[slot]);
    }
    ResetCounters();
}
