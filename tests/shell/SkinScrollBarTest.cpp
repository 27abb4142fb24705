// The skinned scroll bar on a real window: a parent that records what the bar tells it (and,
// like the dialogs, takes the position it is told), mouse messages sent to the bar, timers
// run by the message loop, and the look read back from the bar's window.
#include "CSkinScrollBar.h"
#include "DialogDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// CELL is the side of each square cell in the test skin. After SetBitmap it is the bar's thickness
// and each arrow's length, so with a length of 100 the track runs from 15 to 85.
constexpr int CELL = 15;
constexpr int BAR_ID = 1006;

// Every cell of the test skin has its own solid colour.
COLORREF CellColor(int column, int row) {
    // Columns differ in red and rows in green. For example, CellColor(2,1) is RGB(70,120,90). The
    // painting test reads columns 0 to 3 and rows 0 to 2.
    return RGB(20 + 25 * column, 40 + 80 * row, 90);
}

// Each entry is one WM_VSCROLL the parent received. The defaulted == lets whole vectors be
// compared with EXPECT_EQ.
struct Notification {
    int Code;
    int Position;
    bool operator==(const Notification&) const = default;
};

class ScrollBarFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterParentClass();
        // The fixture pointer is passed as the create parameter, but ParentProc reads
        // GWLP_USERDATA. That is only set after creation, so messages sent during CreateWindowExW
        // go to DefWindowProc.
        Parent =
            ::CreateWindowExW(0, L"ZelvoScrollParent", L"scroll", WS_POPUP | WS_VISIBLE, 50, 50,
                              300, 300, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
        ASSERT_NE(Parent, nullptr);
        ::SetWindowLongPtrW(Parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // A system SCROLLBAR is created 50 wide and then subclassed by CSkinScrollBar. The skin is
        // set after subclassing, and SetBitmap reshapes the bar to one cell thick.
        HWND control = ::CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, 10,
                                         20, 50, 100, Parent, reinterpret_cast<HMENU>(BAR_ID),
                                         ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(Bar.SubclassWindow(control));
        Skin = MakeSkin();
        Bar.SetBitmap(Skin);
    }

    void TearDown() override {
        // The child bar is destroyed before its parent, and the skin is deleted only after both
        // windows are gone. The final pump dispatches whatever the destruction left queued.
        Bar.DestroyWindow();
        ::DestroyWindow(Parent);
        ::DeleteObject(Skin);
        gui::PumpMessages();
    }

    // Fills a SCROLL_SKIN_COLUMNS by SCROLL_SKIN_ROWS grid of CELL squares, each in its CellColor.
    // The previous bitmap is selected back before the context is deleted, so the skin is no longer
    // selected anywhere. The caller owns the returned bitmap, and TearDown deletes it.
    static HBITMAP MakeSkin() {
        HDC screen = ::GetDC(nullptr);
        HBITMAP skin =
            ::CreateCompatibleBitmap(screen, CELL * SCROLL_SKIN_COLUMNS, CELL * SCROLL_SKIN_ROWS);
        HDC memory = ::CreateCompatibleDC(screen);
        HGDIOBJ previous = ::SelectObject(memory, skin);
        for (int row = 0; row < SCROLL_SKIN_ROWS; ++row) {
            for (int column = 0; column < SCROLL_SKIN_COLUMNS; ++column) {
                HBRUSH brush = ::CreateSolidBrush(CellColor(column, row));
                RECT cell{column * CELL, row * CELL, column * CELL + CELL, row * CELL + CELL};
                ::FillRect(memory, &cell, brush);
                ::DeleteObject(brush);
            }
        }
        ::SelectObject(memory, previous);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
        return skin;
    }

    static void RegisterParentClass() {
        // The function-local static registers the class once per process, because registering the
        // same class a second time would fail. The ASSERT still checks the stored atom on every
        // call.
        static const ATOM atom = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = &ParentProc;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"ZelvoScrollParent";
            return ::RegisterClassW(&windowClass);
        }();
        ASSERT_NE(atom, 0);
    }

    // The parent as the dialogs are: it records the notification and moves the position.
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self =
            reinterpret_cast<ScrollBarFixture*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_VSCROLL && self != nullptr) {
            // The notification code is the low word and the thumb position the high word, so
            // positions are 16-bit.
            self->Received(LOWORD(wParam), HIWORD(wParam));
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    void Received(int code, int position) {
        Notifications.push_back({code, position});
        // With FollowPosition false the notification is only recorded and the position never
        // moves.
        if (!FollowPosition) {
            return;
        }
        SCROLLINFO info{};
        Bar.GetScrollInfo(&info, SIF_ALL);
        int p = info.nPos;
        switch (code) {
        case SB_LINEUP:
            p -= 1;
            break;
        case SB_LINEDOWN:
            p += 1;
            break;
        case SB_PAGEUP:
            p -= static_cast<int>(info.nPage);
            break;
        case SB_PAGEDOWN:
            p += static_cast<int>(info.nPage);
            break;
        case SB_THUMBTRACK:
            p = position;
            break;
        default:
            break;
        }
        // The largest position is nMax - nPage + 1, and never below nMin. For 0..9 with page 6 it
        // is 4, so a line down at 4 stays at 4. SB_THUMBPOSITION and other codes keep the current
        // position.
        p = std::clamp(p, info.nMin,
                       std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1));
        SCROLLINFO pos{};
        pos.fMask = SIF_POS;
        pos.nPos = p;
        Bar.SetScrollInfo(&pos, TRUE);
    }

    // The bar is resized to CELL by length before the range is set, so the geometry uses the new
    // length.
    void SetRange(int max, int page, int pos, int length = 100) {
        Bar.MoveWindow(10, 20, CELL, length, TRUE);
        SCROLLINFO info{};
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = max;
        info.nPage = static_cast<UINT>(page);
        info.nPos = pos;
        Bar.SetScrollInfo(&info, TRUE);
    }

    static LPARAM At(int x, int y) {
        // The cast to WORD packs negative coordinates as 16-bit two's complement, as the system
        // does. That is how Move(-300) reaches the bar above its top.
        return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    }
    // SendMessage is synchronous, so any notification from a press or move is already recorded
    // when these return.
    void Press(int y) { Bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(7, y)); }
    void Move(int y, int x = 7) { Bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(x, y)); }
    void Release(int y) { Bar.SendMessage(WM_LBUTTONUP, 0, At(7, y)); }
    void Wait(DWORD ms) {
        // Runs the message loop with a predicate that is never true, so the bar's timers are
        // dispatched during the wait.
        gui::PumpUntil([] { return false; }, ms);
    }
    int Count(int code) const {
        return static_cast<int>(
            std::count_if(Notifications.begin(), Notifications.end(),
                          [code](const Notification& n) { return n.Code == code; }));
    }
    COLORREF BarPixel(int x, int y) {
        // Reads from the window's own context, so it sees what the bar last painted on screen.
        HDC dc = ::GetDC(Bar.m_hWnd);
        const COLORREF color = ::GetPixel(dc, x, y);
        ::ReleaseDC(Bar.m_hWnd, dc);
        return color;
    }

    HWND Parent = nullptr;
    HBITMAP Skin = nullptr;
    CSkinScrollBar Bar;
    std::vector<Notification> Notifications;
    bool FollowPosition = true;
};

