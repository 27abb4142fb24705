// What a skinned dialog's element table is made of, in a form free of the platform: the
// dialogs copy these rows into their painted elements, and the skin generator draws their
// pictures from the same rows by kind, so a rectangle moved here moves in both.
#pragma once

#include "LocalizedText.h"

#include <cstdint>

// A colour as the platform's COLORREF holds it: 0x00BBGGRR.
using SkinColor = std::uint32_t;

constexpr SkinColor SkinRgb(int red, int green, int blue) {
    return static_cast<SkinColor>(red) | static_cast<SkinColor>(green) << 8 |
           static_cast<SkinColor>(blue) << 16;
}

constexpr SkinColor COLORKEY_BLUE = SkinRgb(0, 0, 255);
constexpr SkinColor COLORKEY_RED = SkinRgb(255, 0, 0);
constexpr SkinColor COLORKEY_BACKLIGHT = SkinRgb(1, 3, 255);
constexpr SkinColor SKIN_TEXT_COLOR = SkinRgb(200, 200, 200);
constexpr SkinColor EDIT_TEXT_COLOR = SkinRgb(255, 111, 0);
constexpr SkinColor EDIT_BACK_COLOR = SkinRgb(20, 20, 20);
constexpr int SKIN_RESIZE_BORDER = 6;
constexpr double DESIGN_SCREEN_HEIGHT = 1080.0;

// Text formats of the labels (the platform's DrawText flags).
constexpr int SKIN_TEXT_LEFT = 0;
constexpr int SKIN_TEXT_CENTER = 1;
constexpr int SKIN_TEXT_RIGHT = 2;
constexpr int SKIN_TEXT_VCENTER = 4;
constexpr int SKIN_DEFAULT_FONT_INDEX = 13;
constexpr int SKIN_FONT_COUNT = 50;

// The three pictures of a dialog (page): background, hover overlay, pressed overlay.
constexpr int SKIN_KINDS = 3;
constexpr int SKIN_BACKGROUND = 0;
constexpr int SKIN_HOVER = 1; // also the highlight of the backlight dialogs
constexpr int SKIN_PRESSED = 2;

// An element on every page of its dialog; tabbed dialogs number their pages from 0.
constexpr int SKIN_EVERY_PAGE = -1;

struct SkinRect {
    int Left = -1;
    int Top = -1;
    int Right = -1;
    int Bottom = -1;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool operator==(const SkinRect&) const = default;
};

// What an element is, which decides how the skin generator draws it in the three pictures
// and how the dialogs treat it. Labels are text only: the dialog draws their caption, the
// pictures show nothing of them, and they take no clicks.
enum class SkinElementKind {
    None,          // an empty slot
    Button,        // a button face; its caption is a label over it
    Option,        // a choice: a ring at its left, dotted when pressed
    Tab,           // a tab's button; the n-th of the table looks pressed on page n
    CodeButton,    // a button that stands for a code (Code); its English caption as legend
    Key,           // a key cap with its caption as legend
    Label,         // text drawn by the dialog
    ListArea,      // the recessed panel behind a list window's rows, beneath every element
    ListRow,       // a row of a list window: lit under the pointer and when chosen
    EditPlace,     // the recessed panel behind an edit box, beneath every element
    Box,           // a recessed panel that takes the pointer, framed under it
    CloseBox,      // the close box at the top right
    HelpBox,       // the help button beside the close box
    TrayBox,       // the button that hides the window in the tray
    LayerSwitch,   // a slide switch, on when pressed
    ProgressTrack, // a progress bar: the track, filled in the pressed picture
};

// One row of an element table. An Id of 0 or less is an empty slot for the dialog, which
// neither draws, hits nor clicks it; the skin generator still draws a row of Id 0 whose
// kind shows something (a progress track, a list area), so that such parts come from the
// table too.
struct SkinElementEntry {
    int Id = -1;
    SkinElementKind Kind = SkinElementKind::None;
    SkinRect Rect{};
    LocalizedText Caption{}; // labels (and legends of keys); none when null
    int Page = SKIN_EVERY_PAGE;
    int KeyNumber = -1;
    int Code = -1;
    int TextFormat = SKIN_TEXT_CENTER;
    int FontIndex = SKIN_DEFAULT_FONT_INDEX;
    SkinColor TextColor = SKIN_TEXT_COLOR;
    SkinColor SelectedTextColor = SKIN_TEXT_COLOR;
    LocalizedText Tip{};     // tooltip text, where the dialog shows tooltips
    bool Selected = false;   // chosen when the dialog opens
    bool TextVisible = true; // false: a label that shows its text only when the dialog says so
    // What the pictures alone print on a code button (the window never draws it).
    const char16_t* Legend = nullptr;

    constexpr bool IsEmpty() const { return Id <= 0; }
    constexpr bool IsLabel() const { return Kind == SkinElementKind::Label; }
    constexpr bool IsListRow() const { return Kind == SkinElementKind::ListRow; }
    constexpr bool IsOnPage(int page) const { return Page == SKIN_EVERY_PAGE || Page == page; }
};

// The scroll-bar skin: 9 columns by 3 rows of square cells (columns: first arrow, second
// arrow, thumb, track of a vertical bar, the same of a horizontal one, one unused; rows:
// normal, hot, pressed). The cell's side is the bar's thickness.
constexpr int SCROLL_SKIN_CELL = 15;
constexpr int SCROLL_SKIN_COLUMNS = 9;
constexpr int SCROLL_SKIN_ROWS = 3;

// The progress bar of the progress and firmware dialogs: its track on the background, its
// filled part copied from the pressed picture.
constexpr SkinRect SKIN_PROGRESS_TRACK{40, 150, 330, 172};
// The width in design pixels of the bar's filled part at a percentage.
constexpr int ProgressBarWidth(int percent) {
    return percent * SKIN_PROGRESS_TRACK.Width() / 100;
}
