// The key settings dialog's key captures through the system-wide keystroke hook, and the
// context menu of the macro's event rows.
//
// While a capture runs the hook keeps every keystroke from every window, the dialog's
// included, so only a click ends it. The hook is removed with the dialog's window as well,
// whatever ended the dialog (a quit of the program, a close from outside).
#include "CVornDialogKeyMapSettings.h"

#include "AfxMessageBox.h"
#include "CKeyboardProfile.h"
#include "CMenu.h"
#include "KeyMapCapture.h"
#include "KeystrokeHook.h"
#include "LocalizedText.h"

#include <algorithm>
#include <string>
#include <vector>

int PrevLeftShiftState = 0;
int PrevRightShiftState = 0;

namespace {

constexpr WPARAM KEYSTROKE_RELEASE = 0x80000000;
constexpr LPARAM KEYSTROKE_EXTENDED = 0x01000000;
constexpr int VIRTUAL_KEY_MASK = 0xFF;
// RowScrollBar back to an empty list: the range shrinks to one page.
constexpr int EMPTY_RANGE_STEP = -20000;
// The delay row that the menu's insert-delay command puts in.
constexpr int INSERTED_DELAY_MS = 50;

struct CaptureKind {
    int ButtonId;
    int IdleLabelId;
    int CapturingLabelId;
};
constexpr CaptureKind SINGLE_CAPTURE{KEYMAP_ID_RECORD_SINGLE, 154, 155};
constexpr CaptureKind COMBO_CAPTURE{KEYMAP_ID_RECORD_COMBO, 159, 160};
constexpr CaptureKind MACRO_CAPTURE{KEYMAP_ID_RECORD_MACRO, 267, 268};
constexpr CaptureKind EMULATION_CAPTURE{KEYMAP_ID_RECORD_EMU, 352, 353};

CString DelayRow(int milliseconds) {
    CString text;
    text.Format(u"<%d ms>", milliseconds);
    return text;
}

bool IsDelayRowText(const CString& text) {
    return !text.IsEmpty() && text[0] == u'<';
}

int MacroRowLimit(const CSequenceList& macro) {
    return macro.IsAutoInterval ? MAX_MACRO_ROWS_AUTO : MAX_MACRO_ROWS;
}

// Milliseconds between two counter values, without overflowing for any counter value.
std::int64_t ElapsedMs(std::int64_t from, std::int64_t to, std::int64_t frequency) {
    if (frequency <= 0) {
        return MAX_ROW_DELAY_MS;
    }
    const std::int64_t ticks = to - from;
    const std::int64_t whole = ticks / frequency;
    if (whole > MAX_ROW_DELAY_MS / 1000 + 1) {
        return MAX_ROW_DELAY_MS;
    }
    return whole * 1000 + (ticks % frequency) * 1000 / frequency;
}

// The side of a Shift key event: VK_LSHIFT or VK_RSHIFT when it can be told, else VK_SHIFT.
int ShiftSide(bool up) {
    if (up) {
        const int left = KeystrokeKeyState(VK_LSHIFT);
        const int right = KeystrokeKeyState(VK_RSHIFT);
        int side = VK_SHIFT;
        if (left != PrevLeftShiftState) {
            side = VK_LSHIFT;
        } else if (right != PrevRightShiftState) {
            side = VK_RSHIFT;
        }
        PrevLeftShiftState = left;
        PrevRightShiftState = right;
        return side;
    }
    if (KeystrokeAsyncKeyState(VK_LSHIFT) < 0) {
        return VK_LSHIFT;
    }
    if (KeystrokeAsyncKeyState(VK_RSHIFT) < 0) {
        return VK_RSHIFT;
    }
    return VK_SHIFT;
}

// A press of a key marked up or a release of a key marked down: auto-repeats, and the
// release of a key held when the recording started, do not count.
bool FlipKeyState(std::uint8_t (&states)[256], int virtualKey, bool up) {
    std::uint8_t& state = states[virtualKey & VIRTUAL_KEY_MASK];
    if ((state != 0) != up) {
        return false;
    }
    state = up ? 0 : 1;
    return true;
}

// The mouse rows a menu command inserts: the hardware code and how many events.
struct MouseRows {
    UINT Command;
    int Code;
    int Events;
};
constexpr MouseRows MOUSE_COMMANDS[] = {
    {ID_MACRO_LEFT_PRESS, HWCODE_MOUSE_KEY_LEFT, 1},
    {ID_MACRO_LEFT_RELEASE, HWCODE_MOUSE_KEY_LEFT, 1},
    {ID_MACRO_LEFT_CLICK, HWCODE_MOUSE_KEY_LEFT, 2},
    {ID_MACRO_RIGHT_PRESS, HWCODE_MOUSE_KEY_RIGHT, 1},
    {ID_MACRO_RIGHT_RELEASE, HWCODE_MOUSE_KEY_RIGHT, 1},
    {ID_MACRO_RIGHT_CLICK, HWCODE_MOUSE_KEY_RIGHT, 2},
    {ID_MACRO_MIDDLE_PRESS, HWCODE_MOUSE_KEY_MIDDLE, 1},
    {ID_MACRO_MIDDLE_RELEASE, HWCODE_MOUSE_KEY_MIDDLE, 1},
    {ID_MACRO_MIDDLE_CLICK, HWCODE_MOUSE_KEY_MIDDLE, 2},
    {ID_MACRO_WHEEL_UP, HWCODE_MOUSE_WHEEL_UP, 1},
    {ID_MACRO_WHEEL_DOWN, HWCODE_MOUSE_WHEEL_DOWN, 1},
};

struct MenuItem {
    LocalizedText Text;
    UINT Command;
};
struct MenuOfItems {
    LocalizedText Text;
    MenuItem Items[3];
    int Count;
};
constexpr MenuOfItems MOUSE_MENUS[] = {
    {{u"鼠标左键", u"Left Click"},
     {{{u"按下", u"Press"}, ID_MACRO_LEFT_PRESS},
      {{u"释放", u"Release"}, ID_MACRO_LEFT_RELEASE},
      {{u"点击", u"Click"}, ID_MACRO_LEFT_CLICK}},
     3},
    {{u"鼠标右键", u"Right Click"},
     {{{u"按下", u"Press"}, ID_MACRO_RIGHT_PRESS},
      {{u"释放", u"Release"}, ID_MACRO_RIGHT_RELEASE},
      {{u"点击", u"Click"}, ID_MACRO_RIGHT_CLICK}},
     3},
    {{u"鼠标中键", u"Middle Click"},
     {{{u"按下", u"Press"}, ID_MACRO_MIDDLE_PRESS},
      {{u"释放", u"Release"}, ID_MACRO_MIDDLE_RELEASE},
      {{u"点击", u"Click"}, ID_MACRO_MIDDLE_CLICK}},
     3},
    {{u"滚轮", u"Wheel"},
     {{{u"前翻", u"Up"}, ID_MACRO_WHEEL_UP}, {{u"后翻", u"Down"}, ID_MACRO_WHEEL_DOWN}},
     2},
};
constexpr MenuItem DELETE_ITEM{{u"删除", u"Delete"}, ID_MACRO_DELETE};

// The text of a menu entry in the profile's language; null for a language without texts.
const wchar_t* MenuText(const LocalizedText& text) {
    return reinterpret_cast<const wchar_t*>(TextInOnly(text, theProfile.Language));
}

} // namespace

