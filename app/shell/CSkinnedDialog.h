// CSkinnedDialog: the scheme that every window of the program shares. A borderless,
// layered dialog whose look is a background bitmap with parts of a hover and a pressed
// bitmap copied over it and texts in the program's fonts; what can be clicked, hovered and
// labelled is the dialog's array of painted elements. The window is scaled as a whole by
// the UI scale and dragged by any point outside its elements. A dialog derived from it
// fills its elements in OnInitDialog and states only its pictures, colour key, edit boxes
// and what it draws beyond the scheme.
#pragma once

#include "CDialogEx.h"
#include "CSkinElement.h"

#include <span>

class CSkinnedDialog : public CDialogEx {
  public:
    CSkinnedDialog(UINT templateId, std::span<CSkinElement> elements, CWnd* parent = nullptr);

    // The last pointer position in client coordinates, from the hit test.
    CPoint MousePos;

    // The hit test of a client point in a client area of the given size: updates MousePos
    // and the Hover flags (invalidating what changed) and answers HTCLIENT over an
    // element, else the resize zones, else HTCAPTION.
    LRESULT HitTestClient(CPoint point, const RECT& client);
    // The click rule: the index of the first element with an id above 0, not a label,
    // whose rectangle holds the client point; -1 when there is none.
    int ElementAt(CPoint point) const;
    // The whole picture in design pixels (the background's size), drawn into a memory
    // context that holds a bitmap of that size.
    void RenderPicture(CDC& picture);
    CSize PictureSize() const;

  protected:
    struct Pictures {
        HBITMAP Background;
        HBITMAP Hover;
        HBITMAP Pressed;
    };
    virtual Pictures SkinPictures() const = 0;
    virtual COLORREF ColorKey() const = 0;
    // Whether an element takes part in painting and hit testing at all.
    virtual bool IsShown(const CSkinElement& element) const;
    // The overlay an element is drawn from: the pressed picture when selected, else the
    // hover picture under the pointer, none for labels.
    virtual HBITMAP OverlayOf(const CSkinElement& element, const Pictures& pictures) const;
    virtual bool IsSkinnedEdit(int controlId) const;
    // What a dialog draws for an element after its overlay, and after all elements.
    virtual void PaintElementExtras(CDC& picture, const CSkinElement& element);
    virtual void PaintPictureExtras(CDC& picture);

    // Layered window with the colour key, sized and placed by the background and the UI
    // scale, centred over the owner when asked.
    void SetUpSkinnedWindow(bool centreOverOwner);
    // The two steps of the set-up, for the main window, which computes the UI scale between
    // them.
    void MakeLayered();
    void PlaceWindow(bool centreOverOwner);
    // Every rectangle that is not a label goes from design pixels to window pixels.
    void ScaleElements();
    // The picture stretched once onto the window.
    void Present(CDC& target, CDC& picture);
    void PaintSkin();
    void ApplyEditFont(CWnd& edit, int height);
    // An element's caption in the current language, in its font, colour and format, into a
    // rectangle of the picture.
    void DrawElementText(CDC& picture, const CSkinElement& element, CRect area);

    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

    DECLARE_MESSAGE_MAP()

  private:
    std::span<CSkinElement> SkinElements;
};
