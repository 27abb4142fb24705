// The shape of every dialog's element table and descriptor, the main window's two layouts,
// the progress dialog's table and the bitmap ids of the skin by model.
#include "FirmwareLayout.h"
#include "MainWindowLayout.h"
#include "ProgressLayout.h"
#include "SkinBitmapIds.h"
#include "SkinDialogs.h"

#include "ZelvoHWI.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Turns a caption pointer that may be null into a string, so a missing caption compares as empty
// instead of being dereferenced.
std::u16string Text(const char16_t* text) {
    return text != nullptr ? std::u16string(text) : std::u16string();
}

// The five model types that each per-model check runs under. Every descriptor's table and every
// bitmap id is checked once for each entry.
constexpr int MODEL_TYPES[] = {DEVICE_TYPE_NONE, DEVICE_TYPE_ULVO_BLE, DEVICE_TYPE_S_BLE,
                               DEVICE_TYPE_S, DEVICE_TYPE_ULVO};

// True only for a non-empty rect that lies within the picture, with the right and bottom edges
// allowed to reach the size. With width 370, Right 370 passes and Right 371 fails. A zero-width
// rect such as {5, 5, 5, 10} also fails.
bool Inside(const SkinRect& rect, int width, int height) {
    return rect.Left >= 0 && rect.Top >= 0 && rect.Left < rect.Right && rect.Top < rect.Bottom &&
           rect.Right <= width && rect.Bottom <= height;
}

// What the skin generator and the dialogs rely on in every table: rows inside the pictures,
// pages that exist, a close box, labels with both captions, and pictures for every page.
TEST(SkinDialogsTest, EveryTableFitsItsDescriptor) {
    // Holds the dialogs seen so far. The insert below fails for a dialog listed twice, and the
    // role check at the end looks dialogs up here.
    std::set<SkinDialog> dialogs;
    for (const SkinDialogDescriptor* dialog : SkinDialogs()) {
        SCOPED_TRACE(static_cast<int>(dialog->Dialog));
        EXPECT_TRUE(dialogs.insert(dialog->Dialog).second);
        EXPECT_NE(dialog->TemplateId, 0u);
        EXPECT_GE(dialog->PageCount, 1);
        for (int model : MODEL_TYPES) {
            int closeBoxes = 0;
            for (const SkinElementEntry& row : dialog->Elements(model)) {
                // Rows of kind None must be wholly empty. They are skipped before the bounds
                // check, which an empty rect would fail.
                if (row.Kind == SkinElementKind::None) {
                    EXPECT_TRUE(row.IsEmpty());
                    continue;
                }
                SCOPED_TRACE(row.Id);
                EXPECT_TRUE(Inside(row.Rect, dialog->Width, dialog->Height));
                // Pages from SKIN_EVERY_PAGE up to PageCount - 1 are accepted.
                EXPECT_GE(row.Page, SKIN_EVERY_PAGE);
                EXPECT_LT(row.Page, dialog->PageCount);
                // Counted separately for each model, so every model's table needs exactly one
                // close box.
                closeBoxes += row.Kind == SkinElementKind::CloseBox ? 1 : 0;
                if (row.IsLabel()) {
                    EXPECT_NE(row.Caption.Zh, nullptr);
                    EXPECT_NE(row.Caption.En, nullptr);
                }
            }
            EXPECT_EQ(closeBoxes, 1);
            // Each page of each model needs both a background and a hover picture; an id of 0
            // counts as no picture.
            for (int page = 0; page < dialog->PageCount; ++page) {
                EXPECT_NE(SkinPictureId(*dialog, model, SKIN_BACKGROUND, page), 0) << page;
                EXPECT_NE(SkinPictureId(*dialog, model, SKIN_HOVER, page), 0) << page;
            }
        }
    }
    // Every dialog whose pictures start-up loads is drawn from a descriptor.
    for (const SkinBitmapRole& role : SkinBitmapRoles(DEVICE_TYPE_NONE)) {
        // ScrollBar is the one role dialog allowed without a descriptor. Any other role must name
        // a dialog collected in the first loop.
        EXPECT_TRUE(role.Dialog == SkinDialog::ScrollBar || dialogs.count(role.Dialog) != 0)
            << role.Id;
    }
}

