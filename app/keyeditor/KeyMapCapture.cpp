// The key settings dialog's key captures through the system-wide keystroke hook, and the
// context menu of the macro's event rows.
#include "CVornDialogKeyMapSettings.h"

void CVornDialogKeyMapSettings::StartCapture(int) {}

bool CVornDialogKeyMapSettings::StopCapture(int) {
    return true;
}

LRESULT CVornDialogKeyMapSettings::OnHookKeystroke(WPARAM, LPARAM) {
    return 1;
}

void CVornDialogKeyMapSettings::OnRButtonUp(UINT, CPoint) {
    Default();
}

BOOL CVornDialogKeyMapSettings::OnCommand(WPARAM wParam, LPARAM lParam) {
    return CSkinnedDialog::OnCommand(wParam, lParam);
}
