/*
 * Implements the scripted transport. Each write or read first bumps its own counter, and the
 * fail-from thresholds are compared with that counter. While KeepWrites is on, writes are stored
 * zero-padded with their length and timeout. Reads are answered from Replies in queue order.
 */
#include "FakeTransport.h"

#include <algorithm>
#include <cstring>

bool FakeTransport::writeReport(const std::uint8_t* report, DWORD length, DWORD timeout) {
    ++Writes;
    // A threshold of 0 means never fail. The counter is bumped before this check, so
    // failWritesFrom(1) fails the very next write; a failed write is never stored.
    if (FailWritesFrom && Writes >= FailWritesFrom) {
        return false;
    }
    if (KeepWrites) {
        Report copy{};
        // The copy is capped at REPORT_SIZE, so a short report leaves the rest of the stored copy
        // zero.
        std::memcpy(copy.data(), report, std::min<DWORD>(length, REPORT_SIZE));
        Written.push_back(copy);
        WriteLengths.push_back(length);
        WriteTimeouts.push_back(timeout);
    }
    return true;
}

bool FakeTransport::readReport(std::uint8_t* out, DWORD* length, DWORD timeout) {
    ++Reads;
    if (KeepWrites) {
        ReadTimeouts.push_back(timeout);
    }
    if (BeforeRead) {
        BeforeRead();
    }
    // A failed read leaves NextReply where it was, so its reply is still served once reads succeed
    // again.
    if ((FailReadsFrom && Reads >= FailReadsFrom) || NextReply == Replies.size()) {
        return false;
    }
    const ReportData& reply = Replies[NextReply++];
    std::memcpy(out, reply.data(), std::min<DWORD>(*length, REPORT_DATA_SIZE));
    return true;
}

void FakeTransport::queueReply(const ReportData& data) {
    Replies.push_back(data);
}

void FakeTransport::queueReply(std::initializer_list<std::uint8_t> leading) {
    ReportData data{};
    std::copy(leading.begin(), leading.end(), data.begin());
    queueReply(data);
}

void FakeTransport::discardInput() {
    Discards.push_back(Writes);
}
