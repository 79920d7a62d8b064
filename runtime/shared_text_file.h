// The install's text files that drafters' sessions rewrite whole (data tables, lists): read in
// their coding (code page 949, or UTF-8 when the file is), saved in that coding under the
// folder's lock, keeping what other sessions saved since this one read the file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/os/text_file_form.h"
#include "runtime/write_failure.h"

namespace qv {

enum class SharedTextRead { kOk, kMissing, kError };

// Replaces `text` with the file's text in UTF-8 and remembers it as what this program last saw
// of the file. Each line with a byte not of the file's coding is named in `badLines` when given
// ("file:12: ..."). The file's form (its coding, mark and line ends) goes to `form` when given,
// for a copy of it saved under another name.
SharedTextRead readSharedTextFile(const std::filesystem::path& file, std::string& text,
                                  std::vector<std::string>* badLines = nullptr,
                                  host::os::TextFileForm* form = nullptr);

// The file's bytes in code page 949, for readers of fixed byte columns: a file in UTF-8 is
// converted (a character code page 949 cannot hold reads as '?'), any other is given as it is.
SharedTextRead readTextFileAsCp949(const std::filesystem::path& file, std::string& bytes);

// Saves `text` (UTF-8) in the file's own form: its coding (`fresh`'s form for a new file: code
// page 949 unless a writer names the form of the file the text came from), its
// byte-order mark and line ends, and the bytes of the lines `text` did not change (a stray byte
// stays where it was). Under the lock the file is read again: when another
// program saved it since this one last read or saved it, the lines this program changed are
// changed in what is there, and `text` becomes what was saved. A character a code page 949 file
// cannot hold refuses the save (the characters named), as does a failed write: the file is
// then unchanged and the result says why.
WriteResult writeSharedTextFile(const std::filesystem::path& file, std::string& text,
                                const host::os::TextFileForm& fresh = {});

// The refusal of a save for characters code page 949 cannot hold, naming the file and them.
std::string unsavableCharactersDetail(const std::filesystem::path& file,
                                      const std::vector<char32_t>& characters);
// The same as a write's reason, without the file ("코드 페이지 949로 쓸 수 없는 글자가 있습니다:
// é ☃").
std::string unsavableCharactersReason(const std::vector<char32_t>& characters);

}  // namespace qv