// The first five rows carry the close box, Cancel and three captions. Row 5 only marks where the
// track lies on the pictures.
TEST(ProgressLayoutTest, FiveElementsThenTheTrackOnThePicturesOnly) {
    const ProgressElementTable& table = ProgressElements();
    EXPECT_EQ(table[0].Id, PROGRESS_ID_CLOSE);
    EXPECT_EQ(table[0].Kind, SkinElementKind::CloseBox);
    EXPECT_EQ(table[0].Rect, (SkinRect{332, 9, 355, 45}));
    EXPECT_EQ(table[1].Id, PROGRESS_ID_CANCEL);
    EXPECT_EQ(table[1].Rect, (SkinRect{237, 201, 327, 235}));
    EXPECT_EQ(Text(table[2].Caption.Zh), u"正在读写键盘，请勿插拔！");
    EXPECT_EQ(Text(table[3].Caption.En), u"Progress");
    EXPECT_EQ(table[4].Id, PROGRESS_ID_LABEL_CANCEL);
    EXPECT_EQ(Text(table[4].Caption.Zh), u"取消");
    // IsEmpty is true here even though the row still has the ProgressTrack kind and a rect, so
    // IsEmpty does not look at those two fields.
    EXPECT_TRUE(table[5].IsEmpty());
    EXPECT_EQ(table[5].Kind, SkinElementKind::ProgressTrack);
    EXPECT_EQ(table[5].Rect, (SkinRect{40, 150, 330, 172}));
    // At the start percentage the drawn bar is 2 pixels wide.
    EXPECT_EQ(ProgressBarWidth(PROGRESS_PERCENT_START), 2);
}

// Slots 0 to 4 are the five buttons in a fixed order and slots 5 to 10 are labels. From slot 11
// onward every row counts as empty, even the edit places and the track at 11 to 13.
TEST(FirmwareLayoutTest, ElevenElementsThenTheEditPanelsAndTrackOnThePicturesOnly) {
    const FirmwareElementTable& table = FirmwareElements();
    const int buttons[] = {FIRMWARE_ID_CLOSE, FIRMWARE_ID_GET_VERSION, FIRMWARE_ID_OPEN,
                           FIRMWARE_ID_UPDATE, FIRMWARE_ID_CANCEL};
    // Buttons are checked by slot, so reordering the table breaks this even if the set of ids is
    // unchanged.
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(table[slot].Id, buttons[slot]);
        EXPECT_FALSE(table[slot].IsLabel());
    }
    EXPECT_EQ(table[0].Kind, SkinElementKind::CloseBox);
    EXPECT_EQ(table[3].Rect, (SkinRect{47, 201, 129, 235}));
    EXPECT_EQ(Text(table[5].Caption.Zh), u"载入文件：");
    EXPECT_EQ(Text(table[6].Caption.En), u"Firmware Update");
    EXPECT_EQ(Text(table[7].Caption.Zh), u"获取固件版本");
    EXPECT_EQ(table[10].Id, FIRMWARE_ID_LABEL_CANCEL);
    EXPECT_EQ(table[10].Rect, (SkinRect{237, 209, 327, 235}));
    for (int slot = 5; slot < 11; ++slot) {
        EXPECT_TRUE(table[slot].IsLabel()) << slot;
    }
    EXPECT_EQ(table[11].Kind, SkinElementKind::EditPlace);
    EXPECT_EQ(table[11].Rect, FIRMWARE_VERSION_EDIT_RECT);
    EXPECT_EQ(table[12].Rect, FIRMWARE_PATH_EDIT_RECT);
    EXPECT_EQ(table[13].Kind, SkinElementKind::ProgressTrack);
    // Runs from slot 11, so rows 11 to 13 must pass IsEmpty while still keeping their kind and
    // rect.
    for (int slot = 11; slot < FIRMWARE_TABLE_ROWS; ++slot) {
        EXPECT_TRUE(table[slot].IsEmpty()) << slot;
    }
    EXPECT_EQ(FIRMWARE_DIALOG.TemplateId, 135u);
    EXPECT_EQ(FIRMWARE_DIALOG.ColorKey, COLORKEY_RED);
}

