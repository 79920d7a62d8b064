#include "host/dxf/dxf_writer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <future>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "host/base/ascii_case.h"
#include "host/db/block_table_record.h"
#include "host/db/complex_entity.h"
#include "host/db/entity.h"
#include "host/db/object_factory.h"
#include "host/db/proxy_object.h"
#include "host/db/tables.h"
#include "host/dxf/file_filer.h"
#include "host/dxf/ordered_chunks.h"
#include "host/dxf/raw_spellings.h"
#include "host/dxf/table_kinds.h"
#include "host/dxf/thumbnail_section.h"
#include "host/dxf/write_warnings.h"
#include "host/geom/finite.h"
#include "host/os/atomic_file.h"
#include "host/os/process.h"

namespace host::dxf {

namespace {

using db::DbObject;
using db::Handle;
using db::ObjectId;

// The version, code page and string encoding of the file written.
struct Format {
  std::string acadVersion;
  std::string codePage;
  Encoding encoding;
};

// $ACADVER of the drawing, in capitals.
std::string drawingVersion(const db::Database& db) {
  std::string version = db.header().string("ACADVER");
  for (char& c : version)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return version;
}

// The drawing's own version when it is one of those the R2018 layout is written as (strings in
// UTF-8: R2007, R2010, R2013, R2018), else R2018.
std::string utf8Version(const db::Database& db) {
  const std::string version = drawingVersion(db);
  for (const char* kept : {"AC1021", "AC1024", "AC1027"})
    if (version == kept) return version;
  return "AC1032";
}

Format formatFor(const db::Database& db, DxfVersion version) {
  const bool asDrawing = version == DxfVersion::kAsDrawing;
  if (asDrawing) version = defaultVersion(db);
  std::string page = db.header().string("DWGCODEPAGE");
  const Encoding pageEncoding = encodingForFile("AC1015", page);
  if (version == DxfVersion::kR2018) {
    // Strings are UTF-8 whatever the code page; it stays as a hint for other programs.
    return {asDrawing ? utf8Version(db) : std::string("AC1032"),
            pageEncoding == Encoding::kCp949 ? std::string("ANSI_949") : page, Encoding::kUtf8};
  }
  // A code page this writer does not know is written as cp949, other characters as \U+ escapes.
  if (pageEncoding == Encoding::kCp949) page = "ANSI_949";
  return {"AC1015", page, pageEncoding};
}

// The main thread's text is handed on once it holds this much.
constexpr std::size_t kFlushBytes = std::size_t(1) << 20;

// Where one thread writes objects: a tag writer and the filer that writes to it.
struct Output {
  TagWriter& writer;
  FileFiler& filer;
};

// The writers of a formatting thread.
struct ThreadOutput {
  ThreadOutput(const db::Database& db, const WrittenSlots* written, Encoding encoding,
               const RawSpellings* spellings)
      : writer(0), filer(db, writer, written) {
    writer.setEncoding(encoding);
    writer.setRawSpellings(spellings);
  }
  TagWriter writer;
  FileFiler filer;
};

// Adds the extents of a live entity to box, when finite (the header's extents count no other).
void addEntityExtents(const DbObject* o, geom::Extents3d& box) {
  auto* e = db::objectCast<db::Entity>(o);
  geom::Extents3d one;
  if (e && !e->isErased() && e->extents(one) && geom::allFinite(one.min(), one.max()))
    box.addExtents(one);
}

// The first object of each record kind by slot, gathered as the objects of the file are marked:
// the CLASSES section names the custom kinds the file holds, in the order they first appear.
class FirstOfKind {
 public:
  void add(const DbObject* o, std::uint32_t slot) {
    const char* name = o->dxfName();
    if (name != lastName_) {
      lastName_ = name;
      last_ = indexOf(name);
    }
    if (slot < firsts_[last_].slot) firsts_[last_] = {name, o, slot};
  }
  void merge(const FirstOfKind& other) {
    for (const First& f : other.firsts_) {
      lastName_ = nullptr;
      First& mine = firsts_[indexOf(f.name)];
      if (f.slot < mine.slot) mine = f;
    }
  }
  std::vector<const DbObject*> inSlotOrder() const {
    std::vector<First> sorted = firsts_;
    std::sort(sorted.begin(), sorted.end(),
              [](const First& a, const First& b) { return a.slot < b.slot; });
    std::vector<const DbObject*> objects;
    for (const First& f : sorted)
      objects.push_back(f.object);
    return objects;
  }

