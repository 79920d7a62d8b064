// Texts held to a field limit that counts code page 949 bytes, as the product's fields and
// fixed-field files count them (two bytes a Korean syllable). The counter is the host's, so
// that a dialog field and the module behind it stop at the same byte.
#pragma once

#include "host/os/codepage_length.h"

namespace qv {

// The length of UTF-8 text in code page 949 bytes ('?' for a character it cannot hold: one).
using host::os::cp949Length;

// The longest head of UTF-8 text that fits in maxBytes of code page 949, a Korean syllable
// kept whole or left out.
using host::os::cutToCp949Bytes;

}  // namespace qv
