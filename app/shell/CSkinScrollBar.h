// CSkinScrollBar: a scroll bar control of a dialog template that draws itself from one skin
// bitmap and keeps its own scroll information, while it tells its parent what happens
// exactly as a standard scroll bar does (WM_VSCROLL or WM_HSCROLL with the standard codes).
// Arrows, page clicks on the track, a thumb to drag, hot and pressed looks, and repeat while
// an arrow or the track is held.
//
// The skin is 9 columns by 3 rows of square cells: columns 0 to 3 are the first arrow, the
// second arrow, the thumb and the track of a vertical bar, 4 to 7 the same for a horizontal
// one; rows are normal, hot and pressed.
#pragma once

#include "CScrollBar.h"
#include "SkinLayout.h"

class CDC;

constexpr UINT_PTR TIMER_SCROLL_REPEAT = 100;
constexpr UINT_PTR TIMER_SCROLL_DELAY = 200;
constexpr UINT SCROLL_REPEAT_MS = 100;
constexpr UINT SCROLL_DELAY_MS = 500;
constexpr int SCROLL_THUMB_MIN = 6;  // the shortest thumb, and the shortest track with one
constexpr int SCROLL_THUMB_END = 3;  // pixels at each end of the thumb that are not tiled
constexpr int SCROLL_PART_NONE = -1; // parts are numbered by their scroll codes

class CSkinScrollBar : public CScrollBar {
  public:
    CSkinScrollBar() = default;
    ~CSkinScrollBar() override;

    // The scroll information the control keeps; TrackPos is -1 except during a drag.
    struct ScrollState {
        int Min = 0;
        int Max = 0;
        int Page = 0;
        int Pos = 0;
        int TrackPos = -1;
    };

    // Stores the skin and makes the bar as thick as one of its cells.
    void SetBitmap(HBITMAP skin);
    // Adds n positions to the range (n may be negative), keeping the range at least one
    // page long and the position inside it; redraws.
    void GrowRange(int n);

    // The rectangle of a part (SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN,
    // SB_THUMBTRACK) in client coordinates; empty when the part is not there.
    CRect GetPartRect(int part) const;
    // The part under a client point, SCROLL_PART_NONE before the bar's start.
    int HitTest(CPoint point) const;
    // The largest position that the page allows: never below Min.
    int LargestPosition() const;

    const ScrollState& State() const { return Info; }
    int CellSize() const { return Cell; }
    int BarLength() const { return Length; }
    bool IsDragging() const { return Dragging; }
    int HeldPart() const { return PressedPart; }
    int HotTrackedPart() const { return HotPart; }
    bool IsRepeating() const { return Repeating; }

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnSize(UINT type, int width, int height);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnMouseLeave();
    LRESULT OnCaptureChanged(WPARAM, LPARAM newCapture);
    LRESULT OnCancelMode(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

  private:
    // Lengths along the axis: track, movable range, thumb, arrow and thumb offset.
    struct Geometry {
        int Track;
        long long Movable;
        int Thumb;
        int Arrow;
        int Offset;
    };
    Geometry Measure(int position) const;
    int DisplayedPosition() const;
    bool IsVertical() const;
    int AxisOf(CPoint point) const;
    CRect AlongAxis(int from, int to) const;
    CRect ThumbRectAt(int position) const;
    CRect SkinCell(int column, int row) const;
    int ColumnOf(int part) const;

    void SetInfo(const SCROLLINFO& info, bool redraw);
    void GetInfo(SCROLLINFO& info) const;
    void Notify(int code, int position = 0);
    void RepeatStep();
    void StopRepeat();
    void HandleMove(CPoint point);
    void DragTo(CPoint point);
    // Ends a press or a drag: timers stopped, looks normal, capture left alone.
    void EndPress(CPoint point);

    void DrawPart(CDC& dc, int part, int row);
    void DrawCell(CDC& dc, CDC& skin, int column, int row, const CRect& target);
    void DrawThumb(CDC& dc, CDC& skin, int row, const CRect& target);
    void DrawTrackAndThumb(CDC& dc);
    void TileBlt(CDC& dc, CDC& skin, const CRect& target, const CRect& source);
    bool SelectSkin(CDC& skin, CDC& dc);

    HBITMAP Skin = nullptr;
    int Cell = 0;
    int Length = 0;
    ScrollState Info;
    bool Dragging = false;
    CPoint DragStart;
    int DragStartPos = 0;
    int PressedPart = SCROLL_PART_NONE;
    bool Repeating = false;
    int HotPart = SCROLL_PART_NONE;
    bool Paused = false;
    bool Tracking = false;
};
