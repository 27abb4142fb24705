/*
 * Builds at compile time the element tables that the skinned key settings dialog draws and
 * hit-tests, and picks one of them by keyboard model. KEYMAP_ROWS lists every element once, in
 * slot order. Each entry has a kind and a rectangle, and, as its kind needs, a caption pair, code,
 * tooltip, text format, font or colours. BuildTable packs the rows a model keeps into the first
 * KEYMAP_ELEMENT_COUNT slots, gives each a page worked out from its id, and puts the background
 * panels of PICTURE_ROWS after those slots. Four tables cover models with or without the wireless
 * and backlight button groups. KeyMapElements chooses among them, and KEYMAP_DIALOG hands that
 * function to the dialog.
 */
#include "KeyMapElements.h"

#include "ZelvoHWI.h"
#include "resource.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Every model's elements in slot order; the page of each comes from its id.
// clang-format off
constexpr SkinElementEntry KEYMAP_ROWS[] = {
    {.Id = 87, .Kind = SkinElementKind::Button, .Rect = {33, 320, 117, 353}},
    {.Id = 86, .Kind = SkinElementKind::Button, .Rect = {130, 320, 212, 353}},
    {.Id = 88, .Kind = SkinElementKind::Button, .Rect = {365, 320, 449, 353}},
    {.Id = 89, .Kind = SkinElementKind::Button, .Rect = {462, 320, 544, 353}},
    {.Id = 90, .Kind = SkinElementKind::Tab, .Rect = {18, 48, 95, 80}},
    {.Id = 91, .Kind = SkinElementKind::Tab, .Rect = {96, 48, 173, 80}},
    {.Id = 92, .Kind = SkinElementKind::Tab, .Rect = {174, 48, 251, 80}},
    {.Id = 93, .Kind = SkinElementKind::Tab, .Rect = {252, 48, 329, 80}},
    {.Id = 94, .Kind = SkinElementKind::Tab, .Rect = {330, 48, 407, 80}},
    {.Id = 95, .Kind = SkinElementKind::Tab, .Rect = {408, 48, 485, 80}},
    {.Id = 96, .Kind = SkinElementKind::Tab, .Rect = {486, 48, 563, 80}},
    {.Id = 97, .Kind = SkinElementKind::CloseBox, .Rect = {545, 10, 565, 30}},
    {.Id = 40, .Kind = SkinElementKind::Label, .Rect = {1, 12, 573, 33}, .Caption = {u"按键设置面板", u"Key Settings"}},
    {.Id = 37, .Kind = SkinElementKind::Label, .Rect = {37, 328, 117, 353}, .Caption = {u"恢复默认", u"Default"}},
    {.Id = 41, .Kind = SkinElementKind::Label, .Rect = {130, 328, 212, 353}, .Caption = {u"清空配置", u"Clear"}},
    {.Id = 38, .Kind = SkinElementKind::Label, .Rect = {365, 328, 449, 353}, .Caption = {u"确定", u"OK"}},
    {.Id = 39, .Kind = SkinElementKind::Label, .Rect = {462, 328, 544, 353}, .Caption = {u"取消", u"Cancel"}},
    {.Id = 30, .Kind = SkinElementKind::Label, .Rect = {18, 56, 95, 80}, .Caption = {u"单/组合键", u"Single/Com"}},
    {.Id = 31, .Kind = SkinElementKind::Label, .Rect = {96, 56, 173, 80}, .Caption = {u"宏定义", u"Macro"}},
    {.Id = 32, .Kind = SkinElementKind::Label, .Rect = {174, 56, 251, 80}, .Caption = {u"模拟击键", u"Emulate"}},
    {.Id = 33, .Kind = SkinElementKind::Label, .Rect = {252, 56, 329, 80}, .Caption = {u"多媒体", u"Multimedia"}},
    {.Id = 34, .Kind = SkinElementKind::Label, .Rect = {330, 56, 407, 80}, .Caption = {u"鼠标", u"Mouse"}},
    {.Id = 35, .Kind = SkinElementKind::Label, .Rect = {408, 56, 485, 80}, .Caption = {u"操控键", u"Function"}},
    {.Id = 36, .Kind = SkinElementKind::Label, .Rect = {486, 56, 563, 80}, .Caption = {u"电源键", u"Power"}},
    {.Id = 101, .Kind = SkinElementKind::Option, .Rect = {50, 100, 110, 125}, .Selected = true},
    {.Id = 102, .Kind = SkinElementKind::Option, .Rect = {210, 100, 275, 125}},
    {.Id = 103, .Kind = SkinElementKind::Box, .Rect = {45, 135, 160, 155}},
    {.Id = 104, .Kind = SkinElementKind::Button, .Rect = {43, 204, 165, 238}},
    {.Id = 105, .Kind = SkinElementKind::Button, .Rect = {220, 242, 280, 278}},
    {.Id = 106, .Kind = SkinElementKind::Button, .Rect = {290, 242, 350, 278}},
    {.Id = 107, .Kind = SkinElementKind::Button, .Rect = {375, 204, 525, 238}},
    {.Id = 108, .Kind = SkinElementKind::Button, .Rect = {43, 242, 165, 278}},
    {.Id = 109, .Kind = SkinElementKind::Button, .Rect = {375, 242, 525, 278}},
    {.Id = 121, .Kind = SkinElementKind::ListRow, .Rect = {214, 136, 355, 151}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 122, .Kind = SkinElementKind::ListRow, .Rect = {214, 152, 355, 167}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 123, .Kind = SkinElementKind::ListRow, .Rect = {214, 168, 355, 183}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 124, .Kind = SkinElementKind::ListRow, .Rect = {214, 184, 355, 199}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 125, .Kind = SkinElementKind::ListRow, .Rect = {214, 200, 355, 215}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 126, .Kind = SkinElementKind::ListRow, .Rect = {214, 216, 355, 231}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 141, .Kind = SkinElementKind::ListRow, .Rect = {378, 136, 522, 151}, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 142, .Kind = SkinElementKind::ListRow, .Rect = {378, 152, 522, 167}, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 143, .Kind = SkinElementKind::ListRow, .Rect = {378, 168, 522, 183}, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 151, .Kind = SkinElementKind::Label, .Rect = {70, 104, 130, 125}, .Caption = {u"单键", u"Single"}, .SelectedTextColor = KEYMAP_GREEN},
    {.Id = 152, .Kind = SkinElementKind::Label, .Rect = {230, 104, 275, 125}, .Caption = {u"组合键", u"Combo"}, .SelectedTextColor = KEYMAP_GREEN},
    {.Id = 153, .Kind = SkinElementKind::Label, .Rect = {45, 135, 160, 155}, .Caption = {u"请输入一个单键：", u"Press a key:"}},
    {.Id = 154, .Kind = SkinElementKind::Label, .Rect = {43, 212, 165, 238}, .Caption = {u"开始录制", u"Record"}},
    {.Id = 155, .Kind = SkinElementKind::Label, .Rect = {43, 212, 165, 238}, .Caption = {u"停止录制", u"Stop Rec"}, .TextColor = KEYMAP_GREEN, .TextVisible = false},
    {.Id = 156, .Kind = SkinElementKind::Label, .Rect = {220, 250, 280, 278}, .Caption = {u"新建", u"New"}},
    {.Id = 157, .Kind = SkinElementKind::Label, .Rect = {290, 250, 350, 278}, .Caption = {u"删除", u"Delete"}},
    {.Id = 158, .Kind = SkinElementKind::Label, .Rect = {48, 166, 160, 188}, .Caption = {u"", u""}},
    {.Id = 159, .Kind = SkinElementKind::Label, .Rect = {375, 212, 525, 238}, .Caption = {u"开始录制", u"Record"}},
    {.Id = 160, .Kind = SkinElementKind::Label, .Rect = {375, 212, 525, 238}, .Caption = {u"停止录制", u"Stop Rec"}, .TextColor = KEYMAP_GREEN, .TextVisible = false},
    {.Id = 161, .Kind = SkinElementKind::Label, .Rect = {214, 118, 355, 134}, .Caption = {u"组合键列表", u"Combo List"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 162, .Kind = SkinElementKind::Label, .Rect = {378, 118, 522, 134}, .Caption = {u"录制框", u"Record List"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 163, .Kind = SkinElementKind::Label, .Rect = {43, 250, 165, 278}, .Caption = {u"虚拟键盘输入", u"Virtual Key Input"}},
    {.Id = 164, .Kind = SkinElementKind::Label, .Rect = {375, 250, 525, 278}, .Caption = {u"虚拟键盘输入", u"Virtual Key Input"}},
    {.Id = 201, .Kind = SkinElementKind::Option, .Rect = {390, 115, 405, 130}},
    {.Id = 203, .Kind = SkinElementKind::Option, .Rect = {390, 175, 405, 190}},
    {.Id = 205, .Kind = SkinElementKind::Button, .Rect = {45, 258, 105, 288}},
    {.Id = 206, .Kind = SkinElementKind::Button, .Rect = {114, 258, 174, 288}},
    {.Id = 207, .Kind = SkinElementKind::Button, .Rect = {385, 215, 539, 248}},
    {.Id = 208, .Kind = SkinElementKind::Option, .Rect = {390, 135, 405, 150}},
    {.Id = 209, .Kind = SkinElementKind::Option, .Rect = {390, 155, 405, 170}},
    {.Id = 210, .Kind = SkinElementKind::Option, .Rect = {390, 195, 405, 210}},
    {.Id = 221, .Kind = SkinElementKind::ListRow, .Rect = {37, 114, 178, 127}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 222, .Kind = SkinElementKind::ListRow, .Rect = {37, 128, 178, 141}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 223, .Kind = SkinElementKind::ListRow, .Rect = {37, 142, 178, 155}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 224, .Kind = SkinElementKind::ListRow, .Rect = {37, 156, 178, 169}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 225, .Kind = SkinElementKind::ListRow, .Rect = {37, 170, 178, 183}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 226, .Kind = SkinElementKind::ListRow, .Rect = {37, 184, 178, 197}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 227, .Kind = SkinElementKind::ListRow, .Rect = {37, 198, 178, 211}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 228, .Kind = SkinElementKind::ListRow, .Rect = {37, 212, 178, 225}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 229, .Kind = SkinElementKind::ListRow, .Rect = {37, 226, 178, 239}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 241, .Kind = SkinElementKind::ListRow, .Rect = {213, 114, 355, 127}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 242, .Kind = SkinElementKind::ListRow, .Rect = {213, 128, 355, 141}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 243, .Kind = SkinElementKind::ListRow, .Rect = {213, 142, 355, 155}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 244, .Kind = SkinElementKind::ListRow, .Rect = {213, 156, 355, 169}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 245, .Kind = SkinElementKind::ListRow, .Rect = {213, 170, 355, 183}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 246, .Kind = SkinElementKind::ListRow, .Rect = {213, 184, 355, 197}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 247, .Kind = SkinElementKind::ListRow, .Rect = {213, 198, 355, 211}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 248, .Kind = SkinElementKind::ListRow, .Rect = {213, 212, 355, 225}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 249, .Kind = SkinElementKind::ListRow, .Rect = {213, 226, 355, 239}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 261, .Kind = SkinElementKind::Label, .Rect = {407, 111, 475, 129}, .Caption = {u"次数播放", u"Times Play"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 262, .Kind = SkinElementKind::Label, .Rect = {407, 174, 475, 192}, .Caption = {u"自动延时", u"Auto delay"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 265, .Kind = SkinElementKind::Label, .Rect = {45, 264, 105, 288}, .Caption = {u"新建", u"New"}},
    {.Id = 266, .Kind = SkinElementKind::Label, .Rect = {114, 264, 174, 288}, .Caption = {u"删除", u"Remove"}},
    {.Id = 267, .Kind = SkinElementKind::Label, .Rect = {385, 224, 539, 248}, .Caption = {u"开始录制", u"Record"}},
    {.Id = 268, .Kind = SkinElementKind::Label, .Rect = {385, 224, 539, 248}, .Caption = {u"停止录制", u"Stop Rec"}, .TextColor = KEYMAP_GREEN, .TextVisible = false},
    {.Id = 269, .Kind = SkinElementKind::Label, .Rect = {230, 254, 539, 308}, .Caption = {u"温馨提示：录制框中单击鼠标右键可插入鼠标功能\n录制框中选中延时参数并双击鼠标左键可对其编辑", u"Tip:Right of mouse click to insert mouse actions in\nrecord list. Select delay parameter and double click\nleft of mouse to edit in record list."}, .TextFormat = KEYMAP_TEXT_VCENTER},
    {.Id = 270, .Kind = SkinElementKind::Label, .Rect = {37, 95, 178, 111}, .Caption = {u"宏列表", u"Macro List"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 271, .Kind = SkinElementKind::Label, .Rect = {213, 95, 355, 111}, .Caption = {u"录制框", u"Record List"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 272, .Kind = SkinElementKind::Label, .Rect = {407, 132, 570, 150}, .Caption = {u"按下播放，释放停止", u"Press play, release stop"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 273, .Kind = SkinElementKind::Label, .Rect = {407, 153, 520, 171}, .Caption = {u"按键开/关播放", u"Press to play/stop"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 274, .Kind = SkinElementKind::Label, .Rect = {407, 195, 510, 213}, .Caption = {u"记录延时", u"Record delay"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 275, .Kind = SkinElementKind::Label, .Rect = {522, 111, 580, 129}, .Caption = {u"次", u"times"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 262, .Kind = SkinElementKind::Label, .Rect = {522, 174, 580, 192}, .Caption = {u"毫秒", u"ms"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 301, .Kind = SkinElementKind::Box, .Rect = {383, 110, 467, 140}},
    {.Id = 302, .Kind = SkinElementKind::Button, .Rect = {383, 150, 538, 176}},
    {.Id = 305, .Kind = SkinElementKind::Button, .Rect = {45, 258, 105, 288}},
    {.Id = 306, .Kind = SkinElementKind::Button, .Rect = {114, 258, 174, 288}},
    {.Id = 321, .Kind = SkinElementKind::ListRow, .Rect = {37, 114, 178, 127}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 322, .Kind = SkinElementKind::ListRow, .Rect = {37, 128, 178, 141}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 323, .Kind = SkinElementKind::ListRow, .Rect = {37, 142, 178, 155}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 324, .Kind = SkinElementKind::ListRow, .Rect = {37, 156, 178, 169}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 325, .Kind = SkinElementKind::ListRow, .Rect = {37, 170, 178, 183}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 326, .Kind = SkinElementKind::ListRow, .Rect = {37, 184, 178, 197}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 327, .Kind = SkinElementKind::ListRow, .Rect = {37, 198, 178, 211}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 328, .Kind = SkinElementKind::ListRow, .Rect = {37, 212, 178, 225}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 329, .Kind = SkinElementKind::ListRow, .Rect = {37, 226, 178, 239}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 341, .Kind = SkinElementKind::ListRow, .Rect = {213, 114, 355, 127}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 342, .Kind = SkinElementKind::ListRow, .Rect = {213, 128, 355, 141}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 343, .Kind = SkinElementKind::ListRow, .Rect = {213, 142, 355, 155}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 344, .Kind = SkinElementKind::ListRow, .Rect = {213, 156, 355, 169}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 345, .Kind = SkinElementKind::ListRow, .Rect = {213, 170, 355, 183}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 346, .Kind = SkinElementKind::ListRow, .Rect = {213, 184, 355, 197}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 347, .Kind = SkinElementKind::ListRow, .Rect = {213, 198, 355, 211}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 348, .Kind = SkinElementKind::ListRow, .Rect = {213, 212, 355, 225}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 349, .Kind = SkinElementKind::ListRow, .Rect = {213, 226, 355, 239}, .TextFormat = SKIN_TEXT_LEFT, .FontIndex = KEYMAP_ROW_FONT},
    {.Id = 351, .Kind = SkinElementKind::Label, .Rect = {387, 112, 447, 130}, .Caption = {u"延时", u"Delay"}},
    {.Id = 352, .Kind = SkinElementKind::Label, .Rect = {383, 154, 538, 176}, .Caption = {u"开始录制", u"Record"}},
    {.Id = 353, .Kind = SkinElementKind::Label, .Rect = {383, 154, 538, 176}, .Caption = {u"停止录制", u"Stop Rec"}, .TextColor = KEYMAP_GREEN, .TextVisible = false},
    {.Id = 351, .Kind = SkinElementKind::Label, .Rect = {510, 112, 550, 130}, .Caption = {u"毫秒", u"ms"}},
    {.Id = 355, .Kind = SkinElementKind::Label, .Rect = {45, 264, 105, 288}, .Caption = {u"新建", u"New"}},
    {.Id = 356, .Kind = SkinElementKind::Label, .Rect = {114, 264, 174, 288}, .Caption = {u"删除", u"Remove"}},
    {.Id = 357, .Kind = SkinElementKind::Label, .Rect = {37, 95, 178, 111}, .Caption = {u"模拟击键列表", u"Emu List"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 358, .Kind = SkinElementKind::Label, .Rect = {213, 95, 355, 111}, .Caption = {u"录制框", u"Record List"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 401, .Kind = SkinElementKind::CodeButton, .Rect = {46, 152, 81, 188}, .Code = 115, .Tip = {u"播放器", u"Media Select"}, .Legend = u"Media Select"},
    {.Id = 402, .Kind = SkinElementKind::CodeButton, .Rect = {96, 152, 131, 188}, .Code = 111, .Tip = {u"播放/暂停", u"Play/Pause"}, .Legend = u"Play/Pause"},
    {.Id = 403, .Kind = SkinElementKind::CodeButton, .Rect = {146, 152, 181, 188}, .Code = 110, .Tip = {u"停止", u"Stop"}, .Legend = u"Stop"},
    {.Id = 404, .Kind = SkinElementKind::CodeButton, .Rect = {196, 152, 231, 188}, .Code = 108, .Tip = {u"下一首", u"Next Track"}, .Legend = u"Next Track"},
    {.Id = 405, .Kind = SkinElementKind::CodeButton, .Rect = {246, 152, 281, 188}, .Code = 109, .Tip = {u"上一首", u"Previous Track"}, .Legend = u"Previous Track"},
    {.Id = 406, .Kind = SkinElementKind::CodeButton, .Rect = {296, 152, 331, 188}, .Code = 114, .Tip = {u"音量减小", u"Volume Down"}, .Legend = u"Volume Down"},
    {.Id = 407, .Kind = SkinElementKind::CodeButton, .Rect = {346, 152, 381, 188}, .Code = 113, .Tip = {u"音量加大", u"Volume Up"}, .Legend = u"Volume Up"},
    {.Id = 408, .Kind = SkinElementKind::CodeButton, .Rect = {396, 152, 431, 188}, .Code = 112, .Tip = {u"静音", u"Mute"}, .Legend = u"Mute"},
    {.Id = 409, .Kind = SkinElementKind::CodeButton, .Rect = {46, 235, 81, 272}, .Code = 121, .Tip = {u"后退", u"WWW Back"}, .Legend = u"Back"},
    {.Id = 410, .Kind = SkinElementKind::CodeButton, .Rect = {96, 235, 131, 272}, .Code = 122, .Tip = {u"前进", u"WWW Forward"}, .Legend = u"Forward"},
    {.Id = 411, .Kind = SkinElementKind::CodeButton, .Rect = {146, 235, 181, 272}, .Code = 123, .Tip = {u"停止", u"WWW Stop"}, .Legend = u"Stop"},
    {.Id = 412, .Kind = SkinElementKind::CodeButton, .Rect = {196, 235, 231, 272}, .Code = 124, .Tip = {u"刷新", u"WWW Refresh"}, .Legend = u"Refresh"},
    {.Id = 413, .Kind = SkinElementKind::CodeButton, .Rect = {246, 235, 281, 272}, .Code = 125, .Tip = {u"收藏夹", u"WWW Favorites"}, .Legend = u"Favorites"},
    {.Id = 414, .Kind = SkinElementKind::CodeButton, .Rect = {296, 235, 331, 272}, .Code = 119, .Tip = {u"搜索", u"WWW Search"}, .Legend = u"Search"},
    {.Id = 415, .Kind = SkinElementKind::CodeButton, .Rect = {346, 235, 381, 272}, .Code = 116, .Tip = {u"邮件", u"E-mail"}, .Legend = u"E-mail"},
    {.Id = 416, .Kind = SkinElementKind::CodeButton, .Rect = {396, 235, 431, 272}, .Code = 120, .Tip = {u"主页", u"WWW Home"}, .Legend = u"Home"},
    {.Id = 417, .Kind = SkinElementKind::CodeButton, .Rect = {446, 235, 481, 272}, .Code = 118, .Tip = {u"资源管理器", u"My Computer"}, .Legend = u"My Computer"},
    {.Id = 418, .Kind = SkinElementKind::CodeButton, .Rect = {496, 235, 531, 272}, .Code = 117, .Tip = {u"计算器", u"Calculator"}, .Legend = u"Calculator"},
    {.Id = 451, .Kind = SkinElementKind::Label, .Rect = {46, 127, 167, 150}, .Caption = {u"多媒体功能", u"Media Function"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 452, .Kind = SkinElementKind::Label, .Rect = {46, 207, 167, 230}, .Caption = {u"浏览器功能", u"Browser Function"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 502, .Kind = SkinElementKind::CodeButton, .Rect = {37, 114, 140, 130}, .Code = 126},
    {.Id = 503, .Kind = SkinElementKind::CodeButton, .Rect = {37, 131, 140, 147}, .Code = 127},
    {.Id = 504, .Kind = SkinElementKind::CodeButton, .Rect = {37, 148, 140, 164}, .Code = 128},
    {.Id = 505, .Kind = SkinElementKind::CodeButton, .Rect = {37, 165, 140, 181}, .Code = 129},
    {.Id = 506, .Kind = SkinElementKind::CodeButton, .Rect = {37, 182, 140, 198}, .Code = 130},
    {.Id = 507, .Kind = SkinElementKind::CodeButton, .Rect = {37, 199, 140, 215}, .Code = 131},
    {.Id = 508, .Kind = SkinElementKind::CodeButton, .Rect = {37, 216, 140, 232}, .Code = 132},
    {.Id = 509, .Kind = SkinElementKind::CodeButton, .Rect = {37, 233, 140, 249}, .Code = 133},
    {.Id = 510, .Kind = SkinElementKind::CodeButton, .Rect = {37, 250, 140, 266}, .Code = 134},
    {.Id = 511, .Kind = SkinElementKind::CodeButton, .Rect = {37, 267, 140, 283}, .Code = 199},
    {.Id = 512, .Kind = SkinElementKind::CodeButton, .Rect = {154, 114, 258, 130}, .Code = 158},
    {.Id = 513, .Kind = SkinElementKind::CodeButton, .Rect = {154, 131, 258, 147}, .Code = 157},
    {.Id = 514, .Kind = SkinElementKind::CodeButton, .Rect = {154, 148, 258, 164}, .Code = 173},
    {.Id = 552, .Kind = SkinElementKind::Label, .Rect = {37, 114, 140, 130}, .Caption = {u"左移", u"Move Left"}},
    {.Id = 553, .Kind = SkinElementKind::Label, .Rect = {37, 131, 140, 147}, .Caption = {u"右移", u"Move Right"}},
    {.Id = 554, .Kind = SkinElementKind::Label, .Rect = {37, 148, 140, 164}, .Caption = {u"上移", u"Move Up"}},
    {.Id = 555, .Kind = SkinElementKind::Label, .Rect = {37, 165, 140, 181}, .Caption = {u"下移", u"Move Down"}},
    {.Id = 556, .Kind = SkinElementKind::Label, .Rect = {37, 182, 140, 198}, .Caption = {u"左键", u"Left Click"}},
    {.Id = 557, .Kind = SkinElementKind::Label, .Rect = {37, 199, 140, 215}, .Caption = {u"右键", u"Right Click"}},
    {.Id = 558, .Kind = SkinElementKind::Label, .Rect = {37, 216, 140, 232}, .Caption = {u"中键", u"Middle Click"}},
    {.Id = 559, .Kind = SkinElementKind::Label, .Rect = {37, 233, 140, 249}, .Caption = {u"滚轮前翻", u"Wheel Up"}},
    {.Id = 560, .Kind = SkinElementKind::Label, .Rect = {37, 250, 140, 266}, .Caption = {u"滚轮后翻", u"Wheel Down"}},
    {.Id = 561, .Kind = SkinElementKind::Label, .Rect = {37, 267, 140, 283}, .Caption = {u"左键双击", u"Left Double Click"}},
    {.Id = 562, .Kind = SkinElementKind::Label, .Rect = {154, 114, 258, 130}, .Caption = {u"单元时间", u"Uint Time"}},
    {.Id = 563, .Kind = SkinElementKind::Label, .Rect = {154, 131, 258, 147}, .Caption = {u"单元像素", u"Uint Pixel"}},
    {.Id = 564, .Kind = SkinElementKind::Label, .Rect = {154, 148, 258, 164}, .Caption = {u"首延迟", u"First Delay"}},
    {.Id = 601, .Kind = SkinElementKind::CodeButton, .Rect = {36, 112, 72, 148}, .Code = 170, .Tip = {u"蓝牙设备3", u"Bluetooth device3"}, .Legend = u"Bluetooth device3"},
    {.Id = 602, .Kind = SkinElementKind::CodeButton, .Rect = {89, 112, 125, 148}, .Code = 169, .Tip = {u"蓝牙设备2", u"Bluetooth device2"}, .Legend = u"Bluetooth device2"},
    {.Id = 603, .Kind = SkinElementKind::CodeButton, .Rect = {142, 112, 178, 148}, .Code = 168, .Tip = {u"蓝牙设备1", u"Bluetooth device1"}, .Legend = u"Bluetooth device1"},
    {.Id = 604, .Kind = SkinElementKind::CodeButton, .Rect = {195, 112, 231, 148}, .Code = 167, .Tip = {u"有线/无线切换", u"Wire/Wireless Exchange"}, .Legend = u"Wire/Wireless Exchange"},
    {.Id = 605, .Kind = SkinElementKind::CodeButton, .Rect = {248, 112, 284, 148}, .Code = 151, .Tip = {u"按键触发行程切换", u"Adjust Trigger Point"}, .Legend = u"Adjust Trigger Point"},
    {.Id = 607, .Kind = SkinElementKind::CodeButton, .Rect = {301, 112, 337, 148}, .Code = 171, .Tip = {u"游戏模式", u"Game mode"}, .Legend = u"Game mode"},
    {.Id = 608, .Kind = SkinElementKind::CodeButton, .Rect = {354, 112, 390, 148}, .Code = 172, .Tip = {u"节能模式", u"ECO mode"}, .Legend = u"ECO mode"},
    {.Id = 609, .Kind = SkinElementKind::CodeButton, .Rect = {407, 112, 443, 148}, .Code = 155, .Tip = {u"Win/Mac系统切换", u"Win/Mac System Exchange"}, .Legend = u"Win/Mac System Exchange"},
    {.Id = 610, .Kind = SkinElementKind::CodeButton, .Rect = {36, 155, 72, 191}, .Code = 153, .Tip = {u"锁Win", u"Win Lock"}, .Legend = u"Win Lock"},
    {.Id = 611, .Kind = SkinElementKind::CodeButton, .Rect = {89, 155, 125, 191}, .Code = 154, .Tip = {u"锁Fn", u"Fn Lock"}, .Legend = u"Fn Lock"},
    {.Id = 612, .Kind = SkinElementKind::CodeButton, .Rect = {142, 155, 178, 191}, .Code = 150, .Tip = {u"锁键盘", u"Keyboard Lock"}, .Legend = u"Keyboard Lock"},
    {.Id = 613, .Kind = SkinElementKind::CodeButton, .Rect = {195, 155, 231, 191}, .Code = 174, .Tip = {u"按键击打速率", u"Key Repeat Rate"}, .Legend = u"Repeat Rate"},
    {.Id = 614, .Kind = SkinElementKind::CodeButton, .Rect = {248, 155, 284, 191}, .Code = 175, .Tip = {u"按键响应延迟", u"Key Response Delay"}, .Legend = u"Response Delay"},
    {.Id = 616, .Kind = SkinElementKind::CodeButton, .Rect = {301, 155, 337, 191}, .Code = 156, .Tip = {u"FN键,按键的2个层须同时设置", u"FN key,Key's 2 layer must be set to FN"}, .Legend = u"FN key"},
    {.Id = 617, .Kind = SkinElementKind::CodeButton, .Rect = {354, 155, 390, 191}, .Code = 159, .Tip = {u"可编程键盘", u"Programmable Keyboard"}, .Legend = u"Programmable Keyboard"},
    {.Id = 618, .Kind = SkinElementKind::CodeButton, .Rect = {407, 155, 443, 191}, .Code = 152, .Tip = {u"Caps/Ctrl切换", u"Caps/Ctrl Exchange"}, .Legend = u"Caps/Ctrl Exchange"},
    {.Id = 620, .Kind = SkinElementKind::CodeButton, .Rect = {36, 220, 72, 256}, .Code = 137, .Tip = {u"演示", u"Demonstrate"}, .Legend = u"Demonstrate"},
    {.Id = 621, .Kind = SkinElementKind::CodeButton, .Rect = {89, 220, 125, 256}, .Code = 138, .Tip = {u"流星雨", u"Star shower"}, .Legend = u"Star shower"},
    {.Id = 622, .Kind = SkinElementKind::CodeButton, .Rect = {142, 220, 178, 256}, .Code = 139, .Tip = {u"涟漪", u"Riffle"}, .Legend = u"Riffle"},
    {.Id = 623, .Kind = SkinElementKind::CodeButton, .Rect = {195, 220, 231, 256}, .Code = 144, .Tip = {u"背光亮度-", u"Backlight Lighteness-"}, .Legend = u"Lighteness-"},
    {.Id = 624, .Kind = SkinElementKind::CodeButton, .Rect = {248, 220, 284, 256}, .Code = 145, .Tip = {u"背光亮度+", u"Backlight Lighteness+"}, .Legend = u"Lighteness+"},
    {.Id = 625, .Kind = SkinElementKind::CodeButton, .Rect = {301, 220, 337, 256}, .Code = 160, .Tip = {u"背光录制1", u"Backlight Record1"}, .Legend = u"Record1"},
    {.Id = 626, .Kind = SkinElementKind::CodeButton, .Rect = {354, 220, 390, 256}, .Code = 161, .Tip = {u"背光录制2", u"Backlight Record2"}, .Legend = u"Record2"},
    {.Id = 627, .Kind = SkinElementKind::CodeButton, .Rect = {407, 220, 443, 256}, .Code = 162, .Tip = {u"背光录制3", u"Backlight Record3"}, .Legend = u"Record3"},
    {.Id = 628, .Kind = SkinElementKind::CodeButton, .Rect = {460, 220, 496, 256}, .Code = 163, .Tip = {u"背光录制4", u"Backlight Record4"}, .Legend = u"Record4"},
    {.Id = 630, .Kind = SkinElementKind::CodeButton, .Rect = {36, 265, 72, 301}, .Code = 135, .Tip = {u"背光开关", u"Backlight switch"}, .Legend = u"switch"},
    {.Id = 631, .Kind = SkinElementKind::CodeButton, .Rect = {89, 265, 125, 301}, .Code = 141, .Tip = {u"背光呼吸", u"Backlight Breathe"}, .Legend = u"Breathe"},
    {.Id = 632, .Kind = SkinElementKind::CodeButton, .Rect = {142, 265, 178, 301}, .Code = 136, .Tip = {u"背光自定义", u"Backlight Macro"}, .Legend = u"Macro"},
    {.Id = 633, .Kind = SkinElementKind::CodeButton, .Rect = {195, 265, 231, 301}, .Code = 143, .Tip = {u"频率+", u"Breathe Frequence+"}, .Legend = u"Frequence+"},
    {.Id = 634, .Kind = SkinElementKind::CodeButton, .Rect = {248, 265, 284, 301}, .Code = 142, .Tip = {u"频率-", u"Breathe Frequence-"}, .Legend = u"Frequence-"},
    {.Id = 635, .Kind = SkinElementKind::CodeButton, .Rect = {301, 265, 337, 301}, .Code = 140, .Tip = {u"演示暂停", u"Demo Stop"}, .Legend = u"Demo Stop"},
    {.Id = 636, .Kind = SkinElementKind::CodeButton, .Rect = {354, 265, 390, 301}, .Code = 148, .Tip = {u"背景颜色切换", u"Back Color Exchange"}, .Legend = u"Back Color Exchange"},
    {.Id = 637, .Kind = SkinElementKind::CodeButton, .Rect = {407, 265, 443, 301}, .Code = 164, .Tip = {u"背光录制5", u"Backlight Record5"}, .Legend = u"Record5"},
    {.Id = 638, .Kind = SkinElementKind::CodeButton, .Rect = {460, 265, 496, 301}, .Code = 165, .Tip = {u"背光录制6", u"Backlight Record6"}, .Legend = u"Record6"},
    {.Id = 651, .Kind = SkinElementKind::Label, .Rect = {36, 92, 167, 150}, .Caption = {u"按键功能", u"Key Function"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 652, .Kind = SkinElementKind::Label, .Rect = {36, 200, 167, 230}, .Caption = {u"背光功能", u"Backlight Function"}, .TextFormat = SKIN_TEXT_LEFT},
    {.Id = 701, .Kind = SkinElementKind::CodeButton, .Rect = {162, 160, 242, 190}, .Code = 75, .Tip = {u"唤醒", u"WakeUp"}},
    {.Id = 702, .Kind = SkinElementKind::CodeButton, .Rect = {251, 160, 331, 190}, .Code = 76, .Tip = {u"睡眠", u"Sleep"}},
    {.Id = 703, .Kind = SkinElementKind::CodeButton, .Rect = {340, 160, 420, 190}, .Code = 77, .Tip = {u"电源", u"Power"}},
    {.Id = 751, .Kind = SkinElementKind::Label, .Rect = {162, 166, 242, 190}, .Caption = {u"唤醒", u"Wake"}},
    {.Id = 752, .Kind = SkinElementKind::Label, .Rect = {251, 166, 331, 190}, .Caption = {u"睡眠", u"Sleep"}},
    {.Id = 753, .Kind = SkinElementKind::Label, .Rect = {340, 166, 420, 190}, .Caption = {u"电源", u"Power"}},
};
// clang-format on

static_assert(std::size(KEYMAP_ROWS) <= KEYMAP_ELEMENT_COUNT);

// Passed to KEYMAP_DIALOG, after the skin's width and height.
constexpr int KEYMAP_TITLE_HEIGHT = 42;
// Function-tab buttons kept only in tables built with wireless set: 601 to 604, 607 and 608.
// Buttons on the same row that are in neither list, such as 605 and 609, appear in every table,
// because an id in no group always passes InGroups. Each listed id occurs once in KEYMAP_ROWS, so
// dropping the group removes exactly six rows.
constexpr int WIRELESS_IDS[] = {601, 602, 603, 604, 607, 608};
// Function-tab buttons kept only in tables built with backlight set: sixteen ids between 620 and
// 638. Of the buttons in that span, only 623 and 624 are not listed, so those two appear in every
// table. Each listed id occurs once in KEYMAP_ROWS, so a table without this group has sixteen
// fewer rows.
constexpr int BACKLIGHT_IDS[] = {620, 621, 622, 625, 626, 627, 628, 630,
                                 631, 632, 633, 634, 635, 636, 637, 638};

// A linear search over a short id list. It is constexpr so InGroups, and through it BuildTable,
// can run while the tables are built at compile time.
constexpr bool HasId(std::span<const int> ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An id passes unless it belongs to a group the model lacks. With backlight false, id 621 is in
// BACKLIGHT_IDS and is dropped. Id 601 passes only when wireless is true. Id 401 is in neither
// list, so it passes for all four flag combinations. No id is in both lists, so each group is
// decided by its own flag alone.
constexpr bool InGroups(int id, bool wireless, bool backlight) {
    return (wireless || !HasId(WIRELESS_IDS, id)) && (backlight || !HasId(BACKLIGHT_IDS, id));
}

// The smallest rectangle holding both: {37,114,178,127} and {37,128,178,141} give
// {37,114,178,141}. Only ListArea and EditPlace use it, to cover a run of rows or two edit places.
constexpr SkinRect Union(const SkinRect& a, const SkinRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Widens a rectangle by 2 on every side, so a panel reaches 2 past whatever it backs:
// {37,114,178,141} becomes {35,112,180,143}.
constexpr SkinRect Grown(const SkinRect& r) {
    return {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
}

// Turns a control place given as X, Y, Width and Height into edges: X 10, Y 20, Width 50 and
// Height 15 give {10, 20, 60, 35}.
constexpr SkinRect RectOf(const KeyMapControlPlace& place) {
    return {place.X, place.Y, place.X + place.Width, place.Y + place.Height};
}

// The panel behind a list window: around the rows of ids first to last.
constexpr SkinElementEntry ListArea(int firstId, int lastId) {
    // The rectangle starts as the first row's, and each later row whose id lies above firstId and
    // up to lastId is joined in, in table order. A row of the range met before the first one would
    // be joined to the empty rectangle and then overwritten, so the first row must come ahead of
    // the rest. Two rows as in the Union example end as {35,112,180,143} after Grown.
    SkinRect area{};
    for (const SkinElementEntry& row : KEYMAP_ROWS) {
        if (row.Id == firstId) {
            area = row.Rect;
        } else if (row.Id > firstId && row.Id <= lastId) {
            area = Union(area, row.Rect);
        }
    }
    // The entry has id 0 and kind ListArea. Its page is the tab of firstId counted from zero,
    // reckoned as BuildTable does for the rows.
    return {0, SkinElementKind::ListArea, Grown(area), {}, KeyMapTabOfId(firstId) - 1};
}

// The panel behind an edit box; the number edits sit further right in English, so their
// panel holds both places.
constexpr SkinElementEntry EditPlace(int tab, const KeyMapControlPlace& zh,
                                     const KeyMapControlPlace& en) {
    // When the Chinese and English places differ, the panel spans both, grown by 2. The
    // combination edit passes one place twice, so its panel is that place grown by 2. The page is
    // tab - 1, the same zero-based page that the rows of that tab get.
    return {0, SkinElementKind::EditPlace, Grown(Union(RectOf(zh), RectOf(en))), {}, tab - 1};
}

// Ten panels: for each of the three list tabs, one behind each of its two list windows and one
// behind each edit. The macro tab has two edits, cycles and delay. The emulation tab's panel uses
// the cycles edit's places, the box that the editing code reuses for the emulation's interval. The
// panels are not filtered by model.
constexpr SkinElementEntry PICTURE_ROWS[] = {
    ListArea(KEYMAP_ID_COMBO_ROWS, KEYMAP_ID_COMBO_ROWS + KEYMAP_COMBO_ROWS - 1),
    ListArea(KEYMAP_ID_COMBO_KEY_ROWS, KEYMAP_ID_COMBO_KEY_ROWS + KEYMAP_COMBO_KEY_ROWS - 1),
    EditPlace(KEYMAP_TAB_SINGLE, KEYMAP_COMBO_EDIT, KEYMAP_COMBO_EDIT),
    ListArea(KEYMAP_ID_MACRO_ROWS, KEYMAP_ID_MACRO_ROWS + KEYMAP_LIST_ROWS - 1),
    ListArea(KEYMAP_ID_EVENT_ROWS, KEYMAP_ID_EVENT_ROWS + KEYMAP_LIST_ROWS - 1),
    EditPlace(KEYMAP_TAB_MACRO, KEYMAP_CYCLES_EDIT_ZH, KEYMAP_CYCLES_EDIT_EN),
    EditPlace(KEYMAP_TAB_MACRO, KEYMAP_DELAY_EDIT_ZH, KEYMAP_DELAY_EDIT_EN),
    ListArea(KEYMAP_ID_EMU_ROWS, KEYMAP_ID_EMU_ROWS + KEYMAP_LIST_ROWS - 1),
    ListArea(KEYMAP_ID_EMU_KEY_ROWS, KEYMAP_ID_EMU_KEY_ROWS + KEYMAP_LIST_ROWS - 1),
    EditPlace(KEYMAP_TAB_EMULATE, KEYMAP_CYCLES_EDIT_ZH, KEYMAP_CYCLES_EDIT_EN),
};

using KeyMapTable = std::array<SkinElementEntry, KEYMAP_ELEMENT_COUNT + std::size(PICTURE_ROWS)>;

// Builds one table for one pair of group flags. Kept rows fill slots from 0 in table order, with
// no gaps. The slots left before KEYMAP_ELEMENT_COUNT stay value-initialised, and the
// static_assert above keeps a table holding every row from running into the panels.
constexpr KeyMapTable BuildTable(bool wireless, bool backlight) {
    KeyMapTable table{};
    std::size_t slot = 0;
    // row is a copy, so setting Page never changes KEYMAP_ROWS. A dropped row leaves no hole; the
    // rows after it move up one slot.
    for (SkinElementEntry row : KEYMAP_ROWS) {
        if (InGroups(row.Id, wireless, backlight)) {
            // Ids below KEYMAP_ID_BAND get SKIN_EVERY_PAGE. Every other id is shown only on its
            // own tab, counted from zero, so 401 lands on the page of whatever tab KeyMapTabOfId
            // gives it.
            row.Page = row.Id < KEYMAP_ID_BAND ? SKIN_EVERY_PAGE : KeyMapTabOfId(row.Id) - 1;
            table[slot++] = row;
        }
    }
    // The panels always start at slot KEYMAP_ELEMENT_COUNT, so they sit at the same index in all
    // four tables while the rows before them shift. The table without either group has 22 fewer
    // rows than the one with both (6 wireless, 16 backlight), and so 22 more empty slots ahead of
    // the panels.
    std::copy(std::begin(PICTURE_ROWS), std::end(PICTURE_ROWS),
              table.begin() + KEYMAP_ELEMENT_COUNT);
    return table;
}

// By the groups a model has: none, wireless, backlight, both.
constexpr KeyMapTable KEYMAP_TABLES[] = {BuildTable(false, false), BuildTable(true, false),
                                         BuildTable(false, true), BuildTable(true, true)};

// Only DEVICE_TYPE_ULVO_BLE and DEVICE_TYPE_S_BLE count as wireless. Any other value, including
// one this code does not know, does not.
bool IsWireless(int modelType) {
    return modelType == DEVICE_TYPE_ULVO_BLE || modelType == DEVICE_TYPE_S_BLE;
}

// DEVICE_TYPE_ULVO_BLE is both wireless and backlit, DEVICE_TYPE_ULVO only backlit, and
// DEVICE_TYPE_S_BLE only wireless.
bool IsBacklit(int modelType) {
    return modelType == DEVICE_TYPE_ULVO_BLE || modelType == DEVICE_TYPE_ULVO;
}

} // namespace

// Returns a view of one of the constexpr tables with static storage, so the span stays valid for
// the whole program and every call for the same model type sees the same elements.
std::span<const SkinElementEntry> KeyMapElements(int modelType) {
    // DEVICE_TYPE_ULVO_BLE gives 1 + 2 = 3, DEVICE_TYPE_S_BLE gives 1 and DEVICE_TYPE_ULVO gives
    // 2. Any other type gives 0, the table with neither the wireless nor the backlight buttons.
    return KEYMAP_TABLES[(IsWireless(modelType) ? 1 : 0) + (IsBacklit(modelType) ? 2 : 0)];
}

// Describes the key settings dialog to the skin code: its kind, dialog resource, colour key, frame
// style, skin width and height, title height and number of tabs. It also carries KeyMapElements,
// through which the element table for a model type is fetched.
constexpr SkinDialogDescriptor KEYMAP_DIALOG{
    SkinDialog::KeyMap,     IDD_KEYMAP_DIALOG, COLORKEY_RED,
    SkinFrame::PlainDialog, KEYMAP_SKIN_WIDTH, KEYMAP_SKIN_HEIGHT,
    KEYMAP_TITLE_HEIGHT,    KEYMAP_TABS,       &KeyMapElements};
