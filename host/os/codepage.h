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
// byte-order mark, or is valid UTF-8 and reads as Hangul so or is not valid code page 949;
// code page 949 otherwise. Korean words come back right saved either way.
enum class TextFileCoding { kCp949, kUtf8 };
TextFileCoding textFileCoding(std::string_view bytes);
// Replaces out with the UTF-8 text of such a file read in its coding (the mark left out), and
// gives the coding. Bytes that are not code page 949 become U+FFFD.
TextFileCoding textFileToUtf8(std::string_view bytes, std::string& out);
// The UTF-8 text of bytes written by hand or by a program (a script): UTF-8 when they are valid
// UTF-8 (a byte-order mark dropped), else code page 949, whose invalid bytes become U+FFFD.
std::string utf8OrCp949ToUtf8(std::string_view bytes);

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
