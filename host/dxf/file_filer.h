// The DXF filer of a drawing file: objects read their groups from the tag decoder with
// handles turned into ids, and write theirs to the tag writer with ids turned into handles.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/db/filer.h"
#include "host/db/proxy_object.h"
#include "host/dxf/tag_decoder.h"
#include "host/dxf/tag_writer.h"
#include "host/dxf/zeroed_allocator.h"

namespace host::dxf {

// What a record carries besides its own fields: its handle, owner, persistent reactors,
// extension dictionary and extended data. The input filer collects these as it meets them.
struct RecordFrame {
  db::Handle handle;
  bool hasHandle = false;
  db::ObjectId owner;
  bool hasOwner = false;
  db::ObjectId extensionDictionary;
  std::vector<db::ObjectId> reactors;
  db::TypedValues xdata;  // with its 1001 groups
};

// Which objects a save writes, by slot (1: written); made fresh for each save, all zeros.
using WrittenSlots = std::vector<char, ZeroedAllocator<char>>;

class FileFiler : public db::DxfFiler, public db::FlatPointSource {
 public:
  // Input: groups of one record at a time from decoder, references resolved against db
  // (reserving the handles of objects not read yet).
  FileFiler(db::Database& db, TagDecoder& decoder);
  // Output: groups to writer; `written` (by slot, may be null) tells which objects the file
  // holds, and references to any other object are written as null handles.
  FileFiler(const db::Database& db, TagWriter& writer, const WrittenSlots* written);

  Kind kind() const override { return Kind::kFile; }
  db::Database* database() const override { return db_; }

  void write(const db::TypedValue& value) override;
  void writeString(int code, std::string_view s) override;
  void writeDouble(int code, double d) override;
  void writeInt(int code, std::int64_t i) override;
  // Without Z where the record kind holds the group flat.
  void writePoint(int code, const geom::Point3d& p) override;
  // The object's handle when the file holds it, a null handle otherwise.
  void writeId(int code, db::ObjectId id) override;
  void write2d(int code, const geom::Point3d& p) override;
  // The kind of the record being written (its flat point groups, VPORT 10-15, ..., go out
  // without Z) or read (after begin(); a DIMSTYLE's text style may be named, not pointed to).
  void setRecordKind(const char* dxfName);

  // Input of one record: begin() after its group 0 starts a fresh frame with the group code
  // that carries the record's own handle (5, or 105 for DIMSTYLE); next() then gives the
  // record's groups up to the next group 0, taking the frame's groups on the way (the
  // handle, 102 {ACAD_REACTORS / {ACAD_XDICTIONARY blocks, the owner 330 before any
  // subclass marker, and everything from 1001 on). An embedded object (from a 101 group to
  // the next subclass marker) is not the record's own and is left out. An MTEXT's text
  // pieces come as one group.
  void begin(int handleCode = 5);
  bool next(db::TypedValue& value) override;
  void pushBack(const db::TypedValue& value) override;
  bool lastPointHadZ() const override;
  // Skips the rest of the record (the frame is still collected).
  void skipRest();
  // Whether the file ended inside the record (no group 0 followed it).
  bool reachedEnd() const { return reachedEnd_; }
  const RecordFrame& frame() const { return frame_; }
  // Line of the group last read (for messages).
  std::size_t line() const { return line_; }

  void reportError(const std::string& message) override;
  std::vector<std::string>& warnings() { return warnings_; }

  // The id a handle stands for in the database being read (null for a null handle).
  db::ObjectId resolve(db::Handle handle) { return resolveAt(handle, line_); }
  // The same for a reference met on `line`.
  db::ObjectId resolveAt(db::Handle handle, std::size_t line);
  // The line of the first reference to a handle that was not loaded when it was met (0 when
  // there was none).
  std::size_t firstReference(db::Handle handle) const;

 private:
  // Whether the record kind being written holds the point group without Z.
  bool isFlatPoint(int code) const;
  bool readRaw(db::TypedValue& value);
  // A reference written as a name: the record it names, or null with a warning.
  db::ObjectId resolveName(int code, const std::string& name);
  void readBraceGroup(const std::string& name);
  void readXData();
  // Joins an MTEXT's text pieces (3..., then 1) as the file holds them, then decodes them: the
  // one group the pieces make, 1 (or 3 when no group 1 ends them).
  void joinText(db::TypedValue& value);

  db::Database* db_;
  const char* recordKind_ = "";
  // Which of the point groups 10 to 15 the record kind writes without Z (bit code - 10), and
  // the same for the kinds met last (records of a few kinds alternate).
  unsigned flatPoints_ = 0;
  struct KnownKind {
    const char* name = nullptr;
    unsigned flatPoints = 0;
  };
  std::array<KnownKind, 8> knownKinds_{};
  std::size_t nextKnown_ = 0;
  TagDecoder* decoder_ = nullptr;
  TagWriter* writer_ = nullptr;
  std::vector<std::string> textPieces_;  // an MTEXT's text pieces written so far
  const WrittenSlots* written_ = nullptr;
  RecordFrame frame_;
  int handleCode_ = 5;
  bool sawMarker_ = false;
  bool ended_ = false;
  bool reachedEnd_ = false;
  db::TypedValue pending_;
  bool hasPending_ = false;
  std::size_t line_ = 0;
  std::vector<std::string> warnings_;
  std::unordered_map<std::uint64_t, std::size_t> forwardReferences_;
};

}  // namespace host::dxf
