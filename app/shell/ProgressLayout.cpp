/*
 * Holds the progress dialog's element rows once and hands out that one constant table in two ways:
 * as the typed six-row array, and as a span through the function that the descriptor at the end
 * points to.
 */
#include "ProgressLayout.h"

#include "resource.h"

namespace {

using enum SkinElementKind;

// Row Id 0 on the track row counts as an empty slot by IsEmpty, yet the row still carries the
// track rectangle for the pictures.
constexpr ProgressElementTable PROGRESS_ELEMENTS{{
    {PROGRESS_ID_CLOSE, CloseBox, {332, 9, 355, 45}},
    {PROGRESS_ID_CANCEL, Button, {237, 201, 327, 235}},
    {PROGRESS_ID_LABEL_WARNING,
     Label,
     {42, 116, 333, 135},
     {u"正在读写键盘，请勿插拔！", u"Keep the keyboard connected!"}},
    {PROGRESS_ID_LABEL_TITLE, Label, {100, 13, 266, 45}, {u"读写进度", u"Progress"}},
    {PROGRESS_ID_LABEL_CANCEL, Label, {237, 209, 327, 235}, {u"取消", u"Cancel"}},
    // Drawn in the pictures only; the dialog paints the bar over it.
    {0, ProgressTrack, SKIN_PROGRESS_TRACK},
}};

// Ignores its argument, so every call yields the same six rows; the parameter only matches the
// function pointer that PROGRESS_DIALOG stores.
std::span<const SkinElementEntry> ProgressTable(int) {
    return PROGRESS_ELEMENTS;
}

} // namespace

const ProgressElementTable& ProgressElements() {
    return PROGRESS_ELEMENTS;
}

constexpr SkinDialogDescriptor PROGRESS_DIALOG{
    SkinDialog::Progress, IDD_PROGRESS_DIALOG, COLORKEY_RED, SkinFrame::Dialog, 370, 250, 50, 1,
    &ProgressTable};