void CVornDialogKeyMapSettings::ShowCaptureButton(int buttonId, int idleLabelId,
                                                  int capturingLabelId, bool capturing) {
    Elements[FindElement(buttonId)].Selected = capturing ? 1 : 0;
    Elements[FindElement(idleLabelId)].TextVisible = capturing ? 0 : 1;
    Elements[FindElement(capturingLabelId)].TextVisible = capturing ? 1 : 0;
}

void CVornDialogKeyMapSettings::StartCapture(int recordButtonId) {
    const bool running = CapturingSingle || CapturingCombo || RecordingMacro || RecordingEmulation;
    // A dialog on its way out takes no hook that nothing would remove.
    if (running || IsEnding() || m_hWnd == nullptr) {
        return;
    }
    const CaptureKind* kind = nullptr;
    int* flag = nullptr;
    CSequenceList* list = nullptr;
    switch (recordButtonId) {
    case KEYMAP_ID_RECORD_SINGLE:
        if (SingleKeyMode != 1) {
            return;
        }
        kind = &SINGLE_CAPTURE;
        flag = &CapturingSingle;
        break;
    case KEYMAP_ID_RECORD_COMBO:
        if (ComboLibrary.GetCount() < 1 || SingleKeyMode != 0) {
            return;
        }
        kind = &COMBO_CAPTURE;
        flag = &CapturingCombo;
        list = &EditedCombo;
        break;
    case KEYMAP_ID_RECORD_MACRO:
        if (MacroLibrary.GetCount() < 1) {
            return;
        }
        kind = &MACRO_CAPTURE;
        flag = &RecordingMacro;
        list = &EditedMacro;
        break;
    case KEYMAP_ID_RECORD_EMU:
        if (EmulationLibrary.GetCount() < 1) {
            return;
        }
        kind = &EMULATION_CAPTURE;
        flag = &RecordingEmulation;
        list = &EditedEmulation;
        break;
    default:
        return;
    }
    ShowCaptureButton(kind->ButtonId, kind->IdleLabelId, kind->CapturingLabelId, true);
    *flag = 1;
    std::fill(std::begin(KeyDownStates), std::end(KeyDownStates), std::uint8_t{0});
    if (list != nullptr) {
        // The rows go; the window's size and the playback settings stay. A combination
        // keeps only its window, an emulation also its delay.
        const CSequenceList kept = *list;
        list->Clear();
        list->SizeOfView = kept.SizeOfView;
        if (list == &EditedMacro) {
            list->Cycles = kept.Cycles;
            list->IsAutoInterval = kept.IsAutoInterval;
            list->Delay = kept.Delay;
            list->PlayMode = kept.PlayMode;
        } else if (list == &EditedEmulation) {
            list->Delay = kept.Delay;
        }
        if (list != &EditedCombo && RowScrollBar.m_hWnd != nullptr) {
            RowScrollBar.GrowRange(EMPTY_RANGE_STEP);
        }
    }
    InstallKeystrokeHook(HookWindow);
    LastKeyCode = -1;
    LastKeyTime = 0;
    InvalidateRect(nullptr, FALSE);
}