TEST_F(ScrollBarFixture, SetBitmapMakesTheBarOneCellThick) {
    CRect client;
    Bar.GetClientRect(&client);
    EXPECT_EQ(Bar.CellSize(), CELL);
    EXPECT_EQ(client.Width(), CELL);
    EXPECT_EQ(client.Height(), 100);
    EXPECT_EQ(Bar.BarLength(), 100);
}

struct GeometryCase {
    const char* Name;
    int Max, Page, Pos, Length;
    CRect PageUp, Thumb, PageDown, First, Second;
};

// Each case reuses the same bar through SetRange, and an empty CRect means the part is absent. In
// the tiny-page case the thumb is 6 pixels and page up is empty at position 0. In the
// position-past-range case the thumb ends at 85.
TEST_F(ScrollBarFixture, GeometryFollowsRangePageAndLength) {
    const GeometryCase cases[] = {
        // 0..9, page 6, 100 long: track 70, thumb 42, movable 4; at 2 the thumb starts at 29.
        {"example",
         9,
         6,
         2,
         100,
         {0, 15, 15, 29},
         {0, 29, 15, 71},
         {0, 71, 15, 85},
         {0, 0, 15, 15},
         {0, 85, 15, 100}},
        // The page covers the range: no thumb, the track splits at its middle.
        {"page covers range",
         5,
         6,
         0,
         100,
         {0, 15, 15, 50},
         {},
         {0, 50, 15, 85},
         {0, 0, 15, 15},
         {0, 85, 15, 100}},
        // A range shorter than the page (the first tab's key list starts so): the same.
        {"range below page",
         0,
         6,
         0,
         100,
         {0, 15, 15, 50},
         {},
         {0, 50, 15, 85},
         {0, 0, 15, 15},
         {0, 85, 15, 100}},
        // A tiny page still gives a 6-pixel thumb.
        {"tiny page",
         999,
         1,
         0,
         100,
         {},
         {0, 15, 15, 21},
         {0, 21, 15, 85},
         {0, 0, 15, 15},
         {0, 85, 15, 100}},
        // A position past the range keeps the thumb at the track's end.
        {"position past range",
         9,
         6,
         50,
         100,
         {0, 15, 15, 43},
         {0, 43, 15, 85},
         {},
         {0, 0, 15, 15},
         {0, 85, 15, 100}},
        // A track shorter than 6 pixels has no thumb.
        {"short track", 9, 6, 0, 34, {}, {}, {0, 15, 15, 19}, {0, 0, 15, 15}, {0, 19, 15, 34}},
        // Shorter than two cells: two arrows of half the length each.
        {"no track", 9, 6, 0, 20, {}, {}, {}, {0, 0, 15, 10}, {0, 10, 15, 20}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetRange(c.Max, c.Page, c.Pos, c.Length);
        EXPECT_EQ(Bar.GetPartRect(SB_PAGEUP), c.PageUp);
        EXPECT_EQ(Bar.GetPartRect(SB_THUMBTRACK), c.Thumb);
        EXPECT_EQ(Bar.GetPartRect(SB_PAGEDOWN), c.PageDown);
        EXPECT_EQ(Bar.GetPartRect(SB_LINEUP), c.First);
        EXPECT_EQ(Bar.GetPartRect(SB_LINEDOWN), c.Second);
    }
}

TEST_F(ScrollBarFixture, HitTestFindsThePartsAlongTheAxisOnly) {
    SetRange(9, 6, 2);
    const struct {
        CPoint Point;
        int Part;
    } cases[] = {{{7, -1}, SCROLL_PART_NONE}, {{7, 0}, SB_LINEUP},      {{7, 14}, SB_LINEUP},
                 {{7, 15}, SB_PAGEUP},        {{7, 29}, SB_THUMBTRACK}, {{40, 70}, SB_THUMBTRACK},
                 {{7, 71}, SB_PAGEDOWN},      {{7, 85}, SB_LINEDOWN},   {{7, 400}, SB_LINEDOWN}};
    for (const auto& c : cases) {
        EXPECT_EQ(Bar.HitTest(c.Point), c.Part) << c.Point.x << "," << c.Point.y;
    }
    SetRange(5, 6, 0);
    EXPECT_EQ(Bar.HitTest({7, 49}), SB_PAGEUP) << "no thumb to hit when the page covers the range";
    EXPECT_EQ(Bar.HitTest({7, 50}), SB_PAGEDOWN);
}

TEST_F(ScrollBarFixture, ScrollInfoRoundTripsThroughTheControl) {
    SetRange(12, 9, 3);
    SCROLLINFO info{};
    Bar.GetScrollInfo(&info, SIF_ALL);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 12);
    EXPECT_EQ(info.nPage, 9u);
    EXPECT_EQ(info.nPos, 3);
    // nTrackPos reads -1 when no drag is under way.
    EXPECT_EQ(info.nTrackPos, -1);
}

