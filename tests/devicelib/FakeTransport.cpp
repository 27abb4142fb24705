#include "FakeTransport.h"

#include <algorithm>
#include <cstring>

bool FakeTransport::writeReport(const std::uint8_t* report, DWORD length, DWORD timeout) {
    ++writes_;
    if (failWritesFrom_ && writes_ >= failWritesFrom_) {
        return false;
    }
    if (KeepWrites) {
        Report copy{};
        std::memcpy(copy.data(), report, std::min<DWORD>(length, REPORT_SIZE));
        Written.push_back(copy);
        WriteLengths.push_back(length);
        WriteTimeouts.push_back(timeout);
    }
    return true;
}

bool FakeTransport::readReport(std::uint8_t* out, DWORD* length, DWORD timeout) {
    ++reads_;
    if (KeepWrites) {
        ReadTimeouts.push_back(timeout);
    }
    if (BeforeRead) {
        BeforeRead();
    }
    if ((failReadsFrom_ && reads_ >= failReadsFrom_) || nextReply_ == replies_.size()) {
        return false;
    }
    const ReportData& reply = replies_[nextReply_++];
    std::memcpy(out, reply.data(), std::min<DWORD>(*length, REPORT_DATA_SIZE));
    return true;
}

void FakeTransport::queueReply(const ReportData& data) {
    replies_.push_back(data);
}

void FakeTransport::queueReply(std::initializer_list<std::uint8_t> leading) {
    ReportData data{};
    std::copy(leading.begin(), leading.end(), data.begin());
    queueReply(data);
}

void FakeTransport::discardInput() {
    Discards.push_back(writes_);
}