bool CVornDialogKeyMapSettings::StopCapture(int id) {
    const bool okOrCancel = id == KEYMAP_ID_OK || id == KEYMAP_ID_CANCEL;
    if (CapturingSingle && id != KEYMAP_ID_VIRTUAL_SINGLE) {
        UninstallKeystrokeHook();
        CapturingSingle = 0;
        ShowCaptureButton(SINGLE_CAPTURE.ButtonId, SINGLE_CAPTURE.IdleLabelId,
                          SINGLE_CAPTURE.CapturingLabelId, false);
        InvalidateElements(SINGLE_CAPTURE.ButtonId);
        if (!okOrCancel) {
            return false;
        }
    }
    if (CapturingCombo && id != KEYMAP_ID_VIRTUAL_COMBO) {
        UninstallKeystrokeHook();
        CopyIntoWorkingEntry(KEYMAP_TAB_SINGLE);
        CapturingCombo = 0;
        ShowCaptureButton(COMBO_CAPTURE.ButtonId, COMBO_CAPTURE.IdleLabelId,
                          COMBO_CAPTURE.CapturingLabelId, false);
        InvalidateElements(COMBO_CAPTURE.ButtonId);
        if (!okOrCancel) {
            return false;
        }
    }
    if (RecordingMacro) {
        EndMacroRecording(id);
        return false;
    }
    if (RecordingEmulation) {
        UninstallKeystrokeHook();
        CopyIntoWorkingEntry(KEYMAP_TAB_EMULATE);
        RecordingEmulation = 0;
        ShowCaptureButton(EMULATION_CAPTURE.ButtonId, EMULATION_CAPTURE.IdleLabelId,
                          EMULATION_CAPTURE.CapturingLabelId, false);
        if (!okOrCancel) {
            InvalidateElements(EMULATION_CAPTURE.ButtonId);
        }
        return false;
    }
    return true;
}

