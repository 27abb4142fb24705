// Small text helpers of the profile: numbers in list rows and file attributes.
#pragma once

#include "CString.h"

#include <string_view>

class CXmlDocument;

// Reads a decimal integer like the C runtime: optional leading blanks and sign, then digits
// up to the first other character. No digits give 0; values beyond int saturate.
int ParseDecimalInt(std::u16string_view text);

// An attribute of the document's current element as a number (an absent one reads 0).
int AttributeInt(const CXmlDocument& document, std::u16string_view name);

// The delay row "<n ms>" of a macro.
CString DelayRowText(int milliseconds);
