/*
 * Holds the global profile's key vocabulary, its defaults and its display texts. InitVocabulary
 * fills the key names, the tables between key codes and hardware codes, the mode names and the
 * item-text index, and it must run before any name or text lookup, since those read these tables.
 * ResetToDefaults refills every key slot from the model's default table and derives each slot's
 * mode through KeyModeOfCode. KeySummaryText turns a slot into one display line, and
 * CodeOfItemText turns a row's text back into a code.
 */
#include "CKeyboardProfile.h"

#include "KeyVocabulary.h"
#include "ProfileText.h"

#include <algorithm>
#include <cstring>

CKeyboardProfile theProfile;

CKeyboardProfile::CKeyboardProfile() {
    ResetCounters();
}

CKeyboardProfile::~CKeyboardProfile() = default;

void CKeyboardProfile::ResetCounters() {
    std::memset(PressCounts, PRESS_COUNT_UNREAD, sizeof(PressCounts));
    // -1 means no most or least pressed key until FindMostAndLeastPressed runs over read counts.
    MostPressedKey = -1;
    LeastPressedKey = -1;
}

bool CKeyboardProfile::InitVocabulary() {
    for (const KeyNameEntry& entry : KEY_NAMES) {
        KeyNames[entry.KeyCode] = entry.Name;
    }
    // Key codes without a mapping keep HWCODE_NONE, so the reverse pass below also records them
    // under HWCODE_NONE.
    std::fill(std::begin(CodeOfVk), std::end(CodeOfVk), HWCODE_NONE);
    for (const KeyCodeMapping& mapping : KeyCodeMappings()) {
        CodeOfVk[mapping.KeyCode] = mapping.HardwareCode;
    }
    // Ascending pass: the highest key code of a hardware code wins.
    for (int keyCode = 0; keyCode < KEY_CODE_TABLE_SIZE; ++keyCode) {
        // Every hardware code in the mappings must be below KEY_CODE_TABLE_SIZE, since it indexes
        // VkOfCode.
        VkOfCode[CodeOfVk[keyCode]] = keyCode;
    }
    for (int mode = 0; mode < KEY_MODE_COUNT; ++mode) {
        ModeNamesZh[mode] = MODE_NAMES_ZH[mode];
        ModeNamesEn[mode] = MODE_NAMES_EN[mode];
    }
    // Must come after KeyNames is filled, because the index is built from it.
    BuildItemTextIndex();
    Language = LANGUAGE_ZH_CN;
    return true;
}

// In ascending key-code order the first name to produce a text keeps it, so a name filed
// under several key codes resolves to the lowest of them.
void CKeyboardProfile::BuildItemTextIndex() {
    ItemTextKeyCodes.clear();
    // Each name gives three entries: bare, with UP_SUFFIX and with DOWN_SUFFIX.
    ItemTextKeyCodes.reserve(KeyNames.size() * 3);
    for (const auto& [keyCode, name] : KeyNames) {
        const std::u16string& text = name.AsU16String();
        ItemTextKeyCodes.emplace(text, keyCode);
        ItemTextKeyCodes.emplace(text + UP_SUFFIX, keyCode);
        ItemTextKeyCodes.emplace(text + DOWN_SUFFIX, keyCode);
    }
}

int CKeyboardProfile::DefaultCodeOfKey(int layer, int key) const {
    // A key or layer without a profile slot has no default and yields HWCODE_NONE.
    if (!HasProfileSlot(key, layer)) {
        return HWCODE_NONE;
    }
    return DefaultKeyCodesOf(ModelType)[SlotOf(key, layer)];
}

void CKeyboardProfile::ResetToDefaults() {
    MacroPresets.Clear();
    MacroPresets.SizeOfView = MACRO_VIEW_ROWS;
    ComboPresets.Clear();
    ComboPresets.SizeOfView = COMBO_VIEW_ROWS;
    EmulationPresets.Clear();
    EmulationPresets.SizeOfView = MACRO_VIEW_ROWS;
    std::memset(AreaColors, 0, sizeof(AreaColors));
    const DefaultKeyTable& defaults = DefaultKeyCodesOf(ModelType);
    for (int slot = 0; slot < PROFILE_KEY_SLOTS; ++slot) {
        KeyCodes[slot] = defaults[slot];
        KeyContents[slot].Clear();
        // A default of HWCODE_NONE makes the slot KEY_MODE_NOT_SET.
        KeyModes[slot] = KeyModeOfCode(KeyCodes[slot]);
    }
}

int CKeyboardProfile::KeyModeOfCode(int code) {
    // The order matters: mouse-parameter codes are tested before any range, and HWCODE_NONE before
    // the range bounds.
    if (HWCODES_MOUSE_PARAM.Contains(code)) {
        return KEY_MODE_MOUSE;
    }
    if (code == HWCODE_NONE) {
        return KEY_MODE_NOT_SET;
    }
    if (HWCODES_POWER.Contains(code)) {
        return KEY_MODE_POWER;
    }
    // The chain assumes the multimedia, mouse and function ranges lie in ascending order, so codes
    // past the function range fall back to single keys.
    if (code < HWCODES_MULTIMEDIA.First) {
        return KEY_MODE_SINGLE;
    }
    if (code <= HWCODES_MULTIMEDIA.Last) {
        return KEY_MODE_MULTIMEDIA;
    }
    if (code <= HWCODES_MOUSE.Last) {
        return KEY_MODE_MOUSE;
    }
    if (code <= HWCODES_FUNCTION.Last) {
        return KEY_MODE_FUNCTION;
    }
    return KEY_MODE_SINGLE;
}

