#include "host/dxf/dxf_reader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "host/base/ascii_case.h"
#include "host/db/block_cycles.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/complex_entity.h"
#include "host/db/dictionary.h"
#include "host/db/dimension.h"
#include "host/db/entity.h"
#include "host/db/list_filer.h"
#include "host/db/minsert.h"
#include "host/db/object_factory.h"
#include "host/db/object_pool.h"
#include "host/db/proxy_object.h"
#include "host/db/undo_journal.h"
#include "host/dxf/file_filer.h"
#include "host/dxf/raw_spellings.h"
#include "host/dxf/read_ahead.h"
#include "host/dxf/record_builder.h"
#include "host/dxf/table_kinds.h"
#include "host/dxf/tag_writer.h"
#include "host/os/atomic_file.h"
#include "host/os/process.h"

namespace host::dxf {

namespace {

using db::ObjectId;
using db::TypedValue;

// The fewest bytes an entity record of a large file takes (its name, handle, owner, layer and
// subclass markers), and the most entities room is made for ahead.
constexpr std::size_t kSmallestEntityBytes = 96;
constexpr std::size_t kMostReserved = std::size_t(1) << 24;
// The end of a large file whose objects come from blocks not warmed ahead.
constexpr std::size_t kColdTail = std::size_t(8) << 20;

// Header variables the host works out again from the drawing.
bool isDerivedHeaderVariable(std::string_view name) {
  for (const char* derived : {"EXTMIN", "EXTMAX", "PEXTMIN", "PEXTMAX"})
    if (sameIgnoringAsciiCase(name, derived)) return true;
  return false;
}

// Where a drawing's bytes come from: memory, or a file read in pieces.
struct Input {
  std::string_view bytes;
  std::filesystem::path path;  // streamed when set
  std::size_t size = 0;        // of the file
  ReadOptions options;

  // The threads that decode the ENTITIES section (none: it is read on this one).
  unsigned decodingThreads() const {
    if (size < options.threadedFrom) return 0;
    if (options.threads) return options.threads;
    // Two cores go to this thread and the one cutting the text; past six the threads wait on
    // one another more than they gain.
    const unsigned cores = os::usableCores();
    return cores < 2 ? 0 : std::clamp(cores - 2, 2u, 6u);
  }

  ByteSource fileSource() const {
    auto file = std::make_shared<ReadAhead>(std::fopen(path.c_str(), "rb"));
    return [file](char* out, std::size_t capacity) { return file->read(out, capacity); };
  }
  std::unique_ptr<TagReader> reader() const {
    return path.empty() ? std::make_unique<TagReader>(bytes)
                        : std::make_unique<TagReader>(fileSource());
  }
  std::unique_ptr<TagDecoder> decoder() const {
    return path.empty() ? std::make_unique<TagDecoder>(bytes)
                        : std::make_unique<TagDecoder>(fileSource());
  }
};

class DocumentReader {
 public:
  // latin1: read the strings as ANSI_1252 whatever the header says of the code page.
  explicit DocumentReader(Input input, bool latin1 = false)
      : input_(std::move(input)),
        db_(std::make_unique<db::Database>(false)),
        spellings_(std::make_shared<RawSpellings>()),
        decoderHolder_(input_.decoder()),
        decoder_(*decoderHolder_),
        filer_(*db_, decoder_),
        latin1_(latin1) {
    decoder_.setRawSpellings(spellings_.get());
  }

  ReadResult run();
  // The file names no code page and holds strings that are not cp949: read it again as latin1.
  bool needsLatin1() const { return needsLatin1_; }

 private:
  // Tags.
  bool next(TypedValue& v);
  bool fail(std::string message, std::size_t line = 0);
  // A fault of the decoder, or else `message` for a file that ends too early.
  bool failAtEnd(std::string message);
  // The next record's group 0; false (with an error) when the section ends without ENDSEC.
  bool nextRecord(std::string& name);
  // Skips the groups up to the next group 0.
  void skipGroups();

  bool readHeader();
  bool readClasses();
  bool readTables();
  bool readTable();
  bool readBlocks();
  bool readEntities();
  bool readObjects();
  // ACDSDATA: kept in the database's data storage; at the end each record's entity handle
  // becomes an id (records of entities the file lacks are dropped).
  bool readDataStorage();
  void resolveDataStorage();
  bool skipSection();

  // Reads one entity whose group 0 was just read and adds it to `block` (ENTITIES: model
  // space, or paper space by group 67, whatever owner it names). The sub-entities of a
  // POLYLINE or an INSERT follow it.
  bool readEntity(const std::string& name, ObjectId block);
  // Layer "0" and linetype BYLAYER, looked up once per section of entities (reading them
  // changes neither table's records of those names).
  void lookUpDefaults();
  struct Defaults {
    ObjectId layerZero, byLayer;
  } defaults_;
  bool readInsert(ObjectId block);
  // Adds an entity read with its frame, then its sub-entities.
  bool placeEntity(std::unique_ptr<db::DbObject> object, ObjectId block, RecordFrame frame,
                   ObjectId* placed = nullptr);
  // Adds an entity of the ENTITIES section a decoding thread built.
  bool placeBuilt(BuiltRecord& built);
  // Reads the record into object, giving its frame; false on a fault in the file.
  bool readRecord(db::DbObject& object, int handleCode = 5);
  // A module's object: read from its groups, or kept as a proxy of them when its own reading
  // asks for that or fails (nothing of the record is lost).
  bool readCustomObject(const std::string& name, const db::ClassInfo& info,
                        std::unique_ptr<db::DbObject>& object);
  // After a record's groups: false, with the error, when the decoder failed or the file ended
  // inside the record.
  bool recordEnded(std::string_view name);
  // The encoding of the strings once the header has named the version and code page.
  void chooseEncoding();
  // Adds an object read from the file under the handle of its frame (a new one, with a
  // warning, when an object read before holds it), with the frame's reactors, extension
  // dictionary and extended data; null (with an error) when it cannot be added.
  ObjectId addRead(std::unique_ptr<db::DbObject> object, ObjectId owner, const RecordFrame& f);
  // The handle itself, or null (a new handle is given) when an object read before holds it.
  db::Handle unusedHandle(db::Handle handle);
  void applyFrame(ObjectId id, const RecordFrame& f);
  // Files without $HANDSEED: handles given while reading start above the largest in the file.
  void seedHandlesFromFile();
  void skipRecord(const std::string& name, const char* what);
  const db::ClassInfo* classOf(const std::string& name);
  // What the file says of a class the host does not know.
  db::ProxyClass proxyClassOf(const std::string& name) const;