// Only the two S models take layout S. Both ULVO models and DEVICE_TYPE_NONE fall to U.
TEST(MainLayoutTest, ModelsChooseTheirLayout) {
    EXPECT_EQ(MainLayoutOf(DEVICE_TYPE_S_BLE), MainLayout::S);
    EXPECT_EQ(MainLayoutOf(DEVICE_TYPE_S), MainLayout::S);
    EXPECT_EQ(MainLayoutOf(DEVICE_TYPE_ULVO), MainLayout::U);
    EXPECT_EQ(MainLayoutOf(DEVICE_TYPE_ULVO_BLE), MainLayout::U);
    EXPECT_EQ(MainLayoutOf(DEVICE_TYPE_NONE), MainLayout::U);
}

// Samples of layout U. Key slots map to ids by a fixed offset: slot 13 holds id 100 (Esc), and
// each later slot adds one to both numbers. So slot 39 holds 126 and slot 82 holds 169.
TEST(MainLayoutTest, LayoutURows) {
    const MainElementTable table = MainWindowElements(MainLayout::U);
    struct Row {
        int Slot;
        int Id;
        SkinRect Rect;
    };
    const Row rows[] = {
        {0, MAIN_ID_LANGUAGE, {855, 92, 950, 128}},
        {4, MAIN_ID_EXIT, {1194, 20, 1219, 50}},
        {9, MAIN_ID_BACKLIGHT, {435, 92, 535, 128}},
        {12, MAIN_ID_LAYER, {1113, 80, 1163, 135}},
        {13, 100, {222, 168, 268, 216}},   // Esc
        {39, 126, {818, 226, 908, 273}},   // BackSpace
        {82, 169, {390, 414, 685, 461}},   // Space
        {96, 183, {966, 366, 1012, 413}},  // Up
        {99, 186, {1012, 413, 1058, 460}}, // Right
        {106, MAIN_ID_LABEL_BACKLIGHT, {435, 101, 535, 130}},
        {117, 61, {914, 483, 984, 503}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Slot);
        EXPECT_EQ(table[row.Slot].Id, row.Id);
        EXPECT_EQ(table[row.Slot].Rect, row.Rect);
    }
    // Slot 117 is the last filled one; every slot from 118 to the end of the table must be empty.
    for (int slot = 118; slot < MAIN_ELEMENT_COUNT; ++slot) {
        EXPECT_TRUE(table[slot].IsEmpty()) << slot;
    }
}

// Layout S drops the backlight button and its label. The toolbar buttons to the right of where it
// was each move left.
TEST(MainLayoutTest, LayoutSHasNoBacklightAndShiftsTheRightOfTheToolbar) {
    const MainElementTable table = MainWindowElements(MainLayout::S);
    EXPECT_TRUE(table[9].IsEmpty());
    EXPECT_EQ(table[10].Rect, (SkinRect{435, 92, 535, 128}));   // read all
    EXPECT_EQ(table[11].Rect, (SkinRect{540, 92, 635, 128}));   // firmware
    EXPECT_EQ(table[1].Rect, (SkinRect{645, 92, 737, 128}));    // read counters
    EXPECT_EQ(table[0].Rect, (SkinRect{750, 92, 845, 128}));    // language
    EXPECT_EQ(table[101].Rect, (SkinRect{650, 101, 735, 130})); // "ReadCounter"
    // Label 74 is left out: the following labels move one slot up.
    EXPECT_EQ(table[106].Id, 75);
    EXPECT_EQ(table[106].Rect, (SkinRect{435, 101, 535, 130}));
    EXPECT_EQ(table[116].Id, 61);
    EXPECT_TRUE(table[117].IsEmpty());
    // Checks the whole table, so the backlight ids may not reappear in any other slot either.
    for (const SkinElementEntry& element : table) {
        EXPECT_NE(element.Id, MAIN_ID_LABEL_BACKLIGHT);
        EXPECT_NE(element.Id, MAIN_ID_BACKLIGHT);
    }
}

