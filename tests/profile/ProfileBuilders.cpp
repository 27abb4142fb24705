/*
 * Builds profiles for the tests: reset profiles, seeded random profiles, profiles full of recorded
 * macros, and hand-made profile XML text. ProfileGenerator draws every value from one mt19937
 * through Number, so the same seed and the same call order always give the same profile; the file
 * tests rely on this by filling two profiles with one seed. CraftedProfileText splits a byte
 * budget evenly across the preset libraries and every key-slot list and fills each list with
 * CraftedItems of the chosen shape.
 */
#include "ProfileBuilders.h"

#include "ProfileText.h"

#include <algorithm>
#include <climits>
#include <string_view>

// ModelType is set before ResetToDefaults so the reset takes that model's defaults, and the
// vocabulary is set up before the reset runs.
std::unique_ptr<CKeyboardProfile> MakeResetProfile(int modelType) {
    auto profile = std::make_unique<CKeyboardProfile>();
    profile->ModelType = modelType;
    profile->InitVocabulary();
    profile->ResetToDefaults();
    return profile;
}

// Number(0, 3) picks one of four cases: a quarter of the values span the whole int range, a
// quarter are an extreme (INT_MIN one time in four, else INT_MAX), and half fall in -5 to 1000.
int ProfileGenerator::AnyInt() {
    switch (Number(0, 3)) {
    case 0:
        return Number(INT_MIN, INT_MAX);
    case 1:
        return Number(0, 3) == 0 ? INT_MIN : INT_MAX;
    default:
        return Number(-5, 1000);
    }
}

// Six cases are equally likely; only case 5 reaches the default, giving uppercase letters. Case 1
// starts at 1, so NUL is never produced.
char32_t ProfileGenerator::RandomCharacter() {
    static constexpr char32_t specials[] = {U'&',  U'<',  U'>',  U'"', U'\'', U' ',
                                            U'\t', U'\r', U'\n', U';', U'#'};
    switch (Number(0, 5)) {
    case 0:
        // The element count minus one is the largest valid index, here 10 for the 11 specials.
        return specials[Number(0, sizeof(specials) / sizeof(specials[0]) - 1)];
    case 1:
        return static_cast<char32_t>(Number(1, 0x7F));
    case 2:
        return static_cast<char32_t>(Number(0x4E00, 0x9FFF)); // CJK
    case 3:
        return static_cast<char32_t>(Number(0x10000, 0x10FFFF)); // a surrogate pair
    case 4: {
        // Draws from 0x80 to 0xF7FF and shifts values at or above 0xD800 up by 0x800, so the
        // surrogate block is skipped: 0xD800 becomes 0xE000 and 0xF7FF becomes 0xFFFF.
        const int c = Number(0x80, 0xFFFF - 0x800);
        return static_cast<char32_t>(c < 0xD800 ? c : c + 0x800); // no lone surrogate
    }
    default:
        return static_cast<char32_t>(Number(U'A', U'Z'));
    }
}

CString ProfileGenerator::RandomText(int maxLength) {
    std::u16string text;
    // The length counts characters, not UTF-16 units, so the text can hold up to twice maxLength
    // units.
    const int length = Number(0, maxLength);
    for (int i = 0; i < length; ++i) {
        const char32_t c = RandomCharacter();
        if (c >= 0x10000) {
            // Splits a supplementary character into a surrogate pair: for U+1F600, c - 0x10000 is
            // 0xF600, giving a high unit of 0xD800 + 0x3D = 0xD83D and a low unit of 0xDC00 +
            // 0x200 = 0xDE00.
            text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(c));
        }
    }
    return CString(text);
}

CSequenceList ProfileGenerator::RandomList(int depth, int maxItems) {
    CSequenceList list;
    list.SizeOfView = Number(0, LIST_MAX_VIEW_ROWS);
    const int count = Number(0, maxItems);
    for (int i = 0; i < count; ++i) {
        list.Items.push_back(RandomText(12));
        // Each item gets a child; depth 1 gives empty default children, so RandomList(3, 4) nests
        // at most three levels of items.
        list.Children.push_back(depth > 1 ? RandomList(depth - 1, maxItems) : CSequenceList());
    }
    // ViewStartAt stays within the items (0 when there are none) and CursorPos within the window,
    // matching the ranges the header says a load keeps.
    list.ViewStartAt = Number(0, std::max(count - 1, 0));
    list.CursorPos = Number(0, std::max(list.SizeOfView - 1, 0));
    list.Cycles = AnyInt();
    list.IsAutoInterval = Number(0, 1) == 1;
    list.Delay = AnyInt();
    list.PlayMode = AnyInt();
    return list;
}

void ProfileGenerator::Fill(CKeyboardProfile& profile) {
    // The program writes lists three levels deep: library, entry, rows.
    profile.ComboPresets = RandomList(3, 4);
    profile.MacroPresets = RandomList(3, 4);
    profile.EmulationPresets = RandomList(3, 4);
    // Keys are numbered from 1, so colour index 0 keeps its reset value.
    for (int key = 1; key <= KEY_COUNT; ++key) {
        for (int channel = 0; channel < COLOR_CHANNELS; ++channel) {
            profile.AreaColors[key][channel] = Number(0, COLOR_MAX);
        }
    }
    // Slots below SlotOf(1, LAYER_TOP) are left at their reset values.
    for (int slot = SlotOf(1, LAYER_TOP); slot < PROFILE_KEY_SLOTS; ++slot) {
        profile.KeyModes[slot] = Number(0, KEY_MODE_COUNT - 1);
        profile.KeyCodes[slot] = Number(0, HWCODE_MAX);
        profile.KeyContents[slot] = RandomList(2, 6);
    }
}

