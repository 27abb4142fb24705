#include "CFileDialog.h"

#include "AfxSystem.h"
#include "CWnd.h"

#include <algorithm>

namespace {

constexpr std::size_t FileBufferLength = 4096;

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName,
                         DWORD flags, LPCWSTR filter, CWnd* parent, DWORD, BOOL)
    : OpenFileDialog(openFileDialog != FALSE), Parent(parent),
      DefaultExtension(defaultExtension != nullptr ? defaultExtension : L""),
      Filter(filter != nullptr ? filter : L""), FileBuffer(FileBufferLength, L'\0') {
    // The system wants the entries separated by zeros and the list ended by two.
    std::replace(Filter.begin(), Filter.end(), L'|', L'\0');
    Filter.append(2, L'\0');
    if (fileName != nullptr) {
        FileBuffer.replace(0, std::min(FileBufferLength - 1, std::wcslen(fileName)), fileName);
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFilter = filter != nullptr ? Filter.c_str() : nullptr;
    m_ofn.lpstrFile = FileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(FileBufferLength);
    m_ofn.lpstrDefExt = defaultExtension != nullptr ? DefaultExtension.c_str() : nullptr;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
    return AfxRunFileDialog(*this);
}

INT_PTR CFileDialog::RunSystemDialog() {
    m_ofn.hwndOwner = CWnd::GetSafeOwner(Parent);
    BOOL chosen = OpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    return CString(FileBuffer.c_str());
}

CString CFileDialog::GetFileName() const {
    std::wstring path(FileBuffer.c_str());
    return CString(path.substr(path.find_last_of(L"\\/") + 1).c_str());
}

CString CFileDialog::GetFileTitle() const {
    std::wstring name(GetFileName());
    if (std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0) {
        name.resize(dot);
    }
    return CString(name.c_str());
}
