#include "ShellTexts.h"

#include "CKeyboardProfile.h"
#include "MainWindowLayout.h"
#include "ModelNames.h"

CString InCurrentLanguage(const LocalizedText& text) {
    return TextIn(text, theProfile.Language);
}

CString InCurrentLanguageOnly(const LocalizedText& text) {
    return TextInOnly(text, theProfile.Language);
}

// The key by the vocabulary's name of its own code, the one it sends on the top layer; a key
// whose code has no name there goes by the legend painted on it in the main window, so that
// the user finds it.
CString KeyNotWrittenText(int key, int layer) {
    CString name = theProfile.NameOfHardwareCode(theProfile.DefaultCodeOfKey(LAYER_TOP, key));
    if (name == NO_NAME_TEXT) {
        name = CString(KeyCaption(key));
    }
    CString text;
    text.Format(TextIn(KEY_NOT_WRITTEN_FORMAT, theProfile.Language), name,
                CString(TextIn(LAYER_NAMES[layer == LAYER_FN ? LAYER_FN : LAYER_TOP],
                               theProfile.Language)));
    return text;
}

CString DoneBoxCaption(int modelType) {
    return modelType == DEVICE_TYPE_S_BLE ? CString(u"T6DA(S)RM.Ble")
                                          : CString(ModelNameOf(modelType));
}
