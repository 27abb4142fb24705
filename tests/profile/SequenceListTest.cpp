/*
 * Unit tests of CSequenceList. They cover its defaults, and how appending, setting, inserting,
 * erasing and scrolling move the window, which is a top item ViewStartAt plus a cursor row
 * CursorPos among SizeOfView rows. They also cover how lists compare, copy and select entries, and
 * that extreme window values leave items and children paired. Lists are built only by appending
 * through the two helpers, so each starts with its newest item selected. Tests that need another
 * window call ScrollTo or set the fields directly.
 */
#include "CSequenceList.h"
#include "ProfileAssertions.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Each item goes through the same append a user makes, so the window ends on the last item, as any
// append leaves it.
CSequenceList ListOf(int sizeOfView, std::vector<const char16_t*> items) {
    CSequenceList list;
    list.SizeOfView = sizeOfView;
    for (const char16_t* item : items) {
        list.SetOrAppendItem(APPEND_ROW_INDEX, item);
    }
    return list;
}

// Item i has the text of i, so an item's text tells its index when a test checks which one was
// erased or selected.
CSequenceList Numbered(int sizeOfView, int count) {
    CSequenceList list;
    list.SizeOfView = sizeOfView;
    for (int i = 0; i < count; ++i) {
        CString item;
        item.Format(u"%d", i);
        list.SetOrAppendItem(APPEND_ROW_INDEX, item);
    }
    return list;
}

void ExpectWindow(const CSequenceList& list, int viewStartAt, int cursorPos) {
    EXPECT_EQ(list.ViewStartAt, viewStartAt);
    EXPECT_EQ(list.CursorPos, cursorPos);
}

} // namespace

// Clear brings the playback fields back to these values but keeps SizeOfView, as the Assign test
// shows.
TEST(SequenceList, StartsAsDefaultList) {
    const CSequenceList list;
    EXPECT_EQ(list.SizeOfView, 0);
    ExpectWindow(list, 0, 0);
    EXPECT_EQ(list.Cycles, 1);
    EXPECT_FALSE(list.IsAutoInterval);
    EXPECT_EQ(list.Delay, 30);
    EXPECT_EQ(list.PlayMode, PLAY_MODE_LOOP);
}

// On an empty list, GetItem gives empty text and GetChild gives an empty list that still carries
// the parent's rows (9 here). Erasing and scrolling leave the window at 0, 0.
TEST(SequenceList, EmptyListAnswersEmpty) {
    CSequenceList list;
    list.SizeOfView = 9;
    EXPECT_TRUE(list.GetItem(0).IsEmpty());
    const CSequenceList child = list.GetChild(0);
    EXPECT_EQ(child.GetCount(), 0);
    EXPECT_EQ(child.SizeOfView, 9);
    list.EraseItem(0);
    EXPECT_EQ(list.GetCount(), 0);
    list.ScrollTo(5);
    ExpectWindow(list, 0, 0);
}

// With 9 rows, the tenth append puts item 9 at top 1 plus cursor 8, the last of the nine rows that
// show items 1 to 9.
TEST(SequenceList, AppendKeepsNewItemSelected) {
    CSequenceList list = Numbered(9, 1);
    ExpectWindow(list, 0, 0);
    list = Numbered(9, 10);
    ExpectWindow(list, 1, 8);
    EXPECT_EQ(list.GetItem(list.CursorPos), u"9");
    // A window of no rows still names the new item through the sum.
    list = Numbered(0, 1);
    ExpectWindow(list, 1, -1);
    list.SetOrAppendItem(APPEND_ROW_INDEX, u"x");
    ExpectWindow(list, 2, -1);
    // Children created by appending take the list's rows.
    EXPECT_EQ(Numbered(6, 2).Children[1].SizeOfView, 6);
}