TEST(MainLayoutTest, KeysAreTheSameInBothLayouts) {
    const MainElementTable u = MainWindowElements(MainLayout::U);
    const MainElementTable s = MainWindowElements(MainLayout::S);
    // Keys are numbered from 1. Key k sits at slot MAIN_FIRST_KEY_SLOT + k - 1 with id
    // MAIN_ID_FIRST_KEY + k - 1 in both layouts, and only rects are compared between the layouts.
    for (int key = 1; key <= MAIN_KEY_COUNT; ++key) {
        const int slot = MAIN_FIRST_KEY_SLOT + key - 1;
        SCOPED_TRACE(key);
        EXPECT_EQ(u[slot].Id, MAIN_ID_FIRST_KEY + key - 1);
        EXPECT_EQ(u[slot].KeyNumber, key);
        EXPECT_EQ(u[slot].Kind, SkinElementKind::Key);
        EXPECT_EQ(u[slot].Rect, s[slot].Rect);
        EXPECT_FALSE(Text(u[slot].Caption.En).empty());
        // Key captions are the same text in both languages, and none may be empty.
        EXPECT_EQ(Text(u[slot].Caption.En), Text(u[slot].Caption.Zh));
    }
    // Maps a key number to its English caption through the same slot formula as the loop.
    const auto caption = [&](int key) { return Text(u[MAIN_FIRST_KEY_SLOT + key - 1].Caption.En); };
    EXPECT_EQ(caption(1), u"Esc");
    EXPECT_EQ(caption(41), u"\\");
    EXPECT_EQ(caption(72), u"Fn");
    EXPECT_EQ(caption(73), u"LMenu");
    EXPECT_EQ(caption(87), u"Right");
}

// Only key slots are paired; labels may overlap keys. Edges are half-open, so touching keys pass:
// Up {966,366,1012,413} and Right {1012,413,...} meet at x 1012, y 413, but 1012 < 1012 is false.
TEST(MainLayoutTest, KeysDoNotOverlap) {
    const MainElementTable table = MainWindowElements(MainLayout::U);
    for (int a = MAIN_FIRST_KEY_SLOT; a < MAIN_FIRST_LABEL_SLOT; ++a) {
        for (int b = a + 1; b < MAIN_FIRST_LABEL_SLOT; ++b) {
            const SkinRect& p = table[a].Rect;
            const SkinRect& q = table[b].Rect;
            const bool overlap =
                p.Left < q.Right && q.Left < p.Right && p.Top < q.Bottom && q.Top < p.Bottom;
            EXPECT_FALSE(overlap) << table[a].KeyNumber << " and " << table[b].KeyNumber;
        }
    }
}

TEST(MainLayoutTest, LabelsCarryBothLanguagesAndTheirFormats) {
    const MainElementTable table = MainWindowElements(MainLayout::U);
    const SkinElementEntry& language = table[MAIN_FIRST_LABEL_SLOT];
    EXPECT_EQ(language.Id, 65);
    EXPECT_TRUE(language.IsLabel());
    // The captions are crossed: the Chinese caption is the English name and the English caption is
    // the Chinese name.
    EXPECT_EQ(Text(language.Caption.Zh), u"English");
    EXPECT_EQ(Text(language.Caption.En), u"简体中文");
    const SkinElementEntry& top = table[109];
    EXPECT_EQ(top.Id, MAIN_ID_LABEL_TOP_LAYER);
    EXPECT_EQ(Text(top.Caption.Zh), u"顶层");
    EXPECT_EQ(top.TextFormat, SKIN_TEXT_RIGHT);
    // The top-layer label turns 0x00FF00 when selected. The combination label below keeps
    // SKIN_TEXT_COLOR in that state.
    EXPECT_EQ(top.SelectedTextColor, 0x00FF00u);
    const SkinElementEntry& fn = table[110];
    EXPECT_EQ(Text(fn.Caption.En), u"FnLayer");
    EXPECT_EQ(fn.TextFormat, SKIN_TEXT_LEFT);
    const SkinElementEntry& combo = table[111];
    EXPECT_EQ(combo.Id, 55);
    EXPECT_EQ(Text(combo.Caption.Zh), u"组合键");
    EXPECT_EQ(combo.TextFormat, SKIN_TEXT_LEFT);
    EXPECT_EQ(combo.SelectedTextColor, SKIN_TEXT_COLOR);
    EXPECT_EQ(table[103].FontIndex, SKIN_DEFAULT_FONT_INDEX);
    EXPECT_EQ(table[103].TextFormat, SKIN_TEXT_CENTER);
}