  bool finish();
  // A file whose ENTITIES section held records is refused when neither space kept one.
  bool checkSpacesHold();
  // References to objects the file does not hold are cleared, with a warning.
  void clearDanglingReferences();
  // Inserts of blocks the file does not define get an empty definition, with a warning.
  void defineMissingBlocks();
  void claimSharedPictureBlocks();
  void warn(std::size_t line, const std::string& message);

  Input input_;
  std::unique_ptr<db::Database> db_;
  // How the file spelled strings the writer would spell otherwise, kept with the drawing.
  std::shared_ptr<RawSpellings> spellings_;
  // The tables as the ENTITIES section found them, for its decoding threads (which the
  // decoder, destroyed first, stops).
  std::unique_ptr<RecordBuilder> builder_;
  std::unique_ptr<TagDecoder> decoderHolder_;
  TagDecoder& decoder_;
  FileFiler filer_;
  std::size_t line_ = 0;
  std::size_t recordLine_ = 0;  // of the group 0 of the record being read
  std::optional<DxfError> error_;
  std::vector<std::string> warnings_;
  std::vector<std::string> objectErrors_;
  std::string acadVersion_, codePage_;
  std::optional<db::Handle> handleSeed_;
  bool defaultsMade_ = false;
  std::unordered_set<std::uint64_t> skippedHandles_;
  std::map<std::string, std::size_t> skippedKinds_;
  std::unordered_map<std::string, const db::ClassInfo*> classes_;
  std::unordered_map<std::string, db::ProxyClass> fileClasses_;     // by DXF name, from CLASSES
  std::vector<std::pair<ObjectId, std::size_t>> unresolvedBlocks_;  // inserts and their line
  std::vector<ObjectId> dimensions_;                                // in the file's order
  std::vector<std::size_t> dataStorageLines_;                       // of each ACDSDATA record
  bool latin1_ = false;
  bool needsLatin1_ = false;
  // ENTITIES: its records, and those that named an owner other than their space.
  std::size_t sectionEntities_ = 0, strayOwners_ = 0;
  std::size_t entitiesLine_ = 0, strayOwnerLine_ = 0;
  std::size_t duplicateHandles_ = 0;
  // A large file makes objects faster than the kernel clears memory for them: blocks are
  // warmed ahead until its last few megabytes.
  std::optional<db::WarmObjectPool> warmPool_;
};

void DocumentReader::warn(std::size_t line, const std::string& message) {
  warnings_.push_back(line ? "DXF " + std::to_string(line) + "행: " + message : "DXF: " + message);
}

void DocumentReader::chooseEncoding() {
  if (latin1_) {
    decoder_.setEncoding(Encoding::kLatin1);
    return;
  }
  Encoding encoding = encodingForFile(acadVersion_, codePage_);
  decoder_.setEncoding(encoding);
  std::string_view page = codePage_;
  while (!page.empty() && page.back() == ' ')
    page.remove_suffix(1);
  decoder_.setGuessing(encoding == Encoding::kCp949 &&
                       (page.empty() || sameIgnoringAsciiCase(page, "UNDEFINED")));
}

bool DocumentReader::next(TypedValue& v) {
  if (decoder_.next(v, &line_)) return true;
  if (decoder_.error()) error_ = decoder_.error();
  return false;
}

bool DocumentReader::recordEnded(std::string_view name) {
  if (decoder_.error()) {
    error_ = decoder_.error();
    return false;
  }
  if (filer_.reachedEnd()) {
    return fail("파일이 " + std::string(name) + " 레코드 중간에서 끝납니다 (잘린 파일입니다)",
                decoder_.nextLine());
  }
  return true;
}

bool DocumentReader::fail(std::string message, std::size_t line) {
  if (!error_) error_ = DxfError{line ? line : line_, std::move(message)};
  return false;
}

bool DocumentReader::failAtEnd(std::string message) {
  if (decoder_.error()) {
    error_ = decoder_.error();
    return false;
  }
  // The line after the last one of the file.
  return fail(std::move(message), decoder_.nextLine());
}

bool DocumentReader::nextRecord(std::string& name) {
  TypedValue v;
  if (!next(v)) return failAtEnd("ENDSEC가 없습니다");
  if (v.code != 0) {
    return fail("그룹 코드 0이 필요한 자리에 그룹 코드 " + std::to_string(v.code) + "가 있습니다");
  }
  if (v.str() == "SECTION" || v.str() == "EOF") return fail("ENDSEC가 없습니다");
  name = v.str();
  recordLine_ = line_;
  return true;
}

void DocumentReader::skipGroups() {
  filer_.begin();
  filer_.skipRest();
}

void DocumentReader::skipRecord(const std::string& name, const char* what) {
  filer_.begin(name == "DIMSTYLE" ? 105 : 5);
  filer_.skipRest();
  if (filer_.frame().hasHandle) skippedHandles_.insert(filer_.frame().handle.value);
  ++skippedKinds_[std::string(what) + " " + name];
}

const db::ClassInfo* DocumentReader::classOf(const std::string& name) {
  auto it = classes_.find(name);
  if (it != classes_.end()) return it->second;
  const db::ClassInfo* info = db::ObjectFactory::instance().find(name);
  classes_.emplace(name, info);
  return info;
}

db::ProxyClass DocumentReader::proxyClassOf(const std::string& name) const {
  auto it = fileClasses_.find(name);
  if (it != fileClasses_.end()) return it->second;
  return db::ProxyClass{name, name, ""};
}

// ---------------------------------------------------------------------------------------------

ReadResult DocumentReader::run() {
  ReadResult result;
  if (input_.decodingThreads()) warmPool_.emplace();
  db_->undo().setRecording(false);
  db_->setIndexing(false);
  chooseEncoding();
  bool ok = true;
  while (ok) {
    TypedValue v;
    if (!next(v)) {
      ok = failAtEnd("EOF가 없습니다");
      break;
    }
    if (v.code == 0 && v.str() == "EOF") break;
    if (v.code != 0 || v.str() != "SECTION") {
      ok = fail("SECTION 또는 EOF가 필요합니다 " + quotedFound(v.isString() ? v.str() : ""));
      break;
    }
    if (!next(v)) {
      ok = failAtEnd("섹션 이름이 필요합니다");
      break;
    }
    if (v.code != 2) {
      ok = fail("섹션 이름이 필요합니다");
      break;
    }
    const std::string name = v.str();
    if (name == "HEADER")
      ok = readHeader();
    else if (name == "CLASSES")
      ok = readClasses();
    else if (name == "TABLES")
      ok = readTables();
    else if (name == "BLOCKS")
      ok = readBlocks();
    else if (name == "ENTITIES")
      ok = readEntities();
    else if (name == "OBJECTS")
      ok = readObjects();
    else if (name == "ACDSDATA")
      ok = readDataStorage();
    else
      ok = skipSection();
  }
  if (decoder_.guessFailed()) {
    needsLatin1_ = true;
    return result;
  }
  if (ok) ok = finish();
  if (ok) {
    bool recording = db_->undo().isRecording();
    db_->undo().setRecording(false);
    for (std::string& message : db::breakInsertCycles(*db_))
      warnings_.push_back(std::move(message));
    db_->undo().setRecording(recording);
    ok = checkSpacesHold();
  }
  if (strayOwners_) {
    warn(strayOwnerLine_,
         "ENTITIES 섹션의 엔티티 " + std::to_string(strayOwners_) +
             "개가 모델 공간도 도면 공간도 아닌 소유자를 가리켜 그 공간에 두었습니다");
  }
  if (duplicateHandles_ > 20) {
    warn(0, "그 밖에 두 번 쓰인 핸들 " + std::to_string(duplicateHandles_ - 20) +
                "개에 새 핸들을 주었습니다");
  }
  for (const auto& [kind, count] : skippedKinds_)
    warnings_.push_back("알 수 없는 " + kind + " " + std::to_string(count) + "개를 건너뛰었습니다");
  warnings_.insert(warnings_.end(), filer_.warnings().begin(), filer_.warnings().end());
  result.warnings = std::move(warnings_);
  result.objectErrors = std::move(objectErrors_);
  if (!ok || error_) {
    result.error = error_ ? *error_ : DxfError{line_, "파일을 읽지 못했습니다"};
    return result;
  }
  keepRawSpellings(*db_, std::move(spellings_));
  result.db = std::move(db_);
  return result;
}

bool DocumentReader::skipSection() {
  TypedValue v;
  while (next(v)) {
    if (v.code != 0) continue;
    if (v.str() == "ENDSEC") return true;
    if (v.str() == "SECTION" || v.str() == "EOF") return fail("ENDSEC가 없습니다");
  }
  return failAtEnd("ENDSEC가 없습니다");
}

bool DocumentReader::readDataStorage() {
  db::DataStorage& storage = db_->dataStorage();
  storage.clear();
  dataStorageLines_.clear();
  TypedValue v;
  while (next(v)) {
    if (v.code != 0) {
      (storage.records().empty() ? storage.head() : storage.records().back().groups)
          .push_back(std::move(v));
      continue;
    }
    if (v.str() == "ENDSEC") return true;
    if (v.str() == "SECTION" || v.str() == "EOF") return fail("ENDSEC가 없습니다");
    storage.records().push_back({v.str(), {}});
    dataStorageLines_.push_back(line_);
  }
  return failAtEnd("ENDSEC가 없습니다");
}

void DocumentReader::resolveDataStorage() {
  std::vector<db::DataStorage::Record>& records = db_->dataStorage().records();
  std::vector<db::DataStorage::Record> kept;
  kept.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    bool dangling = false;
    for (TypedValue& g : records[i].groups) {
      if (g.code != 320 || !g.isHandle()) continue;
      const db::Handle h = g.handle();
      const ObjectId id = db_->idFromHandle(h);
      // A record of an object the file does not hold would point nowhere.
      if (!db_->peek(id)) {
        warn(i < dataStorageLines_.size() ? dataStorageLines_[i] : 0,
             "핸들 " + h.toHex() + "의 개체가 파일에 없어 그 ACDSRECORD를 지웠습니다");
        dangling = true;
        break;
      }
      g = TypedValue(320, id);
    }
    if (!dangling) kept.push_back(std::move(records[i]));
  }
  records = std::move(kept);
}

bool DocumentReader::readHeader() {
  TypedValue v;
  if (!next(v)) return failAtEnd("ENDSEC가 없습니다");
  while (true) {
    if (v.code == 0) {
      if (v.str() == "ENDSEC") return true;
      return fail("ENDSEC가 없습니다");
    }
    if (v.code != 9) {
      return fail("헤더 변수 이름(그룹 코드 9)이 필요한 자리에 그룹 코드 " +
                  std::to_string(v.code) + "가 있습니다");
    }
    std::string name = v.str();
    std::size_t nameLine = line_;
    if (!name.empty() && name[0] == '$') name.erase(0, 1);
    db::TypedValues values;
    bool more;
    // The extents are worked out again from the entities: an infinite one another writer left
    // there costs the drawing nothing.
    const bool derived = isDerivedHeaderVariable(name);
    decoder_.setAcceptNonFinite(derived);
    while ((more = next(v)) && v.code != 9 && v.code != 0)
      values.push_back(std::move(v));
    decoder_.setAcceptNonFinite(false);
    if (!more) return failAtEnd("ENDSEC가 없습니다");
    if (name.empty()) return fail("헤더 변수 이름이 비어 있습니다", nameLine);
    if (values.empty()) continue;
    if (derived && !std::all_of(values.begin(), values.end(), isFiniteValue)) {
      warn(nameLine, "헤더 변수 $" + name + "의 값이 유한한 수가 아니어서 건너뛰었습니다");
      continue;
    }
    db::HeaderVars& header = db_->header();
    if (sameIgnoringAsciiCase(name, "ACADVER") || sameIgnoringAsciiCase(name, "DWGCODEPAGE")) {
      (sameIgnoringAsciiCase(name, "ACADVER") ? acadVersion_ : codePage_) = values.front().str();
      chooseEncoding();
    }
    if (sameIgnoringAsciiCase(name, "HANDSEED")) {
      db::Handle seed = values.front().handle();
      handleSeed_ = seed;
      // File handles start below the seed: handles given while reading stay clear of them.
      db_->setHandleSeed(seed);
      header.set(name, TypedValue(5, seed.toHex()));
      continue;
    }
    if (values.size() == 1 && header.set(name, values.front()) == ErrorStatus::eOk) continue;
    header.setRaw(name, std::move(values));
  }
}

bool DocumentReader::readClasses() {
  std::string name;
  while (nextRecord(name)) {
    if (name == "ENDSEC") return true;
    if (name != "CLASS") return fail("CLASS가 필요합니다 " + quotedFound(name));
    filer_.begin(-1000);
    db::ProxyClass cls;
    TypedValue v;
    while (filer_.next(v)) {
      if (v.code == 1) cls.dxfName = v.str();
      if (v.code == 2) cls.className = v.str();
      if (v.code == 3) cls.appName = v.str();
    }
    if (!cls.dxfName.empty()) fileClasses_[cls.dxfName] = cls;
    if (decoder_.error()) return error_ = decoder_.error(), false;
  }
  return false;
}

bool DocumentReader::readTables() {
  seedHandlesFromFile();
  std::string name;
  while (nextRecord(name)) {
    if (name == "ENDSEC") return true;
    if (name != "TABLE") return fail("TABLE이 필요합니다 " + quotedFound(name));
    if (!readTable()) return false;
  }
  return false;
}

bool DocumentReader::readTable() {
  const std::size_t tableLine = line_;
  filer_.begin();
  std::string tableName;
  TypedValue v;
  while (filer_.next(v))
    if (v.code == 2 && tableName.empty()) tableName = v.str();
  if (!recordEnded("TABLE")) return false;
  const RecordFrame frame = filer_.frame();
  const TableKind* kind = tableKindByName(tableName);
  if (tableName.empty()) return fail("표 이름(그룹 코드 2)이 필요합니다", tableLine);

  ObjectId tableId;
  if (kind) {
    tableId = db_->tableId(kind->index);
    if (tableId.isNull()) {
      auto table = kind->make();
      tableId = addRead(std::move(table), ObjectId(), frame);
      if (tableId.isNull()) return false;
      db_->setTableId(kind->index, tableId);
    }
  } else {
    warnings_.push_back("DXF " + std::to_string(tableLine) + "행: 알 수 없는 표 " + tableName +
                        "를 건너뜁니다");
  }

  std::string name;
  while (nextRecord(name)) {
    if (name == "ENDTAB") {
      skipGroups();
      return !decoder_.error() || (error_ = decoder_.error(), false);
    }
    if (name == "TABLE" || name == "ENDSEC") return fail("ENDTAB이 없습니다");
    if (!kind) {
      skipRecord(name, "표");
      continue;
    }
    std::unique_ptr<db::DbObject> object;
    if (sameIgnoringAsciiCase(name, kind->name)) object = db::ObjectFactory::instance().make(name);
    auto* record = db::objectCast<db::SymbolTableRecord>(object.get());
    if (!record) {
      skipRecord(name, "표 항목");
      continue;
    }
    if (!readRecord(*record, name == "DIMSTYLE" ? 105 : 5)) return false;
    const RecordFrame& f = filer_.frame();
    // A shape file's text style (what complex linetypes point to) has no name; in other
    // tables a record without a name cannot be looked up and is left out.
    if (record->name().empty() && kind->index != db::Database::kTextStyleTable) {
      warn(line_, "이름이 없는 " + name + " 항목을 건너뛰었습니다");
      if (f.hasHandle) skippedHandles_.insert(f.handle.value);
      continue;
    }
    const std::string recordName = record->name();
    object.release();
    ObjectId id = attachRecord(*db_, tableId, std::unique_ptr<db::SymbolTableRecord>(record),
                               unusedHandle(f.handle));
    if (id.isNull())
      return fail(name + " 항목 " + quotedFound(recordName) + "을 추가하지 못했습니다");
    applyFrame(id, f);
  }
  if (!error_) fail("ENDTAB이 없습니다");
  return false;
}

bool DocumentReader::readCustomObject(const std::string& name, const db::ClassInfo& info,
                                      std::unique_ptr<db::DbObject>& object) {
  filer_.begin(5);
  filer_.setRecordKind(object->dxfName());
  db::TypedValues groups;
  TypedValue v;
  while (filer_.next(v))
    groups.push_back(std::move(v));
  filer_.skipRest();
  if (!recordEnded(name)) return false;
  db::ListFiler list(db_.get(), groups);
  object->dxfInFields(list);
  if (list.filerStatus() == ErrorStatus::eOk) return true;
  for (const std::string& e : list.errors()) {
    objectErrors_.push_back(e);
    warn(recordLine_, e.substr(std::min(e.find_first_not_of('\n'), e.size())));
  }
  db::ProxyClass cls = proxyClassOf(name);
  if (cls.appName.empty()) cls = {info.dxfName, info.className, info.appName};
  object = std::make_unique<db::ProxyObject>(std::move(cls));
  db::ListFiler kept(db_.get(), std::move(groups));
  object->dxfInFields(kept);
  return true;
}

bool DocumentReader::readRecord(db::DbObject& object, int handleCode) {
  filer_.begin(handleCode);
  filer_.setRecordKind(object.dxfName());
  object.dxfInFields(filer_);
  filer_.skipRest();
  return recordEnded(object.dxfName());
}

db::Handle DocumentReader::unusedHandle(db::Handle handle) {
  constexpr std::size_t kListed = 20;
  if (handle.isNull() || db_->idFromHandle(handle).isNull()) return handle;
  if (++duplicateHandles_ <= kListed)
    warn(recordLine_, "핸들 " + handle.toHex() + "이 두 번 쓰여 뒤의 개체에 새 핸들을 주었습니다");
  return db::Handle();
}

ObjectId DocumentReader::addRead(std::unique_ptr<db::DbObject> object, ObjectId owner,
                                 const RecordFrame& f) {
  ObjectId id;
  if (db_->addObject(std::move(object), owner, id, unusedHandle(f.handle)) != ErrorStatus::eOk) {
    fail("개체를 추가하지 못했습니다");
    return {};
  }
  db_->peekMutable(id)->close();
  applyFrame(id, f);
  return id;
}

void DocumentReader::applyFrame(ObjectId id, const RecordFrame& f) {
  db::DbObject* o = db_->peekMutable(id);
  if (!o) return;
  if (!f.extensionDictionary.isNull()) o->setExtensionDictionary(f.extensionDictionary);
  if (!f.reactors.empty()) o->persistentReactors() = f.reactors;
  if (!f.xdata.empty()) o->xdata().mergeList(f.xdata);
}

void DocumentReader::seedHandlesFromFile() {
  if (handleSeed_) return;
  std::uint64_t largest = 0;
  // A second pass over the file.
  std::unique_ptr<TagReader> reader = input_.reader();
  RawTag tag;
  while (reader->next(tag)) {
    if (tag.code != 5 && tag.code != 105) continue;
    std::string_view text = tag.value;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
      text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
      text.remove_prefix(1);
    if (auto h = db::Handle::fromHex(text); h && h->value > largest) largest = h->value;
  }
  handleSeed_ = db::Handle(largest + 1);
  db_->setHandleSeed(*handleSeed_);
}

// ---------------------------------------------------------------------------------------------

void DocumentReader::lookUpDefaults() {
  defaults_.layerZero = db_->layerZero();
  defaults_.byLayer = db_->byLayerLinetype();
}

// R12 names the blocks of model and paper space $MODEL_SPACE and $PAPER_SPACE.
std::string spaceBlockName(const std::string& name) {
  if (sameIgnoringAsciiCase(name, "$MODEL_SPACE")) return "*Model_Space";
  if (sameIgnoringAsciiCase(name, "$PAPER_SPACE")) return "*Paper_Space";
  return name;
}

bool DocumentReader::readBlocks() {
  seedHandlesFromFile();
  if (!std::exchange(defaultsMade_, true)) db_->ensureDefaultRecords();
  lookUpDefaults();
  std::string name;
  while (nextRecord(name)) {
    if (name == "ENDSEC") return true;
    if (name != "BLOCK") return fail("BLOCK이 필요합니다 " + quotedFound(name));
    const std::size_t blockLine = line_;
    filer_.begin();
    std::string blockName, xrefPath, description;
    int flags = 0;
    geom::Point3d origin;
    TypedValue v;
    while (filer_.next(v)) {
      switch (v.code) {
        case 2:
          blockName = v.str();
          break;
        case 3:
          if (blockName.empty()) blockName = v.str();
          break;
        case 1:
          xrefPath = v.str();
          break;
        case 4:
          description = v.str();
          break;
        case 70:
          flags = int(v.integer());
          break;
        case 10:
          origin = v.point();
          break;
        default:
          break;
      }
    }
    if (!recordEnded("BLOCK")) return false;
    const RecordFrame frame = filer_.frame();
    if (blockName.empty()) return fail("블록 이름(그룹 코드 2)이 필요합니다", blockLine);

    auto* btr = db::objectCast<db::BlockTableRecord>(db_->peekMutable(frame.owner));
    if (btr && !sameIgnoringAsciiCase(btr->name(), blockName)) {
      // Some writers name another block's record: the block is the one its name says.
      warn(blockLine, "블록 " + blockName + "의 BLOCK이 블록 " + btr->name() +
                          "의 레코드를 가리켜 이름으로 찾았습니다");
      btr = nullptr;
    }
    if (!btr) blockName = spaceBlockName(blockName);
    ObjectId btrId = btr ? frame.owner : db_->findRecord(db::Database::kBlockTable, blockName);
    if (!btr && btrId.isNull()) {
      // R12 files have no BLOCK_RECORD table: the block makes its record.
      auto record = std::make_unique<db::BlockTableRecord>();
      record->setName(blockName);
      btrId = attachRecord(*db_, db_->blockTableId(), std::move(record), db::Handle());
    }
    btr = db::objectCast<db::BlockTableRecord>(db_->peekMutable(btrId));
    if (!btr) return fail("블록 " + blockName + "을 만들 수 없습니다", blockLine);
    btr->setFlags(flags);
    btr->setOrigin(origin);
    btr->setPathName(xrefPath);
    if (!description.empty()) btr->setDescription(description);
    btr->beginHandle = frame.handle;

    bool ended = false;
    while (!ended && nextRecord(name)) {
      if (name == "ENDBLK") {
        filer_.begin();
        filer_.skipRest();
        if (!recordEnded("ENDBLK")) return false;
        btr->endHandle = filer_.frame().handle;
        ended = true;
      } else if (name == "BLOCK" || name == "ENDSEC") {
        return fail("ENDBLK가 없습니다");
      } else if (!readEntity(name, btrId)) {
        return false;
      }
    }
    if (!ended) return false;
  }
  return false;
}

bool DocumentReader::readEntities() {
  seedHandlesFromFile();
  if (!std::exchange(defaultsMade_, true)) db_->ensureDefaultRecords();
  lookUpDefaults();
  if (unsigned threads = input_.decodingThreads(); threads && !decoder_.isDecodingAhead()) {
    // A section this large fills the model space's list: room for as many records as the rest
    // of the file could hold, so that the list is not copied as it grows.
    if (auto* space = db::objectCast<db::BlockTableRecord>(db_->peekMutable(db_->modelSpaceId()));
        space && input_.size > decoder_.offset()) {
      space->reserveEntities(
          std::min((input_.size - decoder_.offset()) / kSmallestEntityBytes, kMostReserved));
    }
    builder_ = std::make_unique<RecordBuilder>(*db_);
    decoder_.decodeAhead(threads, input_.options.pieceBytes, builder_.get());
  }
  std::string name;
  while (nextRecord(name)) {
    if (name == "ENDSEC") {
      warmPool_.reset();
      return true;
    }
    if (!sectionEntities_++) entitiesLine_ = line_;
    // Blocks warmed for the last records would be left over when the read ends.
    if (warmPool_ && decoder_.cutThrough() >= input_.size - std::min(input_.size, kColdTail))
      warmPool_.reset();
    if (BuiltRecord* built = decoder_.takeBuilt()) {
      // The built records that follow go in without their group 0s read.
      for (;;) {
        line_ = recordLine_ = built->line;
        if (!placeBuilt(*built)) return false;
        if (!(built = decoder_.nextBuilt())) break;
        ++sectionEntities_;
      }
      continue;
    }
    if (!readEntity(name, ObjectId())) return false;
  }
  return false;
}

bool DocumentReader::placeBuilt(BuiltRecord& built) {
  RecordFrame frame;
  frame.handle = built.handle;
  frame.hasHandle = built.hasHandle;
  if (built.hasOwner) {
    frame.owner = filer_.resolveAt(built.owner, built.ownerLine);
    frame.hasOwner = true;
  }
  // The record's tags are gone once the decoder goes on (sub-entities follow an INSERT).
  std::unique_ptr<db::DbObject> object = std::move(built.object);
  return placeEntity(std::move(object), ObjectId(), std::move(frame));
}

bool DocumentReader::readEntity(const std::string& name, ObjectId block) {
  if (name == "VERTEX" || name == "ATTRIB" || name == "SEQEND") {
    // Sub-entities only come after their POLYLINE or INSERT; these lost theirs.
    skipRecord(name, "엔티티");
    return !decoder_.error() || (error_ = decoder_.error(), false);
  }
  const db::ClassInfo* info = classOf(name);
  std::unique_ptr<db::DbObject> object;
  if (info && info->isEntity && info->make)
    object = info->make();
  else if (!info)
    object = std::make_unique<db::ProxyEntity>(proxyClassOf(name));
  if (name == "INSERT" && object) return readInsert(block);
  auto* entity = db::objectCast<db::Entity>(object.get());
  if (!entity) {
    skipRecord(name, "엔티티");
    if (decoder_.error()) return error_ = decoder_.error(), false;
    // Sub-entities of a skipped parent go with it.
    std::string sub;
    TypedValue v;
    while (next(v)) {
      if (v.code == 0 && (v.str() == "VERTEX" || v.str() == "ATTRIB" || v.str() == "SEQEND")) {
        skipRecord(v.str(), "엔티티");
        continue;
      }
      decoder_.pushBack(std::move(v), line_);
      break;
    }
    return !error_;
  }
  const std::size_t entityLine = line_;
  if (!readRecord(*entity)) return false;
  auto* dimension = db::objectCast<db::Dimension>(entity);
  const bool unresolved =
      dimension && dimension->dimBlock().isNull() && !dimension->dimBlockName().empty();
  ObjectId id;
  if (!placeEntity(std::move(object), block, filer_.frame(), &id)) return false;
  if (unresolved) unresolvedBlocks_.emplace_back(id, entityLine);
  if (dimension) dimensions_.push_back(id);
  return true;
}

bool DocumentReader::readInsert(ObjectId block) {
  // An INSERT with columns and rows is a grid (MINSERT): its groups tell which class to make.
  filer_.begin(5);
  const std::size_t insertLine = line_;
  db::TypedValues groups;
  TypedValue v;
  while (filer_.next(v))
    groups.push_back(std::move(v));
  filer_.skipRest();
  if (!recordEnded("INSERT")) return false;
  std::unique_ptr<db::DbObject> object =
      db::ObjectFactory::instance().make(db::isGridInsert(groups) ? "MINSERT" : "INSERT");
  db::ListFiler list(db_.get(), std::move(groups));
  object->dxfInFields(list);
  // Blocks may be defined after the inserts that name them: looked at again at the end.
  const bool unresolved = static_cast<db::BlockReference&>(*object).blockTableRecord().isNull();
  ObjectId id;
  if (!placeEntity(std::move(object), block, filer_.frame(), &id)) return false;
  if (unresolved) unresolvedBlocks_.emplace_back(id, insertLine);
  return true;
}

bool DocumentReader::placeEntity(std::unique_ptr<db::DbObject> object, ObjectId block,
                                 RecordFrame frame, ObjectId* placed) {
  auto* entity = db::objectCast<db::Entity>(object.get());
  ObjectId owner = block;
  if (owner.isNull()) {
    // Some writers name a block record the file lacks, or the wrong one.
    owner = entity->inPaperSpace() ? db_->paperSpaceId() : db_->modelSpaceId();
    if (!frame.owner.isNull() && frame.owner != owner && !strayOwners_++)
      strayOwnerLine_ = recordLine_;
  }
  if (entity->layerId().isNull()) entity->setLayer(defaults_.layerZero);
  if (entity->linetypeId().isNull() && !defaults_.byLayer.isNull())
    entity->setLinetype(defaults_.byLayer);
  auto* complex = db::objectCast<db::ComplexEntity>(entity);
  ObjectId id = addRead(std::move(object), owner, frame);
  if (id.isNull()) return false;
  if (placed) *placed = id;
  if (auto* btr = db::objectCast<db::BlockTableRecord>(db_->peekMutable(owner)))
    btr->attachEntity(id);
  if (!complex) return true;

  // VERTEX... or ATTRIB... and the SEQEND that closes them.
  TypedValue v;
  while (next(v)) {
    const std::string kind = v.code == 0 ? v.str() : std::string();
    if (kind != "VERTEX" && kind != "ATTRIB" && kind != "SEQEND") {
      decoder_.pushBack(std::move(v), line_);
      return true;
    }
    recordLine_ = line_;
    const db::ClassInfo* subInfo = classOf(kind);
    std::unique_ptr<db::DbObject> sub = subInfo && subInfo->make ? subInfo->make() : nullptr;
    if (!db::objectCast<db::Entity>(sub.get())) {
      skipRecord(kind, "엔티티");
      continue;
    }
    if (!readRecord(*sub)) return false;
    ObjectId subId = addRead(std::move(sub), id, filer_.frame());
    if (subId.isNull()) return false;
    if (kind == "SEQEND") {
      complex->setSeqEnd(subId);
      return true;
    }
    complex->attachSubEntity(subId);
  }
  return !error_;
}

bool DocumentReader::readObjects() {
  seedHandlesFromFile();
  if (!std::exchange(defaultsMade_, true)) db_->ensureDefaultRecords();
  std::string name;
  while (nextRecord(name)) {
    if (name == "ENDSEC") return true;
    const db::ClassInfo* info = classOf(name);
    std::unique_ptr<db::DbObject> object;
    if (info && !info->isEntity && info->make)
      object = info->make();
    else if (!info)
      object = std::make_unique<db::ProxyObject>(proxyClassOf(name));
    if (!object) {
      skipRecord(name, "개체");
      if (decoder_.error()) return error_ = decoder_.error(), false;
      continue;
    }
    if (info && info->isCustom && !info->isEntity ? !readCustomObject(name, *info, object)
                                                  : !readRecord(*object))
      return false;
    const RecordFrame frame = filer_.frame();
    const bool rootDictionary = name == "DICTIONARY" && frame.owner.isNull();
    ObjectId id = addRead(std::move(object), frame.owner, frame);
    if (id.isNull()) return false;
    if (rootDictionary && db_->namedObjectsDictionaryId().isNull())
      db_->setNamedObjectsDictionaryId(id);
  }
  return false;
}

bool DocumentReader::finish() {
  seedHandlesFromFile();
  if (!std::exchange(defaultsMade_, true)) db_->ensureDefaultRecords();
  // A file may list model and paper space under other spellings or in another order.
  db_->setModelSpaceId(db_->findRecord(db::Database::kBlockTable, "*Model_Space"));
  db_->setPaperSpaceId(db_->findRecord(db::Database::kBlockTable, "*Paper_Space"));
  db_->ensureDefaultObjects();
  resolveDataStorage();
  clearDanglingReferences();
  defineMissingBlocks();
  claimSharedPictureBlocks();
  if (latin1_) {
    db_->header().set("DWGCODEPAGE", TypedValue(3, std::string("ANSI_1252")));
    warn(0, "코드 페이지가 없고 cp949가 아닌 문자열이 있어 ANSI_1252로 읽었습니다");
  }
  if (handleSeed_) db_->setHandleSeed(*handleSeed_);
  db_->setIndexing(true);
  db_->undo().setRecording(true);
  return true;
}

bool DocumentReader::checkSpacesHold() {
  if (!sectionEntities_) return true;
  for (ObjectId space : {db_->modelSpaceId(), db_->paperSpaceId()}) {
    auto* btr = db::objectCast<db::BlockTableRecord>(db_->peek(space));
    if (!btr) continue;
    for (ObjectId id : btr->entities())
      if (const db::DbObject* e = db_->peek(id); e && !e->isErased()) return true;
  }
  return fail("ENTITIES 섹션의 엔티티 " + std::to_string(sectionEntities_) +
                  "개 가운데 도면에 남은 것이 없습니다",
              entitiesLine_);
}

void DocumentReader::clearDanglingReferences() {
  std::vector<db::Handle> missing = db_->unresolvedHandles();
  if (missing.empty()) return;
  constexpr std::size_t kListed = 20;
  std::unordered_set<std::uint32_t> slots;
  std::size_t reported = 0;
  for (db::Handle h : missing) {
    slots.insert(db_->reserveHandle(h).slot());
    // Pointers to records left out (unknown kinds) go without a word of their own.
    if (skippedHandles_.count(h.value)) continue;
    if (++reported <= kListed) {
      warn(filer_.firstReference(h),
           "핸들 " + h.toHex() + "이 가리키는 개체가 파일에 없어 그 참조를 지웠습니다");
    }
  }
  if (reported > kListed) {
    warn(0, "그 밖에 파일에 없는 개체를 가리키는 참조 " + std::to_string(reported - kListed) +
                "개를 지웠습니다");
  }
  auto clear = [&](ObjectId id) {
    return id.database() == db_.get() && slots.count(id.slot()) ? ObjectId() : id;
  };
  for (std::uint32_t slot = 1; slot < db_->slotCount(); ++slot) {
    db::DbObject* o = db_->peekMutable(ObjectId(db_.get(), slot));
    if (!o) continue;
    o->remapReferences(clear);
    if (!std::as_const(*o).persistentReactors().empty()) {
      std::vector<ObjectId>& reactors = o->persistentReactors();
      reactors.erase(std::remove(reactors.begin(), reactors.end(), ObjectId()), reactors.end());
    }
    // A dictionary entry of nothing is no entry.
    if (auto* dictionary = db::objectCast<db::Dictionary>(o)) {
      std::vector<std::string> empty;
      for (const db::Dictionary::Entry& e : dictionary->entries())
        if (e.id.isNull()) empty.push_back(e.name);
      db::Dictionary* open = nullptr;
      if (!empty.empty() &&
          db_->open(open, ObjectId(db_.get(), slot), db::OpenMode::kForWrite) == ErrorStatus::eOk) {
        for (const std::string& name : empty)
          open->remove(name);
        open->close();
      }
    }
    // An object whose owner is missing goes under the named-object dictionary.
    if (!o->ownerId().isNull() && clear(o->ownerId()).isNull())
      o->setOwnerId(db::objectCast<db::Entity>(o) ? db_->modelSpaceId()
                                                  : db_->namedObjectsDictionaryId());
  }
}

// Files share one "*D" block between dimensions (copies made by other programs, duplicate
// handles). The first dimension naming it owns it, so that whichever is edited first, the others
// keep the picture they show and draw into blocks of their own.
void DocumentReader::claimSharedPictureBlocks() {
  for (ObjectId id : dimensions_) {
    auto* dimension = db::objectCast<db::Dimension>(db_->peek(id));
    if (!dimension) continue;
    auto* block = db::objectCast<db::BlockTableRecord>(db_->peekMutable(dimension->dimBlock()));
    if (block && block->pictureOf.isNull()) block->pictureOf = id;
  }
}

void DocumentReader::defineMissingBlocks() {
  auto defineEmpty = [&](const std::string& name, int flags) {
    if (name.empty()) return ObjectId();
    auto record = std::make_unique<db::BlockTableRecord>();
    if (record->setName(name) != ErrorStatus::eOk) return ObjectId();
    record->setFlags(flags);
    return attachRecord(*db_, db_->blockTableId(), std::move(record), db::Handle());
  };
  for (const auto& [id, line] : unresolvedBlocks_) {
    if (auto* dimension = db::objectCast<db::Dimension>(db_->peekMutable(id))) {
      if (!dimension->dimBlock().isNull()) continue;  // defined further on, or just now
      // The name is kept, as other programs keep it, on a block of its own: a name left
      // unresolved would be taken by the next picture block made under it.
      const std::string name = dimension->dimBlockName();
      const ObjectId block = defineEmpty(name, name.starts_with('*') ? 1 : 0);
      dimension->setDimBlock(block);
      warn(line, "치수의 블록 " + name +
                     (block.isNull() ? "이 파일에 없어 지웠습니다"
                                     : "이 파일에 없어 빈 블록으로 정의했습니다"));
      continue;
    }
    auto* insert = db::objectCast<db::BlockReference>(db_->peekMutable(id));
    if (!insert || !insert->blockTableRecord().isNull()) continue;  // defined further on
    const std::string name = insert->blockName();
    const ObjectId block = defineEmpty(name, 0);
    if (block.isNull()) {
      db::DbObject* open = nullptr;
      if (db_->openObject(open, id, db::OpenMode::kForWrite) == ErrorStatus::eOk) {
        open->erase();
        open->close();
      }
      warn(line, "블록 " + quotedFound(name) + "을 정의할 수 없어 그 INSERT를 지웠습니다");
      continue;
    }
    insert->setBlockTableRecord(block);
    warn(line, "블록 " + name + "이 정의되어 있지 않아 빈 블록으로 정의했습니다");
  }
}

}  // namespace

