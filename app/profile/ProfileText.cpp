/*
 * Converts between numbers and text for the profile: ParseDecimalInt reads a leading decimal,
 * AttributeInt applies it to an attribute of the XML document's current element, and DelayRowText
 * formats a macro delay row.
 */
#include "ProfileText.h"

#include "ProfileConstants.h"
#include "XmlDocument.h"

#include <climits>

namespace {

// The blanks skipped before a number: space plus tab through carriage return, the set that isspace
// accepts in the C locale.
bool IsBlank(char16_t ch) {
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

} // namespace

int ParseDecimalInt(std::u16string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        value = value * 10 + (text[at] - u'0');
        // The cap at INT_MAX + 1 keeps the sum from overflowing on long digit runs and still lets
        // "-2147483648" come out as INT_MIN; "99999999999" stops at 2147483648 and returns
        // INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        return static_cast<int>(-value);
    }
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

int AttributeInt(const CXmlDocument& document, std::u16string_view name) {
    return ParseDecimalInt(document.GetAttributeText(name));
}

CString DelayRowText(int milliseconds) {
    CString text;
    text.Format(DELAY_ROW_FORMAT, milliseconds);
    return text;
}
