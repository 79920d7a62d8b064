/*
 * Carries one record's groups between database objects and the tag stream, in whichever direction
 * the constructor set up. With a writer, ids go out as handles and points as flat or full groups;
 * without one, the write methods do nothing. With a decoder, the caller runs begin(), sets the
 * record kind, then calls next() until it returns false. Each group comes through readRaw(), which
 * stops before group 0 and turns references into ids, while next() diverts the frame's groups into
 * frame_. The record kind matters in both directions, since it decides flat points, text joining
 * and named text styles.
 */
#include "host/dxf/file_filer.h"

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/tables.h"

namespace host::dxf {

FileFiler::FileFiler(db::Database& db, TagDecoder& decoder) : db_(&db), decoder_(&decoder) {}

// The const is cast away because reading and writing share one db_ pointer; the write methods here
// only peek at objects through it.
FileFiler::FileFiler(const db::Database& db, TagWriter& writer, const WrittenSlots* written)
    : db_(const_cast<db::Database*>(&db)), writer_(&writer), written_(written) {}

void FileFiler::write(const db::TypedValue& value) {
  if (!writer_) return;
  if (const auto* id = std::get_if<db::ObjectId>(&value.value)) {
    writeId(value.code, *id);
  } else if (std::holds_alternative<std::monostate>(value.value)) {
    // A field with no value yet still writes its group, as an empty string.
    writer_->writeString(value.code, "");
  } else if (const auto* point = std::get_if<geom::Point3d>(&value.value)) {
    writePoint(value.code, *point);
  } else {
    writer_->write(value);
  }
}

void FileFiler::writeString(int code, std::string_view s) {
  if (!writer_) return;
  // Pieces under code 3 only collect here; the group 1 is what sends them, so the last piece of a
  // text has to come under code 1.
  if ((code == 3 || code == 1) && keepsTextRaw(recordKind_)) {
    // An MTEXT's pieces go out together, so that a text its file cut elsewhere keeps its cuts.
    textPieces_.emplace_back(s);
    if (code == 1) {
      writer_->writeTextPieces(textPieces_);
      textPieces_.clear();
    }
    return;
  }
  writer_->writeString(code, s);
}

void FileFiler::writeDouble(int code, double d) {
  if (writer_) writer_->writeDouble(code, d);
}

void FileFiler::writeInt(int code, std::int64_t i) {
  if (writer_) writer_->writeInt(code, i);
}

bool FileFiler::isFlatPoint(int code) const {
  // Codes 10 to 15 are answered from the mask setRecordKind() prepared, code 11 from bit 1 for
  // instance; other codes are looked up by kind each time.
  return code >= 10 && code <= 15 ? (flatPoints_ >> (code - 10) & 1) != 0
                                  : db::isFlatPointGroup(recordKind_, code);
}

void FileFiler::writePoint(int code, const geom::Point3d& p) {
  if (writer_) writer_->writePoint(code, p, !isFlatPoint(code));
}

void FileFiler::writeId(int code, db::ObjectId id) {
  if (!writer_) return;
  db::Handle h;
  const db::DbObject* o = db_->peek(id);
  // A slot beyond the end of the vector counts as not written, so its reference goes out as a null
  // handle too.
  const bool inFile = o && !o->isErased() &&
                      (!written_ || (id.slot() < written_->size() && (*written_)[id.slot()]));
  if (inFile) h = o->handle();
  writer_->writeHandle(code, h);
}

void FileFiler::setRecordKind(const char* dxfName) {
  // Pointers are compared, not text, and the pointer is kept, so the name has to outlive the
  // filer's use of it.
  if (dxfName == recordKind_) return;
  recordKind_ = dxfName;
  if (!writer_) return;
  // Kind names are the classes' own strings: the same kind comes back under the same pointer.
  for (const KnownKind& known : knownKinds_) {
    if (known.name == dxfName) {
      flatPoints_ = known.flatPoints;
      return;
    }
  }
  flatPoints_ = 0;
  for (int code = 10; code <= 15; ++code)
    if (db::isFlatPointGroup(dxfName, code)) flatPoints_ |= 1u << (code - 10);
  // Entries are refilled in turn: with eight places, the ninth different kind overwrites the
  // first, which is simply worked out again when it returns.
  knownKinds_[nextKnown_++ % knownKinds_.size()] = {dxfName, flatPoints_};
}

void FileFiler::write2d(int code, const geom::Point3d& p) {
  if (writer_) writer_->writePoint(code, p, false);
}

db::ObjectId FileFiler::resolveAt(db::Handle handle, std::size_t line) {
  if (handle.isNull()) return db::ObjectId();
  db::ObjectId id = db_->idFromHandle(handle);
  if (!id.isNull()) return id;
  // emplace leaves an existing entry alone, so the line kept for a handle is that of its first
  // unresolved reference.
  forwardReferences_.emplace(handle.value, line);
  return db_->reserveHandle(handle);
}

std::size_t FileFiler::firstReference(db::Handle handle) const {
  auto it = forwardReferences_.find(handle.value);
  return it == forwardReferences_.end() ? 0 : it->second;
}

// Clears the record kind as well, so setRecordKind() has to follow it. Warnings and forward
// references are not reset: they gather over all the records read.
void FileFiler::begin(int handleCode) {
  frame_ = RecordFrame();
  handleCode_ = handleCode;
  sawMarker_ = false;
  ended_ = false;
  reachedEnd_ = false;
  hasPending_ = false;
  recordKind_ = "";
  flatPoints_ = 0;
}

bool FileFiler::readRaw(db::TypedValue& value) {
  if (!decoder_) return false;
  if (!decoder_->next(value, &line_)) {
    // A decoder that stopped on an error does not count as the end of the file.
    reachedEnd_ = !decoder_->error();
    return false;
  }
  if (value.code == 0) {
    // The group 0 opens the next record, so it goes back for whoever reads that record's start.
    decoder_->pushBack(std::move(value), line_);
    return false;
  }
  if (db::isReferenceCode(value.code)) {
    if (const auto* h = std::get_if<db::Handle>(&value.value))
      value.value = resolve(*h);
    else if (const auto* name = std::get_if<std::string>(&value.value))
      value.value = resolveName(value.code, *name);
  }
  return true;
}

db::ObjectId FileFiler::resolveName(int code, const std::string& name) {
  db::ObjectId id;
  // Only a DIMSTYLE's 340 is looked up by name, among the text styles; a name in any other
  // reference gives a null id and the warning.
  if (code == 340 && sameIgnoringAsciiCase(recordKind_, "DIMSTYLE"))
    id = db_->findRecord(db::Database::kTextStyleTable, name);
  if (id.isNull()) {
    warnings_.push_back("DXF " + std::to_string(line_) + "행: 그룹 코드 " + std::to_string(code) +
                        "의 값 " + quotedFound(name) +
                        "이 핸들도, 찾을 수 있는 이름도 아니어서 지웠습니다");
  }
  return id;
}

void FileFiler::readBraceGroup(const std::string& name) {
  bool reactors = name == "{ACAD_REACTORS";
  bool xdict = name == "{ACAD_XDICTIONARY";
  db::TypedValue v;
  // Blocks with other {ACAD_ names are read through and dropped. Running out of groups before the
  // closing 102 ends the record.
  while (readRaw(v)) {
    if (v.code == 102) return;  // the closing "}"
    if (!v.isId()) continue;
    if (reactors) frame_.reactors.push_back(v.id());
    if (xdict) frame_.extensionDictionary = v.id();
  }
  ended_ = true;
}

void FileFiler::readXData() {
  db::TypedValue v;
  while (readRaw(v))
    frame_.xdata.push_back(std::move(v));
  ended_ = true;
}

bool FileFiler::next(db::TypedValue& value) {
  // A pushed back group has already passed the frame checks below, so it is returned without
  // repeating them.
  if (hasPending_) {
    value = std::move(pending_);
    hasPending_ = false;
    return true;
  }
  while (!ended_) {
    if (!readRaw(value)) {
      ended_ = true;
      return false;
    }
    // Only the first such group is the record's own handle; a later one with the same code goes to
    // the object as data.
    if (value.code == handleCode_ && !frame_.hasHandle && value.isHandle()) {
      frame_.handle = value.handle();
      frame_.hasHandle = true;
      continue;
    }
    // Taking the whole block here keeps the 330 groups inside {ACAD_REACTORS from being mistaken
    // for the owner below.
    if (value.code == 102 && value.isString() && value.str().starts_with("{ACAD_")) {
      readBraceGroup(value.str());
      continue;
    }
    if (value.code == 330 && !sawMarker_ && !frame_.hasOwner) {
      frame_.owner = value.id();
      frame_.hasOwner = true;
      continue;
    }
    if (value.code == 101) {
      // An embedded object: its groups run to the next subclass marker.
      while (readRaw(value) && value.code != 100 && value.code != 1001) {
      }
      if (value.code != 100 && value.code != 1001) {
        ended_ = true;
        return false;
      }
      // The group that stopped the skip goes back to the decoder so that the next turn of the loop
      // treats it normally, as a marker or as the start of extended data.
      decoder_->pushBack(std::move(value), line_);
      continue;
    }
    if (value.code == 1001) {
      frame_.xdata.push_back(std::move(value));
      readXData();
      return false;
    }
    if ((value.code == 3 || value.code == 1) && value.isString() && keepsTextRaw(recordKind_))
      joinText(value);
    if (value.code == 100) sawMarker_ = true;
    return true;
  }
  return false;
}

// The raw bytes are joined before decoding, so a character whose bytes are cut between two pieces
// reaches the decoder whole. The lengths of all pieces but the last go along: "abc" (3), "de" (3),
// "f" (1) give "abcdef", lengths 3 and 2, and code 1.
void FileFiler::joinText(db::TypedValue& value) {
  std::string raw = std::get<std::string>(std::move(value.value));
  int code = value.code;
  std::vector<std::size_t> pieces;
  std::size_t pieceStart = 0;
  db::TypedValue piece;
  while (code == 3 && readRaw(piece)) {
    if ((piece.code != 3 && piece.code != 1) || !piece.isString()) {
      // This group has been through readRaw() already; a reference turned into an id is neither a
      // handle nor a string any more, so the second pass leaves it as it is.
      decoder_->pushBack(std::move(piece), line_);
      break;
    }
    pieces.push_back(raw.size() - pieceStart);
    pieceStart = raw.size();
    raw += piece.str();
    code = piece.code;
  }
  std::string text;
  decoder_->decodeKeptText(raw, std::move(pieces), text);
  value = db::TypedValue(code, std::move(text));
}

// There is room for one group: a second call before next() replaces the first.
void FileFiler::pushBack(const db::TypedValue& value) {
  pending_ = value;
  hasPending_ = true;
}

bool FileFiler::lastPointHadZ() const {
  return decoder_ == nullptr || decoder_->lastPointHadZ();
}

void FileFiler::skipRest() {
  db::TypedValue v;
  while (next(v)) {
  }
}

void FileFiler::reportError(const std::string& message) {
  warnings_.push_back("DXF " + std::to_string(line_) + "행: " + message);
}

}  // namespace host::dxf
