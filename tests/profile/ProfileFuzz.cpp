// Arbitrary bytes as a profile file. Whatever the file holds, the profile afterwards keeps its
// invariants: modes, codes and colours inside their tables, lists with one child per item,
// window fields inside the list, nesting bounded, key lists that fit their key records; a
// refused file changes nothing. What a file loaded can be shown and edited; the defaults that a
// refused file leaves are shown and edited once, since every refused file leaves the same.
#include "CKeyboardProfile.h"
#include "XmlFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void CheckList(const CSequenceList& list, int depth) {
    Check(depth <= LIST_MAX_DEPTH + 1, "nesting bounded");
    Check(list.Items.size() == list.Children.size(), "one child per item");
    Check(list.GetCount() <= LIST_MAX_ITEMS, "list length bounded");
    if (depth <= LIST_MAX_DEPTH) {
        Check(list.SizeOfView >= 0 && list.SizeOfView <= LIST_MAX_VIEW_ROWS, "rows");
        Check(list.ViewStartAt >= 0 && list.ViewStartAt <= std::max(list.GetCount() - 1, 0),
              "top row inside the list");
        Check(list.CursorPos >= 0 && list.CursorPos <= std::max(list.SizeOfView - 1, 0),
              "cursor inside the window");
    }
    for (const CSequenceList& child : list.Children) {
        CheckList(child, depth + 1);
    }
}

void CheckProfile(const CKeyboardProfile& profile) {
    for (const CSequenceList* list :
         {&profile.ComboPresets, &profile.MacroPresets, &profile.EmulationPresets}) {
        CheckList(*list, 1);
    }
    for (int key = 0; key <= KEY_COUNT; ++key) {
        for (int channel = 0; channel < COLOR_CHANNELS; ++channel) {
            const int value = profile.AreaColors[key][channel];
            Check(value >= 0 && value <= COLOR_MAX, "colour");
        }
    }
    for (int slot = 0; slot < PROFILE_KEY_SLOTS; ++slot) {
        Check(profile.KeyModes[slot] >= 0 && profile.KeyModes[slot] < KEY_MODE_COUNT, "mode");
        Check(profile.KeyCodes[slot] >= 0 && profile.KeyCodes[slot] <= HWCODE_MAX, "code");
        const CSequenceList& content = profile.KeyContents[slot];
        CheckList(content, 1);
        Check(content.GetCount() <= CKeyboardProfile::KeyRecordMaxRows(profile.KeyModes[slot],
                                                                       content.IsAutoInterval),
              "a key's list fits its key record");
    }
}

// Every field of two lists, their window and their nested lists included; the number of rows
// that the window shows only with rows.
bool SameList(const CSequenceList& a, const CSequenceList& b, bool rows = true) {
    if (!a.IsEqual(b) || (rows && a.SizeOfView != b.SizeOfView) || a.ViewStartAt != b.ViewStartAt ||
        a.CursorPos != b.CursorPos || a.Children.size() != b.Children.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.Children.size(); ++i) {
        if (!SameList(a.Children[i], b.Children[i])) {
            return false;
        }
    }
    return true;
}

// Everything that a load of a profile file sets and ResetToDefaults restores (which keeps the
// rows that a key list's window shows).
bool SameContent(const CKeyboardProfile& a, const CKeyboardProfile& b) {
    if (!SameList(a.ComboPresets, b.ComboPresets) || !SameList(a.MacroPresets, b.MacroPresets) ||
        !SameList(a.EmulationPresets, b.EmulationPresets) ||
        std::memcmp(a.AreaColors, b.AreaColors, sizeof a.AreaColors) != 0 ||
        std::memcmp(a.KeyModes, b.KeyModes, sizeof a.KeyModes) != 0 ||
        std::memcmp(a.KeyCodes, b.KeyCodes, sizeof a.KeyCodes) != 0) {
        return false;
    }
    for (int slot = 0; slot < PROFILE_KEY_SLOTS; ++slot) {
        if (!SameList(a.KeyContents[slot], b.KeyContents[slot], false)) {
            return false;
        }
    }
    return true;
}

// Shows every key and edits the key lists of the Fn layer.
void ShowAndEdit(CKeyboardProfile& profile) {
    for (int key = 1; key <= KEY_COUNT; ++key) {
        profile.KeySummaryText(key, LAYER_TOP);
        CSequenceList& list = profile.KeyContents[SlotOf(key, LAYER_FN)];
        list.SetOrAppendItem(APPEND_ROW_INDEX, u"A Down");
        list.ScrollTo(list.ViewStartAt + list.CursorPos);
        list.EraseItem(list.CursorPos);
    }
}

// The name under which the input is loaded, from memory.
const char16_t* const MEMORY_FILE = u"memory.pro";

std::unique_ptr<CKeyboardProfile> NewProfile() {
    auto profile = std::make_unique<CKeyboardProfile>();
    profile->ModelType = DEVICE_TYPE_ULVO;
    profile->InitVocabulary();
    profile->ResetToDefaults();
    return profile;
}

// The profile that inputs load into, and a copy of its defaults to compare with. Between
// inputs the profile is reset to its defaults unless the last input left them untouched.
struct FuzzState {
    std::unique_ptr<CKeyboardProfile> Profile;
    std::unique_ptr<CKeyboardProfile> Defaults;
    bool AtDefaults = false;
};

FuzzState& State() {
    static FuzzState state;
    if (!state.Profile) {
        state.Profile = NewProfile();
        state.Defaults = NewProfile();
        ShowAndEdit(*state.Defaults);
        CheckProfile(*state.Defaults);
        state.Defaults->ResetToDefaults();
    }
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzState& state = State();
    CKeyboardProfile& profile = *state.Profile;
    if (!state.AtDefaults) {
        profile.ResetToDefaults();
    }
    xmlfile::ServeFromMemory(MEMORY_FILE,
                             std::string_view(reinterpret_cast<const char*>(data), size));
    const bool loaded = profile.LoadProfileFile(CString(MEMORY_FILE));
    CheckProfile(profile);
    Check(!loaded || profile.PressCounts[1] < 0, "counters reset by a load");
    state.AtDefaults = !loaded;
    if (!loaded) {
        Check(SameContent(profile, *state.Defaults), "a refused file changes nothing");
        return 0;
    }
    ShowAndEdit(profile);
    return 0;
}
