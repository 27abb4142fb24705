// The texts of the main window's and the progress dialog's message boxes and menus, in
// both languages, and how a text is chosen by the profile's language.
#pragma once

#include "CString.h"
#include "LocalizedText.h"

// The text in the profile's language: TextIn and TextInOnly (LocalizedText.h) for the
// language the user chose.
CString InCurrentLanguage(const LocalizedText& text);
CString InCurrentLanguageOnly(const LocalizedText& text);

// A device job that ended without the keyboard doing what was asked.
constexpr LocalizedText JOB_FAILED_TEXT{u"键盘通讯失败！", u"Keyboard communication failed!"};
// A key write that sent nothing: the key and its layer, named as the main window's key
// legends and layer labels name them.
constexpr LocalizedText KEY_NOT_WRITTEN_FORMAT{u"无法写入按键 %s（%s），未发送任何数据！",
                                               u"Can't write key %s on the %s, nothing was sent!"};
constexpr LocalizedText LAYER_NAMES[] = {{u"顶层", u"Top layer"}, {u"Fn组合层", u"Fn layer"}};
CString KeyNotWrittenText(int key, int layer);
// A device job that ended well; the same in every language.
constexpr const char16_t* JOB_DONE_TEXT = u"OK!!";
// The exit's questions.
constexpr LocalizedText UNSAVED_QUESTION{u"配置未写入，是否继续退出??",
                                         u"Configuration don't be writted,continue to exit??"};
constexpr LocalizedText SAVE_QUESTION{u"是否保存按键配置文件??",
                                      u"Save configuration file of key??"};
// Profile files that could not be read or written.
constexpr LocalizedText OPEN_FAILED_TEXT{u"打开配置文件失败", u"Can't open profile file"};
constexpr LocalizedText SAVE_FAILED_TEXT{u"保存配置文件失败", u"Can't save profile file"};
// The keyboard went away; the same in every language.
constexpr const char16_t* KEYBOARD_REMOVED_TEXT = u"Keyboard is not connected";
// The way out while a firmware download runs.
constexpr LocalizedText EXIT_AFTER_DOWNLOAD_TEXT{
    u"正在下载固件，下载结束后程序才会退出。",
    u"The firmware is being downloaded. The program will exit when the download has ended."};
// The tray icon's menu.
constexpr LocalizedText TRAY_EXIT_ITEM{u"关闭", u"Exit"};

// The caption of the "OK!!" box: the model name, spelt differently for one model.
CString DoneBoxCaption(int modelType);
