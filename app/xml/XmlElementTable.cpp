/*
 * Grows and frees the segmented record store, keeping every segment but the last full. A position
 * then maps to its segment and index by division alone, and records in full segments never move.
 */
#include "XmlElementTable.h"

#include <algorithm>

void XmlElementTable::Grow(int newSize) {
    if (newSize <= RecordCount) {
        return;
    }
    const int currentLast = RecordCount == 0 ? -1 : SegmentOf(RecordCount - 1);
    // Caps the request at the end of the next segment. With segment size S, an empty table asked
    // for 3S gets S records, and a second call gets 2S.
    if (SegmentOf(newSize - 1) > currentLast + 1) {
        newSize = (currentLast + 2) * XML_TABLE_SEGMENT_SIZE;
    }
    const int newLast = SegmentOf(newSize - 1);
    if (newLast > currentLast) {
        if (currentLast >= 0) {
            ResizeLastSegment(currentLast, XML_TABLE_SEGMENT_SIZE);
        }
        if (Segments.capacity() < static_cast<size_t>(newLast) + 1) {
            Segments.reserve(2 * static_cast<size_t>(newLast) + 4);
        }
        Segments.emplace_back();
    }
    ResizeLastSegment(newLast, newSize - newLast * XML_TABLE_SEGMENT_SIZE);
    RecordCount = newSize;
}

void XmlElementTable::Release() {
    Segments.clear();
    Segments.shrink_to_fit();
    RecordCount = 0;
}

void XmlElementTable::ResizeLastSegment(int segment, int records) {
    SegmentStorage& storage = Segments[segment];
    if (storage.Size == records) {
        return;
    }
    // The last segment's records are copied into a new array, so references into that segment do
    // not survive this call.
    std::unique_ptr<ElementRecord[]> grown(new ElementRecord[records]);
    std::copy_n(storage.Records.get(), std::min(storage.Size, records), grown.get());
    storage.Records = std::move(grown);
    storage.Size = records;
}
