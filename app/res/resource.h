// Resource ids of the program Zelvo.exe. Included by Zelvo.rc and by the code.
#pragma once

#define IDI_MAIN 128
#define IDD_MAIN_DIALOG 102
#define IDD_PROGRESS_DIALOG 137
#define IDC_INFO_EDIT 1001
#define IDD_KEYMAP_DIALOG 129
