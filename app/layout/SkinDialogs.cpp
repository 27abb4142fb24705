/*
 * Lists every skinned dialog's descriptor for the skin generator and turns a descriptor's picture
 * request into a bitmap id by dialog, model, kind and page.
 */
#include "SkinDialogs.h"

#include "BkLightLayout.h"
#include "FirmwareLayout.h"
#include "KeyMapElements.h"
#include "MainWindowLayout.h"
#include "ProgressLayout.h"
#include "VirtualLayout.h"

namespace {

// One line per dialog.
constexpr const SkinDialogDescriptor* DIALOGS[] = {
    &MAIN_WINDOW_DIALOG, &PROGRESS_DIALOG,    &KEYMAP_DIALOG,  &FIRMWARE_DIALOG,
    &BKLIGHT_DIALOG,     &MULTISELECT_DIALOG, &VIRTUAL_DIALOG,
};

} // namespace

int SkinPictureId(const SkinDialogDescriptor& dialog, int modelType, int kind, int page) {
    // The page is passed as the key-map tab, so an untabbed dialog finds pictures only at page 0.
    return SkinBitmapId(modelType, dialog.Dialog, kind, page);
}

std::span<const SkinDialogDescriptor* const> SkinDialogs() {
    return DIALOGS;
}
