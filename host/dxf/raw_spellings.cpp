#include "host/dxf/raw_spellings.h"

#include <cstdint>
#include <map>
#include <set>

#include "host/db/database.h"

namespace host::dxf {

namespace {

// A drawing's registration number, which no other drawing of the process ever has (an address
// may come back for another drawing); 0 for a drawing without tables.
std::uint32_t numberOf(const db::Database& db) {
  return db.blockTableId().databaseIndex();
}

struct Kept {
  std::mutex mutex;
  std::map<std::uint32_t, std::shared_ptr<const RawSpellings>> byDrawing;
};

Kept& kept() {
  static Kept all;
  return all;
}

}  // namespace

void RawSpellings::note(std::string_view raw, std::string_view text, Encoding encoding) {
  if (isPlainTagText(raw)) return;
  thread_local std::string encoded;
  encoded.clear();
  encodeTagText(text, encoding, encoded);
  if (encoded == raw) return;
  keep(text, RawSpelling{encoding, std::string(raw), {}});
}

void RawSpellings::notePieces(std::string_view raw, std::vector<std::size_t> pieces,
                              std::string_view text, Encoding encoding) {
  if (pieces.empty()) return note(raw, text, encoding);
  keep(text, RawSpelling{encoding, std::string(raw), std::move(pieces)});
}

void RawSpellings::keep(std::string_view text, RawSpelling spelling) {
  std::lock_guard lock(mutex_);
  if (spellings_.find(text) == spellings_.end())
    spellings_.emplace(std::string(text), std::move(spelling));
}

const RawSpelling* RawSpellings::find(std::string_view text, Encoding encoding) const {
  if (spellings_.empty()) return nullptr;
  auto found = spellings_.find(text);
  return found == spellings_.end() || found->second.encoding != encoding ? nullptr : &found->second;
}

void keepRawSpellings(const db::Database& db, std::shared_ptr<const RawSpellings> spellings) {
  const std::uint32_t number = numberOf(db);
  if (number == 0 || !spellings || spellings->empty()) return;
  std::set<std::uint32_t> alive;
  for (const db::Database* other : db::Database::all())
    alive.insert(numberOf(*other));
  Kept& k = kept();
  std::lock_guard lock(k.mutex);
  std::erase_if(k.byDrawing, [&](const auto& entry) { return !alive.contains(entry.first); });
  k.byDrawing[number] = std::move(spellings);
}

std::shared_ptr<const RawSpellings> rawSpellingsOf(const db::Database& db) {
  Kept& k = kept();
  std::lock_guard lock(k.mutex);
  auto found = k.byDrawing.find(numberOf(db));
  return found == k.byDrawing.end() ? nullptr : found->second;
}

}  // namespace host::dxf
