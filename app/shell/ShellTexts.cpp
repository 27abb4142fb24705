#include "ShellTexts.h"

#include "CKeyboardProfile.h"
#include "ModelNames.h"

CString InCurrentLanguage(const LocalizedText& text) {
    return TextIn(text, theProfile.Language);
}

CString InCurrentLanguageOnly(const LocalizedText& text) {
    return TextInOnly(text, theProfile.Language);
}

CString DoneBoxCaption(int modelType) {
    return modelType == DEVICE_TYPE_S_BLE ? CString(u"T6DA(S)RM.Ble")
                                          : CString(ModelNameOf(modelType));
}
