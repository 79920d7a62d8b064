// The material table of a reinforced-concrete drawing: the prepared table drawing inserted at
// the origin for the sheet and scale, and the chosen grades written into its cells. The last
// choices are kept in SRC.DAT in the Info folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::structure {

// SRC.DAT: 64 bytes, little-endian.
struct RcSectionRecord {
  static constexpr std::size_t kSize = 64;
  static constexpr int kIndexCount = 22;
  std::string t1, t2, p3;                         // up to 5, 5 and 7 characters
  std::array<std::int16_t, kIndexCount> index{};  // C1 ... P2 in file order

  // The record's bytes. Given the bytes it was read from, a text that reads as it did keeps its
  // bytes there (a stray byte stays where it was).
  std::string toBytes(const std::string& was = {}) const;
  // The characters of the texts that code page 949, the record's coding, cannot hold (a text
  // that reads as its field of `was` did holds none).
  std::vector<char32_t> unholdable(const std::string& was = {}) const;
  // False, the record unchanged, unless `bytes` holds exactly one record. Texts end at their
  // first zero or at their field's end.
  bool fromBytes(const std::string& bytes);
};

// The index tiles of the record in file order and the entries each offers.
struct RcIndexTile {
  const char* key;
  const char* const* entries;
  int count;
};
const RcIndexTile& rcIndexTileAt(int i);
// The entry an index shows; "" for an index outside its list.
std::string rcIndexText(int tile, int index);

// flag 0 the reinforced-concrete table, 1 also the steel-reinforced one beside it.
void RcSectionTable(int flag);
// The 25 cell texts for k = scale / 100 and the sheet factor f.
void DrawRcSectionTexts(double k, double f);

}  // namespace qv::structure
