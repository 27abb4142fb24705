// CDialog: a dialog from a dialog template of the program's resources.
//
// DoModal runs the dialog with a message loop of its own (the dialog itself is created
// modeless), so that PreTranslateMessage sees every message of the dialog and its
// controls, keyboard messages included. Its owner is disabled while it runs and enabled
// and activated again before the dialog goes. Enter and Esc reach OnOK and OnCancel
// through IDOK and IDCANCEL.
#pragma once

#include "CDataExchange.h"
#include "CWnd.h"

class CDialog : public CWnd {
  public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog; answers the value given to EndDialog, or -1 when it could not be
    // created or the thread's WM_QUIT ended it (the quit is posted again for outer loops).
    virtual INT_PTR DoModal();
    // Creates the dialog modeless.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);
    // True from EndDialog until the dialog runs again: the dialog is on its way out, and
    // handlers that dispatch messages themselves can tell that it ended meanwhile.
    bool IsEnding() const { return Ending; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

  protected:
    virtual void DoDataExchange(CDataExchange*) {}

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND CreateFromTemplate(HWND owner);
    void RunModalLoop();

    bool InModalLoop = false;
    bool Ending = false;
    INT_PTR ModalResult = -1;
};
