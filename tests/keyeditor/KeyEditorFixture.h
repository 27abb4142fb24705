// The key settings dialog's tests start alike: an Ulvo keyboard, English texts at scale 1,
// one key chosen on one layer.
#pragma once

#include "CKeyboardProfile.h"
#include "ShellFixture.h"

class KeyEditorTest : public ShellTest {
  protected:
    void ChooseKey(int key, int layer) {
        Connect(DEVICE_TYPE_ULVO);
        theProfile.Language = LANGUAGE_EN_US;
        theProfile.UiScale = 1.0f;
        theProfile.CurrentKey = key;
        theProfile.CurrentLayer = layer;
    }
};
