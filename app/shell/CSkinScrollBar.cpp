/*
 * Draws a scroll bar from a skin bitmap while it keeps its own scroll information in Info, which
 * SBM_SETSCROLLINFO and SBM_GETSCROLLINFO write and read in place of the base control's. Measure
 * turns that information and the bar's length into arrow, track, thumb and offset lengths;
 * GetPartRect, HitTest and all the drawing derive from it, so they agree on where each part lies.
 * A press on an arrow or the track notifies the parent at once, then the delay timer hands over to
 * the repeat timer until release or the range's end. A press on the thumb starts a drag that
 * reports SB_THUMBTRACK with TrackPos and SB_THUMBPOSITION on release; Pos itself changes only in
 * SetInfo. EndPress ends every press or drag, whether from the button, a lost capture or cancel
 * mode.
 */
#include "CSkinScrollBar.h"

#include "CClientDC.h"
#include "CPaintDC.h"
#include "MessageMapEntries.h"

#include <algorithm>
#include <climits>

namespace {

// Columns and rows of the skin cells; SkinCell multiplies them by Cell, so a horizontal thumb,
// column 2 + 4 = 6, starts at x = 6 x Cell.
constexpr int COLUMN_FIRST_ARROW = 0;
constexpr int COLUMN_SECOND_ARROW = 1;
constexpr int COLUMN_THUMB = 2;
constexpr int COLUMN_TRACK = 3;
constexpr int HORIZONTAL_COLUMNS = 4; // horizontal cells follow the vertical ones
constexpr int ROW_NORMAL = 0;
constexpr int ROW_HOT = 1;
constexpr int ROW_PRESSED = 2;

bool IsArrow(int part) {
    return part == SB_LINEUP || part == SB_LINEDOWN;
}

// The two arrows and the two page parts, codes 0 to 3 in the standard numbering; the thumb,
// SB_THUMBTRACK (5), is outside and never repeats.
bool IsHeldPart(int part) {
    return part >= SB_LINEUP && part <= SB_PAGEDOWN;
}

} // namespace

BEGIN_MESSAGE_MAP(CSkinScrollBar, CScrollBar)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_CAPTURECHANGED, &CSkinScrollBar::OnCaptureChanged)
    ON_MESSAGE(WM_CANCELMODE, &CSkinScrollBar::OnCancelMode)
END_MESSAGE_MAP()

CSkinScrollBar::~CSkinScrollBar() = default;

void CSkinScrollBar::SetBitmap(HBITMAP skin) {
    Skin = skin;
    BITMAP info{};
    // The cell side is the bitmap's width divided by SCROLL_SKIN_COLUMNS; no bitmap, or one
    // GetObjectW cannot read, gives 0, which makes SelectSkin fail and stops all drawing.
    Cell = skin != nullptr && ::GetObjectW(skin, sizeof info, &info) != 0
               ? info.bmWidth / SCROLL_SKIN_COLUMNS
               : 0;
    if (m_hWnd == nullptr) {
        return;
    }
    // The window rectangle is in screen coordinates while MoveWindow on a child takes the parent's
    // client coordinates, so both corners are mapped.
    CRect place;
    GetWindowRect(&place);
    if (HWND parent = ::GetParent(m_hWnd)) {
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    }
    // Only the thickness changes, to one cell; the position and the length along the axis stay.
    if (IsVertical()) {
        MoveWindow(place.left, place.top, Cell, place.Height(), TRUE);
    } else {
        MoveWindow(place.left, place.top, place.Width(), Cell, TRUE);
    }
}

void CSkinScrollBar::GrowRange(int n) {
    SCROLLINFO info{};
    GetScrollInfo(&info, SIF_ALL);
    // A page of 0 counts as 1. With Min 0, Max 9, page 5 and n = -8, Max would be 1, is raised to
    // 0 + 5 - 1 = 4, and the largest position becomes 0, so Pos is clamped to 0.
    const long long page = std::max<long long>(info.nPage, 1);
    long long max = static_cast<long long>(info.nMax) + n;
    // A range shorter than the page would give a negative movable range.
    max = std::max(max, info.nMin + page - 1);
    // The long long sums and the INT_MAX cap keep a large n from wrapping the range.
    info.nMax = static_cast<int>(std::min<long long>(max, INT_MAX));
    const long long largest = std::max<long long>(info.nMax - info.nMin - page + 1, 0) + info.nMin;
    info.nPos = static_cast<int>(std::clamp<long long>(info.nPos, info.nMin, largest));
    info.fMask = SIF_ALL;
    SetScrollInfo(&info, TRUE);
}

