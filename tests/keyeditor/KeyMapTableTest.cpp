// The key settings dialog's element table against its shape rules: which ids each tab has,
// how many elements each model gets, the order that painting, lookup and repainting by id
// rely on, and that every element can be reached by the pointer.
#include "KeyMapElements.h"

#include "ZelvoHWI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<KeyMapElementRow> RowsOf(int modelType) {
    std::vector<KeyMapElementRow> rows;
    for (const KeyMapElementRow& row : KeyMapElementRows()) {
        if (KeyMapModelHas(row, modelType)) {
            rows.push_back(row);
        }
    }
    return rows;
}

bool IsHitTested(const KeyMapElementRow& row) {
    return row.Kind != KeyMapKind::Label;
}

bool Overlap(const SkinRect& a, const SkinRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

int CountOnTab(const std::vector<KeyMapElementRow>& rows, int tab, KeyMapKind kind) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const KeyMapElementRow& r) {
        return KeyMapTabOfId(r.Id) == tab && r.Kind == kind;
    }));
}

TEST(KeyMapTable, EachModelFillsItsCountOfSlots) {
    const std::map<int, int> expected{{DEVICE_TYPE_ULVO_BLE, 214}, {DEVICE_TYPE_S_BLE, 198},
                                      {DEVICE_TYPE_S, 192},        {DEVICE_TYPE_ULVO, 208},
                                      {DEVICE_TYPE_NONE, 192},     {7, 192}};
    for (const auto& [model, count] : expected) {
        EXPECT_EQ(static_cast<int>(RowsOf(model).size()), count) << "model " << model;
        EXPECT_LE(count, KEYMAP_ELEMENT_COUNT);
    }
}

TEST(KeyMapTable, FunctionTabOffersTheModelsButtons) {
    const std::map<int, int> expected{{DEVICE_TYPE_S, 12},
                                      {DEVICE_TYPE_S_BLE, 18},
                                      {DEVICE_TYPE_ULVO, 28},
                                      {DEVICE_TYPE_ULVO_BLE, 34}};
    for (const auto& [model, count] : expected) {
        EXPECT_EQ(CountOnTab(RowsOf(model), KEYMAP_TAB_FUNCTION, KeyMapKind::CodeButton), count)
            << "model " << model;
    }
}

TEST(KeyMapTable, CommonElementsComeFirstThenTheTabsInOrder) {
    int lastTab = 0;
    for (const KeyMapElementRow& row : KeyMapElementRows()) {
        const int tab = KeyMapTabOfId(row.Id);
        EXPECT_GT(row.Id, 0);
        EXPECT_GE(tab, lastTab) << "id " << row.Id;
        EXPECT_LE(tab, KEYMAP_TABS) << "id " << row.Id;
        lastTab = tab;
    }
    const auto rows = RowsOf(DEVICE_TYPE_ULVO_BLE);
    const std::map<KeyMapKind, int> common{{KeyMapKind::Button, 4},
                                           {KeyMapKind::Tab, 7},
                                           {KeyMapKind::CloseBox, 1},
                                           {KeyMapKind::Label, 12}};
    for (const auto& [kind, count] : common) {
        EXPECT_EQ(CountOnTab(rows, 0, kind), count);
    }
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_SINGLE, KeyMapKind::ListRow), 9);
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_MACRO, KeyMapKind::ListRow), 18);
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_EMULATE, KeyMapKind::ListRow), 18);
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_MULTIMEDIA, KeyMapKind::CodeButton), 18);
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_MOUSE, KeyMapKind::CodeButton), 13);
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_POWER, KeyMapKind::CodeButton), 3);
}

TEST(KeyMapTable, OnlyTwoIdsRepeatAndTheFirstIsTheOneFound) {
    std::map<int, std::vector<const KeyMapElementRow*>> byId;
    for (const KeyMapElementRow& row : KeyMapElementRows()) {
        byId[row.Id].push_back(&row);
    }
    std::vector<int> repeated;
    for (const auto& [id, rows] : byId) {
        if (rows.size() > 1) {
            repeated.push_back(id);
        }
    }
    EXPECT_EQ(repeated, (std::vector<int>{262, 351}));
    EXPECT_EQ(std::u16string(byId[262].front()->CaptionEn), u"Auto delay");
    EXPECT_EQ(std::u16string(byId[351].front()->CaptionEn), u"Delay");
}

