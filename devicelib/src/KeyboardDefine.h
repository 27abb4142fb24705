// A keyboard model as the library knows it: its USB identity.
#pragma once

class CKeyboardDefine {
  public:
    virtual const wchar_t* getProductID() const = 0;
    virtual const wchar_t* getVendorID() const = 0;
    virtual ~CKeyboardDefine() = default;
};
