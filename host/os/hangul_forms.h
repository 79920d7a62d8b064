// Hangul written either way Unicode allows: as syllables (NFC, as typed here) or as the
// conjoining jamo they are made of (NFD, as file names copied from some other systems are
// stored), so that a name is found whichever way it was written.
#pragma once

#include <string>
#include <string_view>

namespace host::os {

// UTF-8 text with each run of conjoining jamo that makes a Hangul syllable (a leading consonant
// and a vowel, with or without a trailing consonant; or a syllable without one followed by a
// trailing consonant) written as that syllable. Everything else, bytes that are no UTF-8
// included, is kept as it is.
std::string composeHangul(std::string_view utf8);

}  // namespace host::os
