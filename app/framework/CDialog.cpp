#include "CDialog.h"

#include "CWinApp.h"
#include "MessageMapEntries.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

// The system's dialog procedure calls this one; it only takes the window over at
// WM_INITDIALOG. From then on the dialog's messages go through WindowProc first and the
// system's dialog handling is their default processing.
INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    if (dialog == nullptr || !dialog->SubclassWindow(window)) {
        return FALSE;
    }
    dialog->OwnsWindow = true;
    MSG outer = dialog->CurrentMessage;
    dialog->CurrentMessage = MSG{window, message, wParam, lParam, 0, {}};
    BOOL focusFirstControl = dialog->OnInitDialog();
    dialog->CurrentMessage = outer;
    return focusFirstControl;
}

HWND CDialog::CreateFromTemplate(HWND owner) {
    return ::CreateDialogParamW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(m_nIDTemplate), owner,
                                &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    Ending = false;
    return CreateFromTemplate(parent != nullptr ? parent->m_hWnd : nullptr) != nullptr;
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd != nullptr) {
        return -1;
    }
    HWND owner = GetSafeOwner(m_pParentWnd);
    bool disabledOwner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disabledOwner) {
        ::EnableWindow(owner, FALSE);
    }
    ModalResult = -1;
    Ending = false;
    InModalLoop = true;
    CreateFromTemplate(owner);
    if (m_hWnd != nullptr && InModalLoop) {
        if (!IsWindowVisible()) {
            ShowWindow(SW_SHOWNORMAL);
        }
        RunModalLoop();
    }
    InModalLoop = false;
    // The owner comes back before the dialog goes, so the system activates it and not a
    // window of another program.
    HWND dialog = m_hWnd;
    bool wasActive = dialog == nullptr || ::GetActiveWindow() == dialog;
    if (disabledOwner) {
        ::EnableWindow(owner, TRUE);
    }
    if (owner != nullptr && wasActive && ::IsWindowVisible(owner)) {
        ::SetActiveWindow(owner);
    }
    DestroyWindow();
    return ModalResult;
}

void CDialog::RunModalLoop() {
    MSG message{};
    while (InModalLoop && m_hWnd != nullptr) {
        BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) {
            break;
        }
        if (got == 0) {
            // Leave the quit for the loops outside this one.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            ModalResult = -1;
            break;
        }
        if (!AfxPreTranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

void CDialog::EndDialog(int result) {
    ModalResult = result;
    Ending = true;
    if (InModalLoop) {
        InModalLoop = false;
        // Wakes the loop in case this did not come from a message it dispatched.
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    } else if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

// Keyboard messages go to the system's dialog navigation: Tab between controls, Enter as
// IDOK, Esc as IDCANCEL.
BOOL CDialog::PreTranslateMessage(MSG* message) {
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST || m_hWnd == nullptr) {
        return FALSE;
    }
    return ::IsDialogMessageW(m_hWnd, message);
}
