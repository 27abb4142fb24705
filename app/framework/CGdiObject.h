// CGdiObject: owns one GDI object (pen, brush, font, bitmap) and deletes it when it goes.
// An object must be selected out of every device context before it goes; CDC does that
// for the contexts it owns when they go, so declare the objects before the context.
#pragma once

#include <windows.h>

class CGdiObject {
  public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership of the handle.
    BOOL Attach(HGDIOBJ object);
    // Stands for a handle that someone else owns; it is never deleted through this object.
    void Borrow(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, void* buffer) const { return ::GetObjectW(m_hObject, size, buffer); }

  protected:
    // Replaces the owned handle with a new one (the Create... members).
    BOOL Own(HGDIOBJ object);

  private:
    bool Owned = false;
};