void CVornDialogKeyMapSettings::EndMacroRecording(int id) {
    UninstallKeystrokeHook();
    // A macro without events gets no delay: alone it would be sent as a key's code.
    const int rows = EditedMacro.GetCount();
    if (!EditedMacro.IsAutoInterval && rows > 0 && rows < MAX_MACRO_ROWS) {
        EditedMacro.SetOrAppendItem(APPEND_ROW_INDEX, DelayRow(MACRO_STOP_DELAY_MS));
        GrowRowRange(1);
        InvalidateElements(KEYMAP_ID_EVENT_ROWS, KEYMAP_ID_EVENT_ROWS + KEYMAP_LIST_ROWS - 1);
    }
    CopyIntoWorkingEntry(KEYMAP_TAB_MACRO);
    RecordingMacro = 0;
    ShowCaptureButton(MACRO_CAPTURE.ButtonId, MACRO_CAPTURE.IdleLabelId,
                      MACRO_CAPTURE.CapturingLabelId, false);
    if (id != KEYMAP_ID_OK && id != KEYMAP_ID_CANCEL) {
        InvalidateElements(MACRO_CAPTURE.ButtonId);
    }
}

void CVornDialogKeyMapSettings::GrowRowRange(int rows) {
    if (RowScrollBar.m_hWnd != nullptr) {
        RowScrollBar.GrowRange(rows);
    }
}

void CVornDialogKeyMapSettings::OnDestroy() {
    if (CapturingSingle || CapturingCombo || RecordingMacro || RecordingEmulation) {
        UninstallKeystrokeHook();
        CapturingSingle = CapturingCombo = RecordingMacro = RecordingEmulation = 0;
    }
    Default();
}

LRESULT CVornDialogKeyMapSettings::OnHookKeystroke(WPARAM wParam, LPARAM lParam) {
    const bool up = (wParam & KEYSTROKE_RELEASE) != 0;
    const std::int64_t now = KeystrokeCounter();
    const std::int64_t elapsed = std::clamp<std::int64_t>(
        ElapsedMs(LastKeyTime, now, KeystrokeFrequency()), 0, MAX_ROW_DELAY_MS);
    const bool extended = (lParam & KEYSTROKE_EXTENDED) != 0;
    int vk = static_cast<int>(wParam & VIRTUAL_KEY_MASK);
    if (vk == VK_SHIFT) {
        vk = ShiftSide(up);
    }
    int code = vk;
    if (vk == VK_RETURN && extended) {
        code = KEYCODE_NUMPAD_ENTER;
    }
    if (up) {
        code |= KEYCODE_UP;
    }
    if (CapturingSingle) {
        if (!up) {
            TakeSingleKey(code);
        }
    } else if (CapturingCombo) {
        if (!up) {
            TakeComboKey(code);
        }
    } else if (RecordingMacro) {
        TakeMacroEvent(code, vk, up, static_cast<int>(elapsed));
    } else if (RecordingEmulation) {
        TakeEmulationKey(code, vk, up);
    }
    LastKeyTime = now;
    LastKeyCode = code;
    return 1;
}

// The last key pressed is the chosen one. A key whose code does not come back unchanged
// through the hardware code (one without a hardware code, or a second key of the same
// hardware code) is reported with the three codes; the capture goes on with what came back.
void CVornDialogKeyMapSettings::TakeSingleKey(int code) {
    if (code == LastKeyCode) {
        return;
    }
    const int hardware = theProfile.CodeOfVk[code & KEYCODE_NAME_MASK];
    SingleKeyVk =
        hardware >= 0 && hardware < KEY_CODE_TABLE_SIZE ? theProfile.VkOfCode[hardware] : -1;
    if (SingleKeyVk != code && !ReportingKey) {
        ReportUnmatchedKey(code, hardware, SingleKeyVk);
    }
    InvalidateElements(KEYMAP_ID_KEY_NAME);
}

