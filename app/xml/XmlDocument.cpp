/*
 * Keeps an XML document as one UTF-16 text plus a table of element records, with record 0 standing
 * for the whole document. Navigation moves three positions through the tree (parent, current, and
 * the child to return to), reading names and attributes straight from the text at the offsets the
 * records hold. Every edit follows one order: plan the change, splice the text with SpliceText,
 * fix the edited record's own lengths, then call AdjustOffsets so later starts and every ancestor
 * length match the new text. Result entries are small XML texts built either by appending or by
 * editing them as documents.
 */
#include "XmlDocument.h"

#include "XmlCharacters.h"
#include "XmlEntities.h"
#include "XmlIndexBuilder.h"
#include "XmlNodeScanner.h"
#include "XmlPathChecker.h"

#include <string>

namespace {

// The digits and sign are ASCII, so widening each char gives the exact UTF-16 text, e.g. -12
// becomes u"-12".
std::u16string FormatInt(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// When several bits are set, the first in the order type, encoding, msg wins; with none of them
// the data is a tagname.
std::u16string_view DataAttributeName(int flags) {
    if ((flags & XMLRES_TYPE) != 0) {
        return u"type";
    }
    if ((flags & XMLRES_ENCODING) != 0) {
        return u"encoding";
    }
    return (flags & XMLRES_MSG) != 0 ? u"msg" : u"tagname";
}

// Same precedence idea: n, then count, then length; offset is the name when none of those bits is
// set.
std::u16string_view NumberAttributeName(int flags) {
    if ((flags & XMLRES_N) != 0) {
        return u"n";
    }
    if ((flags & XMLRES_COUNT) != 0) {
        return u"count";
    }
    return (flags & XMLRES_LENGTH) != 0 ? u"length" : u"offset";
}

// Calls add(name, value) for the attributes of a result entry in their order: the data, the
// number (an offset only when given) and the second offset.
template <typename Add>
void VisitResultAttributes(std::optional<std::u16string_view> data, int flags, int number,
                           int number2, Add add) {
    if (data) {
        add(DataAttributeName(flags), *data);
    }
    const std::u16string_view numberName = NumberAttributeName(flags);
    // Only an offset is dropped when it is -1; a count, n or length of -1 is still written, e.g.
    // XMLRES_COUNT with -1 gives count="-1".
    if (numberName != u"offset" || number != -1) {
        add(numberName, FormatInt(number));
    }
    if (number2 != -1) {
        add(u"offset2", FormatInt(number2));
    }
}

} // namespace

CXmlDocument::CXmlDocument() {
    // Going through the empty SetDocumentText releases the table and parses nothing, leaving the
    // document record as the only record.
    SetDocumentText();
}

CXmlDocument::CXmlDocument(std::u16string_view text) {
    SetDocumentText(text);
}

CXmlDocument::~CXmlDocument() = default;

bool CXmlDocument::SetDocumentText(std::u16string_view text) {
    DocumentText.assign(text);
    ResultText.clear();
    return ParseDocument();
}

bool CXmlDocument::SetDocumentText() {
    // The table storage and the text capacity are both given back, so an emptied document keeps no
    // memory from its last text.
    ElementTable.Release();
    DocumentText.clear();
    DocumentText.shrink_to_fit();
    ResultText.clear();
    return ParseDocument();
}

void CXmlDocument::ClearPosition() {
    ParentPosition = 0;
    CurrentPosition = 0;
    ChildPosition = 0;
    NodeType = 0;
}

bool CXmlDocument::ParseDocument() {
    // Positions are cleared before the build and again after it, so navigation always starts at
    // the top level whatever the builder left in them.
    ClearPosition();
    XmlIndexBuilder(*this).Build();
    ClearPosition();
    return IsWellStructured();
}

bool CXmlDocument::IsWellStructured() const {
    const ElementRecord& document = ElementTable[0];
    // One root and nothing beside it: for "<a/><b/>" the root a has b as NextSibling, so the
    // result is false.
    if ((document.Flags & XMLELEM_DOC_ERROR) != 0 || document.FirstChild == 0) {
        return false;
    }
    return ElementTable[document.FirstChild].NextSibling == 0;
}

void CXmlDocument::RewindPosition() {
    // ParentPosition is kept, so the next FindNextElement starts again at the first child of the
    // same parent.
    CurrentPosition = 0;
    ChildPosition = 0;
    NodeType = 0;
}

bool CXmlDocument::FindNextElement(std::u16string_view name) {
    // An empty name matches any element; a name starting with '/' or failing the path check finds
    // nothing.
    if (!name.empty() && (!XmlPathChecker(name).IsValid() || name[0] == u'/')) {
        return false;
    }
    // With no current element the search starts at the parent's first child, otherwise after the
    // current one, so repeated calls walk the siblings in order.
    int candidate = CurrentPosition != 0 ? ElementTable[CurrentPosition].NextSibling
                                         : ElementTable[ParentPosition].FirstChild;
    for (; candidate != 0; candidate = ElementTable[candidate].NextSibling) {
        if (name.empty() || NameMatchesPath(candidate, name)) {
            break;
        }
    }
    if (candidate == 0) {
        return false;
    }
    ParentPosition = ElementTable[candidate].Parent;
    CurrentPosition = candidate;
    // ChildPosition is reset, so EnterElement right after a find places the position before the
    // first child.
    ChildPosition = 0;
    NodeType = XMLNODE_ELEMENT;
    return true;
}

bool CXmlDocument::NameMatchesPath(int position, std::u16string_view path) const {
    const std::u16string_view elementName = ElementNameView(position);
    // The element name must be a prefix of the path that ends where a name ends: element "ab"
    // matches path "ab" but not "abc". When the path is exactly the name, a NUL is tested as the
    // following character.
    if (elementName.size() > path.size() || path.substr(0, elementName.size()) != elementName) {
        return false;
    }
    return xmlchar::IsNameEnd(elementName.size() < path.size() ? path[elementName.size()] : u'\0');
}

void CXmlDocument::EnterElement() {
    if (CurrentPosition == 0 || NodeType != XMLNODE_ELEMENT) {
        return;
    }
    ParentPosition = CurrentPosition;
    // After LeaveElement, ChildPosition holds the child that was left, so Enter returns to it;
    // after a find it is 0, leaving nothing current and NodeType 0 until the next FindNextElement.
    CurrentPosition = ChildPosition;
    ChildPosition = 0;
    NodeType = CurrentPosition != 0 ? XMLNODE_ELEMENT : 0;
}

void CXmlDocument::LeaveElement() {
    if (ParentPosition == 0) {
        return;
    }
    // The element being left is remembered so a later EnterElement can come back to it.
    ChildPosition = CurrentPosition;
    CurrentPosition = ParentPosition;
    ParentPosition = ElementTable[CurrentPosition].Parent;
    NodeType = XMLNODE_ELEMENT;
}

std::u16string_view CXmlDocument::ElementNameView(int position) const {
    // The view points into DocumentText and is only valid until the next edit of the text.
    if (!IsElementPosition(position)) {
        return {};
    }
    XmlTokenScanner scanner(DocumentText, ElementTable[position].Start + 1, DocumentFlags);
    scanner.NextWord();
    return scanner.TokenView();
}

std::u16string CXmlDocument::GetElementName(int position) const {
    return std::u16string(ElementNameView(position));
}

bool CXmlDocument::IsElementPosition(int position) const {
    return position > 0 && position < NextFreeRecord;
}

// A scanner over the element's attributes as the tokenizer cut its start tag: from the end of
// its name (which runs to whitespace, '/' or '>') to the "/>" of an element in the empty form,
// or to the '>' otherwise. Reading and editing within this range can never take the '/' of
// "/>" for a value nor insert into the name.
XmlTokenScanner CXmlDocument::AttributeScanner(int position) const {
    const ElementRecord& record = ElementTable[position];
    // Example: "<a x=\"1\"/>" at Start 0 has StartTagLength 10 and no end tag, so end is 8, the
    // '/'; the name ends at 2, the space, and the scanner sees " x=\"1\"".
    const bool emptyForm = record.EndTagLength == 0 && (record.Flags & XMLELEM_NO_END_TAG) == 0;
    const int end = record.Start + record.StartTagLength - (emptyForm ? 2 : 1);
    int nameEnd = record.Start + 1;
    while (nameEnd < end && !xmlchar::IsTagNameEnd(DocumentText[nameEnd])) {
        ++nameEnd;
    }
    return XmlTokenScanner(std::u16string_view(DocumentText).substr(0, end), nameEnd,
                           DocumentFlags);
}

std::u16string CXmlDocument::GetAttributeText(std::u16string_view name) const {
    return GetAttributeTextAt(CurrentPosition, name);
}

std::u16string CXmlDocument::GetAttributeTextAt(int position, std::u16string_view name) const {
    // NodeType must be an element even though the position is passed in. A missing attribute and
    // an empty value both give an empty string.
    if (!IsElementPosition(position) || NodeType != XMLNODE_ELEMENT || name.empty()) {
        return {};
    }
    XmlTokenScanner scanner = AttributeScanner(position);
    if (!scanner.FindAttribute(name, true)) {
        return {};
    }
    return DecodeReferences(scanner.TokenView());
}

bool CXmlDocument::SetAttributeTextAt(int position, std::u16string_view name,
                                      std::u16string_view value) {
    if (!IsElementPosition(position) || NodeType != XMLNODE_ELEMENT) {
        return false;
    }
    // A NUL would end the text for the next parse, and cut every later read of the tag.
    if (name.find(u'\0') != std::u16string_view::npos ||
        value.find(u'\0') != std::u16string_view::npos) {
        return false;
    }
    TextEdit edit;
    if (!PlanAttributeEdit(position, name, value, edit)) {
        return false;
    }
    // Only the start tag changes, so the record's own Start stays; its lengths grow here and
    // AdjustOffsets moves its children, later elements and ancestor lengths. Replacing "1" by "10"
    // in x="1" gives delta +1.
    SpliceText(edit.Index, edit.Replaced, edit.Inserted);
    const int delta = static_cast<int>(edit.Inserted.size()) - edit.Replaced;
    ElementRecord& record = ElementTable[position];
    record.StartTagLength += delta;
    record.Length += delta;
    AdjustOffsets(position, delta);
    return true;
}

// How setting the attribute changes the element's start tag. False when the tag cannot be
// edited safely: after a quote that opens no value, the scanner and the tokenizer may differ
// on what is a value; a '=' at the end waits for a value that a new attribute would become.
bool CXmlDocument::PlanAttributeEdit(int position, std::u16string_view name,
                                     std::u16string_view value, TextEdit& edit) const {
    // The new value is always written in double quotes, whatever quoting it had before.
    const std::u16string valueText = u"\"" + EncodeEntities(value) + u"\"";
    XmlTokenScanner scanner = AttributeScanner(position);
    if (!scanner.FindAttribute(name, true)) {
        // A new attribute goes where the scan stopped, and only if that was the tag's end, so it
        // lands just before "/>" or '>'.
        edit = TextEdit{scanner.Position(), 0, u" " + std::u16string(name) + u"=" + valueText};
        return scanner.ReachedTagEnd();
    }
    if (scanner.MetStrayQuote()) {
        return false;
    }
    if (scanner.TokenIsBareName()) {
        // An attribute written without a value keeps its name and gains the value.
        edit = TextEdit{scanner.TokenEnd() + 1, 0, u"=" + valueText};
        return true;
    }
    const int quotes = scanner.TokenQuoted() ? 1 : 0;
    // A quoted value is replaced with its quotes, so x='1' becomes x="v"; an unquoted x=1 loses
    // just the 1 and gains the quoted text.
    const int start = scanner.TokenStart() - quotes;
    edit = TextEdit{start, scanner.TokenEnd() + 1 + quotes - start, valueText};
    return true;
}

bool CXmlDocument::SetAttributeInt(std::u16string_view name, int value) {
    return SetAttributeTextAt(CurrentPosition, name, FormatInt(value));
}

int CXmlDocument::AllocateRecord() {
    if (NextFreeRecord == ElementTable.Size()) {
        ElementTable.GrowByHalf();
    }
    const int n = NextFreeRecord++;
    // A reused or new record starts zeroed, so it has no links and no lengths until the caller
    // sets them.
    ElementTable[n] = ElementRecord{};
    return n;
}

bool CXmlDocument::AddElement(std::u16string_view name, int flags) {
    const int parent = ParentPosition;
    const int current = CurrentPosition;
    // Parent and current are read before the record is allocated; the lengths set here leave out
    // the line break that follows the tag.
    const int n = AllocateRecord();
    std::u16string tagText = u"<" + std::u16string(name) + u"/>";
    ElementTable[n].Length = static_cast<int>(tagText.size());
    ElementTable[n].StartTagLength = static_cast<int>(tagText.size());
    if ((flags & XMLADD_NO_LINE_BREAK) == 0) {
        tagText += XML_LINE_BREAK;
    }
    // An empty parent must be opened around the child first; any other case, including the top
    // level where parent is 0, inserts after existing siblings.
    if (parent != 0 && HasNothingBetweenTags(parent)) {
        OpenParentFor(n, parent, tagText, flags);
    } else {
        InsertAfterSiblings(n, parent, current, tagText, flags);
    }
    ParentPosition = parent;
    CurrentPosition = n;
    ChildPosition = 0;
    NodeType = XMLNODE_ELEMENT;
    return true;
}

bool CXmlDocument::HasNothingBetweenTags(int position) const {
    const ElementRecord& record = ElementTable[position];
    // True only with no text between the tags: "<p></p>" has Length 7 = 3 + 4, "<p/>" has Length 4
    // = 4 + 0.
    return record.Length == record.StartTagLength + record.EndTagLength && record.FirstChild == 0;
}

// Gives the empty parent its first child: <p/> becomes <p>, the child's line and </p>.
void CXmlDocument::OpenParentFor(int element, int parent, std::u16string_view tagText, int flags) {
    const std::u16string_view lineBreak =
        (flags & XMLADD_NO_LINE_BREAK) != 0 ? std::u16string_view() : XML_LINE_BREAK;
    const std::u16string parentName = GetElementName(parent);
    ElementRecord& record = ElementTable[parent];
    int index = record.Start + record.StartTagLength;
    int replaced = 0;
    std::u16string inserted;
    if (record.EndTagLength != 0) {
        // With an end tag present the child goes between the two tags, right after the start tag.
        inserted = std::u16string(lineBreak) + std::u16string(tagText);
    } else {
        // For "<p/>" at Start 0: index 4, closing 3, a '/' at 2, so index 2 replaces the '/' and
        // the text becomes "<p>\r\n<c/>\r\n</p>". The old '>' now ends the end tag, StartTagLength
        // drops to 3 and EndTagLength is "</p>", 4.
        inserted = u">" + std::u16string(lineBreak) + std::u16string(tagText) + u"</" + parentName;
        const int closing = index - 1;
        // The closing > Start test keeps closing - 1 from reading before the tag.
        const bool emptyForm = (record.Flags & XMLELEM_NO_END_TAG) == 0 && closing > record.Start &&
                               DocumentText[closing - 1] == u'/';
        index = emptyForm ? closing - 1 : closing;
        replaced = emptyForm ? 1 : 0;
        record.StartTagLength -= replaced;
        record.EndTagLength = static_cast<int>(parentName.size()) + 3;
        record.Flags &= ~XMLELEM_NO_END_TAG;
    }
    SpliceText(index, replaced, inserted);
    // The child begins after the parent's new start tag and the line break that follows it.
    ElementTable[element].Start =
        record.Start + record.StartTagLength + static_cast<int>(lineBreak.size());
    LinkAfter(element, parent, 0);
    AdjustOffsets(element, static_cast<int>(inserted.size()) - replaced);
}

void CXmlDocument::InsertAfterSiblings(int element, int parent, int current,
                                       std::u16string_view tagText, int flags) {
    // Text position and link position agree: after current, else as last child before the parent's
    // end tag, else at the end of the text at top level.
    int index = static_cast<int>(DocumentText.size());
    if (current != 0) {
        index = EndOfElement(current);
    } else if (parent != 0) {
        index = EndOfElement(parent) - ElementTable[parent].EndTagLength;
    }
    if ((flags & XMLADD_NO_LINE_BREAK) == 0) {
        // Example: after "<a/>" in "<a/>\r\n<b/>" the index moves past "\r\n", so "<c/>\r\n" lands
        // before "<b/>" and each element keeps its own line.
        index = SkipWhitespaceBeforeTag(index);
    }
    SpliceText(index, 0, tagText);
    ElementTable[element].Start = index;
    int previous = current;
    // With no current element the new one is linked after the last child, found as the first
    // child's PreviousSibling.
    if (previous == 0 && ElementTable[parent].FirstChild != 0) {
        previous = ElementTable[ElementTable[parent].FirstChild].PreviousSibling;
    }
    LinkAfter(element, parent, previous);
    AdjustOffsets(element, static_cast<int>(tagText.size()));
}

// Moves an insertion point past whitespace that only leads up to a '<' or the end.
int CXmlDocument::SkipWhitespaceBeforeTag(int index) const {
    int i = index;
    const int length = static_cast<int>(DocumentText.size());
    while (i < length && xmlchar::IsWhitespace(DocumentText[i])) {
        ++i;
    }
    // Whitespace followed by other text is not skipped, so the insertion point stays where it was.
    return (i == length || DocumentText[i] == u'<') ? i : index;
}

int CXmlDocument::EndOfElement(int position) const {
    return ElementTable[position].Start + ElementTable[position].Length;
}

// Links element into parent's children after previous, or as the only child when the
// parent has none.
void CXmlDocument::LinkAfter(int element, int parent, int previous) {
    // Children form a ring backwards only: the first child's PreviousSibling is the last child and
    // the last child's NextSibling is 0. When the parent has children, previous must be one of
    // them.
    ElementRecord& record = ElementTable[element];
    ElementRecord& parentRecord = ElementTable[parent];
    record.Parent = parent;
    const int first = parentRecord.FirstChild;
    if (first == 0) {
        parentRecord.FirstChild = element;
        record.PreviousSibling = element;
        record.NextSibling = 0;
        return;
    }
    const int next = ElementTable[previous].NextSibling;
    record.PreviousSibling = previous;
    record.NextSibling = next;
    ElementTable[previous].NextSibling = element;
    // When previous was the last child, the first child's PreviousSibling is moved to the new last
    // element.
    ElementTable[next != 0 ? next : first].PreviousSibling = element;
}

void CXmlDocument::SpliceText(int index, int count, std::u16string_view inserted) {
    const size_t newLength = DocumentText.size() - count + inserted.size();
    if (newLength > DocumentText.capacity()) {
        // Growing to half again plus 128 keeps a series of inserts from reallocating each time: a
        // needed length of 1000 reserves 1628.
        DocumentText.reserve(newLength + newLength / 2 + 128);
    }
    DocumentText.replace(index, count, inserted);
}

// After delta units were inserted or removed at element e, every element that follows e
// in document order moves and every ancestor, up to the document record, grows.
void CXmlDocument::AdjustOffsets(int element, int delta) {
    // Children move because an attribute edit happens inside the start tag, ahead of them; a new
    // element has none.
    for (int child = ElementTable[element].FirstChild; child != 0;
         child = ElementTable[child].NextSibling) {
        ShiftSubtree(child, delta);
    }
    // The climb passes through record 0, so the document record's Length grows too; the edited
    // element's own Length is left to the caller.
    for (int node = element; node != 0; node = ElementTable[node].Parent) {
        for (int sibling = ElementTable[node].NextSibling; sibling != 0;
             sibling = ElementTable[sibling].NextSibling) {
            ShiftSubtree(sibling, delta);
        }
        ElementTable[ElementTable[node].Parent].Length += delta;
    }
}

// Moves the start of root and of all its descendants, walking the tree links.
void CXmlDocument::ShiftSubtree(int root, int delta) {
    // Walks the subtree in document order without a stack, climbing by Parent links until a node
    // with a next sibling appears, and never past root, so root's own siblings stay. For R with
    // children A (child A1) and B, it visits R, A, A1, B.
    int node = root;
    for (;;) {
        ElementTable[node].Start += delta;
        if (ElementTable[node].FirstChild != 0) {
            node = ElementTable[node].FirstChild;
            continue;
        }
        while (node != root && ElementTable[node].NextSibling == 0) {
            node = ElementTable[node].Parent;
        }
        if (node == root) {
            return;
        }
        node = ElementTable[node].NextSibling;
    }
}

void CXmlDocument::AppendResultEntry(std::u16string& target, std::u16string_view entryName,
                                     std::optional<std::u16string_view> data, int flags, int number,
                                     int number2) {
    // The limit is checked before the entry is added, so one entry can carry the text past it;
    // nothing already there is cut.
    if (static_cast<int>(target.size()) >= XML_RESULT_TEXT_LIMIT) {
        return;
    }
    if ((flags & XMLRES_FIND) != 0) {
        CXmlDocument work(target);
        if (work.FindNextElement(entryName)) {
            VisitResultAttributes(data, flags, number, number2,
                                  [&work](std::u16string_view name, std::u16string_view value) {
                                      work.SetAttributeTextAt(work.CurrentPosition, name, value);
                                  });
            target = std::move(work.DocumentText);
        }
        return;
    }
    // Appending needs no parse: the new entry simply follows the last one. A result text is
    // short, so room for a few entries at once saves growing it entry by entry.
    if (target.capacity() < XML_RESULT_TEXT_RESERVE) {
        target.reserve(XML_RESULT_TEXT_RESERVE);
    }
    // Example: entry "error" with data "x", XMLRES_MSG and number 5 appends "<error msg=\"x\"
    // offset=\"5\"/>". The entry name is written as given.
    target += u'<';
    target += entryName;
    VisitResultAttributes(data, flags, number, number2,
                          [&target](std::u16string_view name, std::u16string_view value) {
                              target += u' ';
                              target += name;
                              target += u"=\"";
                              xmlentities::AppendEncodedEntities(target, value);
                              target += u'"';
                          });
    target += u"/>";
}

std::u16string CXmlDocument::EncodeEntities(std::u16string_view text) {
    return xmlentities::EncodeEntities(text);
}

// The decoding GetAttributeTextAt applies to every value it returns.
std::u16string CXmlDocument::DecodeReferences(std::u16string_view text) {
    return xmlentities::DecodeReferences(text);
}
