// XmlIndexBuilder turns the start and end tags of a document's text into its element
// records, repairs bad nesting and reports it in the document's ResultText.
#pragma once

#include <array>
#include <string_view>
#include <vector>

class CXmlDocument;
struct ElementRecord;
struct XmlNode;

class XmlIndexBuilder {
  public:
    explicit XmlIndexBuilder(CXmlDocument& document);
    void Build();

  private:
    // An element started and not yet ended. An end tag that does not close the innermost one
    // looks it up by name: from the first such end tag on, open elements whose names fall into
    // the same bucket are chained from the innermost outward, so that an end tag is compared only
    // with the open elements of its bucket, not with every open element.
    struct OpenElement {
        int Position;
        std::u16string_view Name;
        unsigned Hash;    // set once the buckets are in use
        int NextInBucket; // index in OpenElements of the next outer one of the bucket; -1: none
    };
    static constexpr int NAME_BUCKETS = 512;

    void OnStartTag(const XmlNode& node, std::u16string_view name);
    void OnEndTag(const XmlNode& node, std::u16string_view name);
    void OnSyntaxError(const XmlNode& node);
    unsigned NameHash(std::u16string_view name) const;
    void PushOpen(int position, std::u16string_view name);
    void AddToBucket(size_t index);
    void UseBuckets();
    void PopOpen();
    void Close(size_t index, const XmlNode& node);
    void UnendInnerElements(size_t keep, int offset2);
    void Unend(const OpenElement& open, int offset2);
    void ResolveParents();
    bool NamesMatch(std::u16string_view open, std::u16string_view closing) const;
    int NewRecord();
    void AppendChild(int parent, int child, ElementRecord& childRecord);
    void SetDocumentError(int problem);
    void Report(const char16_t* entry, std::u16string_view tagName, int offset, int offset2 = -1);
    void FinishDocument();

    CXmlDocument& Document;
    std::vector<OpenElement> OpenElements;
    std::array<int, NAME_BUCKETS> BucketHeads;
    bool BucketsInUse = false;
    int FirstElement = 0;
    bool ChildrenMoved = false;
};
