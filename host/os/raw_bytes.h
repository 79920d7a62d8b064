// Bytes of a file kept whole in the host's UTF-8 strings: each byte the file's coding does not
// define as a character (half of a Hangul combination code, a stray byte in a UTF-8 line) is held
// as the private-use character kRawByteBase + the byte, so that a save gives it back. Such a
// character is for the file's reader and writer only: what a person sees (a drawing, a list, a
// field, a message) shows it as one replacement mark or as its byte written out.
#pragma once

#include <string>
#include <string_view>

namespace host::os {

inline constexpr char32_t kRawByteBase = 0x10FF00;

// The UTF-8 text of such bytes; appendCp949Raw over its characters gives the bytes back.
std::string cp949ToUtf8Raw(std::string_view bytes);
// Appends the code page 949 bytes of one character (a held byte gives that byte); false, with
// nothing appended, for a character code page 949 cannot hold.
bool appendCp949Raw(char32_t c, std::string& out);

// The same for a UTF-8 line: its sound characters as they are, each byte of a bad sequence held.
std::string utf8ToUtf8Raw(std::string_view bytes);
// The UTF-8 file bytes of text that may hold bytes: a held byte gives that byte.
std::string utf8RawToBytes(std::string_view text);

// True when text holds a byte.
bool holdsRawBytes(std::string_view text);
// The text with each held byte as U+FFFD: what a drawing, a list or a field is given.
std::string withHeldBytesShown(std::string_view text);
// The text with each held byte written out as \xFF, for a message that names a bad value.
std::string withHeldBytesWritten(std::string_view text);

}  // namespace host::os
