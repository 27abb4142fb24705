/*
 * Describes the key-map dialog for the skin library with a one-row table holding only its close
 * box, KEYMAP_TAB_COUNT pages, and the same table for any model.
 */
#include "PendingDialogs.h"

#include "resource.h"

#include <array>

namespace {

template <std::size_t N> using Table = std::array<SkinElementEntry, N>;

constexpr Table<1> KEYMAP_TABLE{{{97, SkinElementKind::CloseBox, {545, 10, 565, 30}}}};

template <const auto& TABLE> std::span<const SkinElementEntry> TableOf(int) {
    return TABLE;
}

} // namespace

constexpr SkinDialogDescriptor KEYMAP_DIALOG{
    SkinDialog::KeyMap, IDD_KEYMAP_DIALOG,     COLORKEY_RED, SkinFrame::Dialog, 590, 370, 42,
    KEYMAP_TAB_COUNT,   &TableOf<KEYMAP_TABLE>};
