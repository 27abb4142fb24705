// The element index of a CXmlDocument: one ElementRecord per element, numbered by position,
// stored in segments of XML_TABLE_SEGMENT_SIZE records so that growing never moves a full
// segment.
#pragma once

#include "XmlConstants.h"

#include <memory>
#include <vector>

// One element of the document; offsets and lengths count UTF-16 units of the text.
// The start-tag and end-tag lengths are kept as two full ints: packed into 22 and 10 bits
// they would overflow for long tags. EndTagLength 0 means the element has no end tag.
struct ElementRecord {
    int Start = 0;
    int Length = 0;
    int StartTagLength = 0;
    int EndTagLength = 0;
    int Flags = 0;
    int Parent = 0;
    int FirstChild = 0;
    int NextSibling = 0;
    int PreviousSibling = 0; // for the first child: the last child
};

class XmlElementTable {
  public:
    XmlElementTable() = default;
    XmlElementTable(const XmlElementTable&) = delete;
    XmlElementTable& operator=(const XmlElementTable&) = delete;
    XmlElementTable(XmlElementTable&&) = default;
    XmlElementTable& operator=(XmlElementTable&&) = default;

    int Size() const { return RecordCount; }
    // Grows towards newSize records; one call adds at most one segment, so a larger request
    // is cut to fill exactly the next segment. Records keep their numbers.
    void Grow(int newSize);
    // Grows by half the size (by one record while the table holds fewer than two).
    void GrowByHalf() { Grow(RecordCount + (RecordCount < 2 ? 1 : RecordCount / 2)); }
    // Frees every record.
    void Release();

    ElementRecord& operator[](int position) { return Segment(position)[Index(position)]; }
    const ElementRecord& operator[](int position) const {
        return Segment(position)[Index(position)];
    }

  private:
    struct SegmentStorage {
        std::unique_ptr<ElementRecord[]> Records;
        int Size = 0;
    };

    // Positions are never negative: unsigned arithmetic makes these a shift and a mask.
    static int SegmentOf(int position) {
        return static_cast<int>(static_cast<unsigned>(position) / XML_TABLE_SEGMENT_SIZE);
    }
    static int Index(int position) {
        return static_cast<int>(static_cast<unsigned>(position) % XML_TABLE_SEGMENT_SIZE);
    }
    ElementRecord* Segment(int position) const {
        return Segments[SegmentOf(position)].Records.get();
    }
    void ResizeLastSegment(int segment, int records);

    std::vector<SegmentStorage> Segments;
    int RecordCount = 0;
};
