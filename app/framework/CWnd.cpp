/*
 * Links each window to its CWnd by storing the object pointer as a window property, which Register
 * sets and Unregister removes. CreateEx and SubclassWindow put StandardWindowProc in place as the
 * window procedure; it finds the object, records the current message for Default and calls the
 * virtual WindowProc. WindowProc sends WM_COMMAND to OnCommand and other messages to the message
 * map, with the previous procedure as the fallback. WM_NCDESTROY, DestroyWindow or the destructor
 * clear the object's link, and a window the object created is destroyed with it.
 * AfxPreTranslateMessage lets objects up the parent chain see queued messages first.
 */
#include "CWnd.h"

#include "AfxMessageBox.h"
#include "CFont.h"
#include "CWinApp.h"

#include <algorithm>

namespace {

// The property under which a window keeps the object that stands for it.
constexpr wchar_t WindowObjectProperty[] = L"ZelvoWindowObject";
constexpr wchar_t PlainWindowClass[] = L"ZelvoWindow";

// The class is registered once, on first use, with DefWindowProcW; CreateEx subclasses each window
// right after it is made. The atom is kept, so after a failed registration every call returns
// null.
LPCWSTR PlainWindowClassName() {
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = PlainWindowClass;
        return ::RegisterClassExW(&windowClass);
    }();
    return atom != 0 ? PlainWindowClass : nullptr;
}

} // namespace

CWnd::~CWnd() {
    // GetDlgItem wrappers never own their controls, so dropping them here destroys nothing.
    ItemWrappers.clear();
    // Without this, AfxGetMainWnd would go on returning a deleted object.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
    ReleaseWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    return static_cast<CWnd*>(::GetPropW(window, WindowObjectProperty));
}

HWND CWnd::GetSafeOwner(CWnd* parent) {
    if (parent != nullptr && parent->m_hWnd != nullptr) {
        // GA_ROOT walks up to the top-level window, so a box raised from a child control belongs
        // to its dialog.
        return ::GetAncestor(parent->m_hWnd, GA_ROOT);
    }
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->m_hWnd != nullptr) {
        return ::GetLastActivePopup(main->m_hWnd);
    }
    return ::GetActiveWindow();
}

bool CWnd::Register(HWND window) {
    // Refuses a null window, an object that already has one, and a window another object has
    // claimed, so each window maps to at most one object.
    if (window == nullptr || m_hWnd != nullptr || FromHandlePermanent(window) != nullptr) {
        return false;
    }
    if (!::SetPropW(window, WindowObjectProperty, this)) {
        return false;
    }
    m_hWnd = window;
    Registered = true;
    return true;
}

void CWnd::Unregister() {
    // Only the object that set the property removes it, so a GetDlgItem wrapper sharing a handle
    // leaves the property alone.
    if (Registered && m_hWnd != nullptr) {
        ::RemovePropW(m_hWnd, WindowObjectProperty);
    }
    Registered = false;
}

// Lets the window go: its own procedure back, the object no longer stored with it; a
// window that the object created is destroyed.
void CWnd::ReleaseWindow() {
    // Fields are cleared before DestroyWindow, so the destruction messages, which now reach the
    // restored procedure, never re-enter this half-released object.
    HWND window = m_hWnd;
    bool owned = OwnsWindow;
    if (SuperProc != nullptr && window != nullptr) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SuperProc));
    }
    SuperProc = nullptr;
    Unregister();
    m_hWnd = nullptr;
    OwnsWindow = false;
    if (owned && ::IsWindow(window)) {
        ::DestroyWindow(window);
    }
}

BOOL CWnd::Attach(HWND window) {
    return Register(window) ? TRUE : FALSE;
}