// Painting and the scroll handler repaint these ranges slot by slot: they must lie in
// consecutive slots for every model.
TEST(KeyMapTable, RepaintedRangesLieInConsecutiveSlots) {
    const std::pair<int, int> ranges[] = {{121, 126}, {141, 143}, {221, 229},
                                          {241, 249}, {321, 329}, {341, 349}};
    for (int model = DEVICE_TYPE_NONE; model <= DEVICE_TYPE_ULVO; ++model) {
        const auto rows = RowsOf(model);
        for (const auto& [first, last] : ranges) {
            const auto start =
                std::find_if(rows.begin(), rows.end(),
                             [first](const KeyMapElementRow& r) { return r.Id == first; });
            ASSERT_NE(start, rows.end());
            for (int id = first; id <= last; ++id) {
                ASSERT_LT(start + (id - first), rows.end());
                EXPECT_EQ((start + (id - first))->Id, id) << "model " << model;
            }
        }
    }
}

TEST(KeyMapTable, TextsAndCodesSitWhereTheKindSays) {
    for (const KeyMapElementRow& row : KeyMapElementRows()) {
        SCOPED_TRACE(row.Id);
        const int tab = KeyMapTabOfId(row.Id);
        const bool label = row.Kind == KeyMapKind::Label;
        EXPECT_EQ(row.CaptionZh != nullptr, label);
        EXPECT_EQ(row.CaptionEn != nullptr, label);
        EXPECT_EQ(row.Code != -1, row.Kind == KeyMapKind::CodeButton);
        const bool tipped = row.Kind == KeyMapKind::CodeButton && tab != KEYMAP_TAB_MOUSE;
        EXPECT_EQ(row.TipZh != nullptr && row.TipEn != nullptr, tipped);
        EXPECT_EQ(row.FontIndex == KEYMAP_ROW_FONT, row.Kind == KeyMapKind::ListRow);
        EXPECT_EQ(row.Selected, row.Id == KEYMAP_ID_SINGLE);
    }
}

TEST(KeyMapTable, EveryElementLiesOnThePicture) {
    for (const KeyMapElementRow& row : KeyMapElementRows()) {
        SCOPED_TRACE(row.Id);
        EXPECT_LT(row.Rect.Left, row.Rect.Right);
        EXPECT_LT(row.Rect.Top, row.Rect.Bottom);
        EXPECT_GE(row.Rect.Left, 0);
        EXPECT_GE(row.Rect.Top, 0);
        EXPECT_LE(row.Rect.Right, KEYMAP_SKIN_WIDTH);
        EXPECT_LE(row.Rect.Bottom, KEYMAP_SKIN_HEIGHT);
    }
}

// No element under another on the same tab, and no scroll bar over an element: the click
// rule takes the first element in table order, so one covered would never be reached.
TEST(KeyMapTable, HitTestedElementsAndScrollBarsDoNotCoverEachOther) {
    const auto rows = RowsOf(DEVICE_TYPE_ULVO_BLE);
    auto onTab = [](const KeyMapElementRow& row, int tab) {
        return KeyMapTabOfId(row.Id) == 0 || KeyMapTabOfId(row.Id) == tab;
    };
    for (int tab = 1; tab <= KEYMAP_TABS; ++tab) {
        std::vector<SkinRect> places;
        if (tab <= KEYMAP_TAB_EMULATE) {
            const KeyMapScrollPlaces& bars = KEYMAP_SCROLL_PLACES[tab - 1];
            for (const KeyMapControlPlace& bar : {bars.Library, bars.Rows}) {
                if (&bar == &bars.Library || bars.RowsShown) {
                    places.push_back({bar.X, bar.Y, bar.X + SCROLL_SKIN_CELL, bar.Y + bar.Height});
                }
            }
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!IsHitTested(rows[i]) || !onTab(rows[i], tab)) {
                continue;
            }
            for (const SkinRect& bar : places) {
                EXPECT_FALSE(Overlap(rows[i].Rect, bar)) << "a scroll bar covers " << rows[i].Id;
            }
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                if (IsHitTested(rows[j]) && onTab(rows[j], tab)) {
                    EXPECT_FALSE(Overlap(rows[i].Rect, rows[j].Rect))
                        << rows[i].Id << " and " << rows[j].Id << " on tab " << tab;
                }
            }
        }
    }
}

} // namespace
