#include "XmlIndexBuilder.h"

#include "XmlCharacters.h"
#include "XmlDocument.h"
#include "XmlNodeScanner.h"

XmlIndexBuilder::XmlIndexBuilder(CXmlDocument& document) : Document(document) {}

void XmlIndexBuilder::Build() {
    CXmlDocument& doc = Document;
    const int textLength = static_cast<int>(doc.DocumentText.size());
    const int wanted = textLength / XML_TEXT_UNITS_PER_RECORD + XML_SPARE_RECORDS;
    if (doc.ElementTable.Size() < wanted) {
        doc.ElementTable.Grow(wanted);
    }
    doc.ElementTable[0] = ElementRecord{};
    doc.NextFreeRecord = 1;
    doc.ProblemsFound = 0;
    if (textLength == 0) {
        doc.ProblemsFound = XMLPARSE_NO_ROOT;
        return;
    }
    XmlNodeScanner scanner(doc.DocumentText, doc.DocumentFlags);
    XmlNode node;
    for (;;) {
        const int type = scanner.ScanNode(node);
        if (type == XMLNODE_END) {
            break;
        }
        if (type == XMLNODE_ELEMENT) {
            OnStartTag(node, scanner.TokenView());
        } else if (type == XMLNODE_END_TAG) {
            OnEndTag(node, scanner.TokenView());
        }
        if (!node.ResultText.empty()) {
            OnSyntaxError(node);
        }
    }
    UnendInnerElements(0, textLength);
    if (ChildrenMoved) {
        ResolveParents();
    }
    FinishDocument();
}

void XmlIndexBuilder::OnStartTag(const XmlNode& node, std::u16string_view name) {
    const int n = NewRecord();
    ElementRecord& record = Document.ElementTable[n];
    record.Start = node.Start;
    record.StartTagLength = node.Length;
    AppendChild(OpenElements.empty() ? 0 : OpenElements.back().Position, n, record);
    if (FirstElement == 0) {
        FirstElement = n;
    }
    if ((node.Flags & XMLNODE_EMPTY_ELEMENT) != 0) {
        record.Length = node.Length;
        return;
    }
    if (OpenElements.size() >= XML_MAX_NESTING_DEPTH) {
        // Kept as an unended element so that hostile nesting stays cheap to repair.
        record.Length = node.Length;
        record.Flags |= XMLELEM_NO_END_TAG;
        SetDocumentError(XMLPARSE_TOO_DEEP);
        Report(u"nesting_too_deep", name, node.Start);
        return;
    }
    PushOpen(n, name);
}

// The end tag closes the innermost open element of its name: most often the innermost one.
void XmlIndexBuilder::OnEndTag(const XmlNode& node, std::u16string_view name) {
    if (!OpenElements.empty() && NamesMatch(OpenElements.back().Name, name)) {
        Close(OpenElements.size() - 1, node);
        return;
    }
    UseBuckets();
    const unsigned hash = NameHash(name);
    for (int k = BucketHeads[hash % NAME_BUCKETS]; k >= 0; k = OpenElements[k].NextInBucket) {
        if (OpenElements[k].Hash == hash && NamesMatch(OpenElements[k].Name, name)) {
            Close(static_cast<size_t>(k), node);
            return;
        }
    }
    SetDocumentError(XMLPARSE_LONE_END_TAG);
    Report(u"lone_end_tag", name, node.Start);
}

// Ends the open element at index with the end tag node; those inside it lose their end tags.
void XmlIndexBuilder::Close(size_t index, const XmlNode& node) {
    ElementRecord& closed = Document.ElementTable[OpenElements[index].Position];
    closed.Length = node.Start + node.Length - closed.Start;
    closed.EndTagLength = node.Length;
    UnendInnerElements(index + 1, node.Start + 1);
    PopOpen();
}

void XmlIndexBuilder::OnSyntaxError(const XmlNode& node) {
    SetDocumentError(XMLPARSE_SYNTAX_ERROR);
    if (static_cast<int>(Document.ResultText.size()) < XML_RESULT_TEXT_LIMIT) {
        Document.ResultText += node.ResultText;
    }
}

bool XmlIndexBuilder::NamesMatch(std::u16string_view open, std::u16string_view closing) const {
    if (open.size() != closing.size()) {
        return false;
    }
    if ((Document.DocumentFlags & XMLDOC_IGNORE_CASE) == 0) {
        return open == closing;
    }
    return xmlchar::NamesEqual(open, closing, true);
}

// FNV-1a over the name's units; ASCII letters folded when names compare ignoring case, so
// that names that may match share their bucket.
unsigned XmlIndexBuilder::NameHash(std::u16string_view name) const {
    const bool fold = (Document.DocumentFlags & XMLDOC_IGNORE_CASE) != 0;
    unsigned hash = 2166136261u;
    for (const char16_t c : name) {
        hash = (hash ^ (fold ? xmlchar::FoldAscii(c) : c)) * 16777619u;
    }
    return hash;
}

