// The file and colour dialogs' settings as the system reads them, what the program reads
// back, and the replaceable functions that run them.
#include "Framework.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <shobjidl.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(FileDialog, PassesTheFilterAndReadsTheChosenFile) {
    CFileDialog dialog(FALSE, L"pro", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"pro(*.pro)|*.pro|All Files(*.*)|*.*||");
    std::vector<std::wstring> filter;
    for (const wchar_t* entry = dialog.m_ofn.lpstrFilter; *entry != 0;
         entry += std::wcslen(entry) + 1) {
        filter.emplace_back(entry);
    }
    EXPECT_EQ(filter,
              (std::vector<std::wstring>{L"pro(*.pro)", L"*.pro", L"All Files(*.*)", L"*.*"}));
    EXPECT_EQ(std::wstring(dialog.m_ofn.lpstrDefExt), L"pro");
    EXPECT_EQ(dialog.m_ofn.Flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));

    std::wcscpy(dialog.m_ofn.lpstrFile, L"C:\\profiles\\T6DA(S)RM_1.2.pro");
    EXPECT_EQ(dialog.GetPathName(), u"C:\\profiles\\T6DA(S)RM_1.2.pro");
    EXPECT_EQ(dialog.GetFileName(), u"T6DA(S)RM_1.2.pro");
    EXPECT_EQ(dialog.GetFileTitle(), u"T6DA(S)RM_1.2");
}

// What the system's Vista-style dialog is given: the filter's entries as name and pattern
// pairs, and its options from the classic flags, the overwrite prompt for saving only.
TEST(FileDialog, GivesTheSystemDialogTheFilterEntriesAndOptions) {
    CFileDialog save(FALSE, L"pro", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     L"pro(*.pro)|*.pro|All Files(*.*)|*.*||");
    std::vector<std::pair<std::wstring, std::wstring>> fileTypes;
    for (const COMDLG_FILTERSPEC& fileType : save.FileTypes()) {
        fileTypes.emplace_back(fileType.pszName, fileType.pszSpec);
    }
    EXPECT_EQ(fileTypes, (std::vector<std::pair<std::wstring, std::wstring>>{
                             {L"pro(*.pro)", L"*.pro"}, {L"All Files(*.*)", L"*.*"}}));
    EXPECT_EQ(save.DialogOptions(), static_cast<DWORD>(FOS_FORCEFILESYSTEM | FOS_OVERWRITEPROMPT));

    CFileDialog open(TRUE, L"bin", nullptr,
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                     L"bin(*.bin)|*.bin||");
    ASSERT_EQ(open.FileTypes().size(), 1u);
    EXPECT_EQ(std::wstring(open.FileTypes()[0].pszSpec), L"*.bin");
    EXPECT_EQ(open.DialogOptions(), static_cast<DWORD>(FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST));

    // No filter, or a last name without its pattern: no entry for it.
    EXPECT_TRUE(CFileDialog(TRUE).FileTypes().empty());
    EXPECT_EQ(CFileDialog(TRUE, nullptr, nullptr, 0, L"a|*.a|b||").FileTypes().size(), 1u);
}

TEST(FileDialog, RunsThroughTheInstalledFunctionUntilTheSystemsIsPutBack) {
    int calls = 0;
    const FileDialogFunction previous = AfxSetFileDialogFunction([&](CFileDialog& dialog) {
        ++calls;
        std::wcscpy(dialog.m_ofn.lpstrFile, L"C:\\a.pro");
        return static_cast<INT_PTR>(IDOK);
    });
    CFileDialog dialog(TRUE);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), u"C:\\a.pro");
    EXPECT_EQ(calls, 1);
    AfxSetFileDialogFunction(previous);
}

// The dialog is told its buffer holds 4096 characters: an initial name is given to it only
// whole, its terminator inside that size; a longer one is refused and the dialog starts
// with no name, as a cut name would name another file.
TEST(FileDialog, TakesAnInitialNameOnlyWhole) {
    DWORD size = 0;
    std::wstring given;
    const FileDialogFunction previous = AfxSetFileDialogFunction([&](CFileDialog& dialog) {
        size = dialog.m_ofn.nMaxFile;
        const std::size_t length = ::wcsnlen(dialog.m_ofn.lpstrFile, size);
        given = length < size ? dialog.m_ofn.lpstrFile : L"(no terminator within the size)";
        return static_cast<INT_PTR>(IDCANCEL);
    });
    const std::wstring fits = L"C:\\" + std::wstring(4092, L'a');
    const struct {
        std::wstring Name;
        std::wstring Given;
    } rows[] = {
        {fits, fits},
        {fits + L"b", L""},
        {fits + std::wstring(100000, L'b'), L""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name.size());
        CFileDialog dialog(FALSE, L"pro", row.Name.c_str());
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(size, 4096u);
        // Compared whole, not printed: the names are thousands of characters long.
        EXPECT_TRUE(given == row.Given) << given.size() << " characters given";
        EXPECT_TRUE(std::wstring(dialog.GetPathName()) == row.Given);
    }
    AfxSetFileDialogFunction(previous);
}

TEST(ColorDialog, OpensFullWithTheInitialColourAndReadsTheChosenOne) {
    std::vector<DWORD> flags;
    AfxSetColorDialogFunction([&](CColorDialog& dialog) {
        flags.push_back(dialog.m_cc.Flags);
        EXPECT_EQ(dialog.m_cc.rgbResult, RGB(1, 2, 3));
        EXPECT_NE(dialog.m_cc.lpCustColors, nullptr);
        dialog.m_cc.rgbResult = RGB(10, 20, 30);
        return static_cast<INT_PTR>(IDOK);
    });
    CColorDialog dialog(RGB(1, 2, 3), CC_RGBINIT | CC_FULLOPEN);
    EXPECT_EQ(dialog.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(flags, std::vector<DWORD>{CC_RGBINIT | CC_FULLOPEN});
    AfxSetColorDialogFunction(nullptr);
}

// A colour put among the custom colours in one dialog is offered by the next one, also
// when the first was cancelled, as the system's dialog keeps them whatever it ends with.
TEST(ColorDialog, KeepsTheCustomColoursForTheNextDialog) {
    std::vector<COLORREF> offered;
    AfxSetColorDialogFunction([&](CColorDialog& dialog) {
        offered.push_back(dialog.m_cc.lpCustColors[5]);
        dialog.m_cc.lpCustColors[5] = RGB(40, 50, 60 + offered.size());
        return static_cast<INT_PTR>(IDCANCEL);
    });
    for (int opening = 0; opening < 3; ++opening) {
        CColorDialog dialog(0, CC_RGBINIT | CC_FULLOPEN);
        dialog.DoModal();
    }
    AfxSetColorDialogFunction(nullptr);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[1], RGB(40, 50, 61));
    EXPECT_EQ(offered[2], RGB(40, 50, 62));
}

} // namespace
