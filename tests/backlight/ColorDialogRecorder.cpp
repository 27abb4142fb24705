/*
 * Swaps in a colour-dialog function that records each dialog and answers it from the queue instead
 * of showing it; the destructor puts back the function that was set before.
 */
#include "ColorDialogRecorder.h"

ColorDialogRecorder::ColorDialogRecorder(std::deque<std::optional<COLORREF>> answers)
    : Answers(std::move(answers)) {
    Previous = AfxSetColorDialogFunction([this](CColorDialog& dialog) { return Record(dialog); });
}

ColorDialogRecorder::~ColorDialogRecorder() {
    AfxSetColorDialogFunction(std::move(Previous));
}

INT_PTR ColorDialogRecorder::Record(CColorDialog& dialog) {
    CHOOSECOLORW& choice = dialog.m_cc;
    // Recorded before the answer overwrites rgbResult, so Initial is the colour the dialog starts
    // at.
    Recorded.push_back({choice.hwndOwner, choice.rgbResult, choice.Flags});
    std::optional<COLORREF> answer;
    if (!Answers.empty()) {
        answer = Answers.front();
        Answers.pop_front();
    }
    // A used-up queue and a nullopt answer both cancel, leaving rgbResult untouched.
    if (!answer) {
        return IDCANCEL;
    }
    choice.rgbResult = *answer;
    return IDOK;
}