bool CSkinScrollBar::IsVertical() const {
    // Before the window exists the bar counts as horizontal.
    return m_hWnd != nullptr && (GetStyle() & SBS_VERT) != 0;
}

int CSkinScrollBar::AxisOf(CPoint point) const {
    return IsVertical() ? point.y : point.x;
}

int CSkinScrollBar::DisplayedPosition() const {
    // During a drag the thumb is placed and hit-tested at the dragged position rather than at Pos,
    // which the parent has not yet changed.
    return Info.TrackPos != -1 ? Info.TrackPos : Info.Pos;
}

int CSkinScrollBar::LargestPosition() const {
    // Min 0, Max 99, Page 10 gives movable 90 and largest position 90; a page wider than the range
    // gives a movable range of 0 or less and the largest position Min.
    const long long movable = static_cast<long long>(Info.Max) - Info.Min - Info.Page + 1;
    return static_cast<int>(
        std::min<long long>(Info.Min + std::max<long long>(movable, 0), INT_MAX));
}

// The track is what remains between two arrow cells, and the thumb is the page's share of it, kept
// between SCROLL_THUMB_MIN and the track. With Length 116, Cell 16, Min 0, Max 99, Page 10: track
// 84, thumb 10 x 84 / 100 = 8, movable 90, and position 45 gives offset (84 - 8) x 45 / 90 = 38.
CSkinScrollBar::Geometry CSkinScrollBar::Measure(int position) const {
    Geometry g{};
    g.Track = std::max(Length - 2 * Cell, 0);
    g.Movable = static_cast<long long>(Info.Max) - Info.Min - Info.Page + 1;
    const long long range = static_cast<long long>(Info.Max) - Info.Min + 1;
    // A page that covers the whole range, or a range without positions, has no thumb.
    if (g.Track >= SCROLL_THUMB_MIN && g.Movable > 0 && range > 0) {
        const long long thumb = static_cast<long long>(Info.Page) * g.Track / range;
        g.Thumb = static_cast<int>(std::clamp<long long>(thumb, SCROLL_THUMB_MIN, g.Track));
    }
    // A bar no longer than two cells has no track and splits its length between the two arrows.
    g.Arrow = g.Track == 0 ? Length / 2 : Cell;
    if (g.Movable > 0) {
        const long long offset =
            std::clamp<long long>(position - static_cast<long long>(Info.Min), 0, g.Movable);
        g.Offset = static_cast<int>((g.Track - g.Thumb) * offset / g.Movable);
    } else {
        // Without a movable range the thumb, zero long when it was not sized, sits in the middle
        // of the track.
        g.Offset = (g.Track - g.Thumb) / 2;
    }
    return g;
}

// A stretch along the axis, across the bar's whole thickness.
CRect CSkinScrollBar::AlongAxis(int from, int to) const {
    CRect client;
    GetClientRect(&client);
    // An empty or inverted stretch gives an empty rectangle, which the drawing skips and PtInRect
    // never hits.
    if (to <= from) {
        return CRect();
    }
    return IsVertical() ? CRect(0, from, client.Width(), to) : CRect(from, 0, to, client.Height());
}

CRect CSkinScrollBar::ThumbRectAt(int position) const {
    const Geometry g = Measure(position);
    return AlongAxis(g.Arrow + g.Offset, g.Arrow + g.Offset + g.Thumb);
}

// The parts follow one another along the axis: first arrow, page-up track, thumb, page-down track,
// second arrow; each page part is the track on one side of the thumb.
CRect CSkinScrollBar::GetPartRect(int part) const {
    const Geometry g = Measure(DisplayedPosition());
    const int thumbStart = g.Arrow + g.Offset;
    const int thumbEnd = thumbStart + g.Thumb;
    switch (part) {
    case SB_LINEUP:
        return AlongAxis(0, g.Arrow);
    case SB_PAGEUP:
        return AlongAxis(g.Arrow, thumbStart);
    case SB_THUMBTRACK:
        return AlongAxis(thumbStart, thumbEnd);
    case SB_PAGEDOWN:
        return AlongAxis(thumbEnd, Length - g.Arrow);
    case SB_LINEDOWN:
        return AlongAxis(Length - g.Arrow, Length);
    default:
        return CRect();
    }
}

