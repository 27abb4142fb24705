// Helpers shared by the tests of the XML document class.
#pragma once

#include "XmlDocument.h"

#include <string>
#include <string_view>

namespace xmltest {

// UTF-8 text (the tests' source encoding) as UTF-16.
std::u16string U(std::string_view utf8);
// UTF-16 text as UTF-8, for messages and byte comparisons.
std::string Utf8(std::u16string_view text);

// The shape of an element index in document order, one line per element: depth, name,
// start, length, start-tag and end-tag lengths and flags. Equal for equal indexes whatever
// the record numbers are.
std::string DescribeIndex(const CXmlDocument& document);
// The index that edits maintained equals the one a fresh parse of the text builds.
void ExpectIndexEqualsFreshParse(const CXmlDocument& document);

} // namespace xmltest
