/*
 * Draws a layered, borderless dialog from skin bitmaps and handles its painted elements. The
 * picture is built at the background's design size in a memory context: first the background, then
 * the hover or pressed overlay of each shown element, label texts, and the extras a subclass adds.
 * It is then stretched to the UI scale onto the window. Initialisation must run in this order:
 * place the window, fill the elements from the model's table, then scale them to window pixels.
 * The hit test records MousePos and Hover, which painting reads. A release counts as a click only
 * after a press, as tracked by ButtonPressed in WindowProc.
 */
#include "CSkinnedDialog.h"

#include "CKeyboardProfile.h"
#include "CPaintDC.h"
#include "CVornApp.h"
#include "MessageMapEntries.h"
#include "SkinGeometry.h"

BEGIN_MESSAGE_MAP(CSkinnedDialog, CDialogEx)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CSkinnedDialog::CSkinnedDialog(const SkinDialogDescriptor& descriptor,
                               std::span<CSkinElement> elements, CWnd* parent)
    : CDialogEx(descriptor.TemplateId, parent), Dialog(descriptor), SkinElements(elements) {}

BOOL CSkinnedDialog::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // Window size and position come from the background bitmap, not from the elements, so the
    // set-up can come before they are filled.
    SetUpSkinnedWindow(true);
    FillElements(theProfile.ModelType);
    // Must follow FillElements exactly once: filling writes unscaled table rectangles, and a
    // second scaling would enlarge them again.
    ScaleElements();
    return TRUE;
}

void CSkinnedDialog::FillElements(int modelType) {
    const std::span<const SkinElementEntry> table = Dialog.Elements(modelType);
    for (std::size_t slot = 0; slot < SkinElements.size(); ++slot) {
        // With a 5-entry table and 8 slots, slots 5 to 7 are reset to an empty entry; table rows
        // past the array are ignored.
        SkinElements[slot].Assign(slot < table.size() ? table[slot] : SkinElementEntry{});
    }
}

CSkinElement* CSkinnedDialog::FindElement(int id) {
    for (CSkinElement& element : SkinElements) {
        if (element.Id == id) {
            return &element;
        }
    }
    return nullptr;
}

const CSkinElement* CSkinnedDialog::FindElement(int id) const {
    // The shared search changes nothing, so casting away const here only avoids duplicating the
    // loop.
    return const_cast<CSkinnedDialog*>(this)->FindElement(id);
}

LRESULT CSkinnedDialog::HitTestClient(CPoint point, const RECT& client) {
    MousePos = point;
    bool hit = false;
    for (CSkinElement& element : SkinElements) {
        // Elements with id 0 or below, labels, and elements of other pages never take Hover and
        // never make the point a client hit.
        if (element.Id <= 0 || element.IsLabel || !IsShown(element)) {
            continue;
        }
        const bool inside = element.Rect.PtInRect(point);
        // The loop does not stop at the first hit, so every element's Hover is refreshed. Only
        // changed flags invalidate, so moving within one element repaints nothing.
        hit = hit || inside;
        if (inside != (element.Hover != 0)) {
            element.Hover = inside ? 1 : 0;
            InvalidateElement(element);
        }
    }
    // Points outside every element are answered by ResizeZoneHitCode from the client rectangle.
    return hit ? HTCLIENT : ResizeZoneHitCode(client, point);
}

int CSkinnedDialog::ElementAt(CPoint point) const {
    for (std::size_t index = 0; index < SkinElements.size(); ++index) {
        const CSkinElement& element = SkinElements[index];
        if (element.Id > 0 && !element.IsLabel && IsShown(element) &&
            element.Rect.PtInRect(point)) {
            // Where rectangles overlap, the earlier slot wins.
            return static_cast<int>(index);
        }
    }
    return -1;
}

CSize CSkinnedDialog::PictureSize() const {
    BITMAP info{};
    const HBITMAP background = SkinPictures().Background;
    // Without a background, or when its size cannot be read, the size is 0 by 0.
    if (background == nullptr || ::GetObjectW(background, sizeof(info), &info) == 0) {
        return CSize();
    }
    return CSize(info.bmWidth, info.bmHeight);
}

CSize CSkinnedDialog::ScaledPictureSize() const {
    const CSize size = PictureSize();
    const float scale = theProfile.UiScale;
    return CSize(ScaleCoordinate(size.cx, scale), ScaleCoordinate(size.cy, scale));
}

