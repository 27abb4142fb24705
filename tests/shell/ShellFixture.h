// Set-up of the shell tests: a simulated keyboard of a model, the profile's vocabulary, the
// application's skin, brush and fonts loaded from bin/ZelvoRES.dll, and the main window
// opened modeless; and reading back the picture that a dialog paints.
#pragma once

#include "CDC.h"
#include "CVornDlg.h"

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

  private:
    CBitmap Canvas; // declared first: the context lets go of it before it goes
    CDC Picture;
};

// A pixel of a bitmap of the skin.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y);

// The folder where tests leave pictures for review (created on first use).
std::wstring ScreenshotFolder();

// Texts in test messages, as UTF-8.
void PrintTo(const CString& text, std::ostream* out);
