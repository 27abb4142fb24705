// The virtual keyboard's element table: its fixed slots, the keys in the order of their
// codes, and rectangles that fit the picture without covering one another.
#include "VirtualLayout.h"

#include "ZelvoHWI.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Rectangles are half-open, so two that only share an edge do not overlap: Left 0 Right 10 against
// Left 10 Right 20 fails on 10 < 10.
bool Overlap(const SkinRect& a, const SkinRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Also rejects empty or inverted rectangles, and accepts an edge lying exactly on the picture's
// width or height.
bool InsidePicture(const SkinRect& r) {
    return r.Left >= 0 && r.Top >= 0 && r.Right <= VIRTUAL_PICTURE_WIDTH &&
           r.Bottom <= VIRTUAL_PICTURE_HEIGHT && r.Left < r.Right && r.Top < r.Bottom;
}

TEST(VirtualLayoutTest, TheFixedSlotsAreTheCloseBoxTheButtonsAndTheirLabels) {
    const VirtualElementTable& table = VirtualElements();
    struct Row {
        int Slot;
        int Id;
        bool IsLabel;
        SkinRect Rect;
        const char16_t* En;
        int Font;
    };
    // Each label shares its button's left and right edges and lies inside it: the OK label
    // 570,312,652,338 sits within the OK button 570,304,652,338.
    const Row rows[] = {
        {0, VIRTUAL_ID_CLOSE, false, {893, 12, 916, 35}, nullptr, 13},
        {1, VIRTUAL_ID_OK, false, {570, 304, 652, 338}, nullptr, 13},
        {2, VIRTUAL_ID_CANCEL, false, {667, 304, 752, 338}, nullptr, 13},
        {3, 88, true, {400, 17, 540, 37}, u"Virtual Keyboard", 17},
        {4, 89, true, {570, 312, 652, 338}, u"OK", 13},
        {5, 90, true, {667, 312, 752, 338}, u"Cancel", 13},
    };
    for (const Row& row : rows) {
        const SkinElementEntry& entry = table[row.Slot];
        EXPECT_EQ(entry.Id, row.Id) << row.Slot;
        EXPECT_EQ(entry.IsLabel(), row.IsLabel) << row.Slot;
        EXPECT_EQ(entry.Rect, row.Rect) << row.Slot;
        EXPECT_EQ(entry.FontIndex, row.Font) << row.Slot;
        // Only the labels carry an English caption to compare; the close box and the buttons are
        // given null.
        if (row.En != nullptr) {
            EXPECT_EQ(std::u16string(entry.Caption.En), row.En) << row.Slot;
        }
    }
    EXPECT_EQ(std::u16string(table[3].Caption.Zh), u"虚拟键盘");
    EXPECT_EQ(std::u16string(table[4].Caption.Zh), u"确定");
    EXPECT_EQ(std::u16string(table[5].Caption.Zh), u"取消");
    EXPECT_EQ(table[0].Kind, SkinElementKind::CloseBox);
    EXPECT_EQ(table[1].Kind, SkinElementKind::Button);
    EXPECT_EQ(table[2].Kind, SkinElementKind::Button);
}

TEST(VirtualLayoutTest, EveryKeyStandsForItsCode) {
    const VirtualElementTable& table = VirtualElements();
    std::set<int> codes;
    for (int n = 0; n < VIRTUAL_KEY_COUNT; ++n) {
        const SkinElementEntry& key = table[VIRTUAL_FIRST_KEY_SLOT + n];
        const int id = VIRTUAL_ID_FIRST_KEY + n;
        EXPECT_EQ(key.Id, id);
        // Ids up to 173 map to id - 99 and later ids to id - 96, so codes 75 to 77 are never used:
        // id 173 gives 74, id 174 gives 78.
        EXPECT_EQ(key.KeyNumber, id <= 173 ? id - 99 : id - 96) << id;
        EXPECT_EQ(key.Kind, SkinElementKind::Key) << id;
        ASSERT_NE(key.Caption.En, nullptr) << id;
        // A key's caption is the same in both languages.
        EXPECT_EQ(std::u16string(key.Caption.Zh), std::u16string(key.Caption.En)) << id;
        codes.insert(key.KeyNumber);
    }
    // A set of codes as large as the key count shows that no code repeats.
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(VIRTUAL_KEY_COUNT));
    EXPECT_EQ(std::u16string(table[6].Caption.En), u"Esc");
    EXPECT_EQ(std::u16string(table[109].Caption.En), u"KPEnter");
    EXPECT_EQ(table[109].Rect, (SkinRect{870, 215, 904, 285}));
}

// The dialog's elements do not cover one another or the box; the box's panel, after the
// dialog's slots, lies around the box.
TEST(VirtualLayoutTest, ElementsFitThePictureAndCoverNoOtherElementOrTheBox) {
    const VirtualElementTable& table = VirtualElements();
    EXPECT_EQ(VIRTUAL_DIALOG.Elements(DEVICE_TYPE_S).size(), table.size());
    for (std::size_t i = 0; i < VIRTUAL_ELEMENT_COUNT; ++i) {
        EXPECT_TRUE(InsidePicture(table[i].Rect)) << i;
        // Labels are left out of the overlap checks because each lies over its own button, as the
        // fixed slots show.
        if (table[i].IsLabel()) {
            continue;
        }
        EXPECT_FALSE(Overlap(table[i].Rect, VIRTUAL_KEYS_EDIT_PLACE)) << i;
        for (std::size_t j = i + 1; j < VIRTUAL_ELEMENT_COUNT; ++j) {
            if (!table[j].IsLabel()) {
                EXPECT_FALSE(Overlap(table[i].Rect, table[j].Rect)) << i << " " << j;
            }
        }
    }
    // The edit place is the slot at VIRTUAL_ELEMENT_COUNT, one past the loops above, so it is
    // never checked against the elements.
    const SkinElementEntry& place = table[VIRTUAL_ELEMENT_COUNT];
    EXPECT_TRUE(place.IsEmpty());
    EXPECT_EQ(place.Kind, SkinElementKind::EditPlace);
    EXPECT_EQ(place.Rect, VIRTUAL_KEYS_EDIT_PLACE);
    const SkinRect& box = VIRTUAL_KEYS_EDIT_RECT;
    EXPECT_TRUE(place.Rect.Left < box.Left && place.Rect.Top < box.Top &&
                place.Rect.Right > box.Right && place.Rect.Bottom > box.Bottom);
}

TEST(VirtualLayoutTest, KeyCodesFollowTheKeysOrder) {
    EXPECT_EQ(VirtualKeyCodeAt(0), 1);
    // Index 73 still maps to 74 but index 74 maps to 78, matching the gap in key numbers checked
    // above.
    EXPECT_EQ(VirtualKeyCodeAt(73), 74);
    EXPECT_EQ(VirtualKeyCodeAt(74), 78);
    EXPECT_EQ(VirtualKeyCodeAt(103), 107);
    // Indices outside the keys give 0.
    EXPECT_EQ(VirtualKeyCodeAt(-1), 0);
    EXPECT_EQ(VirtualKeyCodeAt(104), 0);
}

} // namespace
