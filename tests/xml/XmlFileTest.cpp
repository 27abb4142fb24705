// Loading and saving files: byte-order marks, declared encodings, the UTF-8 check, round
// trips through every encoding that saving writes, and files that cannot be used.
#include "TemporaryFolder.h"
#include "XmlCodePage.h"
#include "XmlFileSystem.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using xmltest::U;
using xmltest::Utf8;

namespace {

// Declaration ending in CR LF used by most saves below.
const std::u16string DECLARATION = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// An empty name yields no declaration at all, which the "no declaration" round-trip case relies
// on.
std::u16string Declaration(std::string_view encoding) {
    if (encoding.empty()) {
        return {};
    }
    return u"<?xml version=\"1.0\" encoding=\"" + U(encoding) + u"\"?>\r\n";
}

// Writes each UTF-16 unit as two bytes, high byte first when bigEndian; e.g. u'<' (0x003C) becomes
// 3C 00 little-endian and 00 3C big-endian. No byte-order mark is added; callers prepend it.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Counts occurrences of "<" + entry, restarting one past each hit; it matches prefixes, and an
// empty entry counts every '<', i.e. every entry in the report.
size_t CountEntries(std::u16string_view report, std::u16string_view entry) {
    size_t count = 0;
    for (size_t at = report.find(u"<" + std::u16string(entry)); at != std::u16string_view::npos;
         at = report.find(u"<" + std::u16string(entry), at + 1)) {
        ++count;
    }
    return count;
}

class XmlFileTest : public ::testing::Test {
  protected:
    // Only the files a test made itself: no temporary file of a save is left behind.
    void ExpectOnlyFiles(size_t count) const {
        // Counts every directory entry, subfolders included, and fails on any path containing
        // ".tmp".
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Folder.Path(""))) {
            ++files;
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
        }
        EXPECT_EQ(files, count);
    }

    // A fresh folder per test, since gtest builds the fixture anew for each test.
    TemporaryFolder Folder;
};

TEST_F(XmlFileTest, SavesUtf8WithoutMarkAndLoadsItBack) {
    CXmlDocument document;
    document.SetDocumentText(DECLARATION);
    document.AddElement(u"R");
    // Two- and three-byte UTF-8 characters make the byte length m differ from the unit count n.
    document.SetAttributeTextAt(document.CurrentPosition, u"t1", U("é中"));
    const std::u16string path = Folder.Text("profile.pro");
    ASSERT_TRUE(document.SaveFile(path));
    const std::string bytes = ReadFileBytes(path);
    // Saved bytes are exactly the UTF-8 of the text: no mark is written for flags 0.
    EXPECT_EQ(bytes, Utf8(document.DocumentText));
    const std::string n = std::to_string(document.DocumentText.size());
    const std::string m = std::to_string(bytes.size());
    // The report gives the text length in UTF-16 units (n) and the written length in bytes (m).
    EXPECT_EQ(Utf8(document.ResultText), "<converted_from encoding=\"UTF-16\" length=\"" + n +
                                             "\"/><write encoding=\"UTF-8\" length=\"" + m +
                                             "\"/>");

    CXmlDocument loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    EXPECT_EQ(Utf8(loaded.ResultText), "<read encoding=\"UTF-8\" length=\"" + m +
                                           "\"/><converted_to encoding=\"UTF-16\" length=\"" + n +
                                           "\"/>");
    EXPECT_EQ(loaded.DocumentText, document.DocumentText);
    EXPECT_EQ(loaded.DocumentFlags, 0);
    EXPECT_TRUE(loaded.IsWellStructured());
}

