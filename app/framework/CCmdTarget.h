// CCmdTarget: the root of every class with a message map (windows and the application).
#pragma once

#include "MessageMap.h"

class CCmdTarget {
  public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Calls the handler that this object's map has for the message, if any; true when one ran.
    bool DispatchMapped(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam,
                        LRESULT& result);

  protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};
