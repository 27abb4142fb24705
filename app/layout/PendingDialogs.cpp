#include "PendingDialogs.h"

#include "resource.h"

#include <array>

namespace {

template <std::size_t N> using Table = std::array<SkinElementEntry, N>;

constexpr Table<1> KEYMAP_TABLE{{{97, SkinElementKind::CloseBox, {545, 10, 565, 30}}}};
constexpr Table<1> BKLIGHT_TABLE{{{89, SkinElementKind::CloseBox, {1218, 12, 1238, 37}}}};
constexpr Table<1> MULTISELECT_TABLE{{{89, SkinElementKind::CloseBox, {1205, 9, 1238, 45}}}};

template <const auto& TABLE> std::span<const SkinElementEntry> TableOf(int) {
    return TABLE;
}

} // namespace

constexpr SkinDialogDescriptor KEYMAP_DIALOG{
    SkinDialog::KeyMap, IDD_KEYMAP_DIALOG,     COLORKEY_RED, SkinFrame::Dialog, 590, 370, 42,
    KEYMAP_TAB_COUNT,   &TableOf<KEYMAP_TABLE>};
constexpr SkinDialogDescriptor BKLIGHT_DIALOG{SkinDialog::BkLight,
                                              IDD_BKLIGHT_DIALOG,
                                              COLORKEY_BACKLIGHT,
                                              SkinFrame::Dialog,
                                              1250,
                                              470,
                                              50,
                                              1,
                                              &TableOf<BKLIGHT_TABLE>};
constexpr SkinDialogDescriptor MULTISELECT_DIALOG{SkinDialog::MultiSelect,
                                                  IDD_MULTISELECT_DIALOG,
                                                  COLORKEY_BACKLIGHT,
                                                  SkinFrame::Dialog,
                                                  1250,
                                                  410,
                                                  50,
                                                  1,
                                                  &TableOf<MULTISELECT_TABLE>};