TEST_F(XmlFileTest, ByteOrderMarks) {
    struct Case {
        const char* Name;
        std::string Bytes;
        std::u16string Text;
        int Flags;
        const char* Report;
    };
    // Report lengths exclude the mark: for UTF-8, 3 + 2 + 4 = 9 bytes read and 8 units converted;
    // the NUL case reads 8 units and removes 1, leaving "<r></r>"; the odd trailing "x" is
    // dropped, leaving 4 units.
    const Case cases[] = {
        {"UTF-8", "\xEF\xBB\xBF<r>\xC3\xA9</r>", U("<r>é</r>"), XMLDOC_UTF8_BOM,
         "<bom/><read encoding=\"UTF-8\" length=\"9\"/><converted_to encoding=\"UTF-16\" "
         "length=\"8\"/>"},
        {"UTF-16LE with a NUL unit",
         "\xFF\xFE" + Utf16Bytes(std::u16string_view(u"<r>\0</r>", 8), false), u"<r></r>",
         XMLDOC_UTF16LE_FILE,
         "<bom/><read encoding=\"UTF-16LE\" length=\"8\"/><nulls_removed count=\"1\"/>"},
        {"UTF-16BE", "\xFE\xFF" + Utf16Bytes(U("<r>中</r>"), true), U("<r>中</r>"),
         XMLDOC_UTF16BE_FILE, "<bom/><read encoding=\"UTF-16BE\" length=\"8\"/><endian_swap/>"},
        {"UTF-16LE with an odd trailing byte", "\xFF\xFE" + Utf16Bytes(u"<r/>", false) + "x",
         u"<r/>", XMLDOC_UTF16LE_FILE, "<bom/><read encoding=\"UTF-16LE\" length=\"4\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one path, each overwriting the last.
        const std::filesystem::path path = Folder.Path("marked.xml");
        WriteFileBytes(path, c.Bytes);
        CXmlDocument document;
        ASSERT_TRUE(document.LoadFile(path.u16string()));
        EXPECT_EQ(Utf8(document.DocumentText), Utf8(c.Text));
        EXPECT_EQ(document.DocumentFlags, c.Flags);
        EXPECT_EQ(Utf8(document.ResultText), c.Report);
        ASSERT_TRUE(document.SaveFile(path.u16string()));
        // Saving back writes the same kind of mark; only the first two bytes are compared, so the
        // UTF-8 mark is checked on two of its three bytes.
        EXPECT_EQ(ReadFileBytes(path).substr(0, 2), c.Bytes.substr(0, 2));
    }
}

TEST_F(XmlFileTest, EncodingDetection) {
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Text; // UTF-8
        const char* ReadEntry;
        bool Utf8Check;
    };
    // A leading '<' takes UTF-8 without the check; a leading space runs the check, and invalid
    // bytes fall back to the ANSI code page under an empty name. An unknown declared name is also
    // read as ANSI but reported under that name; a meta after </head> is ignored.
    const Case cases[] = {
        {"starts with '<'", "<r>\xC3\xA9</r>", "<r>é</r>",
         "<read encoding=\"UTF-8\" length=\"9\"/>", false},
        {"valid UTF-8", " <r>\xC3\xA9</r>", " <r>é</r>", "<read encoding=\"UTF-8\" length=\"10\"/>",
         true},
        {"invalid UTF-8 is ANSI", " <r>\xE9\x80</r>", " <r>é€</r>",
         "<read encoding=\"\" length=\"10\"/>", true},
        {"declared windows-1252", "<?xml version=\"1.0\" encoding=\"Windows-1252\"?><r>\x80</r>",
         "<?xml version=\"1.0\" encoding=\"Windows-1252\"?><r>€</r>",
         "<read encoding=\"Windows-1252\" length=\"53\"/>", false},
        {"unknown declared name is ANSI", "<?xml version='1.0' encoding='x-nosuch'?><r>\x80</r>",
         "<?xml version='1.0' encoding='x-nosuch'?><r>€</r>",
         "<read encoding=\"x-nosuch\" length=\"49\"/>", false},
        {"HTML meta charset",
         "<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
         "charset=windows-1252\"></head>\x80</html>",
         "<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
         "charset=windows-1252\"></head>€</html>",
         "<read encoding=\"windows-1252\" length=\"101\"/>", false},
        {"meta after the end of head",
         "<html><head></head><meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=windows-1252\">\xC3\xA9</html>",
         "<html><head></head><meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=windows-1252\">é</html>",
         "<read encoding=\"UTF-8\" length=\"102\"/>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path path = Folder.Path("detect.xml");
        WriteFileBytes(path, c.Bytes);
        CXmlDocument document;
        ASSERT_TRUE(document.LoadFile(path.u16string()));
        EXPECT_EQ(Utf8(document.DocumentText), c.Text);
        // Position 0 means the read entry opens the report.
        EXPECT_EQ(Utf8(document.ResultText).find(c.ReadEntry), 0u) << Utf8(document.ResultText);
        EXPECT_EQ(CountEntries(document.ResultText, u"utf8_detection"), c.Utf8Check ? 1u : 0u);
    }
}

TEST(XmlEncodingDeclaration, FoundInTheXmlDeclarationOrAnHtmlHead) {
    struct Case {
        const char* Text;
        const char* Encoding;
    };
    // Keywords match in any case; the value comes back as written, case kept and "&amp;" not
    // decoded. A second declaration, a leading space, an http-equiv meta without a charset, a meta
    // after </head> or a document not starting with <html> all give "".
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"GB2312\"?><r/>", "GB2312"},
        {"<?XML version='1.0' Encoding='gb2312'?>", "gb2312"},
        {"<?xml version=\"1.0\" encoding=\"a&amp;b\"?>", "a&amp;b"},
        {"<?xml version=\"1.0\"?><?xml encoding=\"GB2312\"?>", ""},
        {" <?xml version=\"1.0\" encoding=\"GB2312\"?>", ""},
        {"<html><head><meta name=\"x\"><META HTTP-EQUIV=\"content-type\" "
         "content=\"text/html; charset=big5\"></head></html>",
         "big5"},
        {"<html><meta http-equiv=\"Content-Type\" content=\"charset charset = gb2312\">", "gb2312"},
        {"<html><meta http-equiv=\"Content-Type\" content=\"text/html\">"
         "<meta http-equiv=\"Content-Type\" content=\"charset=big5\">",
         ""},
        {"<html><meta http-equiv=\"Content-Type\"><meta http-equiv=\"Content-Type\" "
         "content=\"charset=big5\">",
         ""},
        {"<html><head></head><meta http-equiv=\"Content-Type\" content=\"charset=big5\">", ""},
        {"<body><html><meta http-equiv=\"Content-Type\" content=\"charset=big5\">", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Utf8(CXmlDocument::FindEncodingDeclaration(U(c.Text))), c.Encoding);
    }
}

