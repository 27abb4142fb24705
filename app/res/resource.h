// Resource ids of the program Zelvo.exe. Included by Zelvo.rc and by the code.
#pragma once

#define IDI_MAIN 128
#define IDD_MAIN_DIALOG 102
#define IDD_KEYMAP_DIALOG 129
#define IDD_BKLIGHT_DIALOG 134
#define IDD_FIRMWARE_DIALOG 135
#define IDD_PROGRESS_DIALOG 137
#define IDD_MULTISELECT_DIALOG 138
#define IDD_VIRTUAL_DIALOG 139
#define IDC_INFO_EDIT 1001
#define IDC_KEYS_EDIT 1001
#define IDC_FIRMWARE_VERSION_EDIT 1001
#define IDC_FIRMWARE_PATH_EDIT 1002