void XmlIndexBuilder::PushOpen(int position, std::u16string_view name) {
    if (OpenElements.capacity() == 0) {
        OpenElements.reserve(XML_INITIAL_OPEN_ELEMENTS);
    }
    OpenElements.push_back(OpenElement{position, name, 0, -1});
    if (BucketsInUse) {
        AddToBucket(OpenElements.size() - 1);
    }
}

void XmlIndexBuilder::AddToBucket(size_t index) {
    OpenElement& open = OpenElements[index];
    open.Hash = NameHash(open.Name);
    int& head = BucketHeads[open.Hash % NAME_BUCKETS];
    open.NextInBucket = head;
    head = static_cast<int>(index);
}

// Chains the elements open so far into their buckets, outermost first; from here on every
// element opened or closed keeps its bucket up to date.
void XmlIndexBuilder::UseBuckets() {
    if (BucketsInUse) {
        return;
    }
    BucketsInUse = true;
    BucketHeads.fill(-1);
    for (size_t k = 0; k < OpenElements.size(); ++k) {
        AddToBucket(k);
    }
}

// The innermost open element is always the innermost of its bucket.
void XmlIndexBuilder::PopOpen() {
    if (BucketsInUse) {
        BucketHeads[OpenElements.back().Hash % NAME_BUCKETS] = OpenElements.back().NextInBucket;
    }
    OpenElements.pop_back();
}

// Unends the open elements above the first `keep`, innermost first.
void XmlIndexBuilder::UnendInnerElements(size_t keep, int offset2) {
    while (OpenElements.size() > keep) {
        Unend(OpenElements.back(), offset2);
        PopOpen();
    }
}

// The record of an unended element covers its start tag only; its children become its
// following siblings. It is the last child of its parent, since it was still open. The
// children's parent links are set once at the end of the parse (ResolveParents), so that
// unending a deep chain costs no more than its length.
void XmlIndexBuilder::Unend(const OpenElement& open, int offset2) {
    XmlElementTable& table = Document.ElementTable;
    ElementRecord& record = table[open.Position];
    SetDocumentError(XMLPARSE_UNENDED_ELEMENT);
    record.Flags |= XMLELEM_NO_END_TAG;
    record.EndTagLength = 0;
    record.Length = record.StartTagLength;
    const int first = record.FirstChild;
    if (first != 0) {
        const int last = table[first].PreviousSibling;
        record.FirstChild = 0;
        record.NextSibling = first;
        table[first].PreviousSibling = open.Position;
        table[table[record.Parent].FirstChild].PreviousSibling = last;
        ChildrenMoved = true;
    }
    Report(u"unended_start_tag", open.Name, record.Start, offset2);
}

// An element whose parent was unended belongs to that parent's parent. A parent has a
// smaller number than its children, so one pass in number order resolves whole chains.
void XmlIndexBuilder::ResolveParents() {
    XmlElementTable& table = Document.ElementTable;
    for (int n = 1; n < Document.NextFreeRecord; ++n) {
        const int parent = table[n].Parent;
        if (parent != 0 && (table[parent].Flags & XMLELEM_NO_END_TAG) != 0) {
            table[n].Parent = table[parent].Parent;
        }
    }
}

int XmlIndexBuilder::NewRecord() {
    XmlElementTable& table = Document.ElementTable;
    if (Document.NextFreeRecord == table.Size()) {
        table.GrowByHalf();
    }
    const int n = Document.NextFreeRecord++;
    table[n] = ElementRecord{};
    return n;
}

void XmlIndexBuilder::AppendChild(int parent, int child, ElementRecord& childRecord) {
    XmlElementTable& table = Document.ElementTable;
    childRecord.Parent = parent;
    ElementRecord& parentRecord = table[parent];
    const int first = parentRecord.FirstChild;
    if (first == 0) {
        parentRecord.FirstChild = child;
        childRecord.PreviousSibling = child;
        return;
    }
    ElementRecord& firstRecord = table[first];
    const int last = firstRecord.PreviousSibling;
    table[last].NextSibling = child;
    childRecord.PreviousSibling = last;
    firstRecord.PreviousSibling = child;
}

void XmlIndexBuilder::SetDocumentError(int problem) {
    Document.ElementTable[0].Flags |= XMLELEM_DOC_ERROR;
    Document.ProblemsFound |= problem;
}

void XmlIndexBuilder::Report(const char16_t* entry, std::u16string_view tagName, int offset,
                             int offset2) {
    CXmlDocument::AppendResultEntry(Document.ResultText, entry, tagName, 0, offset, offset2);
}

void XmlIndexBuilder::FinishDocument() {
    XmlElementTable& table = Document.ElementTable;
    table[0].Length = static_cast<int>(Document.DocumentText.size());
    if (FirstElement == 0) {
        Document.ProblemsFound |= XMLPARSE_NO_ROOT;
        CXmlDocument::AppendResultEntry(Document.ResultText, u"no_root_element", std::nullopt, 0);
        return;
    }
    table[0].FirstChild = FirstElement;
    if (table[FirstElement].NextSibling != 0) {
        Document.ProblemsFound |= XMLPARSE_ROOT_SIBLING;
        CXmlDocument::AppendResultEntry(Document.ResultText, u"root_has_sibling", std::nullopt, 0);
    }
}
