#include "XmlPathChecker.h"

#include "XmlCharacters.h"

bool XmlPathChecker::IsValid() {
    if (At() == u'/') {
        ++m_index;
        if (At() == u'/') {
            ++m_index;
        }
        if (AtEnd() || At() == u'/') {
            return false;
        }
    }
    for (;;) {
        SkipSegment();
        if (At() == u'[' && !SkipPredicate()) {
            return false;
        }
        if (AtEnd()) {
            return true;
        }
        if (At() != u'/') {
            return false;
        }
        ++m_index;
        if (AtEnd()) {
            return false;
        }
        if (At() == u'@') {
            return SkipFinalAttribute();
        }
    }
}

void XmlPathChecker::SkipSegment() {
    while (!xmlchar::IsNameEnd(At())) {
        ++m_index;
    }
}

bool XmlPathChecker::SkipPredicate() {
    ++m_index;
    const char16_t c = At();
    if (c >= u'1' && c <= u'9') {
        while (At() >= u'0' && At() <= u'9') {
            ++m_index;
        }
    } else if (c == u'@') {
        if (!SkipAttributeTest()) {
            return false;
        }
    } else {
        SkipSegment();
    }
    if (At() != u']') {
        return false;
    }
    ++m_index;
    return true;
}

// "@name", optionally followed by '=' and a value in quotes or up to the ']'.
bool XmlPathChecker::SkipAttributeTest() {
    ++m_index;
    while (!AtEnd() && At() != u'=' && At() != u']') {
        ++m_index;
    }
    if (At() != u'=') {
        return true;
    }
    ++m_index;
    const char16_t quote = At();
    if (!xmlchar::IsQuote(quote)) {
        while (!AtEnd() && At() != u']') {
            ++m_index;
        }
        return true;
    }
    const size_t close = m_path.find(quote, m_index + 1);
    if (close == std::u16string_view::npos) {
        return false;
    }
    m_index = close + 1;
    return true;
}

// "@name" as the last step reaches the end of the path.
bool XmlPathChecker::SkipFinalAttribute() {
    ++m_index;
    SkipSegment();
    return AtEnd();
}
