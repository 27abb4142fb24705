// Firmware download: an Intel-HEX text sent line by line, one report per line, unread.
#pragma once

#include "ReportIo.h"

#include <string_view>

// The data bytes of the report for one line: 00 3A, then the bytes that the line's pairs of
// hexadecimal digits give (after its ':'), the first 62 of them. Decoding stops at the
// line's end or at a pair that starts with LF; a digit that is not hexadecimal counts as 0.
ReportData DecodeHexLine(std::string_view digits);

// Sends each CR-terminated line of text (zero-terminated, at most size bytes) and posts
// progress on the scale 0..150, ending at full scale when it succeeds. Each line waits as
// long as the keyboard takes to accept it, up to FIRMWARE_WRITE_TIMEOUT_MS. True when every
// line up to the end or to an empty line was sent; false for bad input, a line without ':'
// or over 999 characters, or a failed write.
bool DownloadFirmware(HWND notify, const char* text, CKeyboardUtil* transport, int size);
