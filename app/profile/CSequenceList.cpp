/*
 * Keeps a list of text items and, at the same index, a nested child list for each; every method
 * that adds or removes items changes Items and Children together so their lengths stay equal.
 * Methods taking a view index add ViewStartAt to it in 64 bits and check the result against the
 * item count. Reads outside the list give empty values, SetOrAppendItem and InsertItem append
 * instead, and Append and EraseItem move ViewStartAt and CursorPos so the selected row stays on an
 * item. WriteToXml nests each item's child list inside its Item element. ReadFromXml clears the
 * list, sizes it once from the Item IDs, reads each item by ID with a depth limit, then clamps the
 * window fields taken from the file.
 */
#include "CSequenceList.h"

#include "ProfileText.h"
#include "XmlDocument.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Stores window arithmetic done in long long back into the int fields, saturating at the int
// limits instead of wrapping.
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

CSequenceList& CSequenceList::Assign(const CSequenceList& source) {
    if (this != &source) {
        // Copy first: source may live inside this list's own children.
        CSequenceList copy(source);
        *this = std::move(copy);
    }
    return *this;
}

long long CSequenceList::AbsoluteIndex(int viewIndex) const {
    return static_cast<long long>(ViewStartAt) + viewIndex;
}

CSequenceList CSequenceList::NewChild() const {
    // Only the view size carries over; items, window position and playback settings start at their
    // defaults.
    CSequenceList child;
    child.SizeOfView = SizeOfView;
    return child;
}

CString CSequenceList::GetItem(int viewIndex) const {
    // The view index counts from the top row: with ViewStartAt 5, view index 2 reads item 7.
    // Outside the list the result is an empty string.
    const long long index = AbsoluteIndex(viewIndex);
    return InRange(index) ? Items[static_cast<std::size_t>(index)] : CString();
}

CSequenceList CSequenceList::GetChild(int viewIndex) const {
    const long long index = AbsoluteIndex(viewIndex);
    // Returns a copy; outside the list it is a new empty child with this list's view size.
    return InRange(index) ? Children[static_cast<std::size_t>(index)] : NewChild();
}

void CSequenceList::SetChild(int viewIndex, const CSequenceList& list) {
    const long long index = AbsoluteIndex(viewIndex);
    // Outside the list nothing changes: unlike the item setters, this never appends.
    if (InRange(index)) {
        // Assign copies first, so list may be this child itself or one of its descendants.
        Children[static_cast<std::size_t>(index)].Assign(list);
    }
}

void CSequenceList::SetOrAppendItem(int viewIndex, CString text) {
    const long long index = AbsoluteIndex(viewIndex);
    // In range only the text changes, and the item keeps its child list.
    if (InRange(index)) {
        Items[static_cast<std::size_t>(index)] = std::move(text);
    } else {
        Append(std::move(text));
    }
}

void CSequenceList::InsertItem(int viewIndex, CString text) {
    const long long index = AbsoluteIndex(viewIndex);
    // Inside the list the new item goes before the one at that index and gets a fresh child at the
    // same index, keeping Items and Children aligned; any other index appends.
    if (InRange(index)) {
        Items.insert(Items.begin() + index, std::move(text));
        Children.insert(Children.begin() + index, NewChild());
    } else {
        Append(std::move(text));
    }
}

void CSequenceList::Append(CString text) {
    Items.push_back(std::move(text));
    Children.push_back(NewChild());
    // visible counts the items from the top row to the end, the new one included. While they fit
    // in SizeOfView rows the cursor moves to the last of them; otherwise the top moves down just
    // far enough that the new item is the bottom row. With 5 rows and ViewStartAt 0, a third item
    // gives CursorPos 2, and a seventh gives ViewStartAt 2 and CursorPos 4, which is item 6.
    const long long visible = static_cast<long long>(GetCount()) - ViewStartAt;
    const long long rows = SizeOfView;
    if (visible - rows < 1) {
        CursorPos = ClampToInt(visible - 1);
    } else {
        ViewStartAt = ClampToInt(static_cast<long long>(ViewStartAt) + (visible - rows));
        CursorPos = ClampToInt(rows - 1);
    }
}

void CSequenceList::EraseItem(int viewIndex) {
    if (Items.empty()) {
        return;
    }
    long long index = AbsoluteIndex(viewIndex);
    // A view index outside the list erases the last item.
    if (!InRange(index)) {
        index = GetCount() - 1;
    }
    Items.erase(Items.begin() + index);
    Children.erase(Children.begin() + index);
    if (Items.empty()) {
        ViewStartAt = 0;
        CursorPos = 0;
        return;
    }
    // Pulls the top back onto the last item when it now points past the shortened list.
    if (ViewStartAt >= GetCount()) {
        ViewStartAt = GetCount() - 1;
    }
    // remaining counts the items from the top row down, and the cursor may not go below the last
    // of them. With 6 items, ViewStartAt 4 and CursorPos 1, erasing item 5 leaves one row and
    // moves CursorPos to 0.
    const long long remaining = static_cast<long long>(GetCount()) - ViewStartAt;
    if (CursorPos >= remaining) {
        CursorPos = ClampToInt(remaining - 1);
    }
}

