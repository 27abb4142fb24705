// ColorDialogRecorder: while it lives, colour dialogs of the program are not shown but
// recorded (owner, initial colour, flags) and answered from a list: a colour chosen, or
// nothing for a cancelled dialog.
#pragma once

#include "AfxSystem.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ColorDialogRecorder {
  public:
    struct Call {
        HWND Owner;
        COLORREF Initial;
        DWORD Flags;
    };

    // Each dialog takes the next answer; when they are used up, it is cancelled.
    explicit ColorDialogRecorder(std::deque<std::optional<COLORREF>> answers = {});
    ColorDialogRecorder(const ColorDialogRecorder&) = delete;
    ColorDialogRecorder& operator=(const ColorDialogRecorder&) = delete;
    ~ColorDialogRecorder();

    void Add(std::optional<COLORREF> answer) { Answers.push_back(answer); }
    const std::vector<Call>& Calls() const { return Recorded; }

  private:
    INT_PTR Record(CColorDialog& dialog);

    std::vector<Call> Recorded;
    std::deque<std::optional<COLORREF>> Answers;
    ColorDialogFunction Previous;
};
