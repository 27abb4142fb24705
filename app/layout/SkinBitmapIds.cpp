/*
 * Maps a model type to the resource ids of its skin pictures. ModelIdsFor picks the eight ids that
 * vary by model, and an unknown type gets the default set; SkinBitmapRoles lays out the entries of
 * the untabbed dialogs and then fills the key-map dialog's seven tabs, three kinds each, into the
 * array's tail. SkinBitmapId searches that list by dialog, kind and tab.
 */
#include "SkinBitmapIds.h"

#include "ZelvoHWI.h"

namespace {

constexpr int KEYMAP_FIRST_ID = 107;
constexpr int KEYMAP_FUNCTION_TAB = 5;

// The ids that depend on the model.
struct ModelIds {
    int MainBackground;
    int MainHover;
    int MainPressed;
    int FunctionTabBackground;
    int BkLightBackground;
    int BkLightHighlight;
    int MultiSelectBackground;
    int MultiSelectHighlight;
};

ModelIds ModelIdsFor(int modelType) {
    switch (modelType) {
    case DEVICE_TYPE_S_BLE:
        return {146, 148, 147, 151, 131, 132, 142, 143};
    case DEVICE_TYPE_S:
        return {154, 155, 153, 150, 131, 132, 142, 143};
    case DEVICE_TYPE_ULVO:
        return {157, 158, 156, 152, 161, 162, 164, 165};
    default:
        return {101, 102, 103, 122, 131, 132, 142, 143};
    }
}

} // namespace

std::array<SkinBitmapRole, SKIN_BITMAP_COUNT> SkinBitmapRoles(int modelType) {
    const ModelIds model = ModelIdsFor(modelType);
    std::array<SkinBitmapRole, SKIN_BITMAP_COUNT> roles{{
        {model.MainBackground, SkinDialog::Main, SKIN_BACKGROUND, 0},
        {model.MainHover, SkinDialog::Main, SKIN_HOVER, 0},
        {model.MainPressed, SkinDialog::Main, SKIN_PRESSED, 0},
        {128, SkinDialog::Firmware, SKIN_BACKGROUND, 0},
        {129, SkinDialog::Firmware, SKIN_HOVER, 0},
        {130, SkinDialog::Firmware, SKIN_PRESSED, 0},
        {model.BkLightBackground, SkinDialog::BkLight, SKIN_BACKGROUND, 0},
        {model.BkLightHighlight, SkinDialog::BkLight, SKIN_HOVER, 0},
        {138, SkinDialog::ScrollBar, SKIN_BACKGROUND, 0},
        {139, SkinDialog::Progress, SKIN_BACKGROUND, 0},
        {140, SkinDialog::Progress, SKIN_HOVER, 0},
        {141, SkinDialog::Progress, SKIN_PRESSED, 0},
        {model.MultiSelectBackground, SkinDialog::MultiSelect, SKIN_BACKGROUND, 0},
        {model.MultiSelectHighlight, SkinDialog::MultiSelect, SKIN_HOVER, 0},
        {167, SkinDialog::Virtual, SKIN_BACKGROUND, 0},
        {168, SkinDialog::Virtual, SKIN_HOVER, 0},
        {166, SkinDialog::Virtual, SKIN_PRESSED, 0},
    }};
    // The key-map rows take the last 21 of the 38 slots, starting at 17, right after the 17 rows
    // listed above.
    std::size_t next = SKIN_BITMAP_COUNT - KEYMAP_TAB_COUNT * SKIN_KINDS;
    for (int tab = 0; tab < KEYMAP_TAB_COUNT; ++tab) {
        for (int kind = 0; kind < SKIN_KINDS; ++kind) {
            const bool modelTab = tab == KEYMAP_FUNCTION_TAB && kind == SKIN_BACKGROUND;
            // Tab 5's background comes from the model; every other picture is 107 + 3 × tab +
            // kind, for example tab 2's pressed picture is 107 + 6 + 2 = 115.
            const int id =
                modelTab ? model.FunctionTabBackground : KEYMAP_FIRST_ID + SKIN_KINDS * tab + kind;
            roles[next++] = {id, SkinDialog::KeyMap, kind, tab};
        }
    }
    return roles;
}

int SkinBitmapId(int modelType, SkinDialog dialog, int kind, int tab) {
    // The whole role list is built again on each call.
    for (const SkinBitmapRole& role : SkinBitmapRoles(modelType)) {
        if (role.Dialog == dialog && role.Kind == kind && role.Tab == tab) {
            return role.Id;
        }
    }
    // A tab that a dialog lacks also gives 0, for example a Virtual picture asked for at tab 1.
    return 0;
}