// Tests the same boundaries as GetPartRect from the axis start only: a point past the bar's end
// still reads SB_LINEDOWN, and the other coordinate is never checked.
int CSkinScrollBar::HitTest(CPoint point) const {
    const int v = AxisOf(point);
    const Geometry g = Measure(DisplayedPosition());
    if (v < 0) {
        return SCROLL_PART_NONE;
    }
    if (v < g.Arrow) {
        return SB_LINEUP;
    }
    if (v < g.Arrow + g.Offset) {
        return SB_PAGEUP;
    }
    if (v < g.Arrow + g.Offset + g.Thumb) {
        return SB_THUMBTRACK;
    }
    return v < Length - g.Arrow ? SB_PAGEDOWN : SB_LINEDOWN;
}

// The scroll-info messages are answered from Info instead of the base control's storage; a null
// SCROLLINFO pointer returns 0 and changes nothing.
LRESULT CSkinScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDBLCLK:
        // The second click of a double click neither presses nor repeats.
        return 1;
    case SBM_SETSCROLLINFO:
        if (lParam == 0) {
            return 0;
        }
        // wParam carries the redraw flag of SBM_SETSCROLLINFO.
        SetInfo(*reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
        return 1;
    case SBM_GETSCROLLINFO:
        if (lParam == 0) {
            return 0;
        }
        GetInfo(*reinterpret_cast<SCROLLINFO*>(lParam));
        return 1;
    default:
        return CScrollBar::WindowProc(message, wParam, lParam);
    }
}

// Stores only the members named in fMask, unchecked; a Pos outside the range is clamped only where
// Measure places the thumb. The page is capped at INT_MAX because Info keeps it as int.
void CSkinScrollBar::SetInfo(const SCROLLINFO& info, bool redraw) {
    if ((info.fMask & SIF_PAGE) != 0) {
        Info.Page = static_cast<int>(std::min<UINT>(info.nPage, INT_MAX));
    }
    if ((info.fMask & SIF_POS) != 0) {
        Info.Pos = info.nPos;
    }
    if ((info.fMask & SIF_RANGE) != 0) {
        Info.Min = info.nMin;
        Info.Max = info.nMax;
    }
    // Only track and thumb are redrawn, since the arrows do not depend on the scroll information.
    if (redraw && m_hWnd != nullptr) {
        CClientDC dc(this);
        DrawTrackAndThumb(dc);
    }
}

void CSkinScrollBar::GetInfo(SCROLLINFO& info) const {
    if ((info.fMask & SIF_PAGE) != 0) {
        info.nPage = static_cast<UINT>(std::max(Info.Page, 0));
    }
    if ((info.fMask & SIF_POS) != 0) {
        info.nPos = Info.Pos;
    }
    // TrackPos reads -1 outside a drag.
    if ((info.fMask & SIF_TRACKPOS) != 0) {
        info.nTrackPos = Info.TrackPos;
    }
    if ((info.fMask & SIF_RANGE) != 0) {
        info.nMin = Info.Min;
        info.nMax = Info.Max;
    }
}

void CSkinScrollBar::Notify(int code, int position) {
    const HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr) {
        return;
    }
    // Only the two thumb codes carry a position, in the high word, so a position above 65535 keeps
    // just its low 16 bits there; SIF_TRACKPOS gives the full value.
    const WORD high = code == SB_THUMBTRACK || code == SB_THUMBPOSITION
                          ? static_cast<WORD>(position & 0xFFFF)
                          : 0;
    ::SendMessageW(parent, IsVertical() ? WM_VSCROLL : WM_HSCROLL,
                   MAKEWPARAM(static_cast<WORD>(code), high), reinterpret_cast<LPARAM>(m_hWnd));
}

void CSkinScrollBar::OnSize(UINT, int width, int height) {
    // Default lets the base control handle the size first; Length, the extent along the axis, is
    // the basis of every measure.
    Default();
    Length = IsVertical() ? height : width;
}

void CSkinScrollBar::OnPaint() {
    // The paint DC is made even with no skin, so the update region is validated and WM_PAINT does
    // not repeat.
    CPaintDC dc(this);
    if (Skin == nullptr) {
        return;
    }
    DrawPart(dc, SB_LINEUP, ROW_NORMAL);
    DrawPart(dc, SB_LINEDOWN, ROW_NORMAL);
    DrawTrackAndThumb(dc);
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point) {
    // Capture is taken for every press, even off any part, so the button-up always reaches the
    // bar.
    SetCapture(m_hWnd);
    const int part = HitTest(point);
    // A thumb press only starts a drag: nothing is sent until the pointer moves, and TrackPos
    // starts at Pos so the thumb does not jump.
    if (part == SB_THUMBTRACK) {
        Dragging = true;
        DragStart = point;
        DragStartPos = Info.Pos;
        Info.TrackPos = Info.Pos;
        return;
    }
    if (!IsHeldPart(part)) {
        return;
    }
    PressedPart = part;
    // The first step goes out at once; the delay timer then waits SCROLL_DELAY_MS before any
    // repeat.
    Notify(part);
    SetTimer(TIMER_SCROLL_DELAY, SCROLL_DELAY_MS);
    Paused = false;
    if (IsArrow(part)) {
        CClientDC dc(this);
        DrawPart(dc, part, ROW_PRESSED);
    }
}

