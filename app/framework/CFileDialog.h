// CFileDialog: the system's dialog to choose a file to open or to save.
#pragma once

#include "CString.h"

#include <windows.h>

#include <commdlg.h>
#include <shtypes.h>

#include <string>
#include <vector>

class CWnd;

class CFileDialog {
  public:
    // filter: pairs of a text and a pattern, each followed by '|', the list ending in "||",
    // for example "pro(*.pro)|*.pro|All Files(*.*)|*.*||". Without a parent the dialog
    // belongs to the window in front of the program. The system's dialog is the Vista-style
    // one in both styles. An initial file name longer than the dialog's buffer of 4096
    // characters (with its terminator) is not taken: the dialog starts with no name.
    CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog() = default;

    // IDOK when a file was chosen, else IDCANCEL; through AfxSetFileDialogFunction's
    // function.
    virtual INT_PTR DoModal();
    // The system's own dialog (IFileOpenDialog or IFileSaveDialog), set up from m_ofn; the
    // chosen path goes to m_ofn.lpstrFile.
    INT_PTR RunSystemDialog();
    CString GetPathName() const;
    // The chosen file's name, and that name without its extension.
    CString GetFileName() const;
    CString GetFileTitle() const;

    // What the system's dialog is given: the filter's entries (pointing into m_ofn's
    // filter), and the options from m_ofn's flags.
    std::vector<COMDLG_FILTERSPEC> FileTypes() const;
    DWORD DialogOptions() const;

    // The settings and the chosen file in the classic form, which tests read and answer
    // through the replaceable function.
    OPENFILENAMEW m_ofn{};

  private:
    bool OpenFileDialog;
    CWnd* Parent;
    std::wstring DefaultExtension;
    std::wstring Filter;
    std::wstring FileBuffer;
};
