// CDialogEx: the dialog class the program's windows derive from; it adds nothing here.
#pragma once

#include "CDialog.h"

class CDialogEx : public CDialog {
  public:
    using CDialog::CDialog;
};
