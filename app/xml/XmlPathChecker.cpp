/*
 * Validates a path with one index walked over it: an optional leading '/' or '//', then segments
 * separated by '/', each optionally followed by one bracketed predicate, with a step that starts
 * with '@' allowed only last. At() reads NUL past the end, so each skip loop sees NUL there
 * instead of indexing out of range.
 */
#include "XmlPathChecker.h"

#include "XmlCharacters.h"

bool XmlPathChecker::IsValid() {
    if (At() == u'/') {
        ++Index;
        if (At() == u'/') {
            ++Index;
        }
        // A lone '/', a lone '//' or a third leading slash fails here.
        if (AtEnd() || At() == u'/') {
            return false;
        }
    }
    for (;;) {
        SkipSegment();
        // Only one predicate per segment: after its ']' the next character must be '/' or the end,
        // so "a[1][2]" fails.
        if (At() == u'[' && !SkipPredicate()) {
            return false;
        }
        if (AtEnd()) {
            return true;
        }
        if (At() != u'/') {
            return false;
        }
        ++Index;
        // A path that ends in '/' fails.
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
        ++Index;
    }
}

bool XmlPathChecker::SkipPredicate() {
    ++Index;
    const char16_t c = At();
    // A positional predicate starts with 1 to 9; a leading '0' is read by the segment branch
    // instead.
    if (c >= u'1' && c <= u'9') {
        while (At() >= u'0' && At() <= u'9') {
            ++Index;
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
    ++Index;
    return true;
}

// "@name", optionally followed by '=' and a value in quotes or up to the ']'.
bool XmlPathChecker::SkipAttributeTest() {
    ++Index;
    while (!AtEnd() && At() != u'=' && At() != u']') {
        ++Index;
    }
    if (At() != u'=') {
        return true;
    }
    ++Index;
    const char16_t quote = At();
    if (!xmlchar::IsQuote(quote)) {
        while (!AtEnd() && At() != u']') {
            ++Index;
        }
        return true;
    }
    // The quoted value may hold ']', since only the matching quote ends it; the predicate's ']'
    // must follow that quote directly.
    const size_t close = Path.find(quote, Index + 1);
    if (close == std::u16string_view::npos) {
        return false;
    }
    Index = close + 1;
    return true;
}

// "@name" as the last step reaches the end of the path.
bool XmlPathChecker::SkipFinalAttribute() {
    ++Index;
    SkipSegment();
    // Anything after the attribute name, such as a predicate or another step, makes the path
    // invalid.
    return AtEnd();
}