TEST_F(XmlFileTest, RoundTripsThroughEveryEncodingSavingWrites) {
    struct Case {
        const char* Name;
        int Flags;
        const char* Encoding; // declared; empty: no declaration
        const char* Value;
    };
    // The windows-1252 value uses only characters that code page holds; GB2312 is listed only on
    // Windows, where the system converts it.
    const Case cases[] = {
        {"UTF-8", 0, "UTF-8", "é € 中 😀 &<>"},
        {"no declaration", 0, "", "é € 中 😀"},
        {"UTF-8 with mark", XMLDOC_UTF8_BOM, "UTF-8", "é € 中 😀"},
        {"UTF-16LE", XMLDOC_UTF16LE_FILE, "UTF-16", "é € 中 😀"},
        {"UTF-16BE", XMLDOC_UTF16BE_FILE, "UTF-16", "é € 中 😀"},
        {"windows-1252", 0, "windows-1252", "é € ß"},
        {"UTF-32", 0, "UTF-32", "é € 中 😀"},
#ifdef _WIN32
        {"GB2312", 0, "GB2312", "中文"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CXmlDocument document;
        document.SetDocumentText(Declaration(c.Encoding));
        // Flags set before saving choose the mark or UTF-16 output; the save must leave them
        // unchanged.
        document.DocumentFlags = c.Flags;
        document.AddElement(u"R");
        document.SetAttributeTextAt(document.CurrentPosition, u"t1", U(c.Value));
        // A nested child makes the reload exercise structure, not only flat text.
        document.EnterElement();
        document.AddElement(u"x");
        const std::u16string path = Folder.Text(std::string(c.Name) + ".xml");
        ASSERT_TRUE(document.SaveFile(path)) << Utf8(document.ResultText);
        EXPECT_EQ(document.DocumentFlags, c.Flags);

        CXmlDocument loaded;
        ASSERT_TRUE(loaded.LoadFile(path)) << Utf8(loaded.ResultText);
        EXPECT_EQ(Utf8(loaded.DocumentText), Utf8(document.DocumentText));
        EXPECT_EQ(loaded.DocumentFlags, c.Flags);
        EXPECT_TRUE(loaded.IsWellStructured());
        ASSERT_TRUE(loaded.FindNextElement(u"R"));
        EXPECT_EQ(Utf8(loaded.GetAttributeText(u"t1")), c.Value);
    }
}

TEST_F(XmlFileTest, ConversionLossIsReported) {
    // 中 has no windows-1252 byte, so the save writes '?' and reports one loss while é survives.
    CXmlDocument document(Declaration("windows-1252") + U("<r>中é</r>"));
    const std::u16string path = Folder.Text("lossy.xml");
    ASSERT_TRUE(document.SaveFile(path));
    EXPECT_EQ(CountEntries(document.ResultText, u"conversion_loss"), 1u);
    CXmlDocument loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    EXPECT_EQ(Utf8(loaded.DocumentText), Utf8(Declaration("windows-1252")) + "<r>?é</r>");
}

#ifndef _WIN32
// On a system whose ANSI code page is UTF-8 the system refuses the conversion that an unknown
// declared encoding asks for: the save fails instead of writing an empty file.
TEST_F(XmlFileTest, AFailedConversionFailsTheSave) {
    // Sets the ANSI code page to UTF-8 for this test and restores windows-1252 on leaving scope,
    // even when an assertion returns early.
    struct AnsiIsUtf8 {
        AnsiIsUtf8() { xmlcodepage::SetAnsiCodePage(XMLCP_UTF8); }
        ~AnsiIsUtf8() { xmlcodepage::SetAnsiCodePage(XMLCP_WINDOWS_1252); }
    } ansi;
    const std::filesystem::path path = Folder.Path("unknown.xml");
    WriteFileBytes(path, "old");
    CXmlDocument document(Declaration("x-nosuch") + u"<r/>");
    EXPECT_FALSE(document.SaveFile(path.u16string()));
    EXPECT_EQ(CountEntries(document.ResultText, u"unsupported_encoding"), 1u);
    // The target keeps its old bytes and no temporary file remains.
    EXPECT_EQ(ReadFileBytes(path), "old");
    ExpectOnlyFiles(1);
}

TEST_F(XmlFileTest, CodePagesTheHostCannotConvertAreReported) {
    const std::filesystem::path path = Folder.Path("gb.xml");
    const std::string gb = "<?xml version=\"1.0\" encoding=\"GB2312\"?><r>\xD6\xD0</r>";
    WriteFileBytes(path, gb);
    CXmlDocument loaded;
    // Without a conversion for the declared name the load fails, clears the text and names the
    // encoding in the report.
    EXPECT_FALSE(loaded.LoadFile(path.u16string()));
    EXPECT_EQ(loaded.DocumentText, u"");
    EXPECT_EQ(CountEntries(loaded.ResultText, u"unsupported_encoding encoding=\"GB2312\""), 1u);

    CXmlDocument document(Declaration("GB2312") + U("<r>中</r>"));
    EXPECT_FALSE(document.SaveFile(path.u16string()));
    EXPECT_EQ(CountEntries(document.ResultText, u"unsupported_encoding"), 1u);
    // The refused save leaves the existing file's bytes untouched.
    EXPECT_EQ(ReadFileBytes(path), gb);
    ExpectOnlyFiles(1);
}
#else
TEST_F(XmlFileTest, DeclaredCodePagesUseTheSystemConversion) {
    const std::filesystem::path path = Folder.Path("gb.xml");
    WriteFileBytes(path, "<?xml version=\"1.0\" encoding=\"GB2312\"?><r>\xD6\xD0</r>");
    CXmlDocument loaded;
    ASSERT_TRUE(loaded.LoadFile(path.u16string()));
    EXPECT_EQ(Utf8(loaded.DocumentText), "<?xml version=\"1.0\" encoding=\"GB2312\"?><r>中</r>");
}
#endif

TEST_F(XmlFileTest, MissingAndEmptyFiles) {
    // A failed load also clears the earlier text and element index: record 0 ends with no first
    // child.
    CXmlDocument missing(u"<old/>");
    EXPECT_FALSE(missing.LoadFile(Folder.Text("missing.xml")));
    EXPECT_EQ(missing.DocumentText, u"");
    EXPECT_EQ(missing.ElementTable[0].FirstChild, 0);
    EXPECT_EQ(Utf8(missing.ResultText).rfind("<file_error msg=\"", 0), 0u);
    // An empty entry counts every '<', so the report holds exactly one entry.
    EXPECT_EQ(CountEntries(missing.ResultText, u""), 1u);

    const std::filesystem::path empty = Folder.Path("empty.xml");
    WriteFileBytes(empty, "");
    CXmlDocument document;
    // An empty file loads successfully, reported with an empty encoding and length 0.
    EXPECT_TRUE(document.LoadFile(empty.u16string()));
    EXPECT_EQ(Utf8(document.ResultText), "<read encoding=\"\" length=\"0\"/>");
    EXPECT_EQ(document.ElementTable[0].FirstChild, 0);
}

TEST_F(XmlFileTest, AMarkFromAnEarlierLoadDoesNotDecideTheNext) {
    const std::filesystem::path big = Folder.Path("big.xml");
    const std::filesystem::path plain = Folder.Path("plain.xml");
    WriteFileBytes(big, "\xFE\xFF" + Utf16Bytes(u"<r/>", true));
    WriteFileBytes(plain, "<p/>");
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile(big.u16string()));
    ASSERT_TRUE(document.LoadFile(plain.u16string()));
    EXPECT_EQ(document.DocumentText, u"<p/>");
    // Flags from the big-endian load must be reset by the next load.
    EXPECT_EQ(document.DocumentFlags, 0);
}

