// How a drawing's file spelled the strings the tag encoder would spell otherwise ("x^ y", a
// caret in its caret form, where the encoder leaves "x^y" bare), so that strings read and not
// edited are written back byte for byte while the encoder spells the strings our code makes.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/dxf/tag_encoding.h"

namespace host::db {
class Database;
}

namespace host::dxf {

class RawSpellings {
 public:
  // Keeps `raw`, a string value as a file held it in `encoding`, as the spelling of `text`,
  // what it reads as, when the encoder would spell text otherwise. Only strings with a caret
  // are looked at. Safe on the reader's threads at once.
  void note(std::string_view raw, std::string_view text, Encoding encoding);
  // How the file spelled text in encoding; null when it spelled it as the encoder does or held
  // no such string. Not to be called while strings are still being noted.
  const std::string* find(std::string_view text, Encoding encoding) const;
  bool empty() const { return spellings_.empty(); }

 private:
  std::mutex mutex_;
  // The encoding's number and the text, to the raw value.
  std::unordered_map<std::string, std::string> spellings_;
};

// Keeps the spellings a reader noted for the drawing it made; those of drawings no longer alive
// are let go.
void keepRawSpellings(const db::Database& db, std::shared_ptr<const RawSpellings> spellings);
// The spellings kept for db; null when it was not read from a file or its file spelled every
// string as the encoder does.
std::shared_ptr<const RawSpellings> rawSpellingsOf(const db::Database& db);

}  // namespace host::dxf