// Restores the window position and playback defaults as well; SizeOfView is kept.
void CSequenceList::Clear() {
    Items.clear();
    Children.clear();
    ViewStartAt = 0;
    CursorPos = 0;
    Cycles = LIST_DEFAULT_CYCLES;
    IsAutoInterval = false;
    Delay = LIST_DEFAULT_DELAY;
    PlayMode = PLAY_MODE_LOOP;
}

void CSequenceList::KeepFirstItems(int count) {
    // A negative count, or one not below the item count, leaves the list as it is.
    if (count < 0 || count >= GetCount()) {
        return;
    }
    Items.resize(static_cast<std::size_t>(count));
    Children.resize(static_cast<std::size_t>(count));
    // The window fields may now point past the shortened list.
    KeepWindowInside();
}

void CSequenceList::ScrollTo(int index) {
    if (Items.empty()) {
        ViewStartAt = 0;
        CursorPos = 0;
        return;
    }
    // index is absolute and is clamped to the list. An item already in the window only moves the
    // cursor; any other item becomes the top row. With ViewStartAt 10 and 5 rows, index 12 gives
    // CursorPos 2, and index 20 gives ViewStartAt 20 and CursorPos 0.
    index = std::clamp(index, 0, GetCount() - 1);
    const long long windowEnd = static_cast<long long>(ViewStartAt) + SizeOfView;
    if (ViewStartAt <= index && index < windowEnd) {
        CursorPos = index - ViewStartAt;
    } else {
        ViewStartAt = index;
        CursorPos = 0;
    }
}

int CSequenceList::FindItem(const CString& text) const {
    const auto found = std::find(Items.begin(), Items.end(), text);
    return found == Items.end() ? -1 : static_cast<int>(found - Items.begin());
}

bool CSequenceList::IsEqual(const CSequenceList& other) const {
    // Compares texts and playback settings only: child lists and window fields do not count.
    return Items == other.Items && Cycles == other.Cycles &&
           IsAutoInterval == other.IsAutoInterval && Delay == other.Delay &&
           PlayMode == other.PlayMode;
}

void CSequenceList::SelectOrAppend(const CSequenceList& content) {
    // A child equal by IsEqual only needs its row selected; i is an absolute index, which is what
    // ScrollTo takes.
    for (std::size_t i = 0; i < Children.size(); ++i) {
        if (Children[i].IsEqual(content)) {
            ScrollTo(static_cast<int>(i));
            return;
        }
    }
    // Copy first: appending may move the children, and content may be one of their own.
    CSequenceList copy(content);
    SetOrAppendItem(APPEND_ENTRY_INDEX, DEFAULT_ENTRY_NAME);
    // The copy replaces the new item's child whole, so its window fields are content's and not
    // NewChild's.
    Children.back() = std::move(copy);
}

bool CSequenceList::WriteToXml(CXmlDocument& document) const {
    // Attributes apply to the element just added. EnterElement then puts the Item elements inside
    // it, and each item's child list goes inside its Item element. IDs are positions 0, 1, 2 and
    // so on, which lets ItemCountOf skip sorting when the list is read back.
    document.AddElement(LIST_ELEMENT);
    document.SetAttributeInt(u"SizeOfView", SizeOfView);
    document.SetAttributeInt(u"ViewStartAt", ViewStartAt);
    document.SetAttributeInt(u"CursorPos", CursorPos);
    document.SetAttributeInt(u"Cycles", Cycles);
    document.SetAttributeInt(u"IsAutoInterval", IsAutoInterval ? 1 : 0);
    document.SetAttributeInt(u"Delay", Delay);
    document.SetAttributeInt(u"PlayMode", PlayMode);
    document.EnterElement();
    for (std::size_t i = 0; i < Items.size(); ++i) {
        document.AddElement(ITEM_ELEMENT);
        document.SetAttributeInt(u"ID", static_cast<int>(i));
        document.SetAttributeTextAt(document.CurrentPosition, u"t1", Items[i]);
        document.EnterElement();
        Children[i].WriteToXml(document);
        document.LeaveElement();
    }
    document.LeaveElement();
    return true;
}

bool CSequenceList::ReadFromXml(CXmlDocument& document) {
    ListReadLimits limits;
    return ReadFromXml(document, limits);
}

