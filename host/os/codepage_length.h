// Text measured and cut as code page 949 counts it: the one counter of every limit that counts
// code page bytes (a dialog field, a settings value, a line of a data file, a fixed record).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::os {

// The length of UTF-8 text in code page 949 bytes: two a Korean syllable, one an ASCII
// character; a character code page 949 cannot hold (or malformed UTF-8) counts as the one '?'
// it is written as.
std::size_t cp949Length(std::string_view utf8);

// The longest head of UTF-8 text that fits in maxBytes of code page 949, cut between
// characters so that a Korean syllable is kept whole or left out, never halved.
std::string cutToCp949Bytes(std::string_view utf8, std::size_t maxBytes);

// The length of the longest head of code page 949 bytes that fits in maxBytes and ends between
// characters (a lead byte without its trail stands alone): where a line read through a buffer
// of maxBytes + 1 ends without halving a syllable. Give the whole line, not its first maxBytes,
// so that a lead byte at the cut is seen with its trail.
std::size_t cp949HeadLength(std::string_view cp949, std::size_t maxBytes);

}  // namespace host::os