// The window is reset first so that row 1 names item 1. Setting a row in range keeps that item's
// child and the window.
TEST(SequenceList, SetOrAppendInRangeReplacesOnlyText) {
    CSequenceList list = ListOf(9, {u"A", u"B"});
    list.Children[1].SetOrAppendItem(APPEND_ROW_INDEX, u"row");
    list.ScrollTo(0);
    list.SetOrAppendItem(1, u"C");
    EXPECT_EQ(list.Items[1], u"C");
    EXPECT_EQ(list.Children[1].GetCount(), 1);
    ExpectWindow(list, 0, 0);
    // A negative absolute index counts as past the end.
    list.SetOrAppendItem(-1, u"D");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.Items[2], u"D");
}

// Inserting at row 0 shifts A and its child to index 1, and gives X a fresh child with the list's
// 9 rows.
TEST(SequenceList, InsertItem) {
    CSequenceList list = ListOf(9, {u"A", u"B"});
    list.Children[0].SetOrAppendItem(APPEND_ROW_INDEX, u"row");
    list.ScrollTo(0);
    list.InsertItem(0, u"X");
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.Items[0], u"X");
    EXPECT_EQ(list.Items[1], u"A");
    EXPECT_EQ(list.Children[0].GetCount(), 0);
    EXPECT_EQ(list.Children[0].SizeOfView, 9);
    EXPECT_EQ(list.Children[1].GetCount(), 1);
    ExpectWindow(list, 0, 0);
    // Row 7 is past the three items, so Z lands at index 3 and the cursor follows it.
    list.InsertItem(7, u"Z");
    EXPECT_EQ(list.Items[3], u"Z");
    ExpectWindow(list, 0, 3);
}

// A row past the end erases the last item, C, and its child goes with it.
TEST(SequenceList, EraseItem) {
    CSequenceList list = ListOf(9, {u"A", u"B", u"C"});
    list.EraseItem(50);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Items[1], u"B");
    EXPECT_EQ(list.Children.size(), 2u);

    CSequenceList single = ListOf(9, {u"A"});
    single.EraseItem(0);
    ExpectWindow(single, 0, 0);

    // Top 9 plus row 0 names item 9, the last one. Erasing it leaves 9 items, so the top steps
    // back to 8, the new last item.
    CSequenceList ten = Numbered(9, 10);
    ten.ViewStartAt = 9;
    ten.CursorPos = 0;
    ten.EraseItem(0);
    ExpectWindow(ten, 8, 0);
    EXPECT_EQ(ten.Items.back(), u"8");
}

// ScrollTo clamps to 0 and to the last item, 19. An item inside the shown rows moves only the
// cursor. An item past them becomes the top, with the cursor at 0.
TEST(SequenceList, ScrollTo) {
    CSequenceList list = Numbered(9, 20);
    list.ScrollTo(-3);
    ExpectWindow(list, 0, 0);
    list.ScrollTo(4);
    ExpectWindow(list, 0, 4);
    list.ScrollTo(25);
    ExpectWindow(list, 19, 0);
    list.ScrollTo(12);
    ExpectWindow(list, 12, 0);
}

// FindItem matches case exactly, gives the first match, and gives -1 when there is none.
TEST(SequenceList, FindItemIsExactAndFirst) {
    const CSequenceList list = ListOf(9, {u"A", u"b", u"A"});
    EXPECT_EQ(list.FindItem(u"A"), 0);
    EXPECT_EQ(list.FindItem(u"B"), -1);
    EXPECT_EQ(list.FindItem(u"a"), -1);
}

// IsEqual ignores rows, window and child contents, since b differs in all three. It does compare
// playback fields and item text.
TEST(SequenceList, IsEqualComparesRowsAndPlayback) {
    CSequenceList a = ListOf(9, {u"A", u"B"});
    CSequenceList b = ListOf(6, {u"A", u"B"});
    b.ScrollTo(0);
    b.Children[0].SetOrAppendItem(APPEND_ROW_INDEX, u"other");
    EXPECT_TRUE(a.IsEqual(b));
    b.Delay = 31;
    EXPECT_FALSE(a.IsEqual(b));
    b.Delay = a.Delay;
    b.Items[1] = u"b";
    EXPECT_FALSE(a.IsEqual(b));
}

