// Lists for the key settings dialog's tests: rows and libraries of named entries.
#pragma once

#include "CSequenceList.h"

#include <initializer_list>
#include <utility>

inline CSequenceList ListOf(std::initializer_list<const char16_t*> items) {
    CSequenceList list;
    for (const char16_t* item : items) {
        list.Items.emplace_back(item);
        list.Children.emplace_back();
    }
    return list;
}

// A library of named entries, each holding the given rows.
inline CSequenceList
LibraryOf(std::initializer_list<std::pair<const char16_t*, CSequenceList>> entries) {
    CSequenceList library;
    for (const auto& [name, rows] : entries) {
        library.Items.emplace_back(name);
        library.Children.push_back(rows);
    }
    return library;
}
