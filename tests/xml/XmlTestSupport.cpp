/*
 * Converts text between UTF-8 and UTF-16 for the tests and prints an element index as lines of
 * text, so that two indexes can be compared as strings. DescribeIndex starts at record 0 and
 * follows the FirstChild and NextSibling links depth first, so its output depends on the tree's
 * shape, ranges and flags but not on record numbers. ExpectIndexEqualsFreshParse parses
 * DocumentText again and compares the two descriptions.
 */
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace xmltest {

std::u16string U(std::string_view utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone sets the sequence length, and 0x3F >> (length - 1) keeps its payload
        // bits: "é" is C3 A9, so 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += length;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // A code point above 0xFFFF becomes a surrogate pair: 0x1F600 gives 0xD800 + 0x3D and
            // 0xDC00 + 0x200.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

std::string Utf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            // A high surrogate with a unit after it is joined with that unit: 0xD83D, 0xDE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is written as four bytes.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

void DescribeChildren(const CXmlDocument& document, int parent, int depth,
                      std::ostringstream& out) {
    for (int n = document.ElementTable[parent].FirstChild; n != 0;
         n = document.ElementTable[n].NextSibling) {
        const ElementRecord& r = document.ElementTable[n];
        out << depth << ' ' << Utf8(document.GetElementName(n)) << " start=" << r.Start
            << " length=" << r.Length << " tags=" << r.StartTagLength << '/' << r.EndTagLength
            << " flags=" << std::hex << r.Flags << std::dec << '\n';
        DescribeChildren(document, n, depth + 1, out);
    }
}

} // namespace

std::string DescribeIndex(const CXmlDocument& document) {
    std::ostringstream out;
    out << "document length=" << document.ElementTable[0].Length << '\n';
    DescribeChildren(document, 0, 0, out);
    return out.str();
}

void ExpectIndexEqualsFreshParse(const CXmlDocument& document) {
    EXPECT_EQ(DescribeIndex(document), DescribeIndex(CXmlDocument(document.DocumentText)))
        << Utf8(document.DocumentText);
}

} // namespace xmltest
