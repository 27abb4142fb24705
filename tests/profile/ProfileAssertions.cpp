/*
 * Provides gtest assertions that compare two sequence lists or two keyboard profiles and stop at
 * the first difference, naming where it lies. CompareLists checks the scalar fields through
 * FieldsDiffer, then walks items and children recursively, extending a path such as "list/2/0" so
 * a failure points at the nested row. SameProfileContent runs CompareLists over the three preset
 * libraries, then compares area colours, then each key slot's mode, code and contents. PrintTo
 * renders CString both for these messages and for gtest's own value printing.
 */
#include "ProfileAssertions.h"

#include <sstream>
#include <string>

namespace {

// Goes through PrintTo below, so item texts in failure messages show non-ASCII units as escapes
// rather than raw bytes.
std::string Printable(const CString& text) {
    std::ostringstream out;
    PrintTo(text, &out);
    return out.str();
}

::testing::AssertionResult Differ(const std::string& where, const std::string& what) {
    return ::testing::AssertionFailure() << where << ": " << what;
}

// Returns the first field that differs as "name A vs B", for example "Delay 12 vs 40", or an empty
// string when all agree; callers test for emptiness. The bool IsAutoInterval is widened to int, so
// it prints as 1 or 0.
std::string FieldsDiffer(const CSequenceList& a, const CSequenceList& b) {
    const struct {
        const char* Name;
        int A;
        int B;
    } fields[] = {
        {"SizeOfView", a.SizeOfView, b.SizeOfView},
        {"ViewStartAt", a.ViewStartAt, b.ViewStartAt},
        {"CursorPos", a.CursorPos, b.CursorPos},
        {"Cycles", a.Cycles, b.Cycles},
        {"IsAutoInterval", a.IsAutoInterval, b.IsAutoInterval},
        {"Delay", a.Delay, b.Delay},
        {"PlayMode", a.PlayMode, b.PlayMode},
        {"count", a.GetCount(), b.GetCount()},
    };
    for (const auto& field : fields) {
        if (field.A != field.B) {
            return std::string(field.Name) + " " + std::to_string(field.A) + " vs " +
                   std::to_string(field.B);
        }
    }
    return {};
}

::testing::AssertionResult CompareLists(const CSequenceList& a, const CSequenceList& b,
                                        const std::string& where) {
    // The loop below indexes Children by item index, so a list whose items and children differ in
    // number is reported instead of being walked.
    if (a.Items.size() != a.Children.size() || b.Items.size() != b.Children.size()) {
        return Differ(where, "items and children differ in number");
    }
    // Scalar fields and the GetCount values are compared before any item, so the per-item messages
    // below only appear for lists whose counts already agree.
    if (const std::string differ = FieldsDiffer(a, b); !differ.empty()) {
        return Differ(where, differ);
    }
    for (std::size_t i = 0; i < a.Items.size(); ++i) {
        // Each level appends its index to the path: "list" with item 2 gives "list/2", and item 0
        // of that child gives "list/2/0".
        const std::string item = where + "/" + std::to_string(i);
        if (a.Items[i] != b.Items[i]) {
            return Differ(item, Printable(a.Items[i]) + " vs " + Printable(b.Items[i]));
        }
        // The recursion returns the child's own failure unchanged, so the message carries the
        // deepest path where the difference was found.
        if (auto children = CompareLists(a.Children[i], b.Children[i], item); !children) {
            return children;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

void PrintTo(const CString& text, std::ostream* out) {
    *out << '"';
    for (const char16_t unit : text.AsU16String()) {
        if (unit >= 0x20 && unit < 0x7F) {
            *out << static_cast<char>(unit);
        } else {
            *out << "\\u" << std::hex << static_cast<int>(unit) << std::dec;
        }
    }
    *out << '"';
}

::testing::AssertionResult ListsIdentical(const CSequenceList& a, const CSequenceList& b) {
    // The top-level path is "list", so failure messages read like "list/0/3: ...".
    return CompareLists(a, b, "list");
}

::testing::AssertionResult SameProfileContent(const CKeyboardProfile& a,
                                              const CKeyboardProfile& b) {
    const struct {
        const char* Name;
        const CSequenceList& A;
        const CSequenceList& B;
    } presets[] = {{"ComboPresets", a.ComboPresets, b.ComboPresets},
                   {"MacroPresets", a.MacroPresets, b.MacroPresets},
                   {"EmulationPresets", a.EmulationPresets, b.EmulationPresets}};
    for (const auto& preset : presets) {
        if (auto same = CompareLists(preset.A, preset.B, preset.Name); !same) {
            return same;
        }
    }
    // Colours are compared for every index of the table, including entries that Fill never writes;
    // the message names the key but not the channel.
    for (int key = 0; key < KEY_TABLE_SIZE; ++key) {
        for (int channel = 0; channel < COLOR_CHANNELS; ++channel) {
            if (a.AreaColors[key][channel] != b.AreaColors[key][channel]) {
                return Differ("AreaColors[" + std::to_string(key) + "]", "colour differs");
            }
        }
    }
    // Mode and code are checked before the slot's list, so a slot differing in both reports only
    // the mode or code.
    for (int slot = 0; slot < PROFILE_KEY_SLOTS; ++slot) {
        const std::string where = "slot " + std::to_string(slot);
        if (a.KeyModes[slot] != b.KeyModes[slot] || a.KeyCodes[slot] != b.KeyCodes[slot]) {
            return Differ(where, "mode or code differs");
        }
        if (auto same = CompareLists(a.KeyContents[slot], b.KeyContents[slot], where); !same) {
            return same;
        }
    }
    return ::testing::AssertionSuccess();
}