ReadResult readDxf(std::string_view bytes, const ReadOptions& options) {
  const Input input{bytes, {}, bytes.size(), options};
  DocumentReader reader(input);
  ReadResult result = reader.run();
  if (reader.needsLatin1()) return DocumentReader(input, true).run();
  return result;
}

ReadResult readDxfFile(const std::filesystem::path& path, const ReadOptions& options) {
  std::error_code ec;
  // A FIFO or a device named like a drawing would block the open or the read for ever.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_directory(status)) {
    ReadResult result;
    result.error = DxfError{0, path.string() + " 파일이 일반 파일이 아닙니다 (not a regular file)"};
    return result;
  }
  std::FILE* probe =
      std::filesystem::is_directory(status) ? nullptr : std::fopen(path.c_str(), "rb");
  if (!probe) {
    ReadResult result;
    bool missing = !std::filesystem::exists(path, ec);
    result.error =
        DxfError{0, path.string() + (missing ? " 파일이 없습니다" : " 파일을 읽을 수 없습니다")};
    return result;
  }
  std::fclose(probe);
  // Read in pieces, so that memory holds the drawing and not the file as well.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  const Input input{{}, path, ec ? 0 : std::size_t(size), options};
  DocumentReader reader(input);
  ReadResult result = reader.run();
  if (reader.needsLatin1()) return DocumentReader(input, true).run();
  return result;
}

}  // namespace host::dxf
