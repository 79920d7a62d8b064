// Texts held to a field limit that counts code page 949 bytes, as the product's fields and
// fixed-field files count them (two bytes a Korean syllable).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// The length of UTF-8 text in code page 949 bytes; a character code page 949 cannot hold counts
// as the one '?' it is written as.
std::size_t cp949Length(std::string_view utf8);

// The longest head of UTF-8 text that fits in maxBytes of code page 949, cut between characters
// so that a Korean syllable is kept whole or left out, never halved.
std::string cutToCp949Bytes(std::string_view utf8, std::size_t maxBytes);

}  // namespace qv
