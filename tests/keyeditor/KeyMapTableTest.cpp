// The key settings dialog's element table against its shape rules: which ids each tab has,
// how many elements each model gets, the order that painting, lookup and repainting by id
// rely on, that every element can be reached by the pointer, and the panels that only the
// pictures show.
#include "KeyMapElements.h"

#include "ZelvoHWI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The elements that a model's dialog fills, in slot order.
std::vector<SkinElementEntry> RowsOf(int modelType) {
    std::vector<SkinElementEntry> rows;
    // Only the first KEYMAP_ELEMENT_COUNT slots are read, so the panels stored past them never
    // show up here, and rows that report IsEmpty are dropped while the rest keep their slot order.
    for (const SkinElementEntry& row : KeyMapElements(modelType).first(KEYMAP_ELEMENT_COUNT)) {
        if (!row.IsEmpty()) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Every element: the wireless backlit model has all.
std::vector<SkinElementEntry> AllRows() {
    // Of the models counted in EachModelFillsItsCountOfSlots, this one expects the most rows, 214.
    return RowsOf(DEVICE_TYPE_ULVO_BLE);
}

bool IsHitTested(const SkinElementEntry& row) {
    // Labels are the only kind left out of the cover check below; any other kind counts as
    // reachable by the pointer.
    return row.Kind != SkinElementKind::Label;
}

bool Overlap(const SkinRect& a, const SkinRect& b) {
    // Rectangles are taken as half-open, so two that only share an edge, such as a.Right == b.Left
    // == 100, do not overlap.
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

int CountOnTab(const std::vector<SkinElementEntry>& rows, int tab, SkinElementKind kind) {
    // KeyMapTabOfId gives 0 for the common elements, so tab 0 counts the ones every page shows.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const SkinElementEntry& r) {
        return KeyMapTabOfId(r.Id) == tab && r.Kind == kind;
    }));
}

TEST(KeyMapTable, EachModelFillsItsCountOfSlots) {
    // The value 7 has no device constant here and expects the same 192 rows as DEVICE_TYPE_NONE
    // and DEVICE_TYPE_S.
    const std::map<int, int> expected{{DEVICE_TYPE_ULVO_BLE, 214}, {DEVICE_TYPE_S_BLE, 198},
                                      {DEVICE_TYPE_S, 192},        {DEVICE_TYPE_ULVO, 208},
                                      {DEVICE_TYPE_NONE, 192},     {7, 192}};
    for (const auto& [model, count] : expected) {
        EXPECT_EQ(static_cast<int>(RowsOf(model).size()), count) << "model " << model;
        EXPECT_LE(count, KEYMAP_ELEMENT_COUNT);
        // The elements fill the first slots; the rest stay empty (Id -1).
        const auto table = KeyMapElements(model);
        // Together with the size check above, this shows that every one of the first count slots
        // is filled. There are count non-empty rows in all, and none of them lies at or past slot
        // count.
        for (int slot = count; slot < KEYMAP_ELEMENT_COUNT; ++slot) {
            EXPECT_EQ(table[slot].Id, -1) << "model " << model << " slot " << slot;
        }
    }
}

TEST(KeyMapTable, FunctionTabOffersTheModelsButtons) {
    // Each wireless model expects 6 more function buttons than its wired partner: 18 against 12,
    // and 34 against 28.
    const std::map<int, int> expected{{DEVICE_TYPE_S, 12},
                                      {DEVICE_TYPE_S_BLE, 18},
                                      {DEVICE_TYPE_ULVO, 28},
                                      {DEVICE_TYPE_ULVO_BLE, 34}};
    for (const auto& [model, count] : expected) {
        EXPECT_EQ(CountOnTab(RowsOf(model), KEYMAP_TAB_FUNCTION, SkinElementKind::CodeButton),
                  count)
            << "model " << model;
    }
}

TEST(KeyMapTable, CommonElementsComeFirstThenTheTabsInOrder) {
    // lastTab starts at 0 so the common elements may lead the table. The check fails as soon as an
    // id of a lower tab follows one of a higher tab.
    int lastTab = 0;
    const auto rows = AllRows();
    for (const SkinElementEntry& row : rows) {
        const int tab = KeyMapTabOfId(row.Id);
        EXPECT_GE(tab, lastTab) << "id " << row.Id;
        EXPECT_LE(tab, KEYMAP_TABS) << "id " << row.Id;
        // The page that shows the element is its tab's.
        EXPECT_EQ(row.Page, tab == 0 ? SKIN_EVERY_PAGE : tab - 1) << "id " << row.Id;
        lastTab = tab;
    }
    // These kinds add up to 24 common elements: 4 buttons, 7 tabs, 1 close box and 12 labels.
    const std::map<SkinElementKind, int> common{{SkinElementKind::Button, 4},
                                                {SkinElementKind::Tab, 7},
                                                {SkinElementKind::CloseBox, 1},
                                                {SkinElementKind::Label, 12}};
    for (const auto& [kind, count] : common) {
        EXPECT_EQ(CountOnTab(rows, 0, kind), count);
    }
    // The list rows differ per tab: 9 on the single tab and 18 on each of the macro and emulate
    // tabs.
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_SINGLE, SkinElementKind::ListRow), 9);
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_MACRO, SkinElementKind::ListRow), 18);
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_EMULATE, SkinElementKind::ListRow), 18);
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_MULTIMEDIA, SkinElementKind::CodeButton), 18);
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_MOUSE, SkinElementKind::CodeButton), 13);
    EXPECT_EQ(CountOnTab(rows, KEYMAP_TAB_POWER, SkinElementKind::CodeButton), 3);
}

