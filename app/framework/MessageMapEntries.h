// The entries of a message map (see MessageMap.h). Each kind of message has its handler
// signature; the entry unpacks the message's parameters for it:
//
//   ON_WM_PAINT()          void OnPaint()
//   ON_WM_ERASEBKGND()     BOOL OnEraseBkgnd(CDC* dc)
//   ON_WM_LBUTTONDOWN()    void OnLButtonDown(UINT flags, CPoint point)   (client point)
//   ON_WM_LBUTTONUP(), ON_WM_LBUTTONDBLCLK(), ON_WM_RBUTTONDOWN(), ON_WM_RBUTTONUP(),
//   ON_WM_MOUSEMOVE(), ON_WM_MOUSEHOVER()                                 the same form
//   ON_WM_MOUSELEAVE()     void OnMouseLeave()
//   ON_WM_NCMOUSELEAVE()   void OnNcMouseLeave()
//   ON_WM_NCHITTEST()      LRESULT OnNcHitTest(CPoint point)              (screen point)
//   ON_WM_CTLCOLOR()       HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind)
//                          for every WM_CTLCOLOR... message; kind is CTLCOLOR_EDIT,
//                          CTLCOLOR_STATIC (also read-only edits), ...
//   ON_WM_TIMER()          void OnTimer(UINT_PTR id)
//   ON_WM_SIZE()           void OnSize(UINT type, int width, int height)
//   ON_WM_SYSCOMMAND()     void OnSysCommand(UINT id, LPARAM lParam)
//   ON_WM_SETFOCUS()       void OnSetFocus(CWnd* previous)
//   ON_WM_VSCROLL(), ON_WM_HSCROLL()
//                          void OnVScroll(UINT code, UINT position, CScrollBar* bar)
//   ON_WM_CLOSE()          void OnClose()
//   ON_WM_DESTROY()        void OnDestroy()
//   ON_WM_QUERYDRAGICON()  HCURSOR OnQueryDragIcon()
//   ON_MESSAGE(message, &C::Handler)     LRESULT Handler(WPARAM, LPARAM): any message,
//                                        the program's WM_USER messages, WM_DEVICECHANGE
//   ON_COMMAND(id, &C::Handler)          void Handler(): a menu command or a button click
//   ON_CONTROL(code, id, &C::Handler)    void Handler(): a control's notification
//   ON_EN_CHANGE(id, &C::Handler), ON_EN_SETFOCUS(...), ON_EN_KILLFOCUS(...)
//
// Objects handed to handlers (CDC*, CWnd*, CScrollBar*) live for the call only.
#pragma once

#include "CDC.h"
#include "CScrollBar.h"
#include "CWnd.h"

namespace msgmap {

template <typename T> struct HandlerTraits;
template <typename R, typename C, typename... A> struct HandlerTraits<R (C::*)(A...)> {
    using Class = C;
};

template <auto Handler> auto& TargetOf(CCmdTarget& target) {
    return static_cast<typename HandlerTraits<decltype(Handler)>::Class&>(target);
}

// Signed coordinates: points left of or above a window's origin are negative.
inline int LowSigned(LPARAM lParam) {
    return static_cast<short>(LOWORD(lParam));
}
inline int HighSigned(LPARAM lParam) {
    return static_cast<short>(HIWORD(lParam));
}
inline CPoint PointOf(LPARAM lParam) {
    return CPoint(LowSigned(lParam), HighSigned(lParam));
}

// A device context that the handler borrows from the system for the call.
class BorrowedDC : public CDC {
  public:
    explicit BorrowedDC(WPARAM dc) { Attach(reinterpret_cast<HDC>(dc)); }
    ~BorrowedDC() override { Detach(); }
};

// The object that stands for a window, or a stand-in for the call when there is none.
template <typename T> class WindowView {
  public:
    explicit WindowView(HWND window) : Object(dynamic_cast<T*>(CWnd::FromHandlePermanent(window))) {
        if (Object == nullptr && window != nullptr) {
            StandIn.m_hWnd = window;
            Object = &StandIn;
        }
    }
    ~WindowView() { StandIn.m_hWnd = nullptr; }
    T* Get() const { return Object; }

  private:
    T StandIn;
    T* Object;
};

using Invoker = LRESULT (*)(CCmdTarget&, UINT, WPARAM, LPARAM);

template <UINT Message, auto Handler> constexpr MessageMapEntry NoArguments() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM, LPARAM) -> LRESULT {
        (TargetOf<Handler>(target).*Handler)();
        return 0;
    };
    return {Message, 0, 0, invoke};
}

