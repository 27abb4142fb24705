/*
 * Replaces message boxes while it is alive: the constructor installs Record and keeps the previous
 * function for the destructor to restore. Record logs each box and answers from the queued answers
 * in order, then DefaultAnswer.
 */
#include "MessageBoxRecorder.h"

namespace gui {

MessageBoxRecorder::MessageBoxRecorder(std::vector<int> answers, int defaultAnswer)
    : Answers(answers.begin(), answers.end()), DefaultAnswer(defaultAnswer) {
    Previous =
        AfxSetMessageBoxFunction([this](HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
            return Record(owner, text, caption, style);
        });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    AfxSetMessageBoxFunction(std::move(Previous));
}

int MessageBoxRecorder::Record(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
    Recorded.push_back(Box{owner, CString(text), CString(caption), style});
    if (Answers.empty()) {
        return DefaultAnswer;
    }
    int answer = Answers.front();
    Answers.pop_front();
    return answer;
}

} // namespace gui