// At position 0 the press sends one SB_LINEUP and the clamp keeps the position at 0. The 800 ms
// hold then adds no further line-ups.
TEST_F(ScrollBarFixture, FirstArrowAtTheTopSendsOneLineUpThenStops) {
    SetRange(9, 6, 0);
    Press(5);
    EXPECT_EQ(Notifications, (std::vector<Notification>{{SB_LINEUP, 0}}));
    Wait(800);
    Release(5);
    EXPECT_EQ(Count(SB_LINEUP), 1);
    EXPECT_EQ(Bar.HeldPart(), SCROLL_PART_NONE);
}

// For 0..9 with page 6 the largest position is 4. Counting the press, four line-downs take the
// position from 0 to 4, and none follows.
TEST_F(ScrollBarFixture, HeldSecondArrowRepeatsUntilTheLastPosition) {
    SetRange(9, 6, 0);
    Press(90);
    Wait(1200);
    Release(90);
    EXPECT_EQ(Bar.State().Pos, 4);
    EXPECT_EQ(Count(SB_LINEDOWN), 4) << "no notification past the last position";
    EXPECT_FALSE(Bar.IsRepeating());
}

TEST_F(ScrollBarFixture, HeldTrackPagesUntilTheThumbReachesThePointer) {
    // With length 200 the track runs from 15 to 185. The real cursor is placed at y=150 so the
    // page repeat finds the pointer there.
    SetRange(99, 10, 0, 200);
    // The page repeat asks the system where the pointer is.
    POINT pointer{7, 150};
    ::ClientToScreen(Bar.m_hWnd, &pointer);
    ::SetCursorPos(pointer.x, pointer.y);
    Press(150);
    Wait(1500);
    Release(150);
    EXPECT_GE(Count(SB_PAGEDOWN), 2);
    EXPECT_TRUE(Bar.GetPartRect(SB_THUMBTRACK).PtInRect({7, 150}))
        << "the page repeat stops with the thumb under the pointer";
    EXPECT_LT(Bar.State().Pos, Bar.LargestPosition());
}

