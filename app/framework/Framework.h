// The program's stand-in for the class framework: include this in window code.
#pragma once

#include "AfxMessageBox.h"
#include "CClientDC.h"
#include "CDC.h"
#include "CDialogEx.h"
#include "CEdit.h"
#include "CFileDialog.h"
#include "CMenu.h"
#include "CPaintDC.h"
#include "CScrollBar.h"
#include "CString.h"
#include "CWinApp.h"
#include "CWinThread.h"
#include "CWnd.h"
#include "Geometry.h"
#include "MessageMapEntries.h"