// The box closes with Enter or Escape, which the hook would take: it is off while the box
// shows. Keys that reached the dialog before it went off are still taken, without a box.
void CVornDialogKeyMapSettings::ReportUnmatchedKey(int code, int hardware, int back) {
    CString text;
    text.Format(u"a=%d, b=%d, c=%d", code, hardware, back);
    ReportingKey = true;
    UninstallKeystrokeHook();
    AfxMessageBox(text, MB_OK);
    ReportingKey = false;
    // The box may have outlived the dialog, or a click may have stopped the capture.
    if (m_hWnd != nullptr && CapturingSingle) {
        InstallKeystrokeHook(HookWindow);
    }
}

void CVornDialogKeyMapSettings::TakeComboKey(int code) {
    if (code == LastKeyCode || EditedCombo.GetCount() >= MAX_COMBO_KEYS) {
        return;
    }
    EditedCombo.SetOrAppendItem(APPEND_ROW_INDEX, theProfile.NameOfRecordedCode(code, false));
    InvalidateElements(KEYMAP_ID_COMBO_KEY_ROWS,
                       KEYMAP_ID_COMBO_KEY_ROWS + KEYMAP_COMBO_KEY_ROWS - 1);
    // The keys show in the text box over those rows, which may hold the focus.
    RewriteEdits();
}

void CVornDialogKeyMapSettings::TakeMacroEvent(int code, int virtualKey, bool up, int elapsed) {
    if (!FlipKeyState(KeyDownStates, virtualKey, up)) {
        return;
    }
    const int limit = MacroRowLimit(EditedMacro);
    // The first event has no delay before it, also when a skipped release came first: the
    // rows begin with an event, as the delay options and the menu expect.
    const bool follows = LastKeyTime != 0 && EditedMacro.GetCount() > 0;
    if (follows && !EditedMacro.IsAutoInterval && EditedMacro.GetCount() < limit) {
        EditedMacro.SetOrAppendItem(APPEND_ROW_INDEX, DelayRow(elapsed));
        GrowRowRange(1);
    }
    if (EditedMacro.GetCount() < limit) {
        EditedMacro.SetOrAppendItem(APPEND_ROW_INDEX, theProfile.NameOfRecordedCode(code, true));
        GrowRowRange(1);
        InvalidateElements(KEYMAP_ID_EVENT_ROWS, KEYMAP_ID_EVENT_ROWS + KEYMAP_LIST_ROWS - 1);
    }
}

void CVornDialogKeyMapSettings::TakeEmulationKey(int code, int virtualKey, bool up) {
    if (!FlipKeyState(KeyDownStates, virtualKey, up) || up ||
        EditedEmulation.GetCount() >= MAX_COMBO_KEYS || code == LastKeyCode) {
        return;
    }
    EditedEmulation.SetOrAppendItem(APPEND_ROW_INDEX, theProfile.NameOfRecordedCode(code, false));
    GrowRowRange(1);
    InvalidateElements(KEYMAP_ID_EMU_KEY_ROWS, KEYMAP_ID_EMU_KEY_ROWS + KEYMAP_LIST_ROWS - 1);
}

