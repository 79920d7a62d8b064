// Code page 949 bytes kept whole in the host's UTF-8 strings: each byte code page 949 does not
// define as a character (half of a Hangul combination code, say) is held as the private-use
// character kRawByteBase + the byte, which a DXF file keeps as its \U+ escape.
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

}  // namespace host::os
