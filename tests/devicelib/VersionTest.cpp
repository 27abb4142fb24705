// The version read over the transport, and the host's stand-in for the ANSI conversion.
#include "FakeTransport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The reply echoes the request byte at index 1 and carries the text from index 2. At most 62
// characters fit there, and the rest stays zero.
ReportData VersionReply(const std::string& text) {
    ReportData data{};
    data[1] = 0xF9;
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 62), data.begin() + 2);
    return data;
}

TEST(Version, ReadsTheTextOfDataBytesTwoOn) {
    FakeTransport transport;
    transport.queueReply(VersionReply("V1.2"));
    wchar_t out[64];
    std::fill(std::begin(out), std::end(out), L'#');
    // readVersion converts 63 characters, the text plus the zeros after it, so out[63] keeps its
    // fill.
    ASSERT_TRUE(transport.readVersion(out));
    EXPECT_EQ(std::wstring(out), L"V1.2");
    EXPECT_EQ(out[61], L'\0'); // the zero bytes are converted too
    EXPECT_EQ(out[62], L'\0');
    EXPECT_EQ(out[63], L'#');
    ASSERT_EQ(transport.Written.size(), 1u);
    const ReportData request{0, 0xF9};
    EXPECT_TRUE(std::equal(request.begin(), request.end(), transport.writtenData(0)));
    // One request is sent, and the reply is awaited with the standard read timeout.
    EXPECT_EQ(transport.ReadTimeouts, std::vector<DWORD>{READ_TIMEOUT_MS});
}

TEST(Version, SixtyTwoCharactersAndTheTerminator) {
    FakeTransport transport;
    // 62 characters fill the reply exactly. A 63-element buffer still holds them with a
    // terminator, taken from the conversion of the zero bytes.
    const std::string text = std::string(61, 'x') + "Z";
    transport.queueReply(VersionReply(text));
    wchar_t out[63];
    ASSERT_TRUE(transport.readVersion(out));
    EXPECT_EQ(std::wstring(out), std::wstring(61, L'x') + L"Z");
}

TEST(Version, FailsWhenTheRequestOrTheReplyFails) {
    wchar_t out[64] = L"kept";
    FakeTransport silent;
    // With no reply queued, or with the request write failing, readVersion fails and leaves the
    // output as it was.
    EXPECT_FALSE(silent.readVersion(out));
    FakeTransport unplugged;
    unplugged.queueReply(VersionReply("V1"));
    unplugged.failWritesFrom(1);
    EXPECT_FALSE(unplugged.readVersion(out));
    EXPECT_EQ(std::wstring(out), L"kept");
}

#ifndef _WIN32
TEST(HostPlatform, AnsiTextIsWindows1252) {
    const char bytes[] = {'A', '\x80', '\x81', '\x9F', '\xA0', '\xFF', '\0'};
    wchar_t out[7];
    ASSERT_EQ(zelvo::AnsiToWide(bytes, 7, out, 7), 7);
    // 0x80 and 0x9F map to their Windows-1252 characters, while the unassigned 0x81 passes through
    // unchanged.
    EXPECT_EQ(std::wstring(out, 7), (std::wstring{L'A', 0x20AC, 0x81, 0x178, 0xA0, 0xFF, 0}));
    // An output one character too small makes the conversion fail with 0.
    EXPECT_EQ(zelvo::AnsiToWide(bytes, 7, out, 6), 0);
}
#endif

} // namespace
