// Constants of the XML document class: node types, flag bits, result-entry options and the
// limits that keep reports and hostile input bounded.
#pragma once

#include <string_view>

// Node types (XmlNode::Type, CXmlDocument::NodeType).
inline constexpr int XMLNODE_END_TAG = 0;
inline constexpr int XMLNODE_ELEMENT = 1;
inline constexpr int XMLNODE_TEXT = 2;
inline constexpr int XMLNODE_WHITESPACE = 4;
inline constexpr int XMLNODE_CDATA = 8;
inline constexpr int XMLNODE_PROCESSING_INSTRUCTION = 16;
inline constexpr int XMLNODE_COMMENT = 32;
inline constexpr int XMLNODE_DOCUMENT_TYPE = 64;
inline constexpr int XMLNODE_ERROR = -1;
inline constexpr int XMLNODE_END = -2;

// XmlNode::Flags: a start tag that ends with "/>".
inline constexpr int XMLNODE_EMPTY_ELEMENT = 0x10000;

// CXmlDocument::DocumentFlags and the flags of one file transfer.
inline constexpr int XMLDOC_UTF16LE_FILE = 0x01;
inline constexpr int XMLDOC_UTF8_BOM = 0x04;
inline constexpr int XMLDOC_IGNORE_CASE = 0x08;
inline constexpr int XMLDOC_READ_FILE = 0x10;
inline constexpr int XMLDOC_WRITE_FILE = 0x20;
inline constexpr int XMLDOC_UTF16BE_FILE = 0x80;
inline constexpr int XMLDOC_BOM_FLAGS = XMLDOC_UTF16LE_FILE | XMLDOC_UTF8_BOM | XMLDOC_UTF16BE_FILE;
inline constexpr int XMLDOC_MODE_FLAGS = XMLDOC_READ_FILE | XMLDOC_WRITE_FILE;

// ElementRecord::Flags.
inline constexpr int XMLELEM_NO_END_TAG = 0x100000;
inline constexpr int XMLELEM_DOC_ERROR = 0x800000;

// CXmlDocument::ParseProblems: what the last parse met and repaired.
inline constexpr int XMLPARSE_SYNTAX_ERROR = 0x01;    // a malformed or unterminated tag
inline constexpr int XMLPARSE_LONE_END_TAG = 0x02;    // an end tag that closed nothing
inline constexpr int XMLPARSE_UNENDED_ELEMENT = 0x04; // an element whose end tag is missing
inline constexpr int XMLPARSE_NO_ROOT = 0x08;
inline constexpr int XMLPARSE_ROOT_SIBLING = 0x10;
inline constexpr int XMLPARSE_TOO_DEEP = 0x20; // elements nested past XML_MAX_NESTING_DEPTH

// CXmlDocument::AddElement flags.
inline constexpr int XMLADD_NO_LINE_BREAK = 2;

// CXmlDocument::AppendResultEntry flags.
inline constexpr int XMLRES_COUNT = 1;
inline constexpr int XMLRES_TYPE = 2;
inline constexpr int XMLRES_N = 4;
inline constexpr int XMLRES_ENCODING = 8;
inline constexpr int XMLRES_LENGTH = 0x10;
inline constexpr int XMLRES_FIND = 0x20;
inline constexpr int XMLRES_MSG = 0x40;

// The class's own code page number for UTF-32 (little-endian, 4 bytes per code point).
inline constexpr int XMLCP_UTF32 = 65005;
// Code pages that the conversions name directly.
inline constexpr int XMLCP_ANSI = 0;
inline constexpr int XMLCP_UTF16 = 1200;
inline constexpr int XMLCP_UTF16BE = 1201;
inline constexpr int XMLCP_UTF32LE_NAMED = 12000;
inline constexpr int XMLCP_UTF32BE_NAMED = 12001;
inline constexpr int XMLCP_WINDOWS_1252 = 1252;
inline constexpr int XMLCP_UTF8 = 65001;

// Result reports stop growing once they hold this many characters.
inline constexpr int XML_RESULT_TEXT_LIMIT = 1000;
// Room a result text gets at its first entry.
inline constexpr size_t XML_RESULT_TEXT_RESERVE = 256;
// Elements nested deeper than this are not kept open by the parser (real documents need 7).
inline constexpr int XML_MAX_NESTING_DEPTH = 256;
// Files larger than this are refused rather than read into memory. A loaded file takes up to
// about twelve times its size (text, records); this keeps the 32-bit program well inside its
// address space while leaving room for profiles far above any real one (a few hundred KB).
inline constexpr long long XML_MAX_FILE_SIZE = 32LL * 1024 * 1024;
// Bytes of a file examined for a declared encoding before the whole file is read.
inline constexpr int XML_ENCODING_PROBE_SIZE = 1024;
// Element records per segment of the element table.
inline constexpr int XML_TABLE_SEGMENT_SIZE = 65536;
// A parse sizes the table for one element per this many units of text, plus a few spare.
inline constexpr int XML_TEXT_UNITS_PER_RECORD = 64;
inline constexpr int XML_SPARE_RECORDS = 8;
// Room for open elements that the parser's stack starts with.
inline constexpr int XML_INITIAL_OPEN_ELEMENTS = 7;

// What AddElement puts after each element it writes.
inline constexpr std::u16string_view XML_LINE_BREAK = u"\r\n";
// Characters between '&' and ';' of a reference, at most.
inline constexpr int XML_MAX_REFERENCE_NAME = 9;
// Encoding names this long or longer name no code page.
inline constexpr int XML_MAX_ENCODING_NAME = 100;
inline constexpr char32_t XML_LAST_CODE_POINT = 0x10FFFF;
// Stands for bytes or code points that a conversion cannot decode.
inline constexpr char16_t XML_REPLACEMENT_CHARACTER = 0xFFFD;
// Bytes per unit of a UTF-32 file.
inline constexpr int XML_UTF32_UNIT_SIZE = 4;
// Names tried for the temporary file of a save before giving up, and how they are made:
// prefix, attempt number, suffix.
inline constexpr int XML_MAX_TEMP_FILES = 100;
inline constexpr std::u16string_view XML_TEMP_FILE_PREFIX = u"~xml";
inline constexpr std::u16string_view XML_TEMP_FILE_SUFFIX = u".tmp";
// Bytes copied at a time when a saved file overwrites a target held open elsewhere.
inline constexpr int XML_COPY_BLOCK_SIZE = 64 * 1024;
// Characters of a system error message that a "file_error" entry keeps.
inline constexpr int XML_ERROR_MESSAGE_CAPACITY = 100;
