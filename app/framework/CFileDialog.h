// CFileDialog: the system's dialog to choose a file to open or to save.
#pragma once

#include "CString.h"

#include <windows.h>

#include <commdlg.h>

#include <string>

class CWnd;

class CFileDialog {
  public:
    // filter: pairs of a text and a pattern, each followed by '|', the list ending in "||",
    // for example "pro(*.pro)|*.pro|All Files(*.*)|*.*||". Without a parent the dialog
    // belongs to the window in front of the program. The Explorer-style dialog is used in
    // both styles.
    CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog() = default;

    // IDOK when a file was chosen, else IDCANCEL; through AfxSetFileDialogFunction's
    // function.
    virtual INT_PTR DoModal();
    // The system's own dialog.
    INT_PTR RunSystemDialog();
    CString GetPathName() const;
    // The chosen file's name, and that name without its extension.
    CString GetFileName() const;
    CString GetFileTitle() const;

    OPENFILENAMEW m_ofn{};

  private:
    bool OpenFileDialog;
    CWnd* Parent;
    std::wstring DefaultExtension;
    std::wstring Filter;
    std::wstring FileBuffer;
};
