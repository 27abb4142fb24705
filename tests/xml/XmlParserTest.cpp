// The tokenizer and the element index that parsing builds, with its repairs and reports.
#include "XmlNodeScanner.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using xmltest::U;
using xmltest::Utf8;

namespace {

// One scanned node as the tests compare it: its type, its slice of the text as UTF-8, and whether
// XMLNODE_EMPTY_ELEMENT was set.
struct ScannedNode {
    int Type;
    std::string Text;
    bool Empty;
};

// Scans from offset 0 until ScanNode returns XMLNODE_END, which is not collected; each other
// node's Start and Length cut its text out of the input.
std::vector<ScannedNode> ScanAll(std::u16string_view text) {
    XmlNodeScanner scanner(text, 0);
    XmlNode node;
    std::vector<ScannedNode> nodes;
    while (scanner.ScanNode(node) != XMLNODE_END) {
        nodes.push_back({node.Type, Utf8(text.substr(node.Start, node.Length)),
                         (node.Flags & XMLNODE_EMPTY_ELEMENT) != 0});
    }
    return nodes;
}

// Each case lists every node the scanner yields, in order. A stray '>' ends a text node after
// itself ("a>b" gives "a>" and "b"). Quoted '>' and '/' stay inside a tag. An unquoted value takes
// a following '/', so "<a x=y/>" and "<a x=/>" are not empty while "<a x= />" is. A space after
// '<' or a bad "<!" gives an error node, which ends at its '>' or before the next '<'.
TEST(XmlNodeScanner, CutsTextIntoNodes) {
    struct Case {
        const char* Text;
        std::vector<ScannedNode> Nodes;
    };
    // Inside a comment, neither '>' nor "--" ends it. A DOCTYPE with an internal subset is one
    // node even with '>' in quotes, comments and declarations inside it.
    const Case cases[] = {
        {"a>b", {{XMLNODE_TEXT, "a>", false}, {XMLNODE_TEXT, "b", false}}},
        {"  <a/> x <b>",
         {{XMLNODE_WHITESPACE, "  ", false},
          {XMLNODE_ELEMENT, "<a/>", true},
          {XMLNODE_TEXT, " x ", false},
          {XMLNODE_ELEMENT, "<b>", false}}},
        {"<a x='>' y=\"/\"/></a>",
         {{XMLNODE_ELEMENT, "<a x='>' y=\"/\"/>", true}, {XMLNODE_END_TAG, "</a>", false}}},
        {"<a x=y/>", {{XMLNODE_ELEMENT, "<a x=y/>", false}}},
        {"<a x=/>", {{XMLNODE_ELEMENT, "<a x=/>", false}}},
        {"<a x= />", {{XMLNODE_ELEMENT, "<a x= />", true}}},
        {"<a x=\"y\" />", {{XMLNODE_ELEMENT, "<a x=\"y\" />", true}}},
        {"<a b\"c>", {{XMLNODE_ELEMENT, "<a b\"c>", false}}},
        {"<?xml version=\"1.0\"?><!-- c > -- --><![CDATA[ <x> ]]>",
         {{XMLNODE_PROCESSING_INSTRUCTION, "<?xml version=\"1.0\"?>", false},
          {XMLNODE_COMMENT, "<!-- c > -- -->", false},
          {XMLNODE_CDATA, "<![CDATA[ <x> ]]>", false}}},
        {"x<!-->", {{XMLNODE_TEXT, "x", false}, {XMLNODE_COMMENT, "<!-->", false}}},
        {"<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ATTLIST r a CDATA \"x>\"><!-- > --><?p?>]><r/>",
         {{XMLNODE_DOCUMENT_TYPE,
           "<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ATTLIST r a CDATA \"x>\"><!-- > --><?p?>]>",
           false},
          {XMLNODE_ELEMENT, "<r/>", true}}},
        {"< a/><b/>", {{XMLNODE_ERROR, "< a/>", false}, {XMLNODE_ELEMENT, "<b/>", true}}},
        {"<!x <b/>", {{XMLNODE_ERROR, "<!x ", false}, {XMLNODE_ELEMENT, "<b/>", true}}},
        {"<a", {{XMLNODE_ERROR, "<a", false}}},
        // A '>' that stands too early to complete a closing sequence never closes the node,
        // even where the opening's characters would complete it.
        {"<?>", {{XMLNODE_ERROR, "<?>", false}}},
        {"x<?>", {{XMLNODE_TEXT, "x", false}, {XMLNODE_PROCESSING_INSTRUCTION, "<?>", false}}},
        {"<!-->", {{XMLNODE_COMMENT, "<!-->", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::vector<ScannedNode> nodes = ScanAll(U(c.Text));
        // Sizes are asserted first so the loop below never indexes past either vector; the
        // trailing << i names the failing node.
        ASSERT_EQ(nodes.size(), c.Nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i].Type, c.Nodes[i].Type) << i;
            EXPECT_EQ(nodes[i].Text, c.Nodes[i].Text) << i;
            EXPECT_EQ(nodes[i].Empty, c.Nodes[i].Empty) << i;
        }
    }
}

// ResultText holds one XML element per reported problem. For an unended_start_tag, offset is its
// '<'. offset2 is the '/' of the end tag that closed it implicitly (7 in "<a><b></a>"), or the
// text length when the text ends first (8 in "<a x=y/>").
TEST(XmlParse, ReportsAndWellFormedness) {
    struct Case {
        const char* Text;
        bool WellStructured;
        const char* Report;
    };
    // Text around the root is allowed ("x<a/>y"), while an empty text is not well structured yet
    // reports nothing. In "<a><a></a>" the end tag takes the inner a, leaving the outer one
    // unended and followed by a sibling.
    const Case cases[] = {
        {"<a><b></a>", false, "<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"7\"/>"},
        {"</x><a/>", false, "<lone_end_tag tagname=\"x\" offset=\"0\"/>"},
        {"<a/><b/>", false, "<root_has_sibling/>"},
        {"x<a/>y", true, ""},
        {"<a", false,
         "<unterminated_tag_syntax type=\"start_tag\" offset=\"0\"/><no_root_element/>"},
        {"< a/>", false, "<first_tag_syntax offset=\"0\"/><no_root_element/>"},
        {"<r><!x></r>", false, "<exclamation_tag_syntax offset=\"3\"/>"},
        {"<r><!-x></r>", false, "<comment_tag_syntax offset=\"3\"/>"},
        {"<r><![x></r>", false, "<cdata_section_syntax offset=\"3\"/>"},
        {"<r/><!-- x", false, "<unterminated_tag_syntax type=\"comment\" offset=\"4\"/>"},
        {"<r/><!DOCTYPE r [<!x>]>", false, "<doctype_tag_syntax offset=\"4\"/>"},
        {"<r/><!DOCTYPE r [< x>]>", false, "<first_tag_syntax offset=\"4\"/>"},
        {"<r/><!DOCTYPE r [<!ELEMENT", false,
         "<unterminated_tag_syntax type=\"document_type\" offset=\"4\"/>"},
        {"<r/><", false, "<unterminated_tag_syntax type=\"tag\" offset=\"4\"/>"},
        {"<a x=y/>", false, "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"8\"/>"},
        // An end tag closes the innermost open element of exactly its name.
        {"<x><xy></x>", false, "<unended_start_tag tagname=\"xy\" offset=\"3\" offset2=\"8\"/>"},
        {"<xy><x></xy>", false, "<unended_start_tag tagname=\"x\" offset=\"4\" offset2=\"8\"/>"},
        {"<a><a></a>", false,
         "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"10\"/><root_has_sibling/>"},
        {"<a><b><a></b></a>", false,
         "<unended_start_tag tagname=\"a\" offset=\"6\" offset2=\"10\"/>"},
        {"<a><b></x></b></a>", false, "<lone_end_tag tagname=\"x\" offset=\"6\"/>"},
        {"<?>", false,
         "<unterminated_tag_syntax type=\"processing_instruction\" offset=\"0\"/>"
         "<no_root_element/>"},
        {"", false, ""},
        {"<?xml version=\"1.0\"?>\r\n<!DOCTYPE r [<!ENTITY e \"v\">]>\r\n<r a=\"1\">t</r>\r\n",
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        CXmlDocument document(U(c.Text));
        EXPECT_EQ(document.IsWellStructured(), c.WellStructured);
        EXPECT_EQ(Utf8(document.ResultText), c.Report);
    }
}

// What the parser repaired, as a caller reads it.
TEST(XmlParse, ProblemsTellWhatWasRepaired) {
    struct Case {
        const char* Text;
        int Problems;
    };
    // Problems is a bit set. In these cases an unended element comes with XMLPARSE_ROOT_SIBLING,
    // since its children are moved out beside it, as RepairsBadNesting shows.
    const Case cases[] = {
        {"<r><a/></r>", 0},
        {"", XMLPARSE_NO_ROOT},
        {"<r><a>", XMLPARSE_UNENDED_ELEMENT | XMLPARSE_ROOT_SIBLING},
        {"<r><a/></r", XMLPARSE_SYNTAX_ERROR | XMLPARSE_UNENDED_ELEMENT | XMLPARSE_ROOT_SIBLING},
        {"<r></a></r>", XMLPARSE_LONE_END_TAG},
        {"<r/><!x>", XMLPARSE_SYNTAX_ERROR},
        {"<r/><s/>", XMLPARSE_ROOT_SIBLING},
        {"text", XMLPARSE_NO_ROOT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        CXmlDocument document(U(c.Text));
        EXPECT_EQ(document.ParseProblems(), c.Problems);
        EXPECT_EQ(document.IsWellStructured(), c.Problems == 0);
    }
    // Each "<a/>" is empty and adds no depth, so the XML_MAX_NESTING_DEPTH + 1 unclosed "<a>" take
    // the nesting one past the depth that NestingAtTheLimitIsKept accepts.
    std::u16string deep;
    for (int i = 0; i <= XML_MAX_NESTING_DEPTH; ++i) {
        deep += u"<a/><a>";
    }
    EXPECT_NE(CXmlDocument(deep).ParseProblems() & XMLPARSE_TOO_DEEP, 0);
}

TEST(XmlParse, RepairsBadNesting) {
    // The unended b keeps only its start tag (length 3, end tag 0), and c, which followed it,
    // becomes b's sibling at depth 1 under a rather than its child.
    CXmlDocument document(u"<a><b><c/></a>");
    EXPECT_EQ(xmltest::DescribeIndex(document), "document length=14\n"
                                                "0 a start=0 length=14 tags=3/4 flags=0\n"
                                                "1 b start=3 length=3 tags=3/0 flags=100000\n"
                                                "1 c start=6 length=4 tags=4/0 flags=0\n");
    const ElementRecord& a = document.ElementTable[1];
    // Records are numbered in document order (a=1, b=2, c=3), so the first child 2 points back to
    // 3.
    EXPECT_EQ(document.ElementTable[a.FirstChild].PreviousSibling, 3)
        << "the first child names the last one";
    EXPECT_EQ(document.ElementTable[0].Flags & XMLELEM_DOC_ERROR, XMLELEM_DOC_ERROR);

    // Unended elements are reported innermost first, each closed at the text length 9, and all
    // three end up side by side at the top level as records 1, 2 and 3.
    CXmlDocument unclosed(u"<a><b><c>");
    EXPECT_EQ(Utf8(unclosed.ResultText),
              "<unended_start_tag tagname=\"c\" offset=\"6\" offset2=\"9\"/>"
              "<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"9\"/>"
              "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"9\"/>"
              "<root_has_sibling/>");
    EXPECT_EQ(unclosed.ElementTable[0].FirstChild, 1);
    EXPECT_EQ(unclosed.ElementTable[1].NextSibling, 2);
    EXPECT_EQ(unclosed.ElementTable[2].NextSibling, 3);
}

TEST(XmlParse, NumbersElementsInDocumentOrder) {
    CXmlDocument document(u"<r><a/><b><c/></b></r>");
    // Four elements plus record 0, which stands for the whole document and whose Length is the
    // text length 22.
    EXPECT_EQ(document.NextFreeRecord, 5);
    for (int n = 1; n < document.NextFreeRecord; ++n) {
        // Record n is the n-th element in document order, so its name is letter n - 1 of "rabc".
        EXPECT_EQ(document.GetElementName(n), std::u16string(1, u"rabc"[n - 1]));
    }
    EXPECT_EQ(document.ElementTable[0].Length, 22);
}

TEST(XmlParse, LongTagsKeepTheirRanges) {
    const std::u16string value(5'000'000, u'v');
    const std::u16string name(3000, u'n');
    const std::u16string text = u"<" + name + u" a=\"" + value + u"\">x</" + name + u">";
    CXmlDocument document(text);
    ASSERT_TRUE(document.IsWellStructured());
    const ElementRecord& record = document.ElementTable[1];
    // The text is '<', 3000 name units, ' a="', the value, '">', 'x' and the end tag. The start
    // tag is everything before the 'x': the total less 1 and less the 3003 units of "</name>".
    EXPECT_EQ(record.StartTagLength, static_cast<int>(text.size()) - 1 - 3003);
    EXPECT_EQ(record.EndTagLength, 3003);
    EXPECT_EQ(record.Length, static_cast<int>(text.size()));
    // Edits on an element whose ranges run into the millions must shift them exactly as a fresh
    // parse of the edited text places them.
    ASSERT_TRUE(document.FindNextElement(name));
    EXPECT_TRUE(document.SetAttributeTextAt(document.CurrentPosition, u"b", u"1"));
    document.EnterElement();
    document.AddElement(u"c");
    xmltest::ExpectIndexEqualsFreshParse(document);
}

// Each text holds 100000 problems of one kind, yet ResultText stays between 900 and 1200 units, so
// the report does not grow with the number of problems.
TEST(XmlParse, HostileInputStaysBounded) {
    struct Case {
        const char* Name;
        std::u16string Text;
    };
    std::u16string deep;
    std::u16string syntax;
    std::u16string lone;
    for (int i = 0; i < 100'000; ++i) {
        deep += u"<a>";
        syntax += u"<!x>";
        lone += u"</a>";
    }
    const Case cases[] = {
        {"unclosed nesting", deep}, {"syntax errors", syntax}, {"lone end tags", lone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CXmlDocument document(c.Text);
        EXPECT_FALSE(document.IsWellStructured());
        EXPECT_GE(document.ResultText.size(), 900u);
        EXPECT_LT(document.ResultText.size(), 1200u);
    }
    CXmlDocument document(deep);
    EXPECT_NE(document.ResultText.find(u"<nesting_too_deep tagname=\"a\""), std::u16string::npos);
    // Elements beyond the nesting limit are still indexed: 100000 records plus record 0.
    EXPECT_EQ(document.NextFreeRecord, 100'001);
}

TEST(XmlParse, NestingAtTheLimitIsKept) {
    std::u16string text;
    // Exactly XML_MAX_NESTING_DEPTH levels, properly closed, produce no report at all.
    for (int i = 0; i < XML_MAX_NESTING_DEPTH; ++i) {
        text += u"<a>";
    }
    for (int i = 0; i < XML_MAX_NESTING_DEPTH; ++i) {
        text += u"</a>";
    }
    CXmlDocument document(text);
    EXPECT_TRUE(document.IsWellStructured());
    EXPECT_EQ(Utf8(document.ResultText), "");
}

TEST(XmlElementTable, GrowsOneSegmentAtATimeAndKeepsRecords) {
    XmlElementTable table;
    table.Grow(8);
    EXPECT_EQ(table.Size(), 8);
    table[7].Start = 77;
    // From 8 records in the first segment, a request for 200000 stops at the end of the second
    // segment.
    table.Grow(200'000);
    EXPECT_EQ(table.Size(), 2 * XML_TABLE_SEGMENT_SIZE) << "cut to fill the next segment";
    table[XML_TABLE_SEGMENT_SIZE + 5].Start = 5;
    table.Grow(2 * XML_TABLE_SEGMENT_SIZE + 3);
    EXPECT_EQ(table.Size(), 2 * XML_TABLE_SEGMENT_SIZE + 3);
    table[2 * XML_TABLE_SEGMENT_SIZE + 2].Start = 2;
    // Records written before later growth keep their values after it.
    EXPECT_EQ(table[7].Start, 77);
    EXPECT_EQ(table[XML_TABLE_SEGMENT_SIZE + 5].Start, 5);
    EXPECT_EQ(table[2 * XML_TABLE_SEGMENT_SIZE + 2].Start, 2);
    table.Release();
    EXPECT_EQ(table.Size(), 0);
}

TEST(XmlElementTable, AddingToAFullTableGrowsItByHalf) {
    CXmlDocument document(u"<r/>");
    // A 4-unit text gets 4 / 64 = 0 records, plus 8.
    ASSERT_EQ(document.ElementTable.Size(), 8) << "one record per 64 units of text, plus 8";
    document.FindNextElement(u"r");
    document.EnterElement();
    // Adds children of r until every record is in use; the next add then grows the table from 8 to
    // 8 + 8 / 2 = 12.
    while (document.NextFreeRecord < document.ElementTable.Size()) {
        document.AddElement(u"x");
    }
    document.AddElement(u"x");
    EXPECT_EQ(document.ElementTable.Size(), 12);
    xmltest::ExpectIndexEqualsFreshParse(document);
}

} // namespace
