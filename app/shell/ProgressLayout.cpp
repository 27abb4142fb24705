#include "ProgressLayout.h"

namespace {

constexpr ProgressElementTable PROGRESS_ELEMENTS{{
    {PROGRESS_ID_CLOSE, PROGRESS_CLOSE_RECT},
    {PROGRESS_ID_CANCEL, {237, 201, 327, 235}},
    {PROGRESS_ID_LABEL_WARNING,
     {42, 116, 333, 135},
     u"正在读写键盘，请勿插拔！",
     u"Keep the keyboard connected!",
     true},
    {PROGRESS_ID_LABEL_TITLE, {100, 13, 266, 45}, u"读写进度", u"Progress", true},
    {PROGRESS_ID_LABEL_CANCEL, {237, 209, 327, 235}, u"取消", u"Cancel", true},
}};

} // namespace

const ProgressElementTable& ProgressElements() {
    return PROGRESS_ELEMENTS;
}
