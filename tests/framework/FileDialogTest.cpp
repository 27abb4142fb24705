// The file dialog's settings as the system reads them, and the chosen file as the program
// reads it back; the dialog itself is the system's.
#include "Framework.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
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

} // namespace
