// Making the plain entities of the ENTITIES section on the threads that decode it: a thread
// builds a record of its piece when the result is sure to be what the reading thread makes of
// it, given the tables as they stood when the section began; any other record is left to the
// reading thread, tag by tag.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/db/database.h"
#include "host/db/object.h"
#include "host/db/symbol_table.h"
#include "host/db/typed_value.h"

namespace host::db {
struct ClassInfo;
}

namespace host::dxf {

class TagDecoder;

struct DecodedTag {
  db::TypedValue value;
  std::size_t line = 0;
  bool pointHadZ = false;
  bool guessFailed = false;  // decoding its string found the guessed cp949 wrong
};

// A record a decoding thread built: its object with every field read, and the frame groups
// the reading thread still resolves (the owner's handle) and applies.
struct BuiltRecord {
  std::size_t firstTag = 0;  // the record's group 0 among its piece's tags
  std::size_t endTag = 0;    // where the reading goes on (the record's other tags are not kept)
  std::size_t line = 0;      // of its group 0
  std::unique_ptr<db::DbObject> object;
  db::Handle handle;
  bool hasHandle = false;
  db::Handle owner;
  bool hasOwner = false;
  std::size_t ownerLine = 0;  // of the owner's group, for a reference to a missing object
};

class RecordBuilder {
 public:
  // Takes the layer, linetype, text style and block records of db as they stand (on the
  // reading thread, before the decoding threads start).
  explicit RecordBuilder(const db::Database& db);

  // Builds the record whose group 0 is head from the groups the decoder gives next, up to the
  // following group 0, into out (all but its place among the piece's tags). False leaves it to
  // the reading thread, with the decoder anywhere in the record: kinds other than LINE, ARC,
  // CIRCLE, POINT, ELLIPSE, LWPOLYLINE, TEXT and INSERT, grids (an INSERT with columns or
  // rows), a fault, strings decoded on a failed code page guess, reactors, extension
  // dictionaries, embedded objects, extended data, references other than the owner, and names
  // the tables did not hold.
  bool build(const DecodedTag& head, TagDecoder& decoder, BuiltRecord& out) const;

 private:
  // A table's names, found without regard to case: open addressing in a power of two of
  // slots, each keeping its name's hash (looked up once or more for every record built).
  class Names {
   public:
    // Keeps the first record of a name.
    void add(const std::vector<std::pair<std::string, db::ObjectId>>& records);
    db::ObjectId find(std::string_view name) const;

   private:
    struct Slot {
      std::size_t hash = 0;
      std::string name;
      db::ObjectId id;  // null: a free slot
    };
    std::vector<Slot> slots_;
  };
  enum Table { kLayers, kLinetypes, kTextStyles, kBlocks, kTables };
  // A kind built here, and the groups of its own that name a table record.
  struct Kind {
    std::string_view name;
    const db::ClassInfo* info = nullptr;
    bool styled = false;  // 7: a text style
    bool insert = false;  // 2: a block; columns or rows make it a grid (not built here)
  };

  class Filer;

  // The record of a name in one of the tables taken; null when the table lacked it.
  db::ObjectId recordNamed(Table table, const db::TypedValue& name) const;
  const Kind* kindNamed(std::string_view name) const;

  Names names_[kTables];
  std::vector<Kind> kinds_;
};

}  // namespace host::dxf
