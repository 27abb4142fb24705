// CWnd: a window of the program. The object is stored with its window when it creates or
// subclasses it, so the window procedure finds it in one step; every message goes to the
// virtual WindowProc, which runs the handler of the class's message map or the default.
#pragma once

#include "CCmdTarget.h"
#include "CString.h"
#include "Geometry.h"

#include <map>
#include <memory>

class CDC;
class CFont;
class CScrollBar;

class CWnd : public CCmdTarget {
  public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object that created, subclassed or attached the window; null for any other window.
    static CWnd* FromHandlePermanent(HWND window);
    // The window that a modal dialog or box without a parent belongs to: the parent's
    // top-level window, else the main window's last active popup, else the active window.
    static HWND GetSafeOwner(CWnd* parent);

    // Attach makes the object stand for the window without taking its messages.
    BOOL Attach(HWND window);
    HWND Detach();
    // SubclassWindow takes the window's messages; the previous procedure becomes the default.
    BOOL SubclassWindow(HWND window);
    // Creates a window of the given class (a plain window of ours when null) and takes its
    // messages; the object destroys it when it goes.
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id);
    BOOL DestroyWindow();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND: runs the map's handler for the command or control notification; commands
    // that the window does not handle go to the application. TRUE when a handler ran.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Sees each message of this window and its children (and owned windows) before it is
    // dispatched; TRUE means it was handled and goes no further.
    virtual BOOL PreTranslateMessage(MSG* message);
    // Default processing of the message being handled.
    LRESULT Default();

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE) {
        ::InvalidateRect(m_hWnd, rect, erase);
    }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    void SetFocus() { ::SetFocus(m_hWnd); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    void HideCaret() { ::HideCaret(m_hWnd); }

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC callback = nullptr);
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    BOOL SetLayeredWindowAttributes(COLORREF key, BYTE alpha, DWORD flags);
    HICON SetIcon(HICON icon, BOOL bigIcon);
    void SetFont(CFont* font, BOOL redraw = TRUE);

    // A message box owned by this window, through the program's message-box function
    // (AfxMessageBox.h); without a caption it carries the application's name.
    int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);

  protected:
    // Handlers that do the default processing; derived classes map them or call them
    // after their own work.
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnMouseHover(UINT, CPoint) { Default(); }
    void OnMouseLeave() { Default(); }
    void OnNcMouseLeave() { Default(); }
    LRESULT OnNcHitTest(CPoint) { return Default(); }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnClose() { Default(); }
    void OnDestroy() { Default(); }
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

    // Runs for the window's last message (WM_NCDESTROY), after the object has let it go.
    virtual void PostNcDestroy() {}

  private:
    static LRESULT CALLBACK StandardWindowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam);
    bool Register(HWND window);
    void Unregister();
    void ReleaseWindow();
    void FinishDestroy();

    WNDPROC SuperProc = nullptr;
    bool Registered = false;
    bool OwnsWindow = false;
    MSG CurrentMessage{};
    // Objects handed out by GetDlgItem for controls that no object stands for.
    mutable std::map<HWND, std::unique_ptr<CWnd>> ItemWrappers;

    friend class CDialog;
};

// Offers the message to PreTranslateMessage of its window's objects, from the window up
// through its parents and owners; true when one of them handled it.
bool AfxPreTranslateMessage(MSG* message);
