/*
 * Holds the firmware dialog's element table: eleven elements with their rectangles in design
 * pixels, labels with Chinese and English texts, and then three rows that only the pictures draw.
 * FirmwareElements gives the table to the dialog, and the descriptor reaches it through
 * FirmwareTable.
 */
#include "FirmwareLayout.h"

#include "resource.h"

namespace {

using enum SkinElementKind;

// The row count is fixed by FIRMWARE_TABLE_ROWS, since this is a std::array of that size; more
// rows do not compile.
constexpr FirmwareElementTable FIRMWARE_ELEMENTS{{
    {FIRMWARE_ID_CLOSE, CloseBox, {332, 9, 355, 45}},
    {FIRMWARE_ID_GET_VERSION, Button, {220, 70, 333, 100}},
    {FIRMWARE_ID_OPEN, Button, {270, 108, 333, 140}},
    {FIRMWARE_ID_UPDATE, Button, {47, 201, 129, 235}},
    {FIRMWARE_ID_CANCEL, Button, {237, 201, 327, 235}},
    {FIRMWARE_ID_LABEL_FILE, Label, {42, 116, 119, 135}, {u"载入文件：", u"File"}},
    {FIRMWARE_ID_LABEL_TITLE, Label, {100, 13, 266, 45}, {u"键盘固件升级", u"Firmware Update"}},
    {FIRMWARE_ID_LABEL_GET_VERSION, Label, {220, 76, 333, 100}, {u"获取固件版本", u"Get Version"}},
    {FIRMWARE_ID_LABEL_OPEN, Label, {270, 116, 333, 138}, {u"打开", u"Open"}},
    {FIRMWARE_ID_LABEL_UPDATE, Label, {47, 209, 129, 235}, {u"更新", u"Update"}},
    {FIRMWARE_ID_LABEL_CANCEL, Label, {237, 209, 327, 235}, {u"取消", u"Cancel"}},
    // Drawn in the pictures only: the panels behind the edit boxes, and the bar's track,
    // over which the dialog paints the bar.
    {0, EditPlace, FIRMWARE_VERSION_EDIT_RECT},
    {0, EditPlace, FIRMWARE_PATH_EDIT_RECT},
    {0, ProgressTrack, SKIN_PROGRESS_TRACK},
}};

// Ignores its argument and gives the same table for every value.
std::span<const SkinElementEntry> FirmwareTable(int) {
    return FIRMWARE_ELEMENTS;
}

} // namespace

const FirmwareElementTable& FirmwareElements() {
    return FIRMWARE_ELEMENTS;
}

constexpr SkinDialogDescriptor FIRMWARE_DIALOG{
    SkinDialog::Firmware, IDD_FIRMWARE_DIALOG, COLORKEY_RED, SkinFrame::Dialog, 370, 250, 50, 1,
    &FirmwareTable};
