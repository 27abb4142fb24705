// Set-up of the shell tests: a simulated keyboard of a model, the profile's vocabulary, the
// application's skin, brush and fonts loaded from bin/ZelvoRES.dll, and the main window
// opened modeless; and reading back the picture that a dialog paints.
#pragma once

#include "CDC.h"
#include "CVornDlg.h"
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

class SimulatedKeyboard;

class ShellTest : public ::testing::Test {
  protected:
    void TearDown() override;

    // Connects a simulated keyboard of the model (none for DEVICE_TYPE_NONE) and prepares
    // the profile and the application for it, as start-up does.
    void Connect(int model);
    // The main window, created modeless; OnInitDialog has run.
    CVornDlg& OpenMainWindow();

    std::shared_ptr<SimulatedKeyboard> Keyboard;
    std::unique_ptr<CVornDlg> MainWindow;
};

// The design-size picture that a dialog renders, to read pixels of.
class RenderedPicture {
  public:
    explicit RenderedPicture(CSkinnedDialog& dialog);
    COLORREF At(int x, int y) const { return Picture.GetPixel(x, y); }
    gui::WindowPicture Pixels() const;

  private:
    CBitmap Canvas; // declared first: the context lets go of it before it goes
    CDC Picture;
    CSize Size;
};

// What a window shows of its colour key, against the design picture it was stretched from:
// pixels that are not the key yet lean further toward its hue than the design's pixels
// around the spot they come from (the key mixed in), pixels amid key that are not the key,
// and pixels amid the body that are. Empty when there are none, else how many and where the
// first lies.
std::string KeyFringe(const gui::WindowPicture& window, const gui::WindowPicture& design,
                      COLORREF key);

// The pointer over a client point of the window, as the system tells it (its hit test).
void MovePointer(CWnd& window, CPoint client);

// The pointer onto lit and off to away (client points) the three ways that matter on a scaled
// screen: lit; unlit after a whole paint while lit (as when a window over it closes); and
// unlit after paints of the change alone. Each must leave the window as a whole repaint shows
// it.
void ExpectLightingLeavesNoStalePixels(CWnd& window, CPoint lit, CPoint away);

// A pixel of a bitmap of the skin.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y);

// The folder where tests leave pictures for review (created on first use).
std::wstring ScreenshotFolder();

// Texts in test messages, as UTF-8.
void PrintTo(const CString& text, std::ostream* out);
