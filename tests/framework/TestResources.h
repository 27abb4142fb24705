// Resource ids of the framework tests' dialog template.
#pragma once

#define IDD_PROBE 200
#define IDC_READONLY_EDIT 1001
#define IDC_WRITABLE_EDIT 1002
