// The text encodings of DXF string values, the \U+XXXX / \M+nXXXX escapes inside them and
// the caret forms of control characters ("^J" a line feed, "^ " a caret).
#pragma once

#include <string>
#include <string_view>

namespace host::dxf {

enum class Encoding {
  kCp949,   // ANSI_949: Korean files up to R2004, and what we write
  kUtf8,    // AC1021 (R2007) and later
  kLatin1,  // ANSI_1252: Latin-1 with the Windows extras in 0x80-0x9F
  // The other code pages of $DWGCODEPAGE, converted through iconv.
  kCp874,
  kCp932,
  kCp936,
  kCp950,
  kCp1250,
  kCp1251,
  kCp1253,
  kCp1254,
  kCp1255,
  kCp1256,
  kCp1257,
  kCp1258,
  kJohab,  // ANSI_1361
};

// The encoding of a file's strings from its $ACADVER and $DWGCODEPAGE header values (either may
// be empty when the header lacks it): UTF-8 from AC1021 on, else by the code page (the Windows
// code pages ANSI_874 to ANSI_1361), else cp949.
Encoding encodingForFile(std::string_view acadVersion, std::string_view dwgCodePage);

// Whether a string value reads as it is written: plain ASCII, no control character, backslash
// or caret.
bool isPlainTagText(std::string_view text);

// Replaces out with the UTF-8 form of a string value as found in the file: converted from
// encoding and with its \U+XXXX (UTF-16 unit, surrogate pairs joined) and \M+nXXXX (n = 1..5:
// a double-byte character of code page 932, 950, 949, 1361 or 936) escapes and caret forms
// ("^@" to "^_" the characters 0 to 31, "^ " a caret) decoded. Bytes
// the encoding does not define become U+FFFD; a UTF-8 file's string that is not UTF-8 is
// taken as cp949 first. False when anything was replaced.
bool decodeTagText(std::string_view raw, Encoding encoding, std::string& out);

// Appends the file form of a UTF-8 string to out: converted to encoding, control characters
// (a line break would end the value) in caret form, a caret as "^ " only where a bare one would
// make a caret form with the byte after it (so a caret a file held bare goes back bare),
// characters the encoding cannot hold and a backslash that would read as an escape written as
// \U+XXXX, so that decodeTagText gives the string back.
void encodeTagText(std::string_view utf8, Encoding encoding, std::string& out);

}  // namespace host::dxf
