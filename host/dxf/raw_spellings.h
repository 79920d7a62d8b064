// How a drawing's file spelled the strings the tag encoder would spell otherwise ("x^ y", a
// caret in its caret form, where the encoder leaves "x^y" bare; "\U+00E8" where the code page
// holds the character; a control byte held raw, not in caret form; an MTEXT's text cut into
// pieces elsewhere), so that strings read and not edited are written back byte for byte while
// the encoder spells the strings our code makes.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/dxf/tag_encoding.h"

namespace host::db {
class Database;
}

namespace host::dxf {

// A string value as a file held it: its bytes, and for a text held in pieces (an MTEXT's
// groups 3 then 1) the length of each piece but the last.
struct RawSpelling {
  Encoding encoding = Encoding::kCp949;
  std::string raw;
  std::vector<std::size_t> pieces;
};

class RawSpellings {
 public:
  // Keeps `raw`, a string value as a file held it in `encoding`, as the spelling of `text`,
  // what it reads as, when the encoder would spell text otherwise. Only strings that are not
  // plain ASCII are looked at. Safe on the reader's threads at once.
  void note(std::string_view raw, std::string_view text, Encoding encoding);
  // The same for a text a file held in pieces (`pieces` the lengths of all but the last): kept
  // whenever there was more than one piece, since the encoder's cuts may fall elsewhere.
  void notePieces(std::string_view raw, std::vector<std::size_t> pieces, std::string_view text,
                  Encoding encoding);
  // How the file spelled text in encoding; null when it spelled it as the encoder does or held
  // no such string. Not to be called while strings are still being noted.
  const RawSpelling* find(std::string_view text, Encoding encoding) const;
  bool empty() const { return spellings_.empty(); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void keep(std::string_view text, RawSpelling spelling);

  std::mutex mutex_;
  // The text to the first spelling noted of it.
  std::unordered_map<std::string, RawSpelling, TextHash, std::equal_to<>> spellings_;
};

// Keeps the spellings a reader noted for the drawing it made; those of drawings no longer alive
// are let go.
void keepRawSpellings(const db::Database& db, std::shared_ptr<const RawSpellings> spellings);
// The spellings kept for db; null when it was not read from a file or its file spelled every
// string as the encoder does.
std::shared_ptr<const RawSpellings> rawSpellingsOf(const db::Database& db);

}  // namespace host::dxf
