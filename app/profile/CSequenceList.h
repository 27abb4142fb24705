// CSequenceList: an ordered list of text items, each with a nested list of its own, plus the
// state of the scrolling window that shows it (rows, top item, selected row) and the playback
// settings of a macro or emulation. It is a key slot's rows or a preset library. Lists are
// values: copies are deep and nothing is shared.
#pragma once

#include "CString.h"
#include "ProfileConstants.h"

#include <vector>

class CXmlDocument;

// Reading lists from a file, which is outside input: lists nest at most LIST_MAX_DEPTH deep.
struct ListReadLimits {
    int Depth = 1;
};

class CSequenceList {
  public:
    CSequenceList() = default;
    CSequenceList(const CSequenceList& source) = default;
    CSequenceList(CSequenceList&& source) noexcept = default;
    CSequenceList& operator=(const CSequenceList& source) { return Assign(source); }
    CSequenceList& operator=(CSequenceList&& source) noexcept = default;
    ~CSequenceList() = default;

    // Deep copy; safe when source is this list or one of its own descendants.
    CSequenceList& Assign(const CSequenceList& source);

    int GetCount() const { return static_cast<int>(Items.size()); }
    CString GetItem(int viewIndex) const;
    CSequenceList GetChild(int viewIndex) const;
    void SetChild(int viewIndex, const CSequenceList& list);
    void SetOrAppendItem(int viewIndex, CString text);
    void InsertItem(int viewIndex, CString text);
    void EraseItem(int viewIndex);
    void Clear();
    // Keeps the first count items (all when there are fewer), the window inside them.
    void KeepFirstItems(int count);
    void ScrollTo(int index);
    int FindItem(const CString& text) const;
    bool IsEqual(const CSequenceList& other) const;
    void SelectOrAppend(const CSequenceList& content);

    // The "List" element: written after the current position, which is left on it; read
    // from the next "List" element after the current position.
    bool WriteToXml(CXmlDocument& document) const;
    bool ReadFromXml(CXmlDocument& document);
    bool ReadFromXml(CXmlDocument& document, ListReadLimits& limits);

    int SizeOfView = 0;
    int ViewStartAt = 0;
    int CursorPos = 0;
    std::vector<CString> Items;
    std::vector<CSequenceList> Children;
    int Cycles = LIST_DEFAULT_CYCLES;
    bool IsAutoInterval = false;
    int Delay = LIST_DEFAULT_DELAY;
    int PlayMode = PLAY_MODE_LOOP;

  private:
    // Absolute index of a view index; 64-bit so that no window value can overflow it.
    long long AbsoluteIndex(int viewIndex) const;
    bool InRange(long long index) const { return index >= 0 && index < GetCount(); }
    CSequenceList NewChild() const;
    void Append(CString text);
    void ReadAttributes(const CXmlDocument& document);
    static std::vector<int> ItemIdsFromXml(const CXmlDocument& document, int listPosition);
    static int ItemCountOf(const std::vector<int>& ids);
    void ReadItem(CXmlDocument& document, int id, ListReadLimits& limits);
    void KeepWindowInside();
};