template <UINT Message, auto Handler> constexpr MessageMapEntry Mouse() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {
        (TargetOf<Handler>(target).*Handler)(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    };
    return {Message, 0, 0, invoke};
}

template <auto Handler> constexpr MessageMapEntry EraseBackground() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM) -> LRESULT {
        BorrowedDC dc(wParam);
        return (TargetOf<Handler>(target).*Handler)(&dc);
    };
    return {WM_ERASEBKGND, 0, 0, invoke};
}

template <auto Handler> constexpr MessageMapEntry HitTest() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM, LPARAM lParam) -> LRESULT {
        return (TargetOf<Handler>(target).*Handler)(PointOf(lParam));
    };
    return {WM_NCHITTEST, 0, 0, invoke};
}

template <auto Handler> constexpr MessageMapEntry ControlColor() {
    Invoker invoke = [](CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        BorrowedDC dc(wParam);
        WindowView<CWnd> control(reinterpret_cast<HWND>(lParam));
        UINT kind = message - WM_CTLCOLORMSGBOX;
        HBRUSH brush = (TargetOf<Handler>(target).*Handler)(&dc, control.Get(), kind);
        return reinterpret_cast<LRESULT>(brush);
    };
    return {WM_CTLCOLOR, 0, 0, invoke};
}

template <auto Handler> constexpr MessageMapEntry Timer() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM) -> LRESULT {
        (TargetOf<Handler>(target).*Handler)(static_cast<UINT_PTR>(wParam));
        return 0;
    };
    return {WM_TIMER, 0, 0, invoke};
}

template <auto Handler> constexpr MessageMapEntry Size() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {
        (TargetOf<Handler>(target).*Handler)(static_cast<UINT>(wParam), LowSigned(lParam),
                                             HighSigned(lParam));
        return 0;
    };
    return {WM_SIZE, 0, 0, invoke};
}

template <auto Handler> constexpr MessageMapEntry SysCommand() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {
        (TargetOf<Handler>(target).*Handler)(static_cast<UINT>(wParam), lParam);
        return 0;
    };
    return {WM_SYSCOMMAND, 0, 0, invoke};
}

template <auto Handler> constexpr MessageMapEntry FocusGained() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM) -> LRESULT {
        WindowView<CWnd> previous(reinterpret_cast<HWND>(wParam));
        (TargetOf<Handler>(target).*Handler)(previous.Get());
        return 0;
    };
    return {WM_SETFOCUS, 0, 0, invoke};
}

template <UINT Message, auto Handler> constexpr MessageMapEntry Scroll() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {
        WindowView<CScrollBar> bar(reinterpret_cast<HWND>(lParam));
        (TargetOf<Handler>(target).*Handler)(LOWORD(wParam), HIWORD(wParam), bar.Get());
        return 0;
    };
    return {Message, 0, 0, invoke};
}

template <auto Handler> constexpr MessageMapEntry DragIcon() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM, LPARAM) -> LRESULT {
        return reinterpret_cast<LRESULT>((TargetOf<Handler>(target).*Handler)());
    };
    return {WM_QUERYDRAGICON, 0, 0, invoke};
}

template <UINT Message, auto Handler> constexpr MessageMapEntry AnyMessage() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return (TargetOf<Handler>(target).*Handler)(wParam, lParam);
    };
    return {Message, 0, 0, invoke};
}

