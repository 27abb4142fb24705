#include "CVornDlg.h"

#include "AfxMessageBox.h"
#include "CKeyboardProfile.h"
#include "CPaintDC.h"
#include "CVornApp.h"
#include "MessageMapEntries.h"
#include "SkinGeometry.h"
#include "resource.h"

#include <algorithm>

namespace {

// The banner and the hovered key's text; both are empty in a language other than the two.
constexpr LocalizedText BANNER_FORMAT{
    u"%s 编程软件 [版本 1.1.2]\r\n\r\n高频键：%s 低频键：%s\r\n敲击次数：",
    u"%s Programming Software [Ver 1.1.2]\r\n\r\nHighest: %s Lowest: %s\r\n\r\nCounter: "};
constexpr LocalizedText LAYERS_FORMAT{
    u"\r\n\r\n顶层键：%s %s\r\n\r\nFN组合键：%s %s\r\n",
    u"\r\n\r\nTop layer Key: %s %s\r\n\r\nFn layer Key: %s %s\r\n"};
constexpr const char16_t* NO_KEY_TEXT = u"     ";

int SlotMode(int key, int layer) {
    return theProfile.KeyModes[SlotOf(key, layer)];
}

// A mode name, empty for a mode that no table has (a damaged profile file).
const CString& ModeName(const CString (&names)[KEY_MODE_COUNT], int mode) {
    static const CString none;
    return mode >= 0 && mode < KEY_MODE_COUNT ? names[mode] : none;
}

} // namespace

BEGIN_MESSAGE_MAP(CVornDlg, CSkinnedDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_EN_SETFOCUS(IDC_INFO_EDIT, &CVornDlg::OnEnSetfocusInfoEdit)
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_TRAY_NOTIFY, &CVornDlg::OnTrayNotify)
    ON_MESSAGE(WM_DEVICECHANGE, &CVornDlg::OnDeviceChange)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVornDlg::CVornDlg(CWnd* parent)
    : CSkinnedDialog(MAIN_WINDOW_DIALOG, Elements, parent),
      Icon(::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDI_MAIN))),
      KindColors{}, TrayIcon{} {}

CVornDlg::~CVornDlg() = default;

void CVornDlg::DoDataExchange(CDataExchange* exchange) {
    CSkinnedDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_INFO_EDIT, InfoEdit);
}

// The main window opens the keyboard first and computes the UI scale between the steps of
// the scheme's set-up, so it takes those steps itself.
BOOL CVornDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    if (!OpenKeyboard()) {
        EndDialog(IDOK);
        return TRUE;
    }
    SetIcon(Icon, TRUE);
    SetIcon(Icon, FALSE);
    MakeLayered();
    theProfile.UiScale = UiScaleForScreenHeight(::GetSystemMetrics(SM_CYSCREEN));
    PlaceWindow(false);
    FillElements(theProfile.ModelType);
    ScaleElements();
    theProfile.CurrentLayer = LAYER_TOP;
    theProfile.ResetToDefaults();
    theProfile.IsDirty = 0;
    theProfile.IsBusy = 0;
    FillTrayIcon();
    PlaceInfoEdit();
    std::copy(MAIN_KIND_COLORS.begin(), MAIN_KIND_COLORS.end(), KindColors);
    return TRUE;
}

// Opens the keyboard and asks for its version; each failure is told in a box.
bool CVornDlg::OpenKeyboard() {
    if (!theProfile.Device.__createDev()) {
        AfxMessageBox(KEYBOARD_NOT_CONNECTED_TEXT, MB_OK);
        return false;
    }
    if (!FindModelIfUnknown()) {
        AfxMessageBox(SKIN_MISSING_TEXT, MB_OK | MB_ICONERROR);
        return false;
    }
    wchar_t version[KEYBOARD_VERSION_CHARS] = {};
    if (!theProfile.Device.ReadKeyboardVersion(version)) {
        AfxMessageBox(KEYBOARD_OCCUPIED_TEXT, MB_OK);
        return false;
    }
    return true;
}

// A keyboard plugged in after the start-up's retries opens here with the model still
// unknown: ask for it now, so that layout, pictures, defaults and texts are the keyboard's.
// False when the model's pictures cannot be loaded.
bool CVornDlg::FindModelIfUnknown() {
    if (theProfile.ModelType != DEVICE_TYPE_NONE) {
        return true;
    }
    const int model = theProfile.Device.DetectDeviceType();
    if (model == DEVICE_TYPE_NONE) {
        return true;
    }
    theProfile.ModelType = model;
    return theApp.LoadSkin(model);
}

void CVornDlg::FillTrayIcon() {
    TrayIcon = NOTIFYICONDATAW{};
    TrayIcon.cbSize = sizeof(TrayIcon);
    TrayIcon.hWnd = m_hWnd;
    TrayIcon.uID = IDI_MAIN;
    TrayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    TrayIcon.uCallbackMessage = WM_TRAY_NOTIFY;
    TrayIcon.hIcon = Icon;
    ::lstrcpynW(TrayIcon.szTip, CString(ModelNameOf(theProfile.ModelType)), TRAY_TIP_CHARS);
}

void CVornDlg::PlaceInfoEdit() {
    const RECT area = ScaleRect({MAIN_INFO_EDIT_RECT.Left, MAIN_INFO_EDIT_RECT.Top,
                                 MAIN_INFO_EDIT_RECT.Right, MAIN_INFO_EDIT_RECT.Bottom},
                                theProfile.UiScale);
    InfoEdit.MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    ApplyEditFont(InfoEdit, ScaleCoordinate(MAIN_INFO_FONT_HEIGHT, theProfile.UiScale));
}

