/*
 * Wraps an HDC. A context it creates itself it owns, and DeleteDC frees it; an attached one it
 * only borrows. For tracked contexts it keeps four slots (pens, brushes, fonts, bitmaps) that
 * record the object first replaced in each, so RestoreSelections can put them back. Each slot also
 * records the wrapper last selected, so SelectWrapper can return the earlier wrapper instead of a
 * bare handle. Detach forgets all of this without restoring anything.
 */
#include "CDC.h"

namespace {

// The slot of a kind of object, -1 for kinds a context does not select this way.
int SlotOf(HGDIOBJ object) {
    switch (::GetObjectType(object)) {
    case OBJ_PEN:
    // Extended pens share the pen slot.
    case OBJ_EXTPEN:
        return 0;
    case OBJ_BRUSH:
        return 1;
    case OBJ_FONT:
        return 2;
    case OBJ_BITMAP:
        return 3;
    default:
        return -1;
    }
}

} // namespace

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::Attach(HDC dc) {
    // Attach refuses when the object already holds a context or is given null.
    if (m_hDC != nullptr || dc == nullptr) {
        return FALSE;
    }
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = nullptr;
    Tracking = false;
    OwnsDC = false;
    for (Slot& slot : Slots) {
        slot = Slot{};
    }
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC != nullptr) {
        return FALSE;
    }
    m_hDC = ::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr);
    if (m_hDC == nullptr) {
        return FALSE;
    }
    // A context made here is owned and tracked, so the destructor restores its selections and
    // deletes it.
    OwnsDC = true;
    Tracking = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    // Attached contexts are not deleted here; their owner, such as CClientDC, releases them.
    if (!OwnsDC || m_hDC == nullptr) {
        return FALSE;
    }
    // The originals are selected back first, so that the objects selected into the context are
    // freed from it before it is deleted.
    RestoreSelections();
    return ::DeleteDC(Detach());
}

void CDC::RestoreSelections() {
    if (!Tracking || m_hDC == nullptr) {
        return;
    }
    for (Slot& slot : Slots) {
        if (slot.Original != nullptr) {
            ::SelectObject(m_hDC, slot.Original);
        }
        slot = Slot{};
    }
}

HGDIOBJ CDC::SelectHandle(HGDIOBJ object, CGdiObject* wrapper) {
    if (m_hDC == nullptr || object == nullptr) {
        return nullptr;
    }
    HGDIOBJ previous = ::SelectObject(m_hDC, object);
    int index = SlotOf(object);
    // On failure, or for kinds without a slot such as regions, no slot changes; HGDI_ERROR becomes
    // null.
    if (previous == nullptr || previous == HGDI_ERROR || index < 0) {
        return previous == HGDI_ERROR ? nullptr : previous;
    }
    Slot& slot = Slots[index];
    // Only the first replaced object is kept as Original, so later selections cannot overwrite it.
    if (slot.Original == nullptr) {
        slot.Original = previous;
    }
    // Suppose wrapper A's brush is selected and then wrapper B's. The handle replaced equals
    // CurrentHandle, so Previous becomes A; a handle this object did not select leaves it null.
    slot.Previous = slot.CurrentHandle == previous ? slot.Current : nullptr;
    slot.CurrentHandle = object;
    slot.Current = wrapper;
    return previous;
}

CGdiObject* CDC::SelectWrapper(CGdiObject* object, CGdiObject& previousView) {
    if (object == nullptr) {
        return nullptr;
    }
    HGDIOBJ previous = SelectHandle(object->m_hObject, object);
    if (previous == nullptr) {
        return nullptr;
    }
    int index = SlotOf(object->m_hObject);
    if (index >= 0 && Slots[index].Previous != nullptr) {
        return Slots[index].Previous;
    }
    // With no wrapper known, previousView is made to show the bare previous handle, and it is
    // returned.
    previousView.Borrow(previous);
    return &previousView;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                 DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr,
                    sourceX, sourceY, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr,
                        sourceX, sourceY, sourceWidth, sourceHeight, rop);
}

BOOL CDC::DrawState(CPoint point, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush) {
    return ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, point.x,
                        point.y, size.cx, size.cy, flags | DST_BITMAP);
}

int CDC::DrawText(LPCWSTR text, int count, RECT* rect, UINT format) {
    return ::DrawTextW(m_hDC, text, count, rect, format);
}

int CDC::DrawText(const CString& text, RECT* rect, UINT format) {
    return DrawText(text, text.GetLength(), rect, format);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    // An opaque empty text run fills with the background colour without needing a brush.
    COLORREF previous = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
    // The width and height become the right and bottom: x = 10 with a width of 5 gives a right
    // edge of 15.
    RECT rect{x, y, x + width, y + height};
    FillSolidRect(&rect, color);
}