CString CKeyboardProfile::NameOfRecordedCode(int code, bool withDirection) const {
    // The mask strips the direction bits for the lookup, and the direction then comes from
    // comparing the full code with KEYCODE_UP.
    const auto found = KeyNames.find(code & KEYCODE_NAME_MASK);
    if (found == KeyNames.end()) {
        return NO_NAME_TEXT;
    }
    CString name = found->second;
    if (withDirection) {
        name += code >= KEYCODE_UP ? UP_SUFFIX : DOWN_SUFFIX;
    }
    return name;
}

CString CKeyboardProfile::NameOfHardwareCode(int code) const {
    if (code < 0 || code >= KEY_CODE_TABLE_SIZE) {
        return NO_NAME_TEXT;
    }
    // The lookup goes from hardware code to key code through VkOfCode, then to its name.
    const auto found = KeyNames.find(VkOfCode[code] & KEYCODE_NAME_MASK);
    return found == KeyNames.end() ? CString(NO_NAME_TEXT) : found->second;
}

namespace {

bool EndsWithFirst(const CString& text, const CString& suffix) {
    const int at = text.GetLength() - suffix.GetLength();
    // Find returns the first match, so this is true only when the suffix first occurs at the very
    // end; for "A UP" and " UP", at is 1 and Find gives 1.
    return text.GetLength() > suffix.GetLength() && text.Find(suffix) == at;
}

// A macro row as the summary shows it: a delay row as its number, an event without its
// direction.
CString ShortMacroRow(const CString& row) {
    const int length = row.GetLength();
    // A delay row starts with '<' and its only '>' is last; Mid drops the '<' and the last four
    // characters, so a 9-character row keeps 4.
    if (length > 4 && row[0] == u'<' && row.Find(u'>') == length - 1) {
        return row.Mid(1, length - 5);
    }
    if (EndsWithFirst(row, DOWN_SUFFIX)) {
        return row.Left(length - CString(DOWN_SUFFIX).GetLength());
    }
    if (EndsWithFirst(row, UP_SUFFIX)) {
        return row.Left(length - CString(UP_SUFFIX).GetLength());
    }
    return row;
}

// The rows joined by separator, by position (an empty row still has its separators), each
// as shorten gives it. A summary is one line: once it passes SUMMARY_MAX_LENGTH it ends with
// SUMMARY_ELLIPSIS, however many rows a list from a file may have.
template <typename Shorten>
void AppendSummary(CString& text, const CSequenceList& rows, const char16_t* separator,
                   Shorten shorten) {
    for (std::size_t i = 0; i < rows.Items.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += shorten(rows.Items[i]);
        // The length is checked after appending, so the text may exceed the limit by one row
        // before the ellipsis.
        if (text.GetLength() > SUMMARY_MAX_LENGTH) {
            text += SUMMARY_ELLIPSIS;
            return;
        }
    }
}

const CString& WholeRow(const CString& row) {
    return row;
}

} // namespace

CString CKeyboardProfile::KeySummaryText(int key, int layer) const {
    CString text;
    if (!HasProfileSlot(key, layer)) {
        return text;
    }
    const int slot = SlotOf(key, layer);
    switch (KeyModes[slot]) {
    case KEY_MODE_SINGLE:
    case KEY_MODE_MULTIMEDIA:
    case KEY_MODE_MOUSE:
    case KEY_MODE_FUNCTION:
    case KEY_MODE_POWER:
        return NameOfHardwareCode(KeyCodes[slot]);
    case KEY_MODE_COMBO:
    case KEY_MODE_EMULATION:
        AppendSummary(text, KeyContents[slot], SUMMARY_LIST_SEPARATOR, WholeRow);
        return text;
    case KEY_MODE_MACRO:
        AppendSummary(text, KeyContents[slot], SUMMARY_MACRO_SEPARATOR, ShortMacroRow);
        return text;
    // KEY_MODE_NOT_SET and any unknown mode give an empty summary.
    default:
        return text;
    }
}

int CKeyboardProfile::CodeOfItemText(const CString& text) const {
    // A delay row gives its parsed delay number instead of a hardware code, cut the same way as
    // ShortMacroRow.
    if (text.Find(DELAY_ROW_MARK) >= 0) {
        return ParseDecimalInt(text.Mid(1, text.GetLength() - 5));
    }
    const auto found = ItemTextKeyCodes.find(text.AsU16String());
    // The index yields a key code, which CodeOfVk turns into a hardware code; unknown text gives
    // HWCODE_NONE.
    return found == ItemTextKeyCodes.end() ? HWCODE_NONE : CodeOfVk[found->second];
}
