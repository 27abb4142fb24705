#include "CFileDialog.h"

#include "AfxSystem.h"
#include "CWnd.h"

#include <shobjidl.h>

#include <algorithm>
#include <cwchar>

namespace {

constexpr std::size_t FileBufferLength = 4096;

// The classic flags that have a counterpart among the system dialog's options. The
// overwrite prompt belongs to saving only.
struct OptionOfFlag {
    DWORD Flag;
    FILEOPENDIALOGOPTIONS Option;
    bool SaveOnly;
};
constexpr OptionOfFlag OPTIONS_OF_FLAGS[] = {
    {OFN_OVERWRITEPROMPT, FOS_OVERWRITEPROMPT, true},
    {OFN_FILEMUSTEXIST, FOS_FILEMUSTEXIST, false},
    {OFN_PATHMUSTEXIST, FOS_PATHMUSTEXIST, false},
    {OFN_NOCHANGEDIR, FOS_NOCHANGEDIR, false},
};

// The single-threaded apartment that the system's dialog needs, for as long as the object
// lives; a thread already in COM keeps what it has.
class ComApartment {
  public:
    ComApartment()
        : Entered(SUCCEEDED(
              ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (Entered) {
            ::CoUninitialize();
        }
    }

  private:
    bool Entered;
};

// One reference to a COM object, released with the owner.
template <class Interface> class ComRef {
  public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() {
        if (Pointer != nullptr) {
            Pointer->Release();
        }
    }
    // Where a creating call puts the new reference; only for an empty owner.
    Interface** Receive() { return &Pointer; }
    Interface* operator->() const { return Pointer; }
    Interface* Get() const { return Pointer; }

  private:
    Interface* Pointer = nullptr;
};

// A text the system allocated, freed with CoTaskMemFree.
class ComText {
  public:
    ComText() = default;
    ComText(const ComText&) = delete;
    ComText& operator=(const ComText&) = delete;
    ~ComText() { ::CoTaskMemFree(Text); }
    LPWSTR* Receive() { return &Text; }
    const wchar_t* Get() const { return Text; }

  private:
    LPWSTR Text = nullptr;
};

HRESULT CreateSystemDialog(bool open, ComRef<IFileDialog>& dialog) {
    // Both dialogs derive from IFileDialog, so their pointers serve as one.
    return open
               ? ::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IFileOpenDialog, reinterpret_cast<void**>(dialog.Receive()))
               : ::CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IFileSaveDialog,
                                    reinterpret_cast<void**>(dialog.Receive()));
}

// Opens the dialog in the folder, if the system knows it.
void SetFolder(IFileDialog& dialog, const std::wstring& folder) {
    ComRef<IShellItem> item;
    if (!folder.empty() &&
        SUCCEEDED(::SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_IShellItem,
                                                reinterpret_cast<void**>(item.Receive())))) {
        dialog.SetFolder(item.Get());
    }
}

// The initial file: its name in the name field, its folder (or else the initial folder)
// where the dialog opens.
void SetInitialFile(IFileDialog& dialog, const OPENFILENAMEW& settings) {
    const std::wstring initial(settings.lpstrFile != nullptr ? settings.lpstrFile : L"");
    const std::size_t slash = initial.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? initial : initial.substr(slash + 1);
    if (!name.empty()) {
        dialog.SetFileName(name.c_str());
    }
    if (slash != std::wstring::npos) {
        SetFolder(dialog, initial.substr(0, slash + 1));
    } else if (settings.lpstrInitialDir != nullptr) {
        SetFolder(dialog, settings.lpstrInitialDir);
    }
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName,
                         DWORD flags, LPCWSTR filter, CWnd* parent, DWORD, BOOL)
    : OpenFileDialog(openFileDialog != FALSE), Parent(parent),
      DefaultExtension(defaultExtension != nullptr ? defaultExtension : L""),
      Filter(filter != nullptr ? filter : L""), FileBuffer(FileBufferLength, L'\0') {
    // The classic form separates the entries by zeros and ends the list with two.
    std::replace(Filter.begin(), Filter.end(), L'|', L'\0');
    Filter.append(2, L'\0');
    // A name is taken only whole, with its terminator inside the buffer: a cut one would name
    // another file, so a longer one is refused and the dialog starts with no name, as a
    // chosen path that does not fit is not given out cut.
    if (fileName != nullptr) {
        if (const std::size_t length = ::wcsnlen(fileName, FileBufferLength);
            length < FileBufferLength) {
            std::wmemcpy(FileBuffer.data(), fileName, length);
        }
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

std::vector<COMDLG_FILTERSPEC> CFileDialog::FileTypes() const {
    std::vector<COMDLG_FILTERSPEC> fileTypes;
    const wchar_t* name = m_ofn.lpstrFilter;
    while (name != nullptr && *name != 0) {
        const wchar_t* pattern = name + std::wcslen(name) + 1;
        if (*pattern == 0) {
            break;
        }
        fileTypes.push_back({name, pattern});
        name = pattern + std::wcslen(pattern) + 1;
    }
    return fileTypes;
}

DWORD CFileDialog::DialogOptions() const {
    // Only files of the file system: the program opens what it is given by its path.
    DWORD options = FOS_FORCEFILESYSTEM;
    for (const OptionOfFlag& entry : OPTIONS_OF_FLAGS) {
        if ((m_ofn.Flags & entry.Flag) != 0 && !(entry.SaveOnly && OpenFileDialog)) {
            options |= entry.Option;
        }
    }
    return options;
}

INT_PTR CFileDialog::RunSystemDialog() {
    m_ofn.hwndOwner = CWnd::GetSafeOwner(Parent);
    ComApartment apartment;
    ComRef<IFileDialog> dialog;
    if (FAILED(CreateSystemDialog(OpenFileDialog, dialog))) {
        return IDCANCEL;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | DialogOptions());
    if (const std::vector<COMDLG_FILTERSPEC> fileTypes = FileTypes(); !fileTypes.empty()) {
        dialog->SetFileTypes(static_cast<UINT>(fileTypes.size()), fileTypes.data());
    }
    if (m_ofn.lpstrDefExt != nullptr) {
        dialog->SetDefaultExtension(m_ofn.lpstrDefExt);
    }
    SetInitialFile(*dialog.Get(), m_ofn);
    ComRef<IShellItem> result;
    ComText path;
    if (FAILED(dialog->Show(m_ofn.hwndOwner)) || FAILED(dialog->GetResult(result.Receive())) ||
        FAILED(result->GetDisplayName(SIGDN_FILESYSPATH, path.Receive()))) {
        return IDCANCEL;
    }
    // A path that the buffer cannot hold whole is not given out cut.
    const std::size_t length = std::wcslen(path.Get());
    if (length >= m_ofn.nMaxFile) {
        return IDCANCEL;
    }
    std::wmemcpy(m_ofn.lpstrFile, path.Get(), length + 1);
    return IDOK;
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
