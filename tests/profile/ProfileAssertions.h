// Deep comparisons of lists and profiles for the tests.
#pragma once

#include "CKeyboardProfile.h"

#include <gtest/gtest.h>

#include <ostream>

// Texts in failure messages: ASCII as it is, other units as \u escapes.
void PrintTo(const CString& text, std::ostream* out);

// Every field of two lists, children included.
::testing::AssertionResult ListsIdentical(const CSequenceList& a, const CSequenceList& b);
// Presets, colours, modes, codes and key contents of two profiles.
::testing::AssertionResult SameProfileContent(const CKeyboardProfile& a, const CKeyboardProfile& b);