TEST(KeyMapTable, OnlyTwoIdsRepeatAndTheFirstIsTheOneFound) {
    const auto all = AllRows();
    // The pointers point into all, which outlives the map. Rows are pushed in table order, so
    // front() is the earliest slot holding that id.
    std::map<int, std::vector<const SkinElementEntry*>> byId;
    for (const SkinElementEntry& row : all) {
        byId[row.Id].push_back(&row);
    }
    std::vector<int> repeated;
    for (const auto& [id, rows] : byId) {
        if (rows.size() > 1) {
            repeated.push_back(id);
        }
    }
    // std::map walks its ids in ascending order, so repeated comes out sorted and can be compared
    // with {262, 351} as written.
    EXPECT_EQ(repeated, (std::vector<int>{262, 351}));
    // Checking the caption of front() pins which of the two rows with that id sits first in the
    // table.
    EXPECT_EQ(std::u16string(byId[262].front()->Caption.En), u"Auto delay");
    EXPECT_EQ(std::u16string(byId[351].front()->Caption.En), u"Delay");
}

// Painting and the scroll handler repaint these ranges slot by slot: they must lie in
// consecutive slots for every model.
TEST(KeyMapTable, RepaintedRangesLieInConsecutiveSlots) {
    // The ranges are inclusive; {121, 126}, for example, covers six ids.
    const std::pair<int, int> ranges[] = {{121, 126}, {141, 143}, {221, 229},
                                          {241, 249}, {321, 329}, {341, 349}};
    // Every integer model value from DEVICE_TYPE_NONE up to DEVICE_TYPE_ULVO is checked, whether
    // or not it is named.
    for (int model = DEVICE_TYPE_NONE; model <= DEVICE_TYPE_ULVO; ++model) {
        const auto rows = RowsOf(model);
        for (const auto& [first, last] : ranges) {
            const auto start =
                std::find_if(rows.begin(), rows.end(),
                             [first](const SkinElementEntry& r) { return r.Id == first; });
            // ASSERT ends the test here, because start is dereferenced below.
            ASSERT_NE(start, rows.end());
            for (int id = first; id <= last; ++id) {
                // This bound is checked before the dereference. If id 121 were the last row, id
                // 122 would fail here instead of reading past the end.
                ASSERT_LT(start + (id - first), rows.end());
                EXPECT_EQ((start + (id - first))->Id, id) << "model " << model;
            }
        }
    }
}

TEST(KeyMapTable, TextsAndCodesSitWhereTheKindSays) {
    // These four ids are the only rows whose TextVisible must be false; every other row must have
    // it true.
    const std::set<int> stopLabels{155, 160, 268, 353};
    for (const SkinElementEntry& row : AllRows()) {
        SCOPED_TRACE(row.Id);
        const int tab = KeyMapTabOfId(row.Id);
        const bool label = row.Kind == SkinElementKind::Label;
        const bool code = row.Kind == SkinElementKind::CodeButton;
        // Code buttons without a label over them carry their legend, for the pictures only.
        const bool legend = code && (tab == KEYMAP_TAB_MULTIMEDIA || tab == KEYMAP_TAB_FUNCTION);
        // Only labels carry a caption, and they carry it in both languages.
        EXPECT_EQ(row.Caption.Zh != nullptr, label);
        EXPECT_EQ(row.Caption.En != nullptr, label);
        EXPECT_EQ(row.Legend != nullptr, legend);
        // A Code of -1 means no code, and only code buttons may hold one.
        EXPECT_EQ(row.Code != -1, code);
        const bool tipped = code && tab != KEYMAP_TAB_MOUSE;
        // A tip counts only when both languages are present; every code button off the mouse tab
        // needs one.
        EXPECT_EQ(row.Tip.Zh != nullptr && row.Tip.En != nullptr, tipped);
        // KEYMAP_ROW_FONT is used by list rows and by nothing else.
        EXPECT_EQ(row.FontIndex == KEYMAP_ROW_FONT, row.Kind == SkinElementKind::ListRow);
        // Only rows with the id KEYMAP_ID_SINGLE start selected.
        EXPECT_EQ(row.Selected, row.Id == KEYMAP_ID_SINGLE);
        EXPECT_EQ(row.TextVisible, stopLabels.count(row.Id) == 0);
    }
}