TEST_F(ScrollBarFixture, RepeatPausesWhileThePointerIsOffTheHeldArrow) {
    SetRange(99, 10, 0);
    Press(90);
    // y=40 lies on the track, off the held second arrow (85..100), so the repeat pauses.
    Move(40); // off the arrow
    Wait(800);
    EXPECT_EQ(Count(SB_LINEDOWN), 1) << "only the press";
    Move(90);
    Wait(400);
    Release(90);
    EXPECT_GT(Count(SB_LINEDOWN), 1) << "moving back on resumes the repeat";
}

// The whole sequence of press, release, double click and release must produce exactly one
// SB_LINEDOWN, even after 700 ms.
TEST_F(ScrollBarFixture, DoubleClickOnAnArrowScrollsOneLine) {
    SetRange(9, 6, 0);
    Press(90);
    Release(90);
    Bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(7, 90));
    Release(90);
    Wait(700);
    EXPECT_EQ(Count(SB_LINEDOWN), 1);
}

TEST_F(ScrollBarFixture, DragSticksAtTheEndsAndEndsWithThumbPosition) {
    SetRange(9, 6, 2);
    // The thumb covers 29..71, so the track has 28 movable pixels across positions 0 to 4. Moving
    // 1 pixel gives 2 + 1*4/28 = 2, which sends nothing. y=400 is clamped to 4, y=-300 to 0, and
    // the release reports 0.
    Press(40); // on the thumb (29..71)
    EXPECT_TRUE(Bar.IsDragging());
    EXPECT_EQ(Bar.State().TrackPos, 2);
    EXPECT_TRUE(Notifications.empty()) << "no notification at the press";
    Move(41);
    EXPECT_TRUE(Notifications.empty()) << "a move that keeps the position sends nothing";
    Move(400);
    Move(-300);
    Release(-300);
    EXPECT_EQ(Notifications, (std::vector<Notification>{
                                 {SB_THUMBTRACK, 4}, {SB_THUMBTRACK, 0}, {SB_THUMBPOSITION, 0}}));
    EXPECT_FALSE(Bar.IsDragging());
    EXPECT_EQ(Bar.State().TrackPos, -1);
}

// The pointer leaving the bar sideways during a drag: the thumb stays where the pointer put
// it and goes on following the pointer's height until the release.
TEST_F(ScrollBarFixture, LeavingTheBarDuringADragKeepsThePosition) {
    SetRange(9, 6, 2);
    Press(40);
    Move(60); // 2 + 20 * 4 / 28
    ASSERT_EQ(Bar.State().TrackPos, 4);
    // Moving sideways to x=200 and then the leave message do not end the drag or change the
    // tracked position.
    Move(60, 200);
    Bar.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(Bar.State().TrackPos, 4);
    EXPECT_TRUE(Bar.IsDragging());
    Move(46, 200); // 2 + 6 * 4 / 28
    Release(46);
    EXPECT_EQ(Notifications, (std::vector<Notification>{
                                 {SB_THUMBTRACK, 4}, {SB_THUMBTRACK, 2}, {SB_THUMBPOSITION, 2}}));
    EXPECT_EQ(Bar.State().Pos, 2);
}

