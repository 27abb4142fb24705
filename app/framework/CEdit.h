// CEdit: an edit control of a dialog template, bound with DDX_Control.
#pragma once

#include "CWnd.h"

class CEdit : public CWnd {};