// Each entry is named "default", with the given list copied as its child (rows 6). An equal list
// already present is selected, not appended again.
TEST(SequenceList, SelectOrAppend) {
    CSequenceList library;
    library.SizeOfView = 9;
    const CSequenceList first = ListOf(6, {u"A"});
    const CSequenceList second = ListOf(6, {u"B"});
    library.SelectOrAppend(first);
    library.SelectOrAppend(first);
    ASSERT_EQ(library.GetCount(), 1);
    EXPECT_EQ(library.Items[0], u"default");
    EXPECT_EQ(library.Children[0].SizeOfView, 6);
    library.SelectOrAppend(second);
    ASSERT_EQ(library.GetCount(), 2);
    EXPECT_EQ(library.Items[1], u"default");
    library.SelectOrAppend(first);
    EXPECT_EQ(library.ViewStartAt + library.CursorPos, 0);
}

TEST(SequenceList, AssignCopiesWindowAndClearKeepsRows) {
    CSequenceList source = Numbered(6, 8);
    source.Delay = 7;
    CSequenceList copy;
    copy.Assign(source);
    EXPECT_TRUE(ListsIdentical(copy, source));
    copy.Children[0].SetOrAppendItem(APPEND_ROW_INDEX, u"deep");
    EXPECT_EQ(source.Children[0].GetCount(), 0);
    copy.Clear();
    EXPECT_EQ(copy.SizeOfView, 6);
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.Delay, 30);
}

// Assigning from the list itself, or from its own child, must read the source before it overwrites
// the source's storage.
TEST(SequenceList, AssignFromItselfOrItsOwnChildKeepsTheData) {
    CSequenceList library = ListOf(9, {u"entry"});
    library.Children[0] = ListOf(9, {u"A Down", u"<30 ms>", u"A UP"});
    const CSequenceList expectedChild = library.Children[0];

    library.Assign(library);
    EXPECT_EQ(library.GetCount(), 1);
    EXPECT_TRUE(ListsIdentical(library.Children[0], expectedChild));

    library.Assign(library.Children[0]);
    EXPECT_TRUE(ListsIdentical(library, expectedChild));

    CSequenceList nested = ListOf(9, {u"entry"});
    nested.Children[0] = ListOf(9, {u"row"});
    // The child stored is the list as it was before the call, so one extra level of nesting
    // appears.
    nested.SetChild(0, nested);
    EXPECT_EQ(nested.Children[0].Items[0], u"entry");
    EXPECT_EQ(nested.Children[0].Children[0].Items[0], u"row");

    CSequenceList selecting = ListOf(9, {u"entry"});
    selecting.Children[0] = ListOf(9, {u"row"});
    selecting.Children[0].Children[0] = ListOf(9, {u"deep"});
    selecting.SelectOrAppend(selecting.Children[0].Children[0]);
    EXPECT_EQ(selecting.Children[1].Items[0], u"deep");
}

// Window fields can hold anything a caller or a file put there: the arithmetic must not
// overflow (the sanitizers check).
TEST(SequenceList, ExtremeWindowValuesDoNotOverflow) {
    for (const int value : {INT_MIN, INT_MIN + 1, -1, INT_MAX - 1, INT_MAX}) {
        for (const int rows : {INT_MIN, 0, 9, INT_MAX}) {
            CSequenceList list = ListOf(9, {u"A", u"B"});
            list.ViewStartAt = value;
            list.CursorPos = value;
            list.SizeOfView = rows;
            // Each call meets the extreme values before any earlier call could clamp them. The
            // only thing checked is that items and children stay paired.
            list.GetItem(APPEND_ENTRY_INDEX);
            list.GetChild(value);
            list.SetOrAppendItem(APPEND_ROW_INDEX, u"C");
            // ViewStartAt is set again because the append before may have moved it.
            list.ViewStartAt = value;
            list.InsertItem(value, u"D");
            list.ScrollTo(1);
            list.ViewStartAt = value;
            list.EraseItem(value);
            EXPECT_EQ(list.Items.size(), list.Children.size());
        }
    }
}