TEST_F(ScrollBarFixture, ReleaseWithoutMoveStillSendsThumbPosition) {
    SetRange(9, 6, 2);
    Press(40);
    Release(40);
    // A drag that never moves sends no SB_THUMBTRACK, only the final SB_THUMBPOSITION.
    EXPECT_EQ(Notifications, (std::vector<Notification>{{SB_THUMBPOSITION, 2}}));
}

TEST_F(ScrollBarFixture, LostCaptureStopsTheRepeat) {
    // With range 0..999 and no position following, only losing capture can end the page repeat.
    SetRange(999, 10, 0, 200);
    FollowPosition = false; // the position never changes: a repeat would go on for ever
    POINT pointer{7, 150};  // on the held track: the repeat is not paused
    ::ClientToScreen(Bar.m_hWnd, &pointer);
    ::SetCursorPos(pointer.x, pointer.y);
    Press(150);
    Wait(700);
    ASSERT_GT(Count(SB_PAGEDOWN), 1);
    ::SetCapture(Parent); // a box or another window takes the mouse
    const int sent = Count(SB_PAGEDOWN);
    Wait(500);
    EXPECT_EQ(Count(SB_PAGEDOWN), sent);
    EXPECT_EQ(Bar.HeldPart(), SCROLL_PART_NONE);
    ::ReleaseCapture();
}

TEST_F(ScrollBarFixture, CancelModeEndsADrag) {
    SetRange(9, 6, 2);
    Press(40);
    Move(60);
    // The cancel must end the drag, report SB_THUMBPOSITION last and release capture.
    Bar.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(Bar.IsDragging());
    EXPECT_EQ(Bar.State().TrackPos, -1);
    ASSERT_FALSE(Notifications.empty());
    EXPECT_EQ(Notifications.back().Code, SB_THUMBPOSITION);
    EXPECT_NE(::GetCapture(), Bar.m_hWnd);
}

TEST_F(ScrollBarFixture, GrowRangeKeepsARangeOfAtLeastOnePage) {
    const struct {
        int Max, Page, Pos, Grow, NewMax, NewPos;
    } cases[] = {
        {12, 9, 4, 3, 15, 4},  // more rows
        {12, 9, 4, -2, 10, 2}, // fewer rows: the position follows the last one
        {0, 6, 0, 1, 5, 0},    // the first tab's key list: never a negative movable range
        {12, 9, 4, -100, 8, 0},
    };
    for (const auto& c : cases) {
        SetRange(c.Max, c.Page, c.Pos);
        Bar.GrowRange(c.Grow);
        EXPECT_EQ(Bar.State().Max, c.NewMax) << c.Max << " grown by " << c.Grow;
        EXPECT_EQ(Bar.State().Pos, c.NewPos) << c.Max << " grown by " << c.Grow;
    }
}

TEST_F(ScrollBarFixture, PaintsFromTheSkinAndLightsTheHotThumb) {
    SetRange(9, 6, 2);
    ::RedrawWindow(Bar.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(BarPixel(7, 7), CellColor(0, 0));
    EXPECT_EQ(BarPixel(7, 92), CellColor(1, 0));
    EXPECT_EQ(BarPixel(7, 50), CellColor(2, 0));
    EXPECT_EQ(BarPixel(7, 20), CellColor(3, 0));
    Move(50);
    EXPECT_EQ(Bar.HotTrackedPart(), SB_THUMBTRACK);
    EXPECT_EQ(BarPixel(7, 50), CellColor(2, 1));
    Press(7);
    EXPECT_EQ(BarPixel(7, 7), CellColor(0, 2)) << "a held arrow looks pressed";
    Release(7);
    EXPECT_EQ(BarPixel(7, 7), CellColor(0, 0));
    Bar.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(Bar.HotTrackedPart(), SCROLL_PART_NONE);
}

} // namespace
