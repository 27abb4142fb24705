// Random edits keep the element index equal to what a fresh parse of the text builds, and
// every attribute reads back what was set.
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

using xmltest::Utf8;

namespace {

// Pools the session draws from by index: adding or reordering an entry changes which edits every
// seed makes, so failures seen under a seed number no longer reproduce.
const std::u16string ELEMENT_NAMES[] = {u"List", u"x", u"KEY", u"T6DA(S)RM.BLe", u"a"};
const std::u16string ATTRIBUTE_NAMES[] = {u"ID", u"t1", u"Mode", u"v"};
// Pieces include markup characters, both quote kinds, CR LF, a surrogate pair and an already
// escaped "&amp;", so each must survive escaping and read back unchanged.
const std::u16string VALUE_PIECES[] = {u"",  u"0", u"-17", u"&", u"<30 ms>", u"\"",   u"'",
                                       u" ", u"é", u"中",  u"😀", u"&amp;",   u"\r\n", u"A Down"};
// Chosen as seed % 4, so seed 4 starts from empty text and seed 1 from a bare declaration ending
// in CR LF.
const std::u16string START_TEXTS[] = {
    u"",
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n",
    u"<?xml version=\"1.0\"?>",
    u"<!-- profile -->\r\n<r a='1'>text<x ID=2/>\r\n<y></y><z>t</z></r>\r\n",
};

class EditSession {
  public:
    // A fixed seed makes the whole edit sequence repeatable, so a seed named by the trace can be
    // rerun alone.
    explicit EditSession(unsigned seed) : Random(seed) {}

    void Run(CXmlDocument& document, int steps) {
        for (int step = 0; step < steps; ++step) {
            Step(document);
        }
    }

    // Every attribute set reads back its last value.
    void CheckAttributes(CXmlDocument& document) const {
        // Returns to the top level and the first element so the session ends in a known state; the
        // reads below address elements by stored record position, not by the cursor.
        while (document.ParentPosition != 0) {
            document.LeaveElement();
        }
        document.RewindPosition();
        document.FindNextElement();
        // Values keeps only the last value per (position, name), since a later set overwrites the
        // map entry.
        for (const auto& [key, value] : Values) {
            SCOPED_TRACE("element " + std::to_string(key.first) + " " + Utf8(key.second));
            EXPECT_EQ(Utf8(document.GetAttributeTextAt(key.first, key.second)), Utf8(value));
        }
    }

  private:
    // Inclusive range 0..count-1; count must be at least 1, e.g. Pick(7) yields 0 to 6.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(Random); }

    std::u16string RandomValue() {
        std::u16string value;
        // Zero to three pieces, so empty values are set as well.
        for (int i = Pick(4); i > 0; --i) {
            value += VALUE_PIECES[Pick(std::size(VALUE_PIECES))];
        }
        return value;
    }

    void Step(CXmlDocument& document) {
        // Weights: cases 0-1 add (2 in 7), 5-6 fall to the default and set an attribute (2 in 7),
        // the rest 1 in 7 each.
        switch (Pick(7)) {
        case 0:
        case 1:
            document.AddElement(ELEMENT_NAMES[Pick(std::size(ELEMENT_NAMES))]);
            break;
        case 2:
            document.EnterElement();
            break;
        case 3:
            document.LeaveElement();
            break;
        case 4:
            // One time in three the search restarts from the top instead of continuing.
            if (Pick(3) == 0) {
                document.RewindPosition();
            }
            document.FindNextElement();
            break;
        default:
            SetAttribute(document);
        }
    }

    // Sets an attribute on the current element or, to edit in the middle of the text, on
    // any element.
    void SetAttribute(CXmlDocument& document) {
        // Sets nothing unless the cursor is on an element.
        if (document.NodeType != XMLNODE_ELEMENT) {
            return;
        }
        // Either the current record or any record in 1..NextFreeRecord-1, skipping record 0; e.g.
        // NextFreeRecord 5 gives 1 to 4.
        const int position =
            Pick(2) == 0 ? document.CurrentPosition : 1 + Pick(document.NextFreeRecord - 1);
        const std::u16string& name = ATTRIBUTE_NAMES[Pick(std::size(ATTRIBUTE_NAMES))];
        const std::u16string value = RandomValue();
        // ASSERT_TRUE in a void function returns only from SetAttribute, so a failed set is not
        // recorded in Values.
        ASSERT_TRUE(document.SetAttributeTextAt(position, name, value));
        Values[{position, name}] = value;
    }

    std::mt19937 Random;
    std::map<std::pair<int, std::u16string>, std::u16string> Values;
};

TEST(XmlEditProperty, EditedIndexEqualsAFreshParse) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CXmlDocument document(START_TEXTS[seed % std::size(START_TEXTS)]);
        EditSession session(seed);
        // Runs 5 to 124 steps depending on the seed.
        session.Run(document, 5 + static_cast<int>(seed % 120));
        xmltest::ExpectIndexEqualsFreshParse(document);
        session.CheckAttributes(document);
        // Stops at the first failing seed so its trace is not buried under later ones.
        if (HasFailure()) {
            return;
        }
    }
}

} // namespace