TEST(KeyMapTable, EveryElementLiesOnThePicture) {
    // The whole table is walked, panels past the slots included; only rows of kind None are
    // skipped.
    for (const SkinElementEntry& row : KeyMapElements(DEVICE_TYPE_ULVO_BLE)) {
        if (row.Kind == SkinElementKind::None) {
            continue;
        }
        SCOPED_TRACE(row.Id);
        // Each rectangle must have a positive width and height.
        EXPECT_LT(row.Rect.Left, row.Rect.Right);
        EXPECT_LT(row.Rect.Top, row.Rect.Bottom);
        EXPECT_GE(row.Rect.Left, 0);
        EXPECT_GE(row.Rect.Top, 0);
        // Right may equal KEYMAP_SKIN_WIDTH and Bottom may equal KEYMAP_SKIN_HEIGHT, since the
        // rectangles are half-open.
        EXPECT_LE(row.Rect.Right, KEYMAP_SKIN_WIDTH);
        EXPECT_LE(row.Rect.Bottom, KEYMAP_SKIN_HEIGHT);
    }
}

// No element under another on the same tab, and no scroll bar over an element: the click
// rule takes the first element in table order, so one covered would never be reached.
TEST(KeyMapTable, HitTestedElementsAndScrollBarsDoNotCoverEachOther) {
    const auto rows = AllRows();
    // Common elements take part on every tab.
    auto onTab = [](const SkinElementEntry& row, int tab) {
        return KeyMapTabOfId(row.Id) == 0 || KeyMapTabOfId(row.Id) == tab;
    };
    for (int tab = 1; tab <= KEYMAP_TABS; ++tab) {
        std::vector<SkinRect> places;
        // Only the tabs up to KEYMAP_TAB_EMULATE have scroll places, and KEYMAP_SCROLL_PLACES is
        // indexed by tab - 1.
        if (tab <= KEYMAP_TAB_EMULATE) {
            const KeyMapScrollPlaces& bars = KEYMAP_SCROLL_PLACES[tab - 1];
            for (const KeyMapControlPlace& bar : {bars.Library, bars.Rows}) {
                if (&bar == &bars.Library || bars.RowsShown) {
                    // A bar is SCROLL_SKIN_CELL wide and runs the height of its place.
                    places.push_back({bar.X, bar.Y, bar.X + SCROLL_SKIN_CELL, bar.Y + bar.Height});
                }
            }
        }
        // Starting j at i + 1 compares each pair of hit-tested rows once.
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

// The panels that only the pictures show lie past the element slots, each on its tab's page:
// one behind each list window's rows, one behind each edit box in both languages' places.
TEST(KeyMapTable, PanelsLieBehindTheListsAndEditBoxes) {
    // The DEVICE_TYPE_S table is used, and its panels are the entries from KEYMAP_ELEMENT_COUNT to
    // the end.
    const auto table = KeyMapElements(DEVICE_TYPE_S);
    const auto panels = table.subspan(KEYMAP_ELEMENT_COUNT);
    // Containment is inclusive, so a rectangle that fills its panel exactly counts as held.
    auto holds = [](const SkinRect& outer, const SkinRect& inner) {
        return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
               outer.Bottom >= inner.Bottom;
    };
    // The check passes when any panel of that kind on that page contains the rectangle.
    auto panelHolds = [&](SkinElementKind kind, int page, const SkinRect& rect) {
        return std::any_of(panels.begin(), panels.end(), [&](const SkinElementEntry& panel) {
            return panel.Kind == kind && panel.Page == page && holds(panel.Rect, rect);
        });
    };
    for (const SkinElementEntry& panel : panels) {
        // Every panel has id 0 and is one of the two panel kinds.
        EXPECT_EQ(panel.Id, 0);
        EXPECT_TRUE(panel.Kind == SkinElementKind::ListArea ||
                    panel.Kind == SkinElementKind::EditPlace);
    }
    for (const SkinElementEntry& row : RowsOf(DEVICE_TYPE_S)) {
        if (row.Kind == SkinElementKind::ListRow) {
            // A list row is held only by a ListArea on its own page, not by one on another page.
            EXPECT_TRUE(panelHolds(SkinElementKind::ListArea, row.Page, row.Rect)) << row.Id;
        }
    }
    auto rectOf = [](const KeyMapControlPlace& p) {
        return SkinRect{p.X, p.Y, p.X + p.Width, p.Y + p.Height};
    };
    // Page 1 needs panels behind the cycles and delay edits, and page 2 only behind the cycles
    // edit. Both the zh and en places of each must be covered.
    const std::pair<int, KeyMapControlPlace> edits[] = {
        {0, KEYMAP_COMBO_EDIT},     {1, KEYMAP_CYCLES_EDIT_ZH}, {1, KEYMAP_CYCLES_EDIT_EN},
        {1, KEYMAP_DELAY_EDIT_ZH},  {1, KEYMAP_DELAY_EDIT_EN},  {2, KEYMAP_CYCLES_EDIT_ZH},
        {2, KEYMAP_CYCLES_EDIT_EN},
    };
    for (const auto& [page, place] : edits) {
        // The page and X are printed so that a failure tells the places apart.
        EXPECT_TRUE(panelHolds(SkinElementKind::EditPlace, page, rectOf(place)))
            << page << " " << place.X;
    }
}

} // namespace
