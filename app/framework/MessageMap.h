// Message maps: each class that handles window messages or commands keeps a table from
// messages (WM_COMMAND entries also by notification code and control id) to its member
// handlers, chained to its base class's table. A class declares its table with
// DECLARE_MESSAGE_MAP() and writes it in its .cpp file:
//
//   BEGIN_MESSAGE_MAP(CProgressWnd, CDialogEx)
//       ON_WM_PAINT()
//       ON_MESSAGE(WM_JOB_DONE, &CProgressWnd::OnJobDone)
//       ON_EN_SETFOCUS(1001, &CProgressWnd::OnEnSetfocusInfo)
//   END_MESSAGE_MAP()
//
// The entries (ON_WM_..., ON_MESSAGE, ON_COMMAND, ON_EN_...) are in MessageMapEntries.h.
#pragma once

#include <windows.h>

#include <type_traits>

class CCmdTarget;

struct MessageMapEntry {
    UINT Message; // the window message; WM_CTLCOLOR stands for every WM_CTLCOLOR... message
    UINT Code;    // WM_COMMAND entries: the notification code (0 for commands and clicks)
    UINT Id;      // WM_COMMAND entries: the command or control id
    // Unpacks the message's parameters and calls the member handler; null ends a table.
    LRESULT (*Invoke)(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
    const MessageMap* (*Base)(); // the base class's table, null for the root
    const MessageMapEntry* Entries;
};

// The 16-bit message that stood for all WM_CTLCOLOR... messages; the maps use it the same way.
constexpr UINT WM_CTLCOLOR = 0x0019;

// The first entry that answers the message, searching the class's table and then its bases.
const MessageMapEntry* FindMessageMapEntry(const MessageMap* map, UINT message, UINT code, UINT id);

// clang-format off
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const MessageMap* GetThisMessageMap();                                                  \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const MessageMap* theClass::GetThisMessageMap() {                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>);                                 \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                          \
            MessageMapEntry{0, 0, 0, nullptr}};                                                    \
        static const MessageMap map{&TheBaseClass::GetThisMessageMap, entries};                    \
        return &map;                                                                               \
    }
// clang-format on