 private:
  struct First {
    const char* name;
    const DbObject* object;
    std::uint32_t slot;
  };
  // Kinds come back under the same name pointer; a proxy's name is compared by its text.
  std::size_t indexOf(const char* name) {
    for (std::size_t i = 0; i < firsts_.size(); ++i)
      if (firsts_[i].name == name) return i;
    for (std::size_t i = 0; i < firsts_.size(); ++i)
      if (std::string_view(firsts_[i].name) == name) return i;
    firsts_.push_back({name, nullptr, UINT32_MAX});
    return firsts_.size() - 1;
  }
  std::vector<First> firsts_;
  const char* lastName_ = nullptr;
  std::size_t last_ = 0;
};

class DocumentWriter {
 public:
  DocumentWriter(const db::Database& db, DxfVersion version, const WriteOptions& options,
                 std::vector<std::string>* warnings)
      : db_(db),
        warnings_(warnings),
        options_(options),
        format_(formatFor(db, version)),
        spellings_(rawSpellingsOf(db)),
        writer_(kFlushBytes + 65536),
        filer_(db, writer_, &written_) {
    writer_.setEncoding(format_.encoding);
    writer_.setRawSpellings(spellings_.get());
  }

  // Hands the file to sink in order. eInvalidInput when an object holds a number that is not
  // finite (the database refuses them, so this only guards the file: no reader would take it
  // back), eFileAccessErr when sink refused the text.
  ErrorStatus run(const os::ByteSink& sink);

 private:
  unsigned threads() const {
    if (options_.threads) return options_.threads;
    return std::min(os::usableCores(), 8u);
  }
  // Hands the text written so far to the sink; with `full`, only once it holds enough.
  void flush(bool full = false) {
    if (full && writer_.buffer().size() < kFlushBytes) return;
    if (!sinkFailed_ && !writer_.buffer().empty()) sinkFailed_ = !(*sink_)(writer_.buffer());
    writer_.clear();
  }
  // The extents of the model space's entities, measured on threads for a large one.
  geom::Extents3d modelSpaceExtents() const;

  // Which objects the file holds, and handles for the records the database keeps none for;
  // the model space's extents are measured on the way (into extents_).
  void plan();
  // Marks the live entities of a block, their sub-entities and SEQENDs (on threads for a long
  // list); the largest handle marked is kept in largest. With `extents`, the entities' extents
  // are measured in the same pass (each object is read once) and added to it.
  void markEntities(const std::vector<ObjectId>& ids, std::uint64_t& largest,
                    geom::Extents3d* extents = nullptr);
  bool isLive(ObjectId id) const;
  void mark(ObjectId id) { written_[id.slot()] = 1; }
  bool isWritten(ObjectId id) const {
    return id.database() == &db_ && id.slot() < written_.size() && written_[id.slot()];
  }
  using ObjectStates = std::unordered_map<std::uint32_t, char>;
  bool objectBelongs(std::uint32_t slot, ObjectStates& state) const;
  Handle newHandle() { return Handle(seed_++); }

  // extents: of the model space's entities.
  void writeHeader(const geom::Extents3d& extents);
  void writeClasses();
  void writeTables();
  void writeBlocks();
  void writeEntities();
  void writeObjects();
  // ACDSDATA, in R2018 files: the records of objects the file holds.
  void writeDataStorage();

  void sectionStart(const char* name);
  void sectionEnd() {
    writer_.writeString(0, "ENDSEC");
    flush(true);
  }
  // 0 name, the handle, reactors, extension dictionary and owner.
  void writeStart(Output& out, const DbObject& o, int handleCode = 5) const;
  void writeXData(Output& out, const DbObject& o) const;
  void writeObject(Output& out, const DbObject& o, int handleCode = 5) const;
  void writeEntity(Output& out, ObjectId id) const;
  // The same on the main thread's writer, handing its text on as it fills.
  void writeObject(const DbObject& o, int handleCode = 5) {
    Output out{writer_, filer_};
    writeObject(out, o, handleCode);
    flush(true);
  }
  void warn(std::string text) {
    if (warnings_) warnings_->push_back(std::move(text));
  }
  void writeEntitiesOf(ObjectId block);