TEST_F(XmlFileTest, FilesThatCannotBeUsedReportFailure) {
    const std::filesystem::path previous = Folder.Path("previous.pro");
    WriteFileBytes(previous, "old");
    std::filesystem::create_directory(Folder.Path("folder"));
    struct Case {
        const char* Name;
        std::u16string Path;
    };
    const Case cases[] = {
        {"a directory", Folder.Text("folder")},
        {"a missing folder", (Folder.Path("nowhere") / "file.pro").u16string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CXmlDocument document(DECLARATION + u"<r/>");
        EXPECT_FALSE(document.SaveFile(c.Path));
        EXPECT_EQ(CountEntries(document.ResultText, u"file_error"), 1u);
        CXmlDocument loaded;
        EXPECT_FALSE(loaded.LoadFile(c.Path));
        EXPECT_EQ(CountEntries(loaded.ResultText, u"file_error"), 1u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(Folder.Path("folder")));
    // Two entries: previous.pro and the folder, which the directory iterator counts too.
    ExpectOnlyFiles(2);
}

// A failed save says which of its steps failed, then the system's message: its first line.
TEST_F(XmlFileTest, FileErrorsNameTheStepAndKeepOneLine) {
    std::filesystem::create_directory(Folder.Path("folder"));
    const struct {
        std::u16string Path;
        const char* Message;
    } saves[] = {
        {Folder.Text("folder"), "<file_error msg=\"opening the file: "},
        {(Folder.Path("nowhere") / "file.pro").u16string(),
         "<file_error msg=\"creating the temporary file: "},
    };
    for (const auto& save : saves) {
        CXmlDocument document(DECLARATION + u"<r/>");
        EXPECT_FALSE(document.SaveFile(save.Path));
        EXPECT_EQ(Utf8(document.ResultText).rfind(save.Message, 0), 0u)
            << Utf8(document.ResultText);
    }
    CXmlDocument missing;
    EXPECT_FALSE(missing.LoadFile(Folder.Text("missing.xml")));
    // Longer than an entry with an empty message, so the system's message is present.
    EXPECT_GT(missing.ResultText.size(), std::u16string(u"<file_error msg=\"\" n=\"2\"/>").size());
    EXPECT_EQ(missing.ResultText.find_first_of(u"\r\n"), std::u16string::npos);
    EXPECT_EQ(xmlfile::FirstLine(u"Access is denied.\r\n"), u"Access is denied.");
    EXPECT_EQ(xmlfile::FirstLine(u"One.\nTwo.\r\n"), u"One.");
    // FirstLine cuts at the first CR or LF; text starting with CR LF yields an empty line.
    EXPECT_EQ(xmlfile::FirstLine(u"\r\nafter"), u"");
}

// The temporary file is short and lies beside the target, so a target whose name or path is
// as long as the system allows can still be saved.
TEST_F(XmlFileTest, LongTargetNamesAndPathsCanBeSaved) {
    std::vector<std::filesystem::path> targets;
#ifdef _WIN32
    const size_t folderLength = Folder.Text("").size();
    ASSERT_LT(folderLength, 200u);
    // Even the temporary file's short name does not fit beside these names.
    const std::filesystem::path folder = Folder.Path(std::string(251 - folderLength, 'f'));
    std::filesystem::create_directory(folder);
    // Targets of 253 to 259 units, all under the 260-unit path limit; each name fills what remains
    // after the folder and one separator.
    for (size_t length = 253; length <= 259; ++length) {
        const size_t name = length - folder.u16string().size() - 1;
        targets.push_back(folder / std::string(name, 'p'));
        const std::u16string temp = xmlfile::TempPathFor(targets.back().u16string(), 0);
        EXPECT_TRUE(temp.size() < 260 || temp.rfind(u"\\\\?\\", 0) == 0) << Utf8(temp);
    }
#else
    // A 255-character name: 251 'p's plus ".pro".
    targets.push_back(Folder.Path(std::string(251, 'p') + ".pro"));
#endif
    for (const std::filesystem::path& target : targets) {
        SCOPED_TRACE(target.u16string().size());
        WriteFileBytes(target, "old");
        CXmlDocument document(DECLARATION + u"<r/>");
        ASSERT_TRUE(document.SaveFile(target.u16string())) << Utf8(document.ResultText);
        EXPECT_EQ(ReadFileBytes(target), Utf8(DECLARATION) + "<r/>");
        // Each target is removed, and on Windows the folder too, so the folder ends empty.
        std::filesystem::remove(target);
    }
#ifdef _WIN32
    std::filesystem::remove(folder);
#endif
    ExpectOnlyFiles(0);
}

// The saved file is the target with new content: what the system keeps about the file stays.
TEST_F(XmlFileTest, ASaveKeepsTheTargetsAttributes) {
    const std::filesystem::path target = Folder.Path("kept.pro");
    WriteFileBytes(target, "old");
#ifdef _WIN32
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN));
#else
    // Sets mode 0640 (owner read/write, group read) so the check after the save can see whether
    // the mode survived.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
#endif
    CXmlDocument document(DECLARATION + u"<r/>");
    ASSERT_TRUE(document.SaveFile(target.u16string())) << Utf8(document.ResultText);
    EXPECT_EQ(ReadFileBytes(target), Utf8(DECLARATION) + "<r/>");
#ifdef _WIN32
    EXPECT_EQ(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN,
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    // Clears the hidden attribute after the check.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
#else
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
#endif
    ExpectOnlyFiles(1);
}

#ifdef _WIN32
// Another program reading the target with read and write sharing (but not delete) keeps it
// from being replaced; the save then writes the new content into it.
TEST_F(XmlFileTest, ATargetHeldOpenElsewhereIsSaved) {
    const std::filesystem::path target = Folder.Path("open.pro");
    WriteFileBytes(target, "old content");
    // The reader shares read and write but not delete, and stays open through the save.
    const HANDLE reader =
        CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    CXmlDocument document(DECLARATION + u"<r/>");
    const bool saved = document.SaveFile(target.u16string());
    // Closed before the assertion, since a failing ASSERT would return and skip CloseHandle.
    CloseHandle(reader);
    ASSERT_TRUE(saved) << Utf8(document.ResultText);
    EXPECT_EQ(ReadFileBytes(target), Utf8(DECLARATION) + "<r/>");
    ExpectOnlyFiles(1);
}
#endif

TEST_F(XmlFileTest, AReadOnlyTargetIsKept) {
#ifndef _WIN32
    // Root is not stopped by read-only permissions, so the expected failure would not happen.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes read-only files";
    }
#endif
    const std::filesystem::path target = Folder.Path("locked.pro");
    WriteFileBytes(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    CXmlDocument document(DECLARATION + u"<r/>");
    EXPECT_FALSE(document.SaveFile(target.u16string()));
    EXPECT_EQ(CountEntries(document.ResultText, u"file_error"), 1u);
    EXPECT_EQ(ReadFileBytes(target), "old");
    ExpectOnlyFiles(1);
}

#ifndef _WIN32
// A write that the system refuses (here: past the file size limit) fails the save and leaves
// the previous file as it was.
TEST_F(XmlFileTest, AFailedWriteKeepsThePreviousFile) {
    const std::filesystem::path target = Folder.Path("profile.pro");
    WriteFileBytes(target, "old");
    // A 100,000-unit attribute makes the output far larger than the 4096-byte limit set below.
    CXmlDocument document(DECLARATION + u"<r t1=\"" + std::u16string(100'000, u'v') + u"\"/>");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that passing the size limit makes the write fail instead of ending the
    // process; limit and handler are restored before any expectation so later tests run unlimited.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved_ok = document.SaveFile(target.u16string());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(CountEntries(document.ResultText, u"file_error"), 1u);
    EXPECT_EQ(ReadFileBytes(target), "old");
    ExpectOnlyFiles(1);
}
#endif

TEST_F(XmlFileTest, OversizedFilesAreRefused) {
    const std::filesystem::path path = Folder.Path("huge.xml");
    WriteFileBytes(path, "<");
    // Extends the file to one byte past XML_MAX_FILE_SIZE.
    std::filesystem::resize_file(path, XML_MAX_FILE_SIZE + 1);
    CXmlDocument document;
    EXPECT_FALSE(document.LoadFile(path.u16string()));
    // The whole report is this single entry.
    EXPECT_EQ(Utf8(document.ResultText), "<file_error msg=\"file too large\"/>");
}

} // namespace