// Each event alternates press and release of a letter key, with a delay row of 10 + event % 90 ms
// before every event but the first. For 3 events the rows are: A down, 11 ms delay, A up, 12 ms
// delay, B down; that is 2 * events - 1 rows when events is positive.
void FillWithRecordedMacros(CKeyboardProfile& profile, int events) {
    for (int slot = SlotOf(1, LAYER_TOP); slot < PROFILE_KEY_SLOTS; ++slot) {
        CSequenceList rows;
        rows.SizeOfView = MACRO_VIEW_ROWS;
        for (int event = 0; event < events; ++event) {
            if (event > 0) {
                rows.SetOrAppendItem(APPEND_ROW_INDEX, DelayRowText(10 + event % 90));
            }
            // event / 2 advances the letter every two events; % 26 wraps back to 'A' at event 52.
            const int keyCode = 'A' + event / 2 % 26;
            const int code = event % 2 == 0 ? keyCode : keyCode + KEYCODE_UP;
            rows.SetOrAppendItem(APPEND_ROW_INDEX, profile.NameOfRecordedCode(code, true));
        }
        profile.KeyModes[slot] = KEY_MODE_MACRO;
        profile.KeyContents[slot] = std::move(rows);
    }
}

namespace {

// Three preset libraries plus one list for each of the two layers of every key.
constexpr int CRAFTED_LISTS = 3 + 2 * KEY_COUNT;
constexpr std::string_view CRAFTED_ROOT = "T6DA(ULVO)RM";

// The items of one of CRAFTED_LISTS lists, in about bytes.
std::string CraftedItems(CraftedShape shape, std::size_t bytes) {
    const auto farItem = [](int id) { return "<x ID=\"" + std::to_string(id) + "\" t1=\"far\"/>"; };
    std::string items;
    int id = 0;
    switch (shape) {
    case CraftedShape::ItemElementsOutsideLists:
        // Ignores the byte budget: every list holds only the far item, and the padding comes later
        // in CraftedProfileText.
        return farItem(LIST_MAX_ITEMS - 1);
    case CraftedShape::RepeatedItemElements:
        // Stops at the byte budget or at LIST_MAX_ITEMS / 2 elements; the far item then gets ID 2
        // * id - 1, for example 19 after ten "<x/>" elements, never beyond LIST_MAX_ITEMS - 1.
        for (; items.size() < bytes && id < LIST_MAX_ITEMS / 2; ++id) {
            items += "<x/>";
        }
        return items + farItem(std::min(2 * id, LIST_MAX_ITEMS) - 1);
    case CraftedShape::SpacedItemIds:
        // IDs step by two, leaving a gap after each item; the loop ends at the budget or at
        // LIST_MAX_ITEMS.
        for (; items.size() < bytes && id < LIST_MAX_ITEMS; id += 2) {
            items += "<x ID=\"" + std::to_string(id) + "\"/>";
        }
        return items;
    case CraftedShape::NestedListsWithGaps:
        for (; items.size() < bytes && id < LIST_MAX_ITEMS; ++id) {
            // Each consecutive item holds a nested list whose single item has ID 2.
            items += "<x ID=\"" + std::to_string(id) + "\"><List><x ID=\"2\"/></List></x>";
        }
        return items;
    }
    return items;
}

} // namespace

std::string CraftedProfileText(CraftedShape shape, std::size_t bytes) {
    // Every list gets the same share by integer division, so the text of the lists together stays
    // close to bytes; any remainder is dropped.
    const std::size_t share = bytes / CRAFTED_LISTS;
    // Builds a new list on each call, so every section and slot receives its own copy of the
    // items.
    auto list = [&] { return "<List>" + CraftedItems(shape, share) + "</List>"; };
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + std::string(CRAFTED_ROOT) + ">";
    for (const char* section : {"PredefinedCombo", "PredefinedMacro", "PredefinedEmu"}) {
        text += std::string("<") + section + ">" + list() + "</" + section + ">";
    }
    text += "<CurrentSettings>";
    for (int slot = SlotOf(1, LAYER_TOP); slot < PROFILE_KEY_SLOTS; ++slot) {
        // The key ID and Level are recovered as slot / 2 and slot % 2, and every slot is given
        // Mode 3.
        text += "<KEY ID=\"" + std::to_string(slot / 2) + "\" Level=\"" + std::to_string(slot % 2) +
                "\" Mode=\"3\"><ComboKey>" + list() + "</ComboKey></KEY>";
    }
    text += "</CurrentSettings>";
    const std::string end = "</" + std::string(CRAFTED_ROOT) + ">\r\n";
    if (shape == CraftedShape::ItemElementsOutsideLists) {
        // Padding grows by four bytes at a time until the text with its end tag reaches bytes, so
        // the result can overshoot by up to three bytes.
        while (text.size() + end.size() < bytes) {
            text += "<x/>";
        }
    }
    return text + end;
}