void CSkinnedDialog::RenderPicture(CDC& picture) {
    const Pictures pictures = SkinPictures();
    // The background covers the whole design-size picture before any overlay is copied onto it.
    picture.DrawState(CPoint(0, 0), PictureSize(), pictures.Background, DSS_NORMAL);
    const float scale = theProfile.UiScale;
    CDC overlay;
    overlay.CreateCompatibleDC(&picture);
    for (const CSkinElement& element : SkinElements) {
        if (element.Id <= 0 || !IsShown(element)) {
            continue;
        }
        if (HBITMAP source = OverlayOf(element, pictures)) {
            // Element rectangles are in window pixels after ScaleElements, so they are mapped back
            // to design pixels. The overlay is copied from the same coordinates, because overlay
            // bitmaps line up with the background.
            const CRect area = DesignArea(element.Rect, scale);
            overlay.SelectObject(source);
            picture.BitBlt(area.left, area.top, area.Width(), area.Height(), &overlay, area.left,
                           area.top, SRCCOPY);
        }
        // Runs for labels too, after any overlay and before the text.
        PaintElementExtras(picture, element);
        // Only labels get text here, and their rectangles were never scaled, so they are used as
        // design pixels directly.
        if (element.IsLabel && element.TextVisible) {
            DrawElementText(picture, element, element.Rect);
        }
    }
    // Drawn after the loop so these extras lie over every element.
    PaintPictureExtras(picture);
}

void CSkinnedDialog::OnElementClick(int) {}

int CSkinnedDialog::CurrentPage() const {
    return 0;
}

CSkinnedDialog::Pictures CSkinnedDialog::SkinPictures() const {
    const int page = CurrentPage();
    return {theApp.SkinPicture(Dialog.Dialog, SKIN_BACKGROUND, page),
            theApp.SkinPicture(Dialog.Dialog, SKIN_HOVER, page),
            theApp.SkinPicture(Dialog.Dialog, SKIN_PRESSED, page)};
}

COLORREF CSkinnedDialog::ColorKey() const {
    return Dialog.ColorKey;
}

bool CSkinnedDialog::IsShown(const CSkinElement& element) const {
    return element.Page == SKIN_EVERY_PAGE || element.Page == CurrentPage();
}

HBITMAP CSkinnedDialog::OverlayOf(const CSkinElement& element, const Pictures& pictures) const {
    if (element.IsLabel) {
        return nullptr;
    }
    if (element.Selected) {
        return pictures.Pressed;
    }
    // Hover is taken from the last hit-test point, not from the element's Hover flag.
    return element.Rect.PtInRect(MousePos) ? pictures.Hover : nullptr;
}

bool CSkinnedDialog::IsSkinnedEdit(int) const {
    return false;
}

void CSkinnedDialog::PreparePaint() {}

void CSkinnedDialog::PaintElementExtras(CDC&, const CSkinElement&) {}

void CSkinnedDialog::PaintPictureExtras(CDC&) {}

void CSkinnedDialog::SetUpSkinnedWindow(bool centreOverOwner) {
    MakeLayered();
    PlaceWindow(centreOverOwner);
}

void CSkinnedDialog::MakeLayered() {
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(ColorKey(), 0, LWA_COLORKEY);
}

void CSkinnedDialog::PlaceWindow(bool centreOverOwner) {
    const CSize size = PictureSize();
    const CSize scaled = ScaledPictureSize();
    const float scale = theProfile.UiScale;
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // Centres the scaled picture on the screen. For example, a screen 1920 wide, a background 400
    // wide and scale 1.5 give x = (1920 - 600) * 0.5 = 660.
    MoveWindow(static_cast<int>(
                   (static_cast<float>(screenWidth) - static_cast<float>(size.cx) * scale) * 0.5),
               static_cast<int>(
                   (static_cast<float>(screenHeight) - static_cast<float>(size.cy) * scale) * 0.5),
               scaled.cx, scaled.cy, TRUE);
    if (centreOverOwner) {
        // Replaces the screen-centred position with one over the owner.
        CenterWindow();
    }
}

void CSkinnedDialog::ScaleElements() {
    for (CSkinElement& element : SkinElements) {
        // Labels stay in design pixels because their text is drawn straight into the design-size
        // picture.
        if (!element.IsLabel) {
            element.Rect = ScaleRect(element.Rect, theProfile.UiScale);
        }
    }
}

void CSkinnedDialog::PaintProgressBar(CDC& picture, int percent) {
    CDC bar;
    bar.CreateCompatibleDC(&picture);
    bar.SelectObject(SkinPictures().Pressed);
    const SkinRect& track = SKIN_PROGRESS_TRACK;
    // The filled part is copied from the pressed picture at the track's own coordinates, from its
    // left edge for ProgressBarWidth(percent) pixels.
    picture.BitBlt(track.Left, track.Top, ProgressBarWidth(percent), track.Height(), &bar,
                   track.Left, track.Top, SRCCOPY);
}