template <UINT Code, UINT Id, auto Handler> constexpr MessageMapEntry Command() {
    Invoker invoke = [](CCmdTarget& target, UINT, WPARAM, LPARAM) -> LRESULT {
        (TargetOf<Handler>(target).*Handler)();
        return 0;
    };
    return {WM_COMMAND, Code, Id, invoke};
}

} // namespace msgmap

// clang-format off
#define ON_WM_PAINT()         msgmap::NoArguments<WM_PAINT, &ThisClass::OnPaint>(),
#define ON_WM_ERASEBKGND()    msgmap::EraseBackground<&ThisClass::OnEraseBkgnd>(),
#define ON_WM_LBUTTONDOWN()   msgmap::Mouse<WM_LBUTTONDOWN, &ThisClass::OnLButtonDown>(),
#define ON_WM_LBUTTONUP()     msgmap::Mouse<WM_LBUTTONUP, &ThisClass::OnLButtonUp>(),
#define ON_WM_LBUTTONDBLCLK() msgmap::Mouse<WM_LBUTTONDBLCLK, &ThisClass::OnLButtonDblClk>(),
#define ON_WM_RBUTTONDOWN()   msgmap::Mouse<WM_RBUTTONDOWN, &ThisClass::OnRButtonDown>(),
#define ON_WM_RBUTTONUP()     msgmap::Mouse<WM_RBUTTONUP, &ThisClass::OnRButtonUp>(),
#define ON_WM_MOUSEMOVE()     msgmap::Mouse<WM_MOUSEMOVE, &ThisClass::OnMouseMove>(),
#define ON_WM_MOUSEHOVER()    msgmap::Mouse<WM_MOUSEHOVER, &ThisClass::OnMouseHover>(),
#define ON_WM_MOUSELEAVE()    msgmap::NoArguments<WM_MOUSELEAVE, &ThisClass::OnMouseLeave>(),
#define ON_WM_NCMOUSELEAVE()  msgmap::NoArguments<WM_NCMOUSELEAVE, &ThisClass::OnNcMouseLeave>(),
#define ON_WM_NCHITTEST()     msgmap::HitTest<&ThisClass::OnNcHitTest>(),
#define ON_WM_CTLCOLOR()      msgmap::ControlColor<&ThisClass::OnCtlColor>(),
#define ON_WM_TIMER()         msgmap::Timer<&ThisClass::OnTimer>(),
#define ON_WM_SIZE()          msgmap::Size<&ThisClass::OnSize>(),
#define ON_WM_SYSCOMMAND()    msgmap::SysCommand<&ThisClass::OnSysCommand>(),
#define ON_WM_SETFOCUS()      msgmap::FocusGained<&ThisClass::OnSetFocus>(),
#define ON_WM_VSCROLL()       msgmap::Scroll<WM_VSCROLL, &ThisClass::OnVScroll>(),
#define ON_WM_HSCROLL()       msgmap::Scroll<WM_HSCROLL, &ThisClass::OnHScroll>(),
#define ON_WM_CLOSE()         msgmap::NoArguments<WM_CLOSE, &ThisClass::OnClose>(),
#define ON_WM_DESTROY()       msgmap::NoArguments<WM_DESTROY, &ThisClass::OnDestroy>(),
#define ON_WM_QUERYDRAGICON() msgmap::DragIcon<&ThisClass::OnQueryDragIcon>(),

#define ON_MESSAGE(message, handler)    msgmap::AnyMessage<message, handler>(),
#define ON_COMMAND(id, handler)         msgmap::Command<0, id, handler>(),
#define ON_CONTROL(code, id, handler)   msgmap::Command<code, id, handler>(),
#define ON_EN_CHANGE(id, handler)       msgmap::Command<EN_CHANGE, id, handler>(),
#define ON_EN_SETFOCUS(id, handler)     msgmap::Command<EN_SETFOCUS, id, handler>(),
#define ON_EN_KILLFOCUS(id, handler)    msgmap::Command<EN_KILLFOCUS, id, handler>(),
// clang-format on
