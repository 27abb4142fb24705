/*
 * Keeps one GDI handle and a flag telling whether it is owned; only an owned handle is passed to
 * DeleteObject.
 */
#include "CGdiObject.h"

BOOL CGdiObject::Attach(HGDIOBJ object) {
    // Refuses to replace a held handle, so Own clears the old one first.
    if (m_hObject != nullptr || object == nullptr) {
        return FALSE;
    }
    m_hObject = object;
    Owned = true;
    return TRUE;
}

void CGdiObject::Borrow(HGDIOBJ object) {
    DeleteObject();
    m_hObject = object;
    Owned = false;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    Owned = false;
    return object;
}

BOOL CGdiObject::DeleteObject() {
    // The flag is read before Detach clears it.
    bool owned = Owned;
    HGDIOBJ object = Detach();
    return object != nullptr && owned && ::DeleteObject(object);
}

BOOL CGdiObject::Own(HGDIOBJ object) {
    DeleteObject();
    return Attach(object);
}