void CSkinScrollBar::OnMouseMove(UINT, CPoint point) {
    if (!Tracking) {
        // TME_LEAVE is requested once per entry; OnMouseLeave clears Tracking so the next move
        // asks again.
        TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, m_hWnd, 0};
        Tracking = ::TrackMouseEvent(&request) != FALSE;
    }
    HandleMove(point);
}

void CSkinScrollBar::HandleMove(CPoint point) {
    if (Dragging) {
        DragTo(point);
        return;
    }
    CClientDC dc(this);
    // While a part is held, leaving its rectangle pauses the repeat and shows an arrow unpressed,
    // and coming back resumes both; hot tracking stays off for the whole press.
    if (PressedPart != SCROLL_PART_NONE) {
        const bool inside = GetPartRect(PressedPart).PtInRect(point);
        Paused = !inside;
        if (IsArrow(PressedPart)) {
            DrawPart(dc, PressedPart, inside ? ROW_PRESSED : ROW_NORMAL);
        }
        return;
    }
    const int part = HitTest(point);
    // Only a change of hot part redraws, and only arrows and the thumb have a hot look; the track
    // never changes.
    if (part == HotPart) {
        return;
    }
    if (IsArrow(HotPart) || HotPart == SB_THUMBTRACK) {
        DrawPart(dc, HotPart, ROW_NORMAL);
    }
    if (IsArrow(part) || part == SB_THUMBTRACK) {
        DrawPart(dc, part, ROW_HOT);
    }
    HotPart = part;
}

// Converts the pointer's travel into positions in the ratio of movable range to free track,
// measured at the drag's start so the scale does not drift. With free track 76, movable 90, start
// position 45 and 38 pixels of travel: step 38 x 90 / 76 = 45, position 90, then clamped to Min
// through LargestPosition.
void CSkinScrollBar::DragTo(CPoint point) {
    const Geometry g = Measure(DragStartPos);
    const long long moved = AxisOf(point) - AxisOf(DragStart);
    const int free = g.Track - g.Thumb;
    // A thumb filling the whole track leaves no free pixels and cannot move.
    const long long step = free != 0 ? moved * g.Movable / free : 0;
    const int q =
        static_cast<int>(std::clamp<long long>(DragStartPos + step, Info.Min, LargestPosition()));
    // Moves within one position's pixels send nothing and draw nothing.
    if (q == Info.TrackPos) {
        return;
    }
    Info.TrackPos = q;
    {
        CClientDC dc(this);
        DrawTrackAndThumb(dc);
    }
    Notify(SB_THUMBTRACK, q);
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint point) {
    // EndPress leaves capture alone, so it is released here.
    EndPress(point);
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
}

void CSkinScrollBar::EndPress(CPoint point) {
    if (Dragging) {
        Dragging = false;
        // The parent gets the final position before TrackPos returns to -1, so the thumb is then
        // drawn at the Pos the parent may have just set from this message.
        Notify(SB_THUMBPOSITION, Info.TrackPos);
        Info.TrackPos = -1;
        CClientDC dc(this);
        DrawTrackAndThumb(dc);
        // The thumb turns hot again only if the release point is still on it; the (-1, -1) of a
        // lost capture never is.
        if (GetPartRect(SB_THUMBTRACK).PtInRect(point)) {
            DrawPart(dc, SB_THUMBTRACK, ROW_HOT);
        }
        return;
    }
    if (PressedPart == SCROLL_PART_NONE) {
        return;
    }
    // Both timers stop, whichever phase the press had reached.
    StopRepeat();
    KillTimer(TIMER_SCROLL_DELAY);
    Repeating = false;
    Paused = false;
    const int released = PressedPart;
    PressedPart = SCROLL_PART_NONE;
    if (IsArrow(released)) {
        CClientDC dc(this);
        DrawPart(dc, released, ROW_NORMAL);
    }
}

