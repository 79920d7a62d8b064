// The symbol information file beside each lighting symbol drawing (<name>.LSI): the Korean
// name, English name and remark, each stored as the class library's archive stores a text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv::lumark {

struct SymbolInfo {
  std::string korean;
  std::string english;
  std::string remark;  // may hold CR LF
};

// How a text is archived: a length (one byte below 255; 0xFF and 16 bits below 65534; 0xFF,
// 0xFFFF and 32 bits beyond), then its code page 949 bytes without a terminator (a character
// that code page lacks written '?' and listed in unconvertible); `wide`, the marker 0xFF 0xFFFE,
// the length in 16-bit units and the text in UTF-16LE.
void appendArchivedText(std::string& out, std::string_view utf8, bool wide = false,
                        std::vector<char32_t>* unconvertible = nullptr);
// Reads one archived text at `pos` (also the 0xFF 0xFFFE form of 16-bit characters) into
// `utf8` and moves `pos` past it; false when the bytes end before the text does.
bool readArchivedText(std::string_view bytes, std::size_t& pos, std::string& utf8);

// The file's bytes for three texts (the remark's line breaks written CR LF), and back. Decoding
// stops at a file that ends early: the texts read so far are kept and the answer is false.
std::string encodeSymbolInfo(const SymbolInfo& info, bool wide = false,
                             std::vector<char32_t>* unconvertible = nullptr);
// A remark's line breaks as the files hold them: each LF or CR standing alone made CR LF.
std::string crLfLineBreaks(std::string_view text);
bool decodeSymbolInfo(std::string_view bytes, SymbolInfo& info);

// The information file of `symbol` in `folder`, found without regard to case.
std::filesystem::path symbolInfoPath(const std::string& folder, const std::string& symbol);

// Reads the three texts of `symbol` from `folder`. False when there is no such file (the texts
// are left as they are). A file that cannot be read or ends early is reported in a box "화일
// 오류\n%s"; the texts read so far stay and the answer is true.
bool ReadSymbolInfo(const std::string& folder, const std::string& symbol, SymbolInfo& info);
// Writes the file whole (replacing one there) in the form of the file there: 16-bit texts when
// its first text is one, else code page 949. A failure, or a character a code page 949 file
// cannot hold (named), is reported in a box and the answer is false, the former file unchanged.
bool WriteSymbolInfo(const std::string& folder, const std::string& symbol, const SymbolInfo& info);

}  // namespace qv::lumark
