// Arbitrary bytes as a profile file. Whatever the file holds, the profile afterwards keeps its
// invariants: modes, codes and colours inside their tables, lists with one child per item,
// window fields inside the list, nesting bounded, key lists that fit their key records; a
// refused file changes nothing.
#include "CKeyboardProfile.h"
#include "XmlFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// The name under which the input is loaded, from memory.
const char16_t* const MEMORY_FILE = u"memory.pro";

struct FuzzState {
    std::unique_ptr<CKeyboardProfile> Profile;
};

FuzzState& State() {
    static FuzzState state;
    if (!state.Profile) {
        state.Profile = std::make_unique<CKeyboardProfile>();
        state.Profile->ModelType = DEVICE_TYPE_ULVO;
        state.Profile->InitVocabulary();
    }
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzState& state = State();
    CKeyboardProfile& profile = *state.Profile;
    profile.ResetToDefaults();
    xmlfile::ServeFromMemory(MEMORY_FILE,
                             std::string_view(reinterpret_cast<const char*>(data), size));
    const bool loaded = profile.LoadProfileFile(CString(MEMORY_FILE));
    CheckProfile(profile);
    Check(!loaded || profile.PressCounts[1] < 0, "counters reset by a load");
    Check(loaded || (profile.KeyCodes[SlotOf(72, LAYER_TOP)] == HWCODE_FN &&
                     profile.MacroPresets.SizeOfView == MACRO_VIEW_ROWS),
          "a refused file changes nothing");
    // What was loaded can be shown and edited.
    for (int key = 1; key <= KEY_COUNT; ++key) {
        profile.KeySummaryText(key, LAYER_TOP);
        CSequenceList& list = profile.KeyContents[SlotOf(key, LAYER_FN)];
        list.SetOrAppendItem(APPEND_ROW_INDEX, u"A Down");
        list.ScrollTo(list.ViewStartAt + list.CursorPos);
        list.EraseItem(list.CursorPos);
    }
    return 0;
}
