// Conversion between UTF-8, the program's text, and code page 949, the text of Korean files.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/utf8.h"

namespace host::os {

// True when text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);

// True when every byte is below 0x80; such text is the same in every code page we read.
bool isAscii(std::string_view text);

// Calls each(line, ending) for each line of text, the ending "\r\n", "\n" or "" (the last).
template <class Each>
void eachTextLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) {
      each(text, std::string_view());
      return;
    }
    const std::size_t end = newline > 0 && text[newline - 1] == '\r' ? newline - 1 : newline;
    each(text.substr(0, end), text.substr(end, newline + 1 - end));
    text.remove_prefix(newline + 1);
  }
}

// Replaces out with the UTF-8 form of code page 949 text. Bytes that are not code page 949
// become U+FFFD and the result is false.
bool cp949ToUtf8(std::string_view in, std::string& out);

// Replaces out with the code page 949 form of UTF-8 text. Each character code page 949 cannot
// hold (malformed UTF-8 counts as U+FFFD) becomes '?' in out and is listed in unconvertible;
// the result is then false.
bool utf8ToCp949(std::string_view in, std::string& out,
                 std::vector<char32_t>* unconvertible = nullptr);

// Appends a stand-in for a character code page 949 cannot hold to out.
using UnconvertibleHandler = std::function<void(char32_t, std::string& out)>;

// As above, but each character code page 949 cannot hold is handed to replace, which writes
// its stand-in (a DXF writer writes "\U+XXXX"). False when replace was called.
bool utf8ToCp949(std::string_view in, std::string& out, const UnconvertibleHandler& replace);

// The coding of a file the users keep (data tables, lists): UTF-8 when it starts with a UTF-8
// byte-order mark, or is valid UTF-8 and reads as Hangul so or is not valid code page 949, or,
// not valid UTF-8 as a whole, has more UTF-8 lines than code page 949 ones (majorityCoding);
// code page 949 otherwise. Korean words come back right saved either way.
enum class TextFileCoding { kCp949, kUtf8 };
TextFileCoding textFileCoding(std::string_view bytes);
// Replaces out with the UTF-8 text of such a file read in its coding (the mark left out), and
// gives the coding. Lines that are not of that coding are read as textToUtf8ByLine reads them.
TextFileCoding textFileToUtf8(std::string_view bytes, std::string& out);
// The UTF-8 text of bytes written by hand or by a program (a script): UTF-8 when they are valid
// UTF-8 (a byte-order mark dropped), else decoded line by line in the coding most of the lines
// are in (majorityCoding), so that one bad byte spoils one line and not the file.
std::string utf8OrCp949ToUtf8(std::string_view bytes);

// A line of a text file that is not of the file's coding, and how it was read: in the other
// coding when it is sound there (a line another program added), else in the file's coding with
// each bad sequence as U+FFFD (a stray byte, a character cut off).
struct BadLine {
  std::size_t number = 0;  // from 1
  bool otherCoding = false;
  std::size_t column = 0;  // from 1: the first byte that is not of the file's coding
  unsigned char byte = 0;  // that byte
  bool kept = false;       // its bad bytes held as they are (raw_bytes.h), not as U+FFFD
};

// The coding most lines of a file without a byte-order mark are in: each line that is sound in
// one coding and not the other counts for that one, a line sound in both as textFileCoding takes
// it, a line sound in neither for UTF-8 when it holds UTF-8 Hangul. `tie` when the counts agree.
TextFileCoding majorityCoding(std::string_view bytes, TextFileCoding tie);

// Appends to out the UTF-8 text of one line (without its ending) of a file in `coding`; false,
// with how it was read in `bad` (its number left as it was), when the line is not of that coding.
bool appendLineAsUtf8(std::string_view line, TextFileCoding coding, std::string& out, BadLine& bad);

// The UTF-8 text of a whole file decoded line by line in `coding` (a byte-order mark dropped),
// with its bad lines listed in `bad` when given.
std::string textToUtf8ByLine(std::string_view bytes, TextFileCoding coding,
                             std::vector<BadLine>* bad = nullptr);

// The same decoding as utf8OrCp949ToUtf8, giving the coding taken and listing the bad lines.
TextFileCoding utf8OrCp949ToUtf8(std::string_view bytes, std::string& out,
                                 std::vector<BadLine>* bad);

// The message for a bad line: "source:12: ..." in Korean ("12번째 줄: ..." without a source),
// naming the byte and how the line was read.
std::string badLineMessage(std::string_view source, TextFileCoding coding, const BadLine& line);

// Replaces out with the UTF-8 form of text in another code page, named as iconv names it
// ("CP932", "GBK", "BIG5", "JOHAB"). Invalid bytes become U+FFFD; false then, or when iconv does
// not know the code page.
bool codePageToUtf8(const char* codePage, std::string_view in, std::string& out);

// Replaces out with the form of UTF-8 text in another code page, named as iconv names it; each
// character the code page cannot hold is handed to replace. False when replace was called, or
// when iconv does not know the code page (out is then empty).
bool utf8ToCodePage(const char* codePage, std::string_view in, std::string& out,
                    const UnconvertibleHandler& replace);

// Appends the UTF-8 form of one code point (U+FFFD for surrogates and values past U+10FFFF).
using host::appendUtf8;

// Decodes the UTF-8 character at the front of text into c and gives its length. A malformed
// sequence gives U+FFFD and the length of its malformed part (at least 1). text must not be
// empty.
std::size_t decodeUtf8(std::string_view text, char32_t& c);

}  // namespace host::os