HWND CWnd::Detach() {
    HWND window = m_hWnd;
    // Clearing OwnsWindow first stops ReleaseWindow from destroying the window that Detach hands
    // back.
    OwnsWindow = false;
    ReleaseWindow();
    return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!Register(window)) {
        return FALSE;
    }
    // The old procedure returned here is what DefWindowProc calls and what ReleaseWindow puts
    // back.
    SuperProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StandardWindowProc)));
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id) {
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    if (className == nullptr) {
        className = PlainWindowClassName();
    }
    // Only child windows carry an id in place of a menu.
    HMENU menuOrId =
        (style & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    // Size comes from the rect's corners: {10, 20, 110, 70} gives a 100 by 50 window at (10, 20).
    HWND window = ::CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top,
                                    rect.right - rect.left, rect.bottom - rect.top,
                                    parent != nullptr ? parent->m_hWnd : nullptr, menuOrId,
                                    ::GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        return FALSE;
    }
    // Subclassing comes after creation, so messages sent during creation, such as WM_CREATE, reach
    // the class procedure and not WindowProc.
    if (!SubclassWindow(window)) {
        ::DestroyWindow(window);
        return FALSE;
    }
    OwnsWindow = true;
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    HWND window = m_hWnd;
    BOOL destroyed = ::DestroyWindow(window);
    // A window that is only attached sends us no WM_NCDESTROY: forget it here.
    if (destroyed && m_hWnd == window) {
        // For a subclassed window FinishDestroy has already cleared m_hWnd during WM_NCDESTROY, so
        // this runs only for attached ones. Their properties went with the window, so Unregister
        // is told to skip RemovePropW.
        Registered = false;
        ReleaseWindow();
    }
    return destroyed;
}

LRESULT CALLBACK CWnd::StandardWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* self = FromHandlePermanent(window);
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    // Saving and restoring the outer message lets a message sent while another is handled run, and
    // Default afterwards still sees the outer one.
    MSG outer = self->CurrentMessage;
    self->CurrentMessage = MSG{window, message, wParam, lParam, 0, {}};
    LRESULT result = self->WindowProc(message, wParam, lParam);
    self->CurrentMessage = outer;
    // FinishDestroy runs after WindowProc, so handlers of WM_NCDESTROY still have m_hWnd. Since
    // PostNcDestroy may delete the object, self is not touched afterwards.
    if (message == WM_NCDESTROY) {
        self->FinishDestroy();
    }
    return result;
}

