#include "XmlElementTable.h"

#include <algorithm>

void XmlElementTable::Grow(int newSize) {
    if (newSize <= m_size) {
        return;
    }
    const int currentLast = m_size == 0 ? -1 : SegmentOf(m_size - 1);
    if (SegmentOf(newSize - 1) > currentLast + 1) {
        newSize = (currentLast + 2) * XML_TABLE_SEGMENT_SIZE;
    }
    const int newLast = SegmentOf(newSize - 1);
    if (newLast > currentLast) {
        if (currentLast >= 0) {
            ResizeLastSegment(currentLast, XML_TABLE_SEGMENT_SIZE);
        }
        if (m_segments.capacity() < static_cast<size_t>(newLast) + 1) {
            m_segments.reserve(2 * static_cast<size_t>(newLast) + 4);
            m_segmentSizes.reserve(2 * static_cast<size_t>(newLast) + 4);
        }
        m_segments.emplace_back();
        m_segmentSizes.push_back(0);
    }
    ResizeLastSegment(newLast, newSize - newLast * XML_TABLE_SEGMENT_SIZE);
    m_size = newSize;
}

void XmlElementTable::Release() {
    m_segments.clear();
    m_segments.shrink_to_fit();
    m_segmentSizes.clear();
    m_segmentSizes.shrink_to_fit();
    m_size = 0;
}

void XmlElementTable::ResizeLastSegment(int segment, int records) {
    const int kept = m_segmentSizes[segment];
    if (kept == records) {
        return;
    }
    SegmentStorage grown(new ElementRecord[records]);
    std::copy_n(m_segments[segment].get(), std::min(kept, records), grown.get());
    m_segments[segment] = std::move(grown);
    m_segmentSizes[segment] = records;
}
