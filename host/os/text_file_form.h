// A text file written back in the form it came in: its coding, its byte-order mark, its line
// ends, and the bytes of every line the new text did not change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/os/codepage.h"

namespace host::os {

// How a file's bytes are laid out: read off the bytes a writer is about to replace.
struct TextFileForm {
  TextFileCoding coding = TextFileCoding::kCp949;
  bool mark = false;    // a UTF-8 byte-order mark in front
  std::string lineEnd;  // "\r\n" or "\n"; empty when the file had no line end (text keeps its own)
};

// The form of a file's bytes; an empty file (a new one) has the form `fresh` (by default code
// page 949 without a mark, the text keeping its own line ends).
TextFileForm textFileForm(std::string_view bytes, const TextFileForm& fresh = {});

// Replaces out with UTF-8 text encoded as the file whose bytes were `was`: in its coding, with
// its mark and its line ends, each line of text that reads as a line of `was` read (a stray byte
// as U+FFFD) keeping that line's bytes, so that an edit changes the edited lines alone. A new
// file (`was` empty) has the form `fresh`: a file written from another keeps the other's form. In
// code page 949 a character it cannot hold refuses the whole text: false, out empty, the characters
// listed in unconvertible; UTF-8 holds them all.
bool encodeLikeFile(std::string_view was, std::string_view text, std::string& out,
                    std::vector<char32_t>* unconvertible = nullptr, const TextFileForm& fresh = {});

}  // namespace host::os
