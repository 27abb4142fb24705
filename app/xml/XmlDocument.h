// CXmlDocument: an XML document held as one UTF-16 text plus an index of its elements and a
// current position in the element tree. Queries read the text at the offsets the index keeps;
// edits splice the text and shift the index. Files are read with byte-order-mark and
// declared-encoding detection and written in the encoding the document declares.
#pragma once

#include "XmlConstants.h"
#include "XmlElementTable.h"
#include "XmlTokenScanner.h"

#include <optional>
#include <string>
#include <string_view>

class CXmlDocument {
  public:
    // An empty document: no text, no elements, nothing current.
    CXmlDocument();
    // A document parsed from text.
    explicit CXmlDocument(std::u16string_view text);
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;
    CXmlDocument(CXmlDocument&&) = default;
    CXmlDocument& operator=(CXmlDocument&&) = default;

    // Replaces the text and rebuilds the index; returns IsWellStructured. Without text the
    // document becomes empty and the index storage is released first.
    bool SetDocumentText(std::u16string_view text);
    bool SetDocumentText();

    // Rebuilds the index from DocumentText, appending the parse report to ResultText.
    bool ParseDocument();
    // False when the last parse met an error, found no root, or the root has a sibling.
    bool IsWellStructured() const;
    // What the last parse met and repaired: XMLPARSE_* bits, 0 for a well-formed document.
    // XMLPARSE_UNENDED_ELEMENT tells that elements lost their end tags (a cut-off file), so
    // their children were moved out of them.
    int ParseProblems() const { return ProblemsFound; }

    // Files. LoadFile reads and parses path; on failure the document is empty. SaveFile
    // writes the text in its declared encoding (UTF-8 when none), with a byte-order mark
    // when DocumentFlags ask for one; the previous file survives a failed save.
    bool LoadFile(const std::u16string& path);
    bool SaveFile(const std::u16string& path);
    static bool LoadTextFromFile(const std::u16string& path, std::u16string& text, int* flags,
                                 std::u16string& result);
    static bool StoreTextToFile(const std::u16string& path, const std::u16string& text, int* flags,
                                std::u16string& result);
    // The encoding that text declares (XML declaration or HTML meta charset); empty if none.
    static std::u16string FindEncodingDeclaration(std::u16string_view text);

    // Navigation.
    void RewindPosition();
    // Moves to the next following sibling named name (empty: any element).
    bool FindNextElement(std::u16string_view name = {});
    void EnterElement();
    void LeaveElement();
    std::u16string GetElementName(int position) const;

    // Attributes; values are decoded on reading and escaped on writing.
    std::u16string GetAttributeText(std::u16string_view name) const;
    std::u16string GetAttributeTextAt(int position, std::u16string_view name) const;
    bool SetAttributeTextAt(int position, std::u16string_view name, std::u16string_view value);
    bool SetAttributeInt(std::u16string_view name, int value);

    // Inserts the empty element <name/> after the current element under ParentPosition and
    // makes it current. flags: 0 or XMLADD_NO_LINE_BREAK.
    bool AddElement(std::u16string_view name, int flags = 0);

    // Appends one result entry <entryName .../> to target, unless target already holds
    // XML_RESULT_TEXT_LIMIT characters. flags: XMLRES_*; number and number2 are -1 when
    // not given.
    static void AppendResultEntry(std::u16string& target, std::u16string_view entryName,
                                  std::optional<std::u16string_view> data, int flags,
                                  int number = -1, int number2 = -1);

    static std::u16string EncodeEntities(std::u16string_view text);
    // Decodes character and entity references in text.
    static std::u16string DecodeReferences(std::u16string_view text);

    std::u16string DocumentText;
    std::u16string ResultText;
    int ParentPosition = 0;
    int CurrentPosition = 0;
    int ChildPosition = 0;
    int NextFreeRecord = 1;
    int NodeType = 0;
    int DocumentFlags = 0;
    XmlElementTable ElementTable;

  private:
    friend class XmlIndexBuilder;

    // Replaces Replaced units at Index by Inserted.
    struct TextEdit {
        int Index = 0;
        int Replaced = 0;
        std::u16string Inserted;
    };

    void ClearPosition();
    bool IsElementPosition(int position) const;
    std::u16string_view ElementNameView(int position) const;
    XmlTokenScanner AttributeScanner(int position) const;
    bool NameMatchesPath(int position, std::u16string_view path) const;
    bool PlanAttributeEdit(int position, std::u16string_view name, std::u16string_view value,
                           TextEdit& edit) const;
    int AllocateRecord();
    bool HasNothingBetweenTags(int position) const;
    void OpenParentFor(int element, int parent, std::u16string_view tagText, int flags);
    void InsertAfterSiblings(int element, int parent, int current, std::u16string_view tagText,
                             int flags);
    int SkipWhitespaceBeforeTag(int index) const;
    int EndOfElement(int position) const;
    void LinkAfter(int element, int parent, int previous);
    void SpliceText(int index, int count, std::u16string_view inserted);
    void AdjustOffsets(int element, int delta);
    void ShiftSubtree(int root, int delta);

    int ProblemsFound = 0;
};