// The first seven ids differ by model. DEVICE_TYPE_ULVO_BLE and DEVICE_TYPE_NONE share every id,
// and the S models share the backlight and multi-select ids with them.
TEST(SkinBitmapIdsTest, ModelDependentIds) {
    struct Row {
        int Model;
        int Background, Hover, Pressed, FunctionTab, BkLight, Highlight, MultiSelect;
    };
    const Row rows[] = {
        {DEVICE_TYPE_S_BLE, 146, 148, 147, 151, 131, 132, 142},
        {DEVICE_TYPE_S, 154, 155, 153, 150, 131, 132, 142},
        {DEVICE_TYPE_ULVO, 157, 158, 156, 152, 161, 162, 164},
        {DEVICE_TYPE_ULVO_BLE, 101, 102, 103, 122, 131, 132, 142},
        {DEVICE_TYPE_NONE, 101, 102, 103, 122, 131, 132, 142},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Model);
        // Binds the row's model; the tab defaults to 0 for dialogs without tabs.
        const auto id = [&](SkinDialog dialog, int kind, int tab = 0) {
            return SkinBitmapId(row.Model, dialog, kind, tab);
        };
        EXPECT_EQ(id(SkinDialog::Main, SKIN_BACKGROUND), row.Background);
        EXPECT_EQ(id(SkinDialog::Main, SKIN_HOVER), row.Hover);
        EXPECT_EQ(id(SkinDialog::Main, SKIN_PRESSED), row.Pressed);
        EXPECT_EQ(id(SkinDialog::KeyMap, SKIN_BACKGROUND, 5), row.FunctionTab);
        EXPECT_EQ(id(SkinDialog::BkLight, SKIN_BACKGROUND), row.BkLight);
        EXPECT_EQ(id(SkinDialog::BkLight, SKIN_HOVER), row.Highlight);
        EXPECT_EQ(id(SkinDialog::MultiSelect, SKIN_BACKGROUND), row.MultiSelect);
        // The same for every model.
        EXPECT_EQ(id(SkinDialog::KeyMap, SKIN_BACKGROUND, 0), 107);
        EXPECT_EQ(id(SkinDialog::KeyMap, SKIN_PRESSED, 6), 127);
        EXPECT_EQ(id(SkinDialog::KeyMap, SKIN_HOVER, 5), 123);
        EXPECT_EQ(id(SkinDialog::Firmware, SKIN_PRESSED), 130);
        EXPECT_EQ(id(SkinDialog::ScrollBar, SKIN_BACKGROUND), 138);
        EXPECT_EQ(id(SkinDialog::Progress, SKIN_BACKGROUND), 139);
        EXPECT_EQ(id(SkinDialog::Virtual, SKIN_BACKGROUND), 167);
        EXPECT_EQ(id(SkinDialog::Virtual, SKIN_HOVER), 168);
        EXPECT_EQ(id(SkinDialog::Virtual, SKIN_PRESSED), 166);

        std::set<int> distinct;
        for (const SkinBitmapRole& role : SkinBitmapRoles(row.Model)) {
            distinct.insert(role.Id);
        }
        // The number of distinct ids must equal SKIN_BITMAP_COUNT for each model. A role that
        // reuses another role's id shrinks the set and fails.
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(SKIN_BITMAP_COUNT));
    }
}

} // namespace
