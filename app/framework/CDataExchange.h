// CDataExchange and DDX_Control: how a dialog binds its template's controls to objects.
#pragma once

#include <windows.h>

class CWnd;

class CDataExchange {
  public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate; // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
};

// Makes control the object of the dialog's control id: it subclasses the control once,
// so that the control's messages reach control's message map.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