void CVornDialogKeyMapSettings::OnRButtonUp(UINT, CPoint point) {
    // The menu's commands move the rows: an open edit goes where it was opened first, as it
    // does before a left click acts.
    if (InplaceEditOpen || DelayEditOpen != 0) {
        OnEnKillfocusInplaceEdit();
    }
    const int index = ElementAt(point);
    const int id = index >= 0 ? Elements[index].Id : -1;
    const int row = id - KEYMAP_ID_EVENT_ROWS;
    const bool eventRow =
        id >= KEYMAP_ID_EVENT_ROWS && row < KEYMAP_LIST_ROWS && CurrentTab == KEYMAP_TAB_MACRO &&
        static_cast<long long>(EditedMacro.ViewStartAt) + row < EditedMacro.GetCount();
    if (eventRow) {
        MenuRow = index;
        CMenu menu;
        CMenu submenus[std::size(MOUSE_MENUS)];
        menu.CreatePopupMenu();
        for (std::size_t m = 0; m < std::size(MOUSE_MENUS); ++m) {
            const MenuOfItems& source = MOUSE_MENUS[m];
            submenus[m].CreatePopupMenu();
            for (int i = 0; i < source.Count; ++i) {
                const MenuItem& item = source.Items[i];
                if (const wchar_t* text = MenuText(item.Text)) {
                    submenus[m].AppendMenu(MF_STRING, item.Command, text);
                }
            }
            const wchar_t* text = MenuText(source.Text);
            if (text != nullptr &&
                menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(submenus[m].m_hMenu), text)) {
                // The menu owns it now and destroys it with itself.
                submenus[m].m_hMenu = nullptr;
            }
        }
        if (const wchar_t* text = MenuText(DELETE_ITEM.Text)) {
            menu.AppendMenu(MF_STRING, DELETE_ITEM.Command, text);
        }
        CPoint screen = point;
        ClientToScreen(&screen);
        menu.TrackPopupMenu(0, screen.x, screen.y, this);
    }
    Default();
}

void CVornDialogKeyMapSettings::InsertMouseRows(int row, int hardwareCode, int events) {
    const CString mouse = theProfile.NameOfHardwareCode(hardwareCode);
    std::vector<CString> rows;
    const bool beforeDelay = IsDelayRowText(EditedMacro.GetItem(row));
    for (int e = 0; e < events; ++e) {
        if (EditedMacro.IsAutoInterval) {
            rows.push_back(mouse);
        } else if (beforeDelay) {
            rows.push_back(DelayRow(0));
            rows.push_back(mouse);
        } else {
            rows.push_back(mouse);
            rows.push_back(DelayRow(0));
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EditedMacro.InsertItem(row + static_cast<int>(i), rows[i]);
        GrowRowRange(1);
    }
}

// Removes the row and, with recorded delays, its partner: the row that now follows it (the
// delay after an event, the event after a delay), or the row before when it was the last.
void CVornDialogKeyMapSettings::DeleteMacroRow(int row) {
    const long long at = static_cast<long long>(EditedMacro.ViewStartAt) + row;
    if (row < 0 || at >= EditedMacro.GetCount()) {
        return;
    }
    EditedMacro.EraseItem(row);
    GrowRowRange(-1);
    if (EditedMacro.IsAutoInterval || EditedMacro.GetCount() == 0) {
        return;
    }
    // A view index past the end takes the last row, which is then the one before.
    const long long partner =
        at < EditedMacro.GetCount() ? at - EditedMacro.ViewStartAt : APPEND_ROW_INDEX;
    EditedMacro.EraseItem(static_cast<int>(partner));
    GrowRowRange(-1);
}

BOOL CVornDialogKeyMapSettings::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    const bool macroCommand = command >= ID_MACRO_LEFT_PRESS && command <= ID_MACRO_DELETE;
    if (macroCommand && MenuRow >= 0 && MenuRow < KEYMAP_ELEMENT_COUNT) {
        const int row = Elements[MenuRow].Id - KEYMAP_ID_EVENT_ROWS;
        if (command == ID_MACRO_DELETE) {
            DeleteMacroRow(row);
        } else if (command == ID_MACRO_INSERT_DELAY) {
            if (!EditedMacro.IsAutoInterval) {
                EditedMacro.InsertItem(row, DelayRow(INSERTED_DELAY_MS));
                GrowRowRange(1);
            }
        } else {
            for (const MouseRows& mouse : MOUSE_COMMANDS) {
                if (mouse.Command == command) {
                    InsertMouseRows(row, mouse.Code, mouse.Events);
                }
            }
        }
        while (EditedMacro.GetCount() > MacroRowLimit(EditedMacro)) {
            EditedMacro.EraseItem(EditedMacro.GetCount() - 1 - EditedMacro.ViewStartAt);
            GrowRowRange(-1);
        }
        CopyIntoWorkingEntry(KEYMAP_TAB_MACRO);
        InvalidateRect(nullptr, FALSE);
    }
    return CSkinnedDialog::OnCommand(wParam, lParam);
}
