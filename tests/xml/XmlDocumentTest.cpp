// Navigation, attributes, element insertion, escaping and result entries.
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using xmltest::U;
using xmltest::Utf8;

namespace {

const std::u16string DECLARATION = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A document positioned on the first element named name at the document level.
CXmlDocument DocumentAt(std::u16string_view text, std::u16string_view name) {
    // EXPECT, not ASSERT, since ASSERT needs a void function; when the name is missing the
    // document still comes back.
    CXmlDocument document(text);
    EXPECT_TRUE(document.FindNextElement(name));
    return document;
}

// Each AddElement writes the new element as an empty-element tag on its own line ended by CRLF;
// entering an element and adding a child opens it into a start and end tag, and the element table
// must match a fresh parse of the result.
TEST(XmlAddElement, BuildsTheDocumentLineByLine) {
    CXmlDocument document;
    document.SetDocumentText(DECLARATION + u"\r\n");
    document.AddElement(u"R");
    document.EnterElement();
    document.AddElement(u"A");
    document.EnterElement();
    document.AddElement(u"X");
    document.LeaveElement();
    document.AddElement(u"B");
    EXPECT_EQ(Utf8(document.DocumentText),
              Utf8(DECLARATION) + "\r\n<R>\r\n<A>\r\n<X/>\r\n</A>\r\n<B/>\r\n</R>\r\n");
    xmltest::ExpectIndexEqualsFreshParse(document);
}

TEST(XmlAddElement, InsertionPoints) {
    struct Case {
        const char* Name;
        std::u16string Text;
        std::u16string Parent; // entered before adding; empty: the document level
        std::u16string After;  // found under the parent before adding; empty: none
        std::u16string Expected;
    };
    // Where n lands: directly after a declaration, with CRLF added; on its own line before the
    // parent's end tag; after a start tag whose end tag was on the same line; right after an
    // unended parent's start tag; and before text that follows the current element.
    const Case cases[] = {
        {"after a declaration without line break", u"<?xml version=\"1.0\"?>", u"", u"",
         u"<?xml version=\"1.0\"?><n/>\r\n"},
        {"second child before the parent's end tag line", u"<p>\r\n<a/>\r\n</p>", u"p", u"a",
         u"<p>\r\n<a/>\r\n<n/>\r\n</p>"},
        {"last child when nothing is current", u"<p>\r\n<a/>\r\n</p>", u"p", u"",
         u"<p>\r\n<a/>\r\n<n/>\r\n</p>"},
        {"start tag directly followed by its end tag", u"<p a=\"1\"></p>", u"p", u"",
         u"<p a=\"1\">\r\n<n/>\r\n</p>"},
        {"unended parent", u"<r><p x=\"1\"></r>", u"r", u"p", u"<r><p x=\"1\"><n/>\r\n</r>"},
        {"text follows the current element", u"<p><a/>tail</p>", u"p", u"a",
         u"<p><a/><n/>\r\ntail</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CXmlDocument document(c.Text);
        if (!c.Parent.empty()) {
            ASSERT_TRUE(document.FindNextElement(c.Parent));
            document.EnterElement();
        }
        if (!c.After.empty()) {
            ASSERT_TRUE(document.FindNextElement(c.After));
        }
        EXPECT_TRUE(document.AddElement(u"n"));
        EXPECT_EQ(Utf8(document.DocumentText), Utf8(c.Expected));
        EXPECT_EQ(document.GetElementName(document.CurrentPosition), u"n");
    }
}

TEST(XmlAddElement, OpensEmptyAndUnendedParents) {
    // <p/> is rewritten into <p>, the new line and </p>.
    CXmlDocument empty(u"<p/>");
    empty.FindNextElement(u"p");
    empty.EnterElement();
    empty.AddElement(u"n");
    EXPECT_EQ(Utf8(empty.DocumentText), "<p>\r\n<n/>\r\n</p>");

    // p has no end tag, so <q/> is read as its sibling; adding a child writes </p> before <q/>.
    CXmlDocument unended(u"<r><p a=\"1\"><q/></r>");
    unended.FindNextElement(u"r");
    unended.EnterElement();
    unended.FindNextElement(u"p");
    unended.EnterElement();
    unended.AddElement(u"n");
    EXPECT_EQ(Utf8(unended.DocumentText), "<r><p a=\"1\">\r\n<n/>\r\n</p><q/></r>");
    // After entering p, ParentPosition is p's record: it now has an end tag, 4 characters for
    // </p>.
    const ElementRecord& p = unended.ElementTable[unended.ParentPosition];
    EXPECT_EQ(p.Flags & XMLELEM_NO_END_TAG, 0);
    EXPECT_EQ(p.EndTagLength, 4);
}

TEST(XmlAttributes, ReplacementRules) {
    struct Case {
        const char* Name;
        std::u16string Text;
        std::u16string Attribute;
        std::u16string Value;
        std::u16string Expected;
    };
    // Any value written is double-quoted and escaped; a new attribute goes after the last one,
    // keeping a following space, '>' or '/>'; a bare attribute gains '=' and the value; names
    // compare case-sensitively.
    const Case cases[] = {
        {"replaces a value", u"<a x=\"1\"/>", u"x", u"2", u"<a x=\"2\"/>"},
        {"single quotes become double", u"<a x='1' y='2'/>", u"x", u"3", u"<a x=\"3\" y='2'/>"},
        {"unquoted value", u"<a x=1 y=2></a>", u"y", u"3", u"<a x=1 y=\"3\"></a>"},
        {"adds before />", u"<a x=\"1\"/>", u"y", u"2", u"<a x=\"1\" y=\"2\"/>"},
        {"adds after the last value in a start tag", u"<a x=\"1\" >t</a>", u"y", u"2",
         u"<a x=\"1\" y=\"2\" >t</a>"},
        {"adds to a bare tag", u"<a/>", u"y", u"2", u"<a y=\"2\"/>"},
        {"a bare attribute keeps its name and gains the value", u"<a checked x=\"1\"/>", u"checked",
         u"yes", u"<a checked=\"yes\" x=\"1\"/>"},
        {"an empty value before >", u"<a x=>t</a>", u"x", u"1", u"<a x=\"1\">t</a>"},
        {"an empty value before />", u"<a x= />", u"x", u"1", u"<a x= \"1\"/>"},
        {"a value ending in / before >", u"<a x=y/></a>", u"x", u"1", u"<a x=\"1\"></a>"},
        {"escapes the value", u"<a/>", u"v", u"&<>\"'", u"<a v=\"&amp;&lt;&gt;&quot;&apos;\"/>"},
        {"names compare exactly", u"<a X=\"1\"/>", u"x", u"2", u"<a X=\"1\" x=\"2\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CXmlDocument document = DocumentAt(c.Text, u"a");
        // The edit goes through an explicit element position; the read goes through the current
        // element and must decode back to the value.
        EXPECT_TRUE(document.SetAttributeTextAt(document.CurrentPosition, c.Attribute, c.Value));
        EXPECT_EQ(Utf8(document.DocumentText), Utf8(c.Expected));
        EXPECT_EQ(document.GetAttributeText(c.Attribute), c.Value);
        xmltest::ExpectIndexEqualsFreshParse(document);
    }
}

// SetAttributeInt writes the number in decimal with its sign and replaces the earlier value
// instead of adding a second x.
TEST(XmlAttributes, SettingTwiceLeavesOneAttribute) {
    CXmlDocument document = DocumentAt(u"<a/>", u"a");
    document.SetAttributeTextAt(document.CurrentPosition, u"x", u"1");
    document.SetAttributeInt(u"x", -25);
    EXPECT_EQ(Utf8(document.DocumentText), "<a x=\"-25\"/>");
}

TEST(XmlAttributes, Reading) {
    CXmlDocument document = DocumentAt(u"<a x='&lt;30 ms&gt;' flag y=\"2\"/>", u"a");
    EXPECT_EQ(document.GetAttributeText(u"x"), u"<30 ms>");
    // A bare attribute reads as its own name; an unknown or empty name reads as empty text.
    EXPECT_EQ(document.GetAttributeText(u"flag"), u"flag");
    EXPECT_EQ(document.GetAttributeText(u"y"), u"2");
    EXPECT_EQ(document.GetAttributeText(u"z"), u"");
    EXPECT_EQ(document.GetAttributeText(u""), u"");
    // A name that is a prefix of another, before or after it.
    CXmlDocument prefixes = DocumentAt(u"<a xy=\"1\" x=\"2\" y=\"3\" yz=\"4\"/>", u"a");
    EXPECT_EQ(prefixes.GetAttributeText(u"x"), u"2");
    EXPECT_EQ(prefixes.GetAttributeText(u"xy"), u"1");
    EXPECT_EQ(prefixes.GetAttributeText(u"y"), u"3");
    EXPECT_EQ(prefixes.GetAttributeText(u"yz"), u"4");
    EXPECT_TRUE(prefixes.SetAttributeTextAt(prefixes.CurrentPosition, u"x", u"5"));
    EXPECT_EQ(prefixes.DocumentText, u"<a xy=\"1\" x=\"5\" y=\"3\" yz=\"4\"/>");
    // After a rewind, reads return empty text and setting fails.
    document.RewindPosition();
    EXPECT_EQ(document.GetAttributeText(u"y"), u"");
    EXPECT_FALSE(document.SetAttributeTextAt(document.CurrentPosition, u"y", u"3"));
}

// Reads and edits stay inside the start tag as the tokenizer cut it: the '/' of "/>" is no
// value, a quote that opens no value runs to the tag's end at most, and a tag is not edited
// where a new attribute could not be read back.
TEST(XmlAttributes, EditsStayInsideTheStartTag) {
    // With a space, '/' belongs to '/>' and x reads empty; without one the test expects '/' as x's
    // value.
    EXPECT_EQ(DocumentAt(u"<a x= />", u"a").GetAttributeText(u"x"), u"");
    EXPECT_EQ(DocumentAt(u"<a x=/>", u"a").GetAttributeText(u"x"), u"/") << "not empty: unended";
    // Each edit must return false and leave the text unchanged; the NUL value is built from two
    // literals because \0 followed by 3 would be read as one octal escape.
    const struct {
        const char* Name;
        std::u16string Text;
        std::u16string Attribute;
        std::u16string Value;
    } refused[] = {
        {"a quote that opens no value", u"<a \"x>text</a>", u"y", u"1"},
        {"a stray quote before a value holding '>'", u"<a x=\"1\"\" y=\">\">t</a>", u"z", u"1"},
        {"a '=' that waits for its value", u"<a x= />", u"y", u"1"},
        {"a NUL in the value", u"<a x=\"1\"/>", u"x",
         std::u16string(u"2\0"
                        u"3",
                        3)},
        {"a NUL in the name", u"<a x=\"1\"/>", std::u16string(u"y\0", 2), u"2"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        CXmlDocument document = DocumentAt(c.Text, u"a");
        const std::u16string before = document.DocumentText;
        EXPECT_FALSE(document.SetAttributeTextAt(document.CurrentPosition, c.Attribute, c.Value));
        EXPECT_EQ(document.DocumentText, before);
    }
}

// Only the first segment of a path is used: predicates and later segments are ignored; a leading
// or trailing slash, a space or an unclosed bracket fail; names match exactly; and an empty path
// takes the next element of any name, here xy.
TEST(XmlNavigation, FindNextElementMatchesTheFirstSegmentOnly) {
    struct Case {
        const char* Path;
        bool Found;
        const char* Name;
    };
    const Case cases[] = {
        {"x", true, "x"},   {"xy", true, "xy"},   {"x[2]", true, "x"}, {"x[@id='1']", true, "x"},
        {"x/y", true, "x"}, {"x/@id", true, "x"}, {"/x", false, ""},   {"//x", false, ""},
        {"x[", false, ""},  {"x/", false, ""},    {"x y", false, ""},  {"x[2", false, ""},
        {"", true, "xy"},   {"z", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        CXmlDocument document(u"<xy/><x/>");
        const std::u16string path = U(c.Path);
        EXPECT_EQ(document.FindNextElement(path), c.Found);
        // A failed find leaves the name reading empty.
        EXPECT_EQ(Utf8(document.GetElementName(document.CurrentPosition)), c.Name);
    }
}

TEST(XmlNavigation, EnterLeaveAndRewind) {
    CXmlDocument document(u"<r><a/><b><c/></b><a/></r>");
    EXPECT_TRUE(document.FindNextElement(u"r"));
    document.EnterElement();
    EXPECT_EQ(document.NodeType, 0);
    EXPECT_TRUE(document.FindNextElement(u"b"));
    document.EnterElement();
    EXPECT_TRUE(document.FindNextElement(u"c"));
    const int c = document.CurrentPosition;
    // A failed find keeps the current position.
    EXPECT_FALSE(document.FindNextElement(u"c"));
    EXPECT_EQ(document.CurrentPosition, c);
    document.LeaveElement();
    EXPECT_EQ(document.GetElementName(document.CurrentPosition), u"b");
    // Entering again returns to the child that was current when leaving, c.
    document.EnterElement();
    EXPECT_EQ(document.CurrentPosition, c);
    document.LeaveElement();
    EXPECT_TRUE(document.FindNextElement(u"a"));
    EXPECT_FALSE(document.FindNextElement(u"a"));
    // Rewinding restarts the search under the same parent, so the first a is found again.
    document.RewindPosition();
    EXPECT_TRUE(document.FindNextElement(u"a"));
    document.LeaveElement();
    document.LeaveElement();
    const int parent = document.ParentPosition;
    const int current = document.CurrentPosition;
    // Leaving at the document level changes neither position.
    document.LeaveElement();
    EXPECT_EQ(document.ParentPosition, parent);
    EXPECT_EQ(document.CurrentPosition, current);
}

TEST(XmlReferences, DecodeReferences) {
    struct Case {
        const char* Text;
        const char* Decoded;
    };
    // Numeric references take decimal or hex with either x; spaces and a plus after # are
    // accepted; &#0;, unknown names, a missing ';', values past 10FFFF, negatives and unpaired
    // surrogates stay as written. Entity names match exactly except amp, and eacute or larr in all
    // capitals decode as the capitalised entity. Two references forming a surrogate pair decode to
    // one character, in decimal or hex.
    const Case cases[] = {
        {"&#65;&#x41;&#X41;", "AAA"},
        {"&#0;&nosuch;&#x;", "&#0;&nosuch;&#x;"},
        {"&AMP;&amp;&Amp;", "&&&"},
        {"&eacute;&Eacute;&EACUTE;", "éÉÉ"},
        {"&lArr;&larr;&LARR;", "⇐←⇐"},
        {"&apos;&quot;&lt;&gt;&nbsp;&euro;", "'\"<>\u00a0€"},
        {"&#x1F600;", "😀"},
        {"&#  65;&#+66;", "AB"},
        {"&abcdefghij;", "&abcdefghij;"},
        {"&thetasym;", "ϑ"},
        {"a & b;", "a & b;"},
        {"&amp", "&amp"},
        {"&é;", "&é;"},
        {"&#x110000;&#-65;&#xD800;x&#xDFFF;", "&#x110000;&#-65;&#xD800;x&#xDFFF;"},
        // The halves of a surrogate pair as two references, and halves that pair with nothing.
        {"&#xD83D;&#xDE00;&#55357;&#56832;&#xD800;&#xDFFF;", "😀😀\U000103FF"},
        {"&#xDE00;&#xD83D;", "&#xDE00;&#xD83D;"},
        {"&#xD83D; &#xDE00;&#xD83D;&amp;", "&#xD83D; &#xDE00;&#xD83D;&"},
        {"&#xD83D;&#xD83D;&#xDE00;", "&#xD83D;😀"},
        {"&#99999999;&#xFFFFFFF;", "&#99999999;&#xFFFFFFF;"},
        {"&#1114111;", "\U0010FFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Utf8(CXmlDocument::DecodeReferences(U(c.Text))), c.Decoded);
    }
}

// Only the five XML special characters are escaped; non-ASCII text, including a character outside
// the BMP, passes through.
TEST(XmlReferences, EncodeEntitiesRoundTrips) {
    const std::u16string text = U("a&b<c>d\"e'f é 中 😀");
    EXPECT_EQ(Utf8(CXmlDocument::EncodeEntities(text)), "a&amp;b&lt;c&gt;d&quot;e&apos;f é 中 😀");
    EXPECT_EQ(CXmlDocument::DecodeReferences(CXmlDocument::EncodeEntities(text)), text);
}

TEST(XmlResultEntries, FormatAndFind) {
    std::u16string report;
    // Flags pick the attribute names: no flags give a bare tag, a value with flags 0 becomes
    // tagname and the numbers offset and offset2; an empty encoding value is written as UTF-8.
    CXmlDocument::AppendResultEntry(report, u"bom", std::nullopt, 0);
    CXmlDocument::AppendResultEntry(report, u"read", u"", XMLRES_ENCODING | XMLRES_LENGTH, 12);
    CXmlDocument::AppendResultEntry(report, u"file_error", u"a \"b\"", XMLRES_MSG | XMLRES_N, 5);
    CXmlDocument::AppendResultEntry(report, u"unended_start_tag", u"b", 0, 3, 7);
    CXmlDocument::AppendResultEntry(report, u"unterminated_tag_syntax", u"start_tag", XMLRES_TYPE,
                                    0);
    // With XMLRES_FIND the call only looks the entry up and appends nothing, found or not.
    CXmlDocument::AppendResultEntry(report, u"read", u"UTF-8", XMLRES_ENCODING | XMLRES_FIND);
    CXmlDocument::AppendResultEntry(report, u"missing", u"x", XMLRES_ENCODING | XMLRES_FIND);
    EXPECT_EQ(Utf8(report), "<bom/><read encoding=\"UTF-8\" length=\"12\"/>"
                            "<file_error msg=\"a &quot;b&quot;\" n=\"5\"/>"
                            "<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"7\"/>"
                            "<unterminated_tag_syntax type=\"start_tag\" offset=\"0\"/>");
}

TEST(XmlResultEntries, StopAtTheLimit) {
    std::u16string report;
    // Fills the report until it reaches the limit; every entry after that, plain or FIND, must
    // leave it as it is.
    while (report.size() < XML_RESULT_TEXT_LIMIT) {
        CXmlDocument::AppendResultEntry(report, u"lone_end_tag", u"x", 0, 1);
    }
    const std::u16string full = report;
    CXmlDocument::AppendResultEntry(report, u"bom", std::nullopt, 0);
    CXmlDocument::AppendResultEntry(report, u"lone_end_tag", u"y", XMLRES_FIND);
    EXPECT_EQ(report, full);
}

} // namespace
