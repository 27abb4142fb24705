// MessageBoxRecorder: while it lives, message boxes of the program are not shown but
// recorded (owner, text, caption, style) and answered from a list.
#pragma once

#include "AfxMessageBox.h"
#include "CString.h"

#include <deque>
#include <vector>

namespace gui {

class MessageBoxRecorder {
  public:
    struct Box {
        HWND Owner;
        CString Text;
        CString Caption;
        UINT Style;
    };

    // Each box takes the next of answers; when they are used up, defaultAnswer.
    explicit MessageBoxRecorder(std::vector<int> answers = {}, int defaultAnswer = IDOK);
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;
    ~MessageBoxRecorder();

    const std::vector<Box>& Boxes() const { return Recorded; }

  private:
    int Record(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);

    std::vector<Box> Recorded;
    std::deque<int> Answers;
    int DefaultAnswer;
    MessageBoxFunction Previous;
};

} // namespace gui
