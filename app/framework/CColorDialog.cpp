#include "CColorDialog.h"

#include "AfxSystem.h"
#include "CWnd.h"

#include <cstddef>

namespace {

constexpr std::size_t CustomColorCount = 16;

// The custom colours of every colour dialog, kept from one to the next; used on the
// user-interface thread only.
COLORREF* SavedCustomColors() {
    static COLORREF colors[CustomColorCount] = {};
    return colors;
}

} // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : Parent(parent) {
    m_cc.lStructSize = sizeof m_cc;
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = SavedCustomColors();
    m_cc.Flags = flags;
}

// The owner is part of what the dialog is given, so that a replacement sees it too.
INT_PTR CColorDialog::DoModal() {
    m_cc.hwndOwner = CWnd::GetSafeOwner(Parent);
    return AfxRunColorDialog(*this);
}

INT_PTR CColorDialog::RunSystemDialog() {
    if (m_cc.hwndOwner == nullptr) {
        m_cc.hwndOwner = CWnd::GetSafeOwner(Parent);
    }
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