void CSkinnedDialog::Present(CDC& target, CDC& picture) {
    const CSize size = PictureSize();
    const CSize scaled = ScaledPictureSize();
    Stretch.Draw(target, scaled.cx, scaled.cy, picture, size.cx, size.cy, ColorKey());
}

void CSkinnedDialog::PaintSkin() {
    CPaintDC dc(this);
    PaintWindow(dc);
}

void CSkinnedDialog::PaintWindow(CDC& target) {
    PreparePaint();
    const CSize size = PictureSize();
    CBitmap canvas;
    CDC picture;
    // Without the memory picture there is nothing sound to copy: the window keeps what it
    // showed until the next paint.
    if (!canvas.CreateCompatibleBitmap(&target, size.cx, size.cy) ||
        !picture.CreateCompatibleDC(&target) || picture.SelectObject(&canvas) == nullptr) {
        return;
    }
    // Rendering and stretching happen on every paint; the window shows only what Present draws.
    RenderPicture(picture);
    Present(target, picture);
}

void CSkinnedDialog::InvalidateDesignArea(const RECT& designArea) {
    // Before the window exists there is nothing to invalidate, and InvalidateElement may be
    // reached from a hit test or a subclass earlier.
    if (m_hWnd == nullptr) {
        return;
    }
    const CSize size = PictureSize();
    const CSize scaled = ScaledPictureSize();
    // TargetReached gives the window pixels that the stretch of this design area can change, which
    // can be wider than the area's scaled rectangle.
    const RECT reached = Stretch.TargetReached(designArea, size.cx, size.cy, scaled.cx, scaled.cy);
    InvalidateRect(&reached, TRUE);
}

void CSkinnedDialog::InvalidateElement(const CSkinElement& element) {
    const RECT& rect = element.Rect;
    // A label's rectangle is already in design pixels; any other is converted back by DesignCover.
    InvalidateDesignArea(element.IsLabel ? rect : DesignCover(rect, theProfile.UiScale));
}

void CSkinnedDialog::ApplyEditFont(CWnd& edit, int height) {
    edit.SetFont(&theApp.FontOfHeight(height), TRUE);
}

void CSkinnedDialog::OnPaint() {
    PaintSkin();
}

LRESULT CSkinnedDialog::OnNcHitTest(CPoint point) {
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    return HitTestClient(point, client);
}

BOOL CSkinnedDialog::OnEraseBkgnd(CDC*) {
    // Nothing is erased because every paint covers the whole window from the picture, and erasing
    // first would flicker.
    return TRUE;
}

HBRUSH CSkinnedDialog::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    const HBRUSH brush = CDialogEx::OnCtlColor(dc, control, kind);
    // Only controls that the subclass names as skinned edits get the edit colours and the dark
    // brush; others keep the base brush.
    if (control == nullptr || !IsSkinnedEdit(control->GetDlgCtrlID())) {
        return brush;
    }
    dc->SetTextColor(EDIT_TEXT_COLOR);
    dc->SetBkColor(EDIT_BACK_COLOR);
    return theApp.DarkBrush;
}

void CSkinnedDialog::OnLButtonUp(UINT, CPoint point) {
    const int index = ElementAt(point);
    if (index >= 0) {
        OnElementClick(index);
    }
    // Default processing follows the click handler, so the base still sees every counted release.
    Default();
}

LRESULT CSkinnedDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonPressed = true;
        break;
    case WM_LBUTTONUP:
        // A release without a press in this dialog is swallowed: neither OnLButtonUp nor default
        // processing runs.
        if (!ButtonPressed) {
            return 0;
        }
        // Cleared before the click runs: its handler may wait for the next press.
        ButtonPressed = false;
        break;
    default:
        break;
    }
    return CDialogEx::WindowProc(message, wParam, lParam);
}

void CSkinnedDialog::DrawElementText(CDC& picture, const CSkinElement& element, CRect area) {
    // The element's FontIndex is passed as a character height, and the previous font is selected
    // back after drawing.
    CFont* previous = picture.SelectObject(&theApp.FontOfHeight(element.FontIndex));
    picture.SetTextColor(element.Selected ? element.SelectedTextColor : element.TextColor);
    picture.SetBkMode(TRANSPARENT);
    picture.DrawText(element.CaptionOf(theProfile.Language), &area,
                     static_cast<UINT>(element.TextFormat));
    picture.SelectObject(previous);
}