  const db::Database& db_;
  std::vector<std::string>* warnings_;
  const WriteOptions options_;
  const os::ByteSink* sink_ = nullptr;
  bool sinkFailed_ = false;
  std::size_t nonFinite_ = 0;  // found by the threads' writers
  Format format_;
  std::shared_ptr<const RawSpellings> spellings_;  // how the drawing's file spelled its strings
  TagWriter writer_;
  WrittenSlots written_;
  FileFiler filer_;
  std::uint64_t seed_ = 1;  // the next handle for records the database keeps none for
  Handle handSeed_;
  std::vector<ObjectId> blocks_;
  std::unordered_map<std::uint32_t, std::pair<Handle, Handle>> blockHandles_;
  std::unordered_map<std::uint32_t, Handle> seqEndHandles_;  // SEQENDs the database lacks
  std::vector<const DbObject*> objects_;                     // OBJECTS after the NOD
  FirstOfKind kinds_;                                        // of the objects the file holds
  geom::Extents3d extents_;                                  // of the model space
};

bool DocumentWriter::isLive(ObjectId id) const {
  const DbObject* o = db_.peek(id);
  return o && !o->isErased();
}

// True when an object of the OBJECTS section is written: live, and owned by nothing or by a
// written object. state, by slot: 1 written, 2 not written, 3 being decided; only the objects
// looked at are in it (a drawing's few non-entities), not every slot.
bool DocumentWriter::objectBelongs(std::uint32_t slot, ObjectStates& state) const {
  std::vector<std::uint32_t> chain;
  std::uint32_t at = slot;
  bool result = false;
  while (true) {
    if (written_[at]) {
      result = true;
      break;
    }
    if (auto known = state.find(at); known != state.end()) {
      result = known->second == 1;
      break;
    }
    const DbObject* o = db_.peek(ObjectId(const_cast<db::Database*>(&db_), at));
    if (!o || o->isErased() || db::objectCast<db::Entity>(o) ||
        db::objectCast<db::SymbolTable>(o) || db::objectCast<db::SymbolTableRecord>(o)) {
      result = false;
      break;
    }
    state[at] = 3;
    chain.push_back(at);
    ObjectId owner = o->ownerId();
    if (owner.isNull()) {
      result = true;
      break;
    }
    if (owner.database() != &db_ || owner.slot() >= written_.size()) break;
    at = owner.slot();
  }
  for (std::uint32_t s : chain)
    state[s] = result ? 1 : 2;
  return result;
}

void DocumentWriter::markEntities(const std::vector<ObjectId>& ids, std::uint64_t& largest,
                                  geom::Extents3d* extents) {
  const bool threaded = ids.size() >= options_.threadedFrom && threads() > 1;
  const std::size_t per = threaded ? std::max<std::size_t>(options_.chunk, 1) : ids.size();
  const std::size_t chunks = ids.empty() ? 0 : (ids.size() + per - 1) / per;
  struct Marks {
    std::uint64_t largest = 0;
    std::vector<std::uint32_t> lackingSeqEnd;  // slots of complex entities, in list order
    FirstOfKind kinds;
    geom::Extents3d box;  // of the chunk's entities, when measured
  };
  std::vector<Marks> marks(chunks);
  forEachChunk(chunks, threaded ? threads() : 1, [&](std::size_t chunk, unsigned) {
    // Made apart and stored once: neighbouring marks share cache lines.
    Marks m;
    auto markLive = [&](ObjectId id, const DbObject* o) {
      if (!o || o->isErased()) return false;
      std::atomic_ref<char>(written_[id.slot()]).store(1, std::memory_order_relaxed);
      m.largest = std::max(m.largest, o->handle().value);
      m.kinds.add(o, id.slot());
      return true;
    };
    const std::size_t end = std::min(ids.size(), (chunk + 1) * per);
    for (std::size_t i = chunk * per; i < end; ++i) {
      const DbObject* o = db_.peek(ids[i]);
      if (!markLive(ids[i], o)) continue;
      if (extents) addEntityExtents(o, m.box);
      auto* complex = db::objectCast<db::ComplexEntity>(o);
      if (!complex) continue;
      bool any = false;
      for (ObjectId s : complex->subEntities())
        any = markLive(s, db_.peek(s)) || any;
      if (!markLive(complex->seqEnd(), db_.peek(complex->seqEnd())) && any)
        m.lackingSeqEnd.push_back(ids[i].slot());
    }
    marks[chunk] = std::move(m);
  });
  // Handles for the SEQENDs the database lacks, in file order.
  for (const Marks& m : marks) {
    if (extents && !m.box.isEmpty()) extents->addExtents(m.box);
    largest = std::max(largest, m.largest);
    kinds_.merge(m.kinds);
    for (std::uint32_t slot : m.lackingSeqEnd)
      seqEndHandles_[slot] = newHandle();
  }
}

void DocumentWriter::plan() {
  written_ = WrittenSlots(db_.slotCount());  // zeros, its pages touched by the marking threads
  seed_ = db_.handleSeed().value;
  // The seed follows the largest handle in the file: the database's own seed also counts
  // handles of objects the file leaves out.
  std::uint64_t largest = 0;
  bool measured = false;  // the model space's extents
  auto markKept = [&](const DbObject* o) {
    mark(o->objectId());
    kinds_.add(o, o->objectId().slot());
    largest = std::max(largest, o->handle().value);
  };
  for (const TableKind& kind : tableKinds()) {
    auto* table = db::objectCast<db::SymbolTable>(db_.peek(db_.tableId(kind.index)));
    if (!table) continue;
    markKept(table);
    for (ObjectId r : table->records())
      if (const DbObject* o = db_.peek(r); o && !o->isErased()) markKept(o);
  }
  if (auto* bt = db::objectCast<db::SymbolTable>(db_.peek(db_.blockTableId()))) {
    for (ObjectId b : bt->records()) {
      auto* btr = db::objectCast<db::BlockTableRecord>(db_.peek(b));
      if (!btr || btr->isErased()) continue;
      blocks_.push_back(b);
      Handle begin = btr->beginHandle, end = btr->endHandle;
      if (begin.isNull()) begin = newHandle();
      if (end.isNull()) end = newHandle();
      blockHandles_[b.slot()] = {begin, end};
      const bool modelSpace = b == db_.modelSpaceId();
      markEntities(btr->entities(), largest, modelSpace ? &extents_ : nullptr);
      measured = measured || modelSpace;
    }
  }
  if (!measured) extents_ = modelSpaceExtents();
  ObjectStates state;
  ObjectId nod = db_.namedObjectsDictionaryId();
  for (std::uint32_t slot = 1; slot < written_.size(); ++slot) {
    if (written_[slot] || !objectBelongs(slot, state)) continue;
    if (slot != nod.slot() || nod.database() != &db_)
      objects_.push_back(db_.peek(ObjectId(const_cast<db::Database*>(&db_), slot)));
  }
  for (const auto& [slot, decided] : state) {
    if (decided != 1) continue;
    written_[slot] = 1;
    const DbObject* o = db_.peek(ObjectId(const_cast<db::Database*>(&db_), slot));
    kinds_.add(o, slot);
    largest = std::max(largest, o->handle().value);
  }
  if (seed_ > db_.handleSeed().value) largest = std::max(largest, seed_ - 1);
  for (const auto& [slot, handles] : blockHandles_)
    largest = std::max({largest, handles.first.value, handles.second.value});
  handSeed_ = Handle(largest + 1);
  std::sort(objects_.begin(), objects_.end(),
            [](const DbObject* a, const DbObject* b) { return a->handle() < b->handle(); });
}

ErrorStatus DocumentWriter::run(const os::ByteSink& sink) {
  sink_ = &sink;
  // The preview is drawn beside the rest and written last.
  struct Thumbnail {
    std::string text;
    std::vector<std::string> warnings;
  };
  std::future<Thumbnail> thumbnail = std::async(std::launch::async, [this] {
    Thumbnail t;
    TagWriter writer(0);
    writer.setEncoding(format_.encoding);
    writeThumbnailSection(writer, db_, &t.warnings);
    t.text = writer.take();
    return t;
  });
  plan();
  writeHeader(extents_);
  writeClasses();
  writeTables();
  writeBlocks();
  writeEntities();
  writeObjects();
  writeDataStorage();
  Thumbnail picture = thumbnail.get();
  if (writer_.nonFiniteCount() + nonFinite_ > 0) {
    warn("Not saved: the drawing holds a number that is not finite.");
    return ErrorStatus::eInvalidInput;
  }
  for (std::string& w : picture.warnings)
    warn(std::move(w));
  flush();
  if (!sinkFailed_ && !picture.text.empty()) sinkFailed_ = !sink(picture.text);
  writer_.writeString(0, "EOF");
  flush();
  return sinkFailed_ ? ErrorStatus::eFileAccessErr : ErrorStatus::eOk;
}

void DocumentWriter::sectionStart(const char* name) {
  writer_.writeString(0, "SECTION");
  writer_.writeString(2, name);
}

geom::Extents3d DocumentWriter::modelSpaceExtents() const {
  auto* ms = db::objectCast<db::BlockTableRecord>(db_.peek(db_.modelSpaceId()));
  if (!ms) return {};
  const std::vector<ObjectId>& ids = ms->entities();
  const bool threaded = ids.size() >= options_.threadedFrom;
  const std::size_t per = threaded ? std::max<std::size_t>(options_.chunk, 1) : ids.size();
  const std::size_t chunks = ids.empty() ? 0 : (ids.size() + per - 1) / per;
  // Each chunk its own box: the union is the same whatever thread measured what.
  std::vector<geom::Extents3d> boxes(chunks);
  forEachChunk(chunks, threaded ? threads() : 1, [&](std::size_t chunk, unsigned) {
    // Summed apart and stored once: neighbouring boxes share cache lines.
    geom::Extents3d box;
    const std::size_t end = std::min(ids.size(), (chunk + 1) * per);
    for (std::size_t i = chunk * per; i < end; ++i)
      addEntityExtents(db_.peek(ids[i]), box);
    boxes[chunk] = box;
  });
  geom::Extents3d extents;
  for (const geom::Extents3d& box : boxes)
    if (!box.isEmpty()) extents.addExtents(box);
  return extents;
}

void DocumentWriter::writeHeader(const geom::Extents3d& extents) {
  sectionStart("HEADER");
  const bool haveExtents = !extents.isEmpty();
  for (const db::HeaderVars::Entry& entry : db_.header().entries()) {
    const std::string& name = entry.name;
    auto is = [&](const char* n) { return sameIgnoringAsciiCase(name, n); };
    if (entry.values.empty()) continue;
    // Handles of objects the file does not hold would point nowhere.
    bool dangling = false;
    for (const db::TypedValue& v : entry.values)
      if (v.isHandle() && db_.idFromHandle(v.handle()).isNull() && !v.handle().isNull())
        dangling = true;
    if (dangling) continue;
    const bool computed = haveExtents && (is("EXTMIN") || is("EXTMAX"));
    if (!computed && !std::all_of(entry.values.begin(), entry.values.end(), isFiniteValue)) {
      warn("Header variable $" + name + " left out: it is not a finite number.");
      continue;
    }
    writer_.writeString(9, "$" + name);
    if (is("ACADVER")) {
      writer_.writeString(1, format_.acadVersion);
    } else if (is("DWGCODEPAGE")) {
      writer_.writeString(3, format_.codePage);
    } else if (is("HANDSEED")) {
      writer_.writeHandle(5, handSeed_);
    } else if (haveExtents && is("EXTMIN")) {
      writer_.writePoint(10, extents.min());
    } else if (haveExtents && is("EXTMAX")) {
      writer_.writePoint(10, extents.max());
    } else if (db::isFlatHeaderPoint(name)) {
      for (const db::TypedValue& v : entry.values) {
        if (v.isPoint())
          writer_.writePoint(v.code, v.point(), false);
        else
          filer_.write(v);
      }
    } else {
      for (const db::TypedValue& v : entry.values)
        filer_.write(v);
    }
  }
  sectionEnd();
}

void DocumentWriter::writeClasses() {
  sectionStart("CLASSES");
  auto writeClass = [&](const std::string& dxfName, const std::string& className,
                        const std::string& appName, bool isEntity) {
    writer_.writeString(0, "CLASS");
    writer_.writeString(1, dxfName);
    writer_.writeString(2, className);
    writer_.writeString(3, appName.empty() ? std::string("QUARVENT") : appName);
    writer_.writeInt(90, 0);
    writer_.writeInt(280, 0);
    writer_.writeInt(281, isEntity ? 1 : 0);
  };
  std::unordered_set<std::string> used;
  std::vector<const db::ProxyClass*> proxies;
  std::vector<bool> proxyIsEntity;
  for (const DbObject* o : kinds_.inSlotOrder()) {
    if (!used.insert(o->dxfName()).second) continue;
    // Proxies of classes the file listed go back into the list.
    if (auto* p = dynamic_cast<const db::ProxyObject*>(o); p && !p->proxyClass().appName.empty()) {
      proxies.push_back(&p->proxyClass());
      proxyIsEntity.push_back(false);
    }
    if (auto* p = dynamic_cast<const db::ProxyEntity*>(o); p && !p->proxyClass().appName.empty()) {
      proxies.push_back(&p->proxyClass());
      proxyIsEntity.push_back(true);
    }
  }
  for (const db::ClassInfo* c : db::ObjectFactory::instance().customClasses())
    if (used.count(c->dxfName)) writeClass(c->dxfName, c->className, c->appName, c->isEntity);
  for (std::size_t i = 0; i < proxies.size(); ++i)
    writeClass(proxies[i]->dxfName, proxies[i]->className, proxies[i]->appName, proxyIsEntity[i]);
  sectionEnd();
}

void DocumentWriter::writeStart(Output& out, const DbObject& o, int handleCode) const {
  out.writer.writeString(0, o.dxfName());
  out.writer.writeHandle(handleCode, o.handle());
  bool anyReactor = false;
  for (ObjectId r : o.persistentReactors())
    anyReactor = anyReactor || isWritten(r);
  if (anyReactor) {
    out.writer.writeString(102, "{ACAD_REACTORS");
    for (ObjectId r : o.persistentReactors())
      if (isWritten(r)) out.writer.writeHandle(330, r.handle());
    out.writer.writeString(102, "}");
  }
  if (isWritten(o.extensionDictionary())) {
    out.writer.writeString(102, "{ACAD_XDICTIONARY");
    out.writer.writeHandle(360, o.extensionDictionary().handle());
    out.writer.writeString(102, "}");
  }
  out.filer.writeId(330, o.ownerId());
}

void DocumentWriter::writeXData(Output& out, const DbObject& o) const {
  for (const db::XData::App& app : o.xdata().apps()) {
    out.writer.writeString(1001, app.name);
    for (const db::TypedValue& v : app.values)
      out.filer.write(v);
  }
}

void DocumentWriter::writeObject(Output& out, const DbObject& o, int handleCode) const {
  writeStart(out, o, handleCode);
  out.filer.setRecordKind(o.dxfName());
  o.dxfOutFields(out.filer);
  writeXData(out, o);
}

void DocumentWriter::writeTables() {
  sectionStart("TABLES");
  for (const TableKind& kind : tableKinds()) {
    auto* table = db::objectCast<db::SymbolTable>(db_.peek(db_.tableId(kind.index)));
    if (!table) continue;
    writer_.writeString(0, "TABLE");
    writer_.writeString(2, std::string(kind.name));
    writer_.writeHandle(5, table->handle());
    if (isWritten(table->extensionDictionary())) {
      writer_.writeString(102, "{ACAD_XDICTIONARY");
      writer_.writeHandle(360, table->extensionDictionary().handle());
      writer_.writeString(102, "}");
    }
    writer_.writeHandle(330, Handle());
    writer_.writeString(100, "AcDbSymbolTable");
    // The count is a hint to readers and its group holds 16 bits: a larger table says the most
    // the group holds.
    int count = 0;
    for (ObjectId r : table->records())
      count += isLive(r) ? 1 : 0;
    writer_.writeInt(70, std::min(count, int(std::numeric_limits<std::int16_t>::max())));
    const bool dimStyles = kind.index == db::Database::kDimStyleTable;
    if (dimStyles) {
      writer_.writeString(100, "AcDbDimStyleTable");
      writer_.writeInt(71, 0);
    }
    for (ObjectId r : table->records()) {
      if (const DbObject* rec = db_.peek(r); rec && !rec->isErased())
        writeObject(*rec, dimStyles ? 105 : 5);
    }
    writer_.writeString(0, "ENDTAB");
  }
  sectionEnd();
}

void DocumentWriter::writeBlocks() {
  sectionStart("BLOCKS");
  for (ObjectId b : blocks_) {
    auto& btr = static_cast<const db::BlockTableRecord&>(*db_.peek(b));
    const auto [begin, end] = blockHandles_[b.slot()];
    const bool paper = b == db_.paperSpaceId();
    // BLOCK and ENDBLK open alike: their own handle, the record's, layer 0 and their subclass.
    auto writeMark = [&](const char* kind, db::Handle handle, const char* subclass) {
      writer_.writeString(0, kind);
      writer_.writeHandle(5, handle);
      writer_.writeHandle(330, btr.handle());
      writer_.writeString(100, "AcDbEntity");
      if (paper) writer_.writeInt(67, 1);
      writer_.writeString(8, "0");
      writer_.writeString(100, subclass);
    };
    writeMark("BLOCK", begin, "AcDbBlockBegin");
    writer_.writeString(2, btr.name());
    writer_.writeInt(70, btr.flags());
    writer_.writePoint(10, btr.origin());
    writer_.writeString(3, btr.name());
    writer_.writeString(1, btr.pathName());
    if (!btr.description().empty()) writer_.writeString(4, btr.description());
    if (b != db_.modelSpaceId() && !paper) writeEntitiesOf(b);
    writeMark("ENDBLK", end, "AcDbBlockEnd");
  }
  sectionEnd();
}

void DocumentWriter::writeEntity(Output& out, ObjectId id) const {
  const auto* e = static_cast<const db::Entity*>(db_.peek(id));
  writeObject(out, *e);
  auto* complex = db::objectCast<db::ComplexEntity>(e);
  if (!complex) return;
  for (ObjectId s : complex->subEntities())
    if (isWritten(s)) writeObject(out, *db_.peek(s));
  if (isWritten(complex->seqEnd())) {
    writeObject(out, *db_.peek(complex->seqEnd()));
  } else if (auto it = seqEndHandles_.find(id.slot()); it != seqEndHandles_.end()) {
    out.writer.writeString(0, "SEQEND");
    out.writer.writeHandle(5, it->second);
    out.writer.writeHandle(330, e->handle());
    out.writer.writeString(100, "AcDbEntity");
    if (e->inPaperSpace()) out.writer.writeInt(67, 1);
    out.writer.writeString(8, e->layer());
  }
}

void DocumentWriter::writeEntitiesOf(ObjectId block) {
  auto* btr = db::objectCast<db::BlockTableRecord>(db_.peek(block));
  if (!btr) return;
  const std::vector<ObjectId>& ids = btr->entities();
  Output main{writer_, filer_};
  if (ids.size() < options_.threadedFrom || threads() <= 1) {
    for (ObjectId e : ids) {
      if (!isWritten(e)) continue;
      writeEntity(main, e);
      flush(true);
    }
    return;
  }
  // Chunks of the list formatted on threads, each into a buffer of its own, and handed on in
  // file order.
  flush();
  const std::size_t per = std::max<std::size_t>(options_.chunk, 1);
  const std::size_t chunks = (ids.size() + per - 1) / per;
  const unsigned workers = threads();
  std::vector<std::unique_ptr<ThreadOutput>> outputs;
  for (unsigned w = 0; w < workers; ++w)
    outputs.push_back(
        std::make_unique<ThreadOutput>(db_, &written_, format_.encoding, spellings_.get()));
  const bool delivered = formatInOrder(
      chunks, workers,
      [&](std::size_t chunk, unsigned worker, std::string& text) {
        ThreadOutput& own = *outputs[worker];
        Output out{own.writer, own.filer};
        own.writer.swapBuffer(text);
        const std::size_t end = std::min(ids.size(), (chunk + 1) * per);
        for (std::size_t i = chunk * per; i < end; ++i)
          if (isWritten(ids[i])) writeEntity(out, ids[i]);
        own.writer.swapBuffer(text);
      },
      [&](std::string_view text) {
        if (!sinkFailed_) sinkFailed_ = !(*sink_)(text);
        return !sinkFailed_;
      });
  for (const auto& own : outputs)
    nonFinite_ += own->writer.nonFiniteCount();
  if (!delivered) sinkFailed_ = true;
}

void DocumentWriter::writeEntities() {
  sectionStart("ENTITIES");
  writeEntitiesOf(db_.modelSpaceId());
  writeEntitiesOf(db_.paperSpaceId());
  sectionEnd();
}

void DocumentWriter::writeObjects() {
  sectionStart("OBJECTS");
  if (const DbObject* nod = db_.peek(db_.namedObjectsDictionaryId()); nod && !nod->isErased())
    writeObject(*nod);
  for (const DbObject* o : objects_)
    writeObject(*o);
  sectionEnd();
}

void DocumentWriter::writeDataStorage() {
  const db::DataStorage& storage = db_.dataStorage();
  // R2000 files have no such section: their modeler bodies are text in the entities.
  if (storage.empty() || format_.acadVersion == "AC1015") return;
  sectionStart("ACDSDATA");
  for (const db::TypedValue& v : storage.head())
    filer_.write(v);
  for (const db::DataStorage::Record& record : storage.records()) {
    const ObjectId owner = db::DataStorage::objectOf(record);
    if (!owner.isNull() && !isWritten(owner)) continue;
    writer_.writeString(0, record.kind);
    for (const db::TypedValue& v : record.groups)
      filer_.write(v);
  }
  sectionEnd();
}

}  // namespace

DxfVersion defaultVersion(const db::Database& db) {
  const std::string version = drawingVersion(db);
  // AC1018 is R2004; later versions count up from it.
  return version.size() == 6 && version.starts_with("AC") && version >= "AC1018"
             ? DxfVersion::kR2018
             : DxfVersion::kR2000;
}

std::optional<DxfVersion> parseDxfVersion(std::string_view text) {
  for (const char* name : {"R2000", "2000", "AC1015"})
    if (sameIgnoringAsciiCase(text, name)) return DxfVersion::kR2000;
  for (const char* name : {"R2018", "2018", "AC1032"})
    if (sameIgnoringAsciiCase(text, name)) return DxfVersion::kR2018;
  return std::nullopt;
}

namespace {
std::vector<std::string>& writeWarnings() {
  thread_local std::vector<std::string> warnings;
  return warnings;
}
}  // namespace

const std::vector<std::string>& lastWriteWarnings() {
  return writeWarnings();
}

ErrorStatus writeDxf(const db::Database& db, std::string& out, DxfVersion version,
                     const WriteOptions& options) {
  writeWarnings().clear();
  std::string file;
  file.reserve(db.slotCount() * 200 + 65536);
  const os::ByteSink sink = [&file](std::string_view text) {
    file += text;
    return true;
  };
  ErrorStatus es = DocumentWriter(db, version, options, &writeWarnings()).run(sink);
  if (es != ErrorStatus::eOk) return es;
  out = std::move(file);
  return ErrorStatus::eOk;
}

ErrorStatus writeDxfFile(const db::Database& db, const std::filesystem::path& path,
                         DxfVersion version, const WriteOptions& options) {
  writeWarnings().clear();
  return os::writeFileAtomicallyFrom(
      path,
      [&](const os::ByteSink& sink) {
        return DocumentWriter(db, version, options, &writeWarnings()).run(sink);
      },
      options.beforeReplace);
}

}  // namespace host::dxf