bool CVornDlg::IsSkinnedEdit(int controlId) const {
    return controlId == IDC_INFO_EDIT;
}

void CVornDlg::UpdateSelections() {
    for (CSkinElement& element : Elements) {
        if (element.Id >= MAIN_ID_FIRST_KEY) {
            element.Selected = SlotMode(element.KeyNumber, theProfile.CurrentLayer) > 0 ? 1 : 0;
        }
    }
    const CSkinElement* layer = FindElement(MAIN_ID_LAYER);
    CSkinElement* topLabel = FindElement(MAIN_ID_LABEL_TOP_LAYER);
    CSkinElement* fnLabel = FindElement(MAIN_ID_LABEL_FN_LAYER);
    if (layer == nullptr || topLabel == nullptr || fnLabel == nullptr) {
        return;
    }
    topLabel->Selected = layer->Selected ? 0 : 1;
    fnLabel->Selected = layer->Selected ? 1 : 0;
}

void CVornDlg::PreparePaint() {
    UpdateSelections();
}

// A bar about 14 by 4 design pixels centred on the bottom edge of a key whose mode on the
// shown layer is above a single key, in the mode's colour.
void CVornDlg::PaintElementExtras(CDC& picture, const CSkinElement& element) {
    if (element.KeyNumber <= 0) {
        return;
    }
    const int mode = SlotMode(element.KeyNumber, theProfile.CurrentLayer);
    if (mode <= KEY_MODE_SINGLE || mode >= MAIN_KIND_COLOR_COUNT) {
        return;
    }
    const float s = theProfile.UiScale;
    const CRect& r = element.Rect;
    const int width = static_cast<int>(static_cast<float>(r.right - r.left) / s);
    const auto margin = static_cast<float>((width - MAIN_BAR_WIDTH) / 2);
    CPen pen(PS_SOLID, 1, KindColors[mode]);
    CBrush brush(KindColors[mode]);
    CPen* previousPen = picture.SelectObject(&pen);
    CBrush* previousBrush = picture.SelectObject(&brush);
    picture.SetBkMode(TRANSPARENT);
    picture.Rectangle(static_cast<int>(r.left / s + margin),
                      static_cast<int>(r.bottom / s - MAIN_BAR_HEIGHT),
                      static_cast<int>(r.right / s - margin), static_cast<int>(r.bottom / s));
    picture.SelectObject(previousPen);
    picture.SelectObject(previousBrush);
}

int CVornDlg::HoveredKey() const {
    for (const CSkinElement& element : Elements) {
        if (element.Id >= MAIN_ID_FIRST_KEY && !element.IsLabel &&
            element.Rect.PtInRect(MousePos)) {
            return element.KeyNumber;
        }
    }
    return -1;
}

CString CVornDlg::InfoText() const {
    CString text = Banner();
    const int key = HoveredKey();
    if (key > 0) {
        text += HoveredKeyText(key);
    }
    return text;
}

CString CVornDlg::Banner() const {
    const char16_t* format = TextInOnly(BANNER_FORMAT, theProfile.Language);
    CString banner;
    if (format != nullptr) {
        banner.Format(format, CString(ModelNameOf(theProfile.ModelType)),
                      PressedKeyText(theProfile.MostPressedKey),
                      PressedKeyText(theProfile.LeastPressedKey));
    }
    return banner;
}

// The caption of a key with one blank after it, five blanks for no key.
CString CVornDlg::PressedKeyText(int key) const {
    if (key < 1 || key > MAIN_KEY_COUNT) {
        return NO_KEY_TEXT;
    }
    CString text;
    text.Format(u"%s ", Elements[MAIN_FIRST_KEY_SLOT + key - 1].CaptionOf(LANGUAGE_EN_US));
    return text;
}

// The press count (none before the counters are read) and what the key does on each layer.
CString CVornDlg::HoveredKeyText(int key) const {
    CString text;
    if (theProfile.PressCounts[key] >= 0) {
        text.Format(u"%d", theProfile.PressCounts[key]);
    }
    const char16_t* format = TextInOnly(LAYERS_FORMAT, theProfile.Language);
    if (format == nullptr) {
        return text;
    }
    const CString(&names)[KEY_MODE_COUNT] =
        IsLanguageZhCN(theProfile.Language) ? theProfile.ModeNamesZh : theProfile.ModeNamesEn;
    CString layers;
    layers.Format(format, ModeName(names, SlotMode(key, LAYER_TOP)),
                  theProfile.KeySummaryText(key, LAYER_TOP),
                  ModeName(names, SlotMode(key, LAYER_FN)),
                  theProfile.KeySummaryText(key, LAYER_FN));
    return text + layers;
}

// The text box first gets the banner alone; over a key, the key's text follows.
void CVornDlg::OnPaint() {
    if (IsIconic()) {
        PaintIcon();
        return;
    }
    UpdateInfoEdit(Banner());
    PaintSkin();
    if (HoveredKey() > 0) {
        UpdateInfoEdit(InfoText());
    }
}

// The text box gets a text only when it differs from the one it shows.
void CVornDlg::UpdateInfoEdit(const CString& text) {
    CString shown;
    InfoEdit.GetWindowText(shown);
    if (!(shown == text)) {
        InfoEdit.SetWindowText(text);
    }
}

void CVornDlg::PaintIcon() {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    GetClientRect(&client);
    const int x = (client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, Icon);
}

HCURSOR CVornDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(Icon);
}

void CVornDlg::OnEnSetfocusInfoEdit() {
    InfoEdit.HideCaret();
}
