// CSkinnedDialog: the scheme that every window of the program shares. A borderless,
// layered dialog whose look is a background bitmap with parts of a hover and a pressed
// bitmap copied over it and texts in the program's fonts; what can be clicked, hovered and
// labelled is the dialog's array of painted elements. The window is scaled as a whole by
// the UI scale and dragged by any point outside its elements.
//
// Adding a dialog (the progress dialog, CVornDialogProgress and ProgressLayout, is the
// worked example):
//   1. In the dialog's folder, a layout file: its element ids, its element table (one
//      SkinElementEntry per slot, each with its Kind, so that the skin generator draws its
//      pictures from it) and its SkinDialogDescriptor. List the descriptor in SkinDialogs()
//      (app/layout/SkinDialogs.cpp). Rows past the element array are drawn by the generator
//      only (the key settings dialog's panels); a tabbed dialog's pages are the entries'
//      Page, its tabs the Tab entries in page order.
//   2. The class: derive from CSkinnedDialog, pass the descriptor and the element array to
//      the constructor, and override OnElementClick for what the elements do. The base's
//      OnInitDialog sets the window up, fills the elements of the connected model's table
//      and scales them; override it to do more after calling it.
//   3. The folder's CMakeLists.txt: zelvo_dialog_folder(TABLES <layout> CLASSES <class>),
//      and add_subdirectory(<folder>) in app/CMakeLists.txt. Its tests: a table test that
//      runs on the host (tests/layout) and a dialog test driven by tests/gui.
//   4. What the system would show or ask (file dialogs, the colour dialog, the shell, the
//      tray, the keystroke hook) goes through the replaceable functions of AfxSystem.h and
//      KeystrokeHook.h, so that tests can answer it; texts are LocalizedText.
#pragma once

#include "CDialogEx.h"
#include "CSkinElement.h"
#include "KeyedStretch.h"
#include "SkinDialogs.h"

#include <span>

class CSkinnedDialog : public CDialogEx {
  public:
    CSkinnedDialog(const SkinDialogDescriptor& descriptor, std::span<CSkinElement> elements,
                   CWnd* parent = nullptr);

    // The last pointer position in client coordinates, from the hit test.
    CPoint MousePos;

    // The elements of the model's table in table order, unscaled; the slots after the
    // table are empty.
    void FillElements(int modelType);
    // The first element with the id; null when there is none.
    CSkinElement* FindElement(int id);
    const CSkinElement* FindElement(int id) const;
    // The hit test of a client point in a client area of the given size: updates MousePos
    // and the Hover flags (invalidating what changed) and answers HTCLIENT over an
    // element, else the resize zones, else HTCAPTION.
    LRESULT HitTestClient(CPoint point, const RECT& client);
    // The click rule: the index of the first element with an id above 0, not a label,
    // shown on the current page, whose rectangle holds the client point; -1 when none.
    int ElementAt(CPoint point) const;
    // The whole picture in design pixels (the background's size), drawn into a memory
    // context that holds a bitmap of that size.
    void RenderPicture(CDC& picture);
    // What a paint draws onto the window's context, here onto any context: the state
    // brought up to date, the picture drawn and stretched onto the target's (0, 0).
    void PaintWindow(CDC& target);
    // Marks for painting every window pixel that a change of the picture's design area
    // alters once stretched: the smooth stretch carries a change past the area's scaled
    // rectangle, into the pixels above and left of it and those it partly covers.
    void InvalidateDesignArea(const RECT& designArea);
    // The same for the design pixels that an element's look is drawn into: its overlay and
    // its text (a label's rectangle is in design pixels, any other's in window pixels).
    void InvalidateElement(const CSkinElement& element);
    CSize PictureSize() const;
    // The picture's size at the UI scale: the window's, and what the picture is stretched to.
    CSize ScaledPictureSize() const;
    const SkinDialogDescriptor& Descriptor() const { return Dialog; }

  protected:
    struct Pictures {
        HBITMAP Background;
        HBITMAP Hover;
        HBITMAP Pressed;
    };
    // What a click on the element at the index does (after the click rule found it).
    virtual void OnElementClick(int index);
    // The page shown (a tabbed dialog's tab); elements of other pages are passed over.
    virtual int CurrentPage() const;
    // The current page's pictures from the application's skin.
    virtual Pictures SkinPictures() const;
    // Whether an element takes part in painting and hit testing at all.
    virtual bool IsShown(const CSkinElement& element) const;
    // The overlay an element is drawn from: the pressed picture when selected, else the
    // hover picture under the pointer, none for labels.
    virtual HBITMAP OverlayOf(const CSkinElement& element, const Pictures& pictures) const;
    virtual bool IsSkinnedEdit(int controlId) const;
    // What a dialog brings up to date in its elements before each paint.
    virtual void PreparePaint();
    // What a dialog draws for an element after its overlay, and after all elements.
    virtual void PaintElementExtras(CDC& picture, const CSkinElement& element);
    virtual void PaintPictureExtras(CDC& picture);

    // The scheme's start: the window set-up centred over the owner, then the elements of
    // the connected model filled and scaled.
    BOOL OnInitDialog() override;
    COLORREF ColorKey() const;
    // Layered window with the colour key, sized and placed by the background and the UI
    // scale, centred over the owner when asked.
    void SetUpSkinnedWindow(bool centreOverOwner);
    // The two steps of the set-up, for the main window, which computes the UI scale between
    // them.
    void MakeLayered();
    void PlaceWindow(bool centreOverOwner);
    // Every rectangle that is not a label goes from design pixels to window pixels.
    void ScaleElements();
    // The progress bar over its track: the filled part copied from the pressed picture.
    void PaintProgressBar(CDC& picture, int percent);
    // The picture stretched onto the window, its colour key kept out of the outline; the
    // stretch is kept from paint to paint, so only what changed is stretched again.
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
    // The click rule, OnElementClick for the element hit, then default processing.
    void OnLButtonUp(UINT flags, CPoint point);
    // A button-up is a click only after a press in this dialog: a release whose press went
    // to another window (the second press of a double click that closed a file dialog over
    // this one) does nothing here.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

  private:
    const SkinDialogDescriptor& Dialog;
    std::span<CSkinElement> SkinElements;
    KeyedStretch Stretch;
    bool ButtonPressed = false; // a left press came since the last release
};
