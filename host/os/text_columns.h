// Code page 949 text by byte columns, and its ordering and case rules, for fixed-column files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host::os {

// True when byte b starts a double-byte character of code page 949.
inline bool isCp949LeadByte(unsigned char b) {
  return b >= 0x81 && b <= 0xFE;
}

// The length (1 or 2) of the character of cp949 `bytes` that starts at `pos`: 2 for a lead byte
// followed by a trail byte, 1 otherwise (a lead byte without its trail stands alone).
std::size_t cp949CharLength(std::string_view bytes, std::size_t pos);

// One line of a fixed-column file in its code page 949 form, whose columns are byte columns.
//
// A field is the bytes [start, start + length) read as whole characters: a double-byte
// character that straddles the field's start or its end belongs to neither side and is left
// out, so a field never holds half a Korean character. Character boundaries are found from the
// start of the line, as trail bytes can look like lead bytes.
class Cp949Line {
 public:
  Cp949Line() = default;
  // The cp949 form of a UTF-8 line; characters cp949 cannot hold become '?' and are listed in
  // unconvertible().
  explicit Cp949Line(std::string_view utf8);
  // A line as read from a file, already in cp949.
  static Cp949Line fromBytes(std::string bytes);

  const std::string& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  const std::vector<char32_t>& unconvertible() const { return unconvertible_; }

  // The field at bytes [byteStart, byteStart + byteLength) as UTF-8 (see the class comment).
  // A field past the end of the line is empty; one running past it ends with the line.
  std::string field(std::size_t byteStart, std::size_t byteLength = std::string::npos) const;
  // The whole line as UTF-8.
  std::string utf8() const;

 private:
  std::string bytes_;
  std::vector<char32_t> unconvertible_;
};

// `utf8` written into exactly byteWidth bytes of cp949: cut after the last whole character that
// fits and padded with blanks. Characters cp949 cannot hold become '?' and are appended to
// unconvertible when given.
std::string padField(std::string_view utf8, std::size_t byteWidth,
                     std::vector<char32_t>* unconvertible = nullptr);

// Orders UTF-8 texts by their cp949 bytes, as the Korean code page's multibyte string calls
// do (<0, 0, >0). A character cp949 cannot hold sorts after every cp949 character, and such
// characters among themselves by code point, so distinct texts never compare equal.
int compareCp949(std::string_view a, std::string_view b);
// As compareCp949 with ASCII letters folded to lower case; Korean and other characters are
// compared by their bytes unchanged.
int compareCp949NoCase(std::string_view a, std::string_view b);

// ASCII letters of UTF-8 text in upper (lower) case; every other character unchanged.
std::string upperCp949(std::string_view utf8);
std::string lowerCp949(std::string_view utf8);

// The same on cp949 bytes: trail bytes of double-byte characters (which may be ASCII letters,
// as in "\x8C\x63") are left alone.
std::string upperCp949Bytes(std::string_view cp949);
std::string lowerCp949Bytes(std::string_view cp949);

}  // namespace host::os
