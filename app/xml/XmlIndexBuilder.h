// XmlIndexBuilder turns the start and end tags of a document's text into its element
// records, repairs bad nesting and reports it in the document's ResultText.
#pragma once

#include <string_view>
#include <vector>

class CXmlDocument;
struct XmlNode;

class XmlIndexBuilder {
  public:
    explicit XmlIndexBuilder(CXmlDocument& document);
    void Build();

  private:
    struct OpenElement {
        int Position;
        std::u16string_view Name;
    };

    void OnStartTag(const XmlNode& node, std::u16string_view name);
    void OnEndTag(const XmlNode& node, std::u16string_view name);
    void OnSyntaxError(const XmlNode& node);
    void UnendInnerElements(size_t keep, int offset2);
    void Unend(const OpenElement& open, int offset2);
    void ResolveParents();
    bool NamesMatch(std::u16string_view open, std::u16string_view closing) const;
    int NewRecord();
    void AppendChild(int parent, int child);
    void SetDocumentError();
    void Report(const char16_t* entry, std::u16string_view tagName, int offset, int offset2 = -1);
    void FinishDocument();

    CXmlDocument& m_document;
    std::vector<OpenElement> m_open;
    int m_firstElement = 0;
    bool m_childrenMoved = false;
};