bool CSequenceList::ReadFromXml(CXmlDocument& document, ListReadLimits& limits) {
    Clear();
    // No List element leaves the list cleared and still counts as success.
    if (!document.FindNextElement(LIST_ELEMENT)) {
        return true;
    }
    ReadAttributes(document);
    const std::vector<int> ids = ItemIdsFromXml(document, document.CurrentPosition);
    const int count = ItemCountOf(ids);
    // IDs missing from the file leave empty items whose child lists are default-constructed.
    Items.resize(static_cast<std::size_t>(count));
    Children.resize(static_cast<std::size_t>(count));
    document.EnterElement();
    // The item elements in the order in which ItemIdsFromXml found them.
    for (const int id : ids) {
        // Each Item element is consumed whether or not its ID is used, keeping ids in step with
        // the elements; fewer elements than IDs ends the loop.
        if (!document.FindNextElement(ITEM_ELEMENT)) {
            break;
        }
        // IDs at or above count are skipped, including those that ItemIdsFromXml turned into
        // LIST_MAX_ITEMS.
        if (id < count) {
            ReadItem(document, id, limits);
        }
    }
    document.LeaveElement();
    // The window fields came from the file unchecked, so they are clamped only now that the item
    // count is known.
    KeepWindowInside();
    return true;
}

void CSequenceList::ReadAttributes(const CXmlDocument& document) {
    // Values are taken as the file gives them.
    SizeOfView = AttributeInt(document, u"SizeOfView");
    ViewStartAt = AttributeInt(document, u"ViewStartAt");
    CursorPos = AttributeInt(document, u"CursorPos");
    Cycles = AttributeInt(document, u"Cycles");
    IsAutoInterval = AttributeInt(document, u"IsAutoInterval") != 0;
    Delay = AttributeInt(document, u"Delay");
    PlayMode = AttributeInt(document, u"PlayMode");
}

// The IDs of the item elements of the list element at listPosition, in their order; an ID
// that no list can hold (negative, or beyond the largest usable list) is LIST_MAX_ITEMS.
std::vector<int> CSequenceList::ItemIdsFromXml(const CXmlDocument& document, int listPosition) {
    std::vector<int> ids;
    // Walks the list element's children by FirstChild and NextSibling, where 0 ends the chain;
    // children that are not Item elements are skipped.
    for (int child = document.ElementTable[listPosition].FirstChild; child != 0;
         child = document.ElementTable[child].NextSibling) {
        if (document.GetElementName(child) == ITEM_ELEMENT) {
            const int id = ParseDecimalInt(document.GetAttributeTextAt(child, u"ID"));
            ids.push_back(id >= 0 && id < LIST_MAX_ITEMS ? id : LIST_MAX_ITEMS);
        }
    }
    return ids;
}

// Items are placed by their ID, and IDs that the file skips give empty items; but a list gets
// no item at or beyond ListItemBound of the number of its distinct IDs, so that repeating an ID
// asks for no more items. The list is sized once: growing it item by item would leave it up to
// twice as large as it needs.
int CSequenceList::ItemCountOf(const std::vector<int>& ids) {
    // The program's own files number the items 0, 1, 2 and so on: already distinct and sorted.
    std::vector<int> sorted;
    const std::vector<int>* distinct = &ids;
    // A pair that is not strictly increasing means the IDs repeat or are out of order. For
    // example, {0, 2, 1} or {0, 2, 2} gets a sorted copy without duplicates, while {0, 1, 2} is
    // used as it is.
    if (std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) != ids.end()) {
        sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        distinct = &sorted;
    }
    // Everything before usable is an ID a list can hold, so its length is the number of distinct
    // usable IDs.
    const auto usable = std::lower_bound(distinct->begin(), distinct->end(), LIST_MAX_ITEMS);
    const int limit = ListItemBound(static_cast<int>(usable - distinct->begin()));
    const auto beyond = std::lower_bound(distinct->begin(), usable, limit);
    // The count is one past the largest ID below limit, or 0 when there is none. With distinct IDs
    // {0, 5} both below limit, the list gets 6 items, and items 1 to 4 are empty.
    return beyond == distinct->begin() ? 0 : *(beyond - 1) + 1;
}

void CSequenceList::ReadItem(CXmlDocument& document, int id, ListReadLimits& limits) {
    Items[static_cast<std::size_t>(id)] = CString(document.GetAttributeText(u"t1"));
    CSequenceList child;
    // At LIST_MAX_DEPTH the item keeps an empty child and nothing inside its Item element is read.
    // Entering the Item element makes the child look for its List element inside this item only.
    if (limits.Depth < LIST_MAX_DEPTH) {
        document.EnterElement();
        ++limits.Depth;
        child.ReadFromXml(document, limits);
        // Depth goes back down after the child, so every sibling item starts at the same depth.
        --limits.Depth;
        document.LeaveElement();
    }
    Children[static_cast<std::size_t>(id)] = std::move(child);
}

// Window fields from a file index the list dialogs' rows: keep them inside the list and
// inside the largest window the dialogs show.
void CSequenceList::KeepWindowInside() {
    // SizeOfView is clamped first because CursorPos is bounded by it. With 4 items and 3 rows,
    // ViewStartAt 9 becomes 3 and CursorPos 7 becomes 2; an empty list gets ViewStartAt 0.
    SizeOfView = std::clamp(SizeOfView, 0, LIST_MAX_VIEW_ROWS);
    ViewStartAt = std::clamp(ViewStartAt, 0, std::max(GetCount() - 1, 0));
    CursorPos = std::clamp(CursorPos, 0, std::max(SizeOfView - 1, 0));
}