// Another window took the mouse (a box, Alt+Tab): whatever was held or dragged ends, so
// that no repeat goes on without the button.
LRESULT CSkinScrollBar::OnCaptureChanged(WPARAM, LPARAM newCapture) {
    // The ReleaseCapture of a button-up also arrives here, with a null new capture; EndPress then
    // finds nothing left to end.
    if (reinterpret_cast<HWND>(newCapture) != m_hWnd) {
        EndPress(CPoint(-1, -1));
    }
    return 0;
}

LRESULT CSkinScrollBar::OnCancelMode(WPARAM, LPARAM) {
    // Cancel mode, unlike a capture change, leaves capture with the bar, so it is released here
    // too.
    EndPress(CPoint(-1, -1));
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
    return 0;
}

void CSkinScrollBar::OnTimer(UINT_PTR id) {
    // The delay timer fires once: it switches to the repeat timer and steps at once, so repeats
    // start SCROLL_DELAY_MS after the press and follow every SCROLL_REPEAT_MS.
    if (id == TIMER_SCROLL_DELAY) {
        Repeating = true;
        KillTimer(TIMER_SCROLL_DELAY);
        SetTimer(TIMER_SCROLL_REPEAT, SCROLL_REPEAT_MS);
        RepeatStep();
    } else if (id == TIMER_SCROLL_REPEAT) {
        RepeatStep();
    }
}

void CSkinScrollBar::StopRepeat() {
    KillTimer(TIMER_SCROLL_REPEAT);
}

void CSkinScrollBar::RepeatStep() {
    // A paused step does nothing, but the repeat timer keeps running, so moving back onto the part
    // resumes within one period.
    if (Paused || !IsHeldPart(PressedPart)) {
        return;
    }
    bool done = false;
    // Reaching the end stops the repeat timer for good, not just a pause; the press itself lasts
    // until release.
    switch (PressedPart) {
    case SB_LINEUP:
        done = Info.Pos <= Info.Min;
        break;
    case SB_LINEDOWN:
        done = Info.Pos >= LargestPosition();
        break;
    default: {
        // The page repeat ends where the thumb reaches the pointer, or at the range's end.
        CPoint pointer;
        ::GetCursorPos(&pointer);
        ScreenToClient(&pointer);
        const bool atEnd =
            PressedPart == SB_PAGEUP ? Info.Pos <= Info.Min : Info.Pos >= LargestPosition();
        // The thumb is taken where the last notified position put it, so the track repeat stops
        // once the thumb arrives under the pointer.
        done = atEnd || ThumbRectAt(DisplayedPosition()).PtInRect(pointer);
        break;
    }
    }
    if (done) {
        StopRepeat();
        return;
    }
    // Line and page codes go out with position 0; the parent moves Pos and sets it back through
    // SetInfo.
    Notify(PressedPart);
}

// During a drag the bar holds the mouse and keeps following the pointer off the bar: the
// leave must not move the thumb (to the point (-1, -1) it would jump to the start).
void CSkinScrollBar::OnMouseLeave() {
    Tracking = false;
    if (!Dragging) {
        // Outside a drag the point (-1, -1) hits no part, so a hot arrow or thumb returns to
        // normal and a held part pauses.
        HandleMove(CPoint(-1, -1));
    }
}

// Page parts and any other code fall to the track column; a horizontal bar shifts by four, so its
// second arrow is column 5.
int CSkinScrollBar::ColumnOf(int part) const {
    int column = COLUMN_TRACK;
    if (part == SB_LINEUP) {
        column = COLUMN_FIRST_ARROW;
    } else if (part == SB_LINEDOWN) {
        column = COLUMN_SECOND_ARROW;
    } else if (part == SB_THUMBTRACK) {
        column = COLUMN_THUMB;
    }
    return IsVertical() ? column : column + HORIZONTAL_COLUMNS;
}

CRect CSkinScrollBar::SkinCell(int column, int row) const {
    return CRect(column * Cell, row * Cell, column * Cell + Cell, row * Cell + Cell);
}

// Fails with no skin, a zero cell, or a DC or selection that cannot be made; every draw routine
// then draws nothing.
bool CSkinScrollBar::SelectSkin(CDC& skin, CDC& dc) {
    return Skin != nullptr && Cell > 0 && skin.CreateCompatibleDC(&dc) &&
           skin.SelectObject(static_cast<HGDIOBJ>(Skin)) != nullptr;
}

