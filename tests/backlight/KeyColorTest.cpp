// A key's colour as the platform's colour and back, and the profile's rows of three ints.
#include "KeyColor.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyColorTest, ThePlatformColourHoldsTheLowBytesAsBlueGreenRed) {
    struct Row {
        KeyColor Color;
        std::uint32_t ColorRef;
    };
    const Row rows[] = {
        {{0, 0, 0}, 0x000000},
        {{255, 255, 255}, 0xFFFFFF},
        {{255, 0, 0}, 0x0000FF},
        {{0, 255, 0}, 0x00FF00},
        {{0, 0, 255}, 0xFF0000},
        {{1, 3, 255}, 0xFF0301}, // the backlight dialogs' colour key
        {{0x12, 0x34, 0x56}, 0x563412},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ColorRefOf(row.Color), row.ColorRef) << std::hex << row.ColorRef;
        EXPECT_EQ(KeyColorOf(row.ColorRef), row.Color) << std::hex << row.ColorRef;
    }
    // Only the low byte of each int counts; the top byte of a platform colour is dropped.
    EXPECT_EQ(ColorRefOf({0x101, 0x203, -1}), 0xFF0301u);
    EXPECT_EQ(KeyColorOf(0x02FF0301u), (KeyColor{1, 3, 255}));
}

TEST(KeyColorTest, ProfileRowsAreRedGreenBlueForEveryEntryIncludingTheFirst) {
    int rows[KEY_TABLE_SIZE][COLOR_CHANNELS] = {};
    rows[0][0] = 9;
    rows[87][2] = 200;
    KeyColorTable table = KeyColorTableOf(rows);
    EXPECT_EQ(table[0], (KeyColor{9, 0, 0}));
    EXPECT_EQ(table[87], (KeyColor{0, 0, 200}));

    table[5] = {1, 2, 3};
    int back[KEY_TABLE_SIZE][COLOR_CHANNELS] = {};
    StoreKeyColorTable(table, back);
    EXPECT_EQ(back[5][0], 1);
    EXPECT_EQ(back[5][1], 2);
    EXPECT_EQ(back[5][2], 3);
    EXPECT_EQ(back[0][0], 9);
    EXPECT_EQ(back[87][2], 200);
}

} // namespace
