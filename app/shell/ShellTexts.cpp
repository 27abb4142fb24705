#include "ShellTexts.h"

#include "CKeyboardProfile.h"
#include "CSkinElement.h"
#include "MainWindowLayout.h"

bool IsLanguageZhCN(const std::string& language) {
    return language == LANGUAGE_ZH_CN;
}

CString InCurrentLanguage(const LocalizedText& text) {
    return IsLanguageZhCN(theProfile.Language) ? text.Zh : text.En;
}

CString InCurrentLanguageOnly(const LocalizedText& text) {
    if (IsLanguageZhCN(theProfile.Language)) {
        return text.Zh;
    }
    return theProfile.Language == LANGUAGE_EN_US ? CString(text.En) : CString();
}

CString DoneBoxCaption(int modelType) {
    return modelType == DEVICE_TYPE_S_BLE ? CString(u"T6DA(S)RM.Ble")
                                          : CString(ModelName(modelType));
}