void CSkinScrollBar::DrawPart(CDC& dc, int part, int row) {
    CDC skin;
    if (!SelectSkin(skin, dc)) {
        return;
    }
    const CRect target = GetPartRect(part);
    if (part == SB_THUMBTRACK) {
        DrawThumb(dc, skin, row, target);
    } else {
        DrawCell(dc, skin, ColumnOf(part), row, target);
    }
}

void CSkinScrollBar::DrawCell(CDC& dc, CDC& skin, int column, int row, const CRect& target) {
    if (target.Width() <= 0 || target.Height() <= 0) {
        return;
    }
    const CRect cell = SkinCell(column, row);
    // An exact cell is copied; any other size, such as arrows that share a bar shorter than two
    // cells, is stretched.
    if (target.Width() == Cell && target.Height() == Cell) {
        dc.BitBlt(target.left, target.top, Cell, Cell, &skin, cell.left, cell.top, SRCCOPY);
    } else {
        dc.StretchBlt(target.left, target.top, target.Width(), target.Height(), &skin, cell.left,
                      cell.top, Cell, Cell, SRCCOPY);
    }
}

// The thumb's first and last pixels come from the cell's ends; the rows (or columns) in
// between repeat, so a long thumb keeps its ends.
void CSkinScrollBar::DrawThumb(CDC& dc, CDC& skin, int row, const CRect& target) {
    // A cell of at most twice SCROLL_THUMB_END pixels has no middle to repeat, so no thumb is
    // drawn.
    if (target.Width() <= 0 || target.Height() <= 0 || Cell <= 2 * SCROLL_THUMB_END) {
        return;
    }
    const CRect cell = SkinCell(ColumnOf(SB_THUMBTRACK), row);
    const int end = SCROLL_THUMB_END;
    const int across = IsVertical() ? target.Width() : target.Height();
    // Pieces along the axis: (target from, target length, source from, source length).
    const int length = IsVertical() ? target.Height() : target.Width();
    const int start = IsVertical() ? target.top : target.left;
    const int source = IsVertical() ? cell.top : cell.left;
    const int sourceAcross = IsVertical() ? cell.left : cell.top;
    auto piece = [&](int to, int toLength, int from, int fromLength) {
        if (IsVertical()) {
            dc.StretchBlt(target.left, to, across, toLength, &skin, sourceAcross, from, Cell,
                          fromLength, SRCCOPY);
        } else {
            dc.StretchBlt(to, target.top, toLength, across, &skin, from, sourceAcross, fromLength,
                          Cell, SRCCOPY);
        }
    };
    // Ends first, then the middle repeats in slices of Cell - 2 x end source pixels, the last cut
    // short; across the axis the cell is stretched to the bar's thickness. With Cell 16 and a
    // 40-pixel thumb: ends of 3, slices of 10, 10, 10 and 4.
    piece(start, end, source, end);
    piece(start + length - end, end, source + Cell - end, end);
    const int middle = Cell - 2 * end;
    for (int at = start + end; at < start + length - end; at += middle) {
        const int n = std::min(middle, start + length - end - at);
        piece(at, n, source + end, n);
    }
}

// Repeats the source unstretched over the target and clips the last row and column: a 16-pixel
// cell over 38 pixels gives copies of 16, 16 and 6.
void CSkinScrollBar::TileBlt(CDC& dc, CDC& skin, const CRect& target, const CRect& source) {
    const int w = source.Width();
    const int h = source.Height();
    if (w <= 0 || h <= 0) {
        return;
    }
    const int right = target.right;
    const int bottom = target.bottom;
    for (int y = target.top; y < bottom; y += h) {
        for (int x = target.left; x < right; x += w) {
            dc.BitBlt(x, y, std::min(w, right - x), std::min(h, bottom - y), &skin, source.left,
                      source.top, SRCCOPY);
        }
    }
}

void CSkinScrollBar::DrawTrackAndThumb(CDC& dc) {
    CDC skin;
    if (!SelectSkin(skin, dc)) {
        return;
    }
    // Only the parts that move with the position are drawn: the track cell tiled on both sides of
    // the thumb, then the thumb on top, in the pressed row during a drag.
    const CRect track = SkinCell(ColumnOf(SB_PAGEUP), ROW_NORMAL);
    TileBlt(dc, skin, GetPartRect(SB_PAGEUP), track);
    TileBlt(dc, skin, GetPartRect(SB_PAGEDOWN), track);
    DrawThumb(dc, skin, Dragging ? ROW_PRESSED : ROW_NORMAL, GetPartRect(SB_THUMBTRACK));
}
