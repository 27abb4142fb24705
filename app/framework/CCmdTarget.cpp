/*
 * Looks up message handlers in a chain of message maps, from the object's own map up through its
 * bases, and calls the first entry that matches.
 */
#include "CCmdTarget.h"

const MessageMapEntry* FindMessageMapEntry(const MessageMap* map, UINT message, UINT code,
                                           UINT id) {
    // Derived maps are searched before their bases, so a derived entry overrides a base entry for
    // the same message, code and id.
    for (; map != nullptr; map = map->Base ? map->Base() : nullptr) {
        // Each entry array ends with an entry whose Invoke is null.
        for (const MessageMapEntry* entry = map->Entries; entry->Invoke != nullptr; ++entry) {
            if (entry->Message == message && entry->Code == code && entry->Id == id) {
                return entry;
            }
        }
    }
    return nullptr;
}

const MessageMap* CCmdTarget::GetThisMessageMap() {
    // The root map holds only that terminating entry and has no base.
    static const MessageMapEntry entries[] = {{0, 0, 0, nullptr}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

bool CCmdTarget::DispatchMapped(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam,
                                LRESULT& result) {
    // One WM_CTLCOLOR entry answers all the colour messages (a read-only edit asks with
    // WM_CTLCOLORSTATIC, a writable one with WM_CTLCOLOREDIT); its handler gets the real one.
    bool isColorMessage = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    // WM_CTLCOLOREDIT, for example, is looked up as WM_CTLCOLOR.
    UINT key = isColorMessage ? WM_CTLCOLOR : message;
    const MessageMapEntry* entry = FindMessageMapEntry(GetMessageMap(), key, code, id);
    if (entry == nullptr) {
        return false;
    }
    // The handler is passed the real message, not the key it was found under.
    result = entry->Invoke(*this, message, wParam, lParam);
    return true;
}