void CWnd::FinishDestroy() {
    // The window is being destroyed, so its procedure is not put back.
    SuperProc = nullptr;
    Unregister();
    m_hWnd = nullptr;
    OwnsWindow = false;
    ItemWrappers.clear();
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        // With the main window gone the application's own message loop has nothing left.
        if (app->IsRunning()) {
            ::PostQuitMessage(0);
        }
    }
    // Last, because an override may delete this object.
    PostNcDestroy();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // An unhandled WM_COMMAND skips the message map and goes straight to the default procedure.
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            return 0;
        }
    } else if (LRESULT result = 0; DispatchMapped(message, 0, 0, wParam, lParam, result)) {
        return result;
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (SuperProc != nullptr) {
        return ::CallWindowProcW(SuperProc, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Outside any message, CurrentMessage is zeroed, so this forwards message 0.
LRESULT CWnd::Default() {
    return DefWindowProc(CurrentMessage.message, CurrentMessage.wParam, CurrentMessage.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    // A control puts its handle in lParam; menus and accelerators leave it zero.
    bool fromControl = lParam != 0;
    // Menus (code 0) and accelerators (code 1) send commands; controls send notifications.
    UINT code = fromControl ? HIWORD(wParam) : 0;
    LRESULT result = 0;
    if (DispatchMapped(WM_COMMAND, code, id, wParam, lParam, result)) {
        return TRUE;
    }
    // Only menu and accelerator commands reach the application; for example, ID_HELP falls to
    // CWinApp's empty OnHelp when the window maps none.
    CWinApp* app = AfxGetApp();
    if (!fromControl && app != nullptr &&
        app->DispatchMapped(WM_COMMAND, 0, id, wParam, lParam, result)) {
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

CWnd* CWnd::GetDlgItem(int id) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (item == nullptr) {
        return nullptr;
    }
    if (CWnd* permanent = FromHandlePermanent(item)) {
        return permanent;
    }
    // operator[] makes an empty slot on first use, so each handle gets one wrapper, reused until
    // this object clears the map. Wrappers are not registered, so FromHandlePermanent still
    // returns null for the control.
    std::unique_ptr<CWnd>& wrapper = ItemWrappers[item];
    if (!wrapper) {
        wrapper = std::make_unique<CWnd>();
        wrapper->m_hWnd = item;
    }
    return wrapper.get();
}

void CWnd::GetWindowText(CString& text) const {
    int length = ::GetWindowTextLengthW(m_hWnd);
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    int copied = ::GetWindowTextW(m_hWnd, reinterpret_cast<LPWSTR>(buffer.data()), length + 1);
    // copied can be lower than the reported length, which may overestimate, and is 0 on failure;
    // with length 5 and copied 3 the text is 3 characters.
    buffer.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
    text = CString(std::move(buffer));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

// Each pair of RECT fields, left/top and right/bottom, is laid out like a POINT, so both corners
// convert in place.
void CWnd::ScreenToClient(RECT* rect) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
}

// Centres the window over its owner (a child over its parent), or over the work area when
// that window is hidden or minimised, and keeps it inside the work area.
void CWnd::CenterWindow(CWnd* alternateOwner) {
    // A child is centred over its parent and must be positioned in the parent's client
    // coordinates; any other window is centred over its owner.
    bool isChild = (GetStyle() & WS_CHILD) != 0;
    HWND center = alternateOwner != nullptr ? alternateOwner->m_hWnd
                  : isChild                 ? ::GetParent(m_hWnd)
                                            : ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(
        ::MonitorFromWindow(center != nullptr ? center : m_hWnd, MONITOR_DEFAULTTONEAREST),
        &monitor);
    CRect area = monitor.rcWork;
    CRect around = area;
    if (center != nullptr && ::IsWindowVisible(center) && !::IsIconic(center)) {
        ::GetWindowRect(center, &around);
    }
    CRect own;
    GetWindowRect(&own);
    // A 400 by 300 window around a centre of (800, 450) gets its corner at (600, 300).
    POINT corner{around.CenterPoint().x - own.Width() / 2,
                 around.CenterPoint().y - own.Height() / 2};
    // The window is clamped into the work area: with right edge 1920, width 400 and x 1700, x
    // becomes 1520. If the window is wider than the area, max wins and it sits at the left edge.
    corner.x = std::max(area.left, std::min(corner.x, area.right - own.Width()));
    corner.y = std::max(area.top, std::min(corner.y, area.bottom - own.Height()));
    if (isChild) {
        ::ScreenToClient(::GetParent(m_hWnd), &corner);
    }
    SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC callback) {
    return ::SetTimer(m_hWnd, id, elapse, callback);
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    DWORD old = GetExStyle();
    // Bits are removed before being added: old 0110, remove 0010, add 1000 gives 1100. A bit in
    // both remove and add ends up set.
    DWORD changed = (old & ~remove) | add;
    if (changed == old) {
        return FALSE;
    }
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(changed));
    // Some style changes take effect only through SetWindowPos, so the caller's flags, such as
    // SWP_FRAMECHANGED, go with a call that neither moves nor resizes.
    if (flags != 0) {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    }
    return TRUE;
}

BOOL CWnd::SetLayeredWindowAttributes(COLORREF key, BYTE alpha, DWORD flags) {
    return ::SetLayeredWindowAttributes(m_hWnd, key, alpha, flags);
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    // A null font sends a null handle, which sets the control back to the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->m_hObject : nullptr),
                redraw);
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) {
    return AfxShowMessageBox(m_hWnd, text, caption, type);
}

bool AfxPreTranslateMessage(MSG* message) {
    CWnd* main = AfxGetMainWnd();
    // The walk stops at the main window, so its owner is never asked; with no main window it runs
    // up to the top.
    HWND stop = main != nullptr ? main->m_hWnd : nullptr;
    // For a top-level popup GetParent returns its owner, so owned windows pass the message on to
    // the window that owns them.
    for (HWND window = message->hwnd; window != nullptr; window = ::GetParent(window)) {
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (object != nullptr && object->PreTranslateMessage(message)) {
            return true;
        }
        if (window == stop) {
            break;
        }
    }
    return false;
}
