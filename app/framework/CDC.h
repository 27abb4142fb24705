// CDC: a device context. A context that the object makes (CreateCompatibleDC, or the
// CPaintDC and CClientDC kinds) gets back the objects it held before, and is released,
// when the object goes, so nothing selected through it stays selected; an attached
// context is only borrowed and left as it is.
#pragma once

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CPen.h"
#include "CString.h"
#include "Geometry.h"

class CDC {
  public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    BOOL Attach(HDC dc);
    HDC Detach();
    // A memory context compatible with the given one (the screen when null).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // Each returns the object that was selected before, to select back; null on failure.
    CPen* SelectObject(CPen* pen) { return static_cast<CPen*>(SelectWrapper(pen, PreviousPen)); }
    CBrush* SelectObject(CBrush* brush) {
        return static_cast<CBrush*>(SelectWrapper(brush, PreviousBrush));
    }
    CFont* SelectObject(CFont* font) {
        return static_cast<CFont*>(SelectWrapper(font, PreviousFont));
    }
    CBitmap* SelectObject(CBitmap* bitmap) {
        return static_cast<CBitmap*>(SelectWrapper(bitmap, PreviousBitmap));
    }
    HGDIOBJ SelectObject(HGDIOBJ object) { return SelectHandle(object, nullptr); }

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, DWORD rop);
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    // A bitmap drawn at the point in the given size (DST_BITMAP is added to the flags).
    BOOL DrawState(CPoint point, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    int DrawText(LPCWSTR text, int count, RECT* rect, UINT format);
    int DrawText(const CString& text, RECT* rect, UINT format);
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    void FillRect(const RECT* rect, CBrush* brush) { ::FillRect(m_hDC, rect, *brush); }
    BOOL Rectangle(int left, int top, int right, int bottom) {
        return ::Rectangle(m_hDC, left, top, right, bottom);
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

  protected:
    // The context is this object's: what it selects is selected out again when it goes.
    void TrackSelections() { Tracking = true; }
    void RestoreSelections();

  private:
    // Pens, brushes, fonts and bitmaps each have their own slot in a context.
    struct Slot {
        HGDIOBJ Original = nullptr;      // held before the first selection through this object
        HGDIOBJ CurrentHandle = nullptr; // selected last through this object
        CGdiObject* Current = nullptr;   // its wrapper, when selected as one
        CGdiObject* Previous = nullptr;  // the wrapper of what the last selection replaced
    };
    static constexpr int SlotCount = 4;

    HGDIOBJ SelectHandle(HGDIOBJ object, CGdiObject* wrapper);
    // Selects the object; answers the wrapper it replaced, or previousView standing for it.
    // A slot only ever holds wrappers of its own kind, so the answer has the object's type.
    CGdiObject* SelectWrapper(CGdiObject* object, CGdiObject& previousView);

    Slot Slots[SlotCount];
    // Stand for objects that were selected other than through this object.
    CPen PreviousPen;
    CBrush PreviousBrush;
    CFont PreviousFont;
    CBitmap PreviousBitmap;
    bool Tracking = false;
    bool OwnsDC = false;
};
