/*
 * Keeps a drawing's changes as records that tell how to take them back, grouped into numbered
 * steps, and plays them backwards for undo and again for redo. Records lie in one flat list; a
 * step holds the index of its first and runs up to the next step's first. Object changes are
 * recorded as they happen, while header and side values are copied by openStep and compared by
 * closeStep, which files the differences. Undoing files the inverse records in redo_, and the next
 * new change clears them.
 */
#include "host/db/undo_journal.h"

#include <algorithm>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/object.h"

namespace host::db {

UndoJournal::UndoJournal(Database& db) : db_(db) {}
UndoJournal::~UndoJournal() = default;

void UndoJournal::setRecording(bool on) {
  // Switching either way empties the journal, so its steps can't span a stretch that went
  // unrecorded.
  recording_ = on;
  clear();
}

void UndoJournal::keepSideValues(std::function<SideValues()> read,
                                 std::function<void(const SideValues&)> write) {
  readSide_ = std::move(read);
  writeSide_ = std::move(write);
}

void UndoJournal::restoreSideValues(const SideValues& values) {
  if (!writeSide_) return;
  // Values equal to the present ones are left out, and writeSide_ is not called at all when
  // nothing differs.
  SideValues now = sideValues(), changed;
  for (const auto& [name, value] : values)
    if (auto it = now.find(name); it == now.end() || !(it->second == value))
      changed.emplace(name, value);
  if (!changed.empty()) writeSide_(changed);
}

// step_ is not reset, so a number given out earlier is not given out again and a snapshot step
// still held by a slot can't match a later step.
void UndoJournal::clear() {
  records_.clear();
  redo_.clear();
  undone_.clear();
  steps_.clear();
  openBlocks_.clear();
  open_.reset();
  shadowValid_ = false;
  depth_ = 0;
  innerStarts_.clear();
}

void UndoJournal::forEachKeptCopy(const std::function<bool(std::unique_ptr<DbObject>&)>& visit) {
  auto each = [&](Record& r) {
    if (!r.before) return;
    // This address is only compared afterwards, not followed, since visit may have replaced the
    // object. openBlocks_ has to move to the new address, or blockWriteEnding would no longer find
    // the snapshot's record.
    const DbObject* was = r.before.get();
    if (!visit(r.before)) return;
    for (auto& [slot, snapshot] : openBlocks_)
      if (snapshot == was) snapshot = r.before.get();
  };
  for (Record& r : records_)
    each(r);
  for (Record& r : redo_)
    each(r);
}

void UndoJournal::nameLastStep(std::string_view name) {
  if (steps_.empty()) return;
  auto known = std::find(names_.begin(), names_.end(), name);
  // Steps hold an index into names_, so a repeated name is stored once.
  if (known == names_.end()) known = names_.insert(names_.end(), std::string(name));
  steps_.back().name = std::uint32_t(known - names_.begin());
}

std::uint32_t UndoJournal::nextStep() {
  // The handle seed is read before the step makes anything, so undoing the step can set the
  // drawing back to it.
  stepSeed_ = db_.nextHandle_;
  return ++step_;
}

void UndoJournal::add(std::uint32_t step, Record record, std::optional<std::uint64_t> seed) {
  if (!undoing_) redo_.clear();  // a new change: nothing is made again
  // Records of a step stay adjacent. With 5 records filed, a new number starts a step whose first
  // is 5, and further records of that number join it.
  if (steps_.empty() || steps_.back().number != step)
    steps_.push_back({step, std::uint32_t(records_.size()), seed.value_or(stepSeed_)});
  records_.push_back(std::move(record));
}

// Gives the old values, ready to be written back by an undo. A name that has appeared since start
// is not listed.
UndoJournal::SideValues UndoJournal::changedSide(const SideValues& start) const {
  SideValues now = sideValues(), old;
  for (const auto& [name, value] : start)
    if (auto it = now.find(name); it == now.end() || !(it->second == value))
      old.emplace(name, value);
  return old;
}

void UndoJournal::addSide(std::uint32_t step, std::uint64_t seed, SideValues old) {
  if (old.empty()) return;
  Record r(Record::Kind::kSide);
  r.change = std::make_unique<HeaderChange>();
  r.change->side = std::move(old);
  add(step, std::move(r), seed);
}

bool UndoJournal::headerChanged() const {
  return shadowValid_ && db_.header().changeCount() != shadowCount_;
}

void UndoJournal::recordHeader(std::uint32_t step, std::uint64_t seed) {
  if (!headerChanged()) return;
  const HeaderVars& header = db_.header();
  const auto& was = shadow_.entries();
  const auto& now = header.entries();
  // Variables are recorded singly only while the old names still come first in their old order.
  // From A, B to A, B, C passes; from A, B to A, C, B does not, and the whole old header is kept
  // instead.
  bool sameOrder = now.size() >= was.size();
  for (std::size_t i = 0; sameOrder && i < was.size(); ++i)
    sameOrder = was[i].name == now[i].name;
  auto record = [&](std::unique_ptr<HeaderChange> change) {
    Record r(Record::Kind::kHeader);
    r.change = std::move(change);
    add(step, std::move(r), seed);
  };
  if (!sameOrder) {
    auto change = std::make_unique<HeaderChange>();
    change->whole = std::make_unique<HeaderVars>(shadow_);
    record(std::move(change));
    shadow_ = header;
  } else {
    bool any = false;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (i < was.size() && was[i].values == now[i].values) continue;
      auto change = std::make_unique<HeaderChange>();
      change->name = now[i].name;
      // Left without values, the record says that the step added the variable, and undoing it
      // takes the variable out.
      if (i < was.size()) change->values = was[i].values;
      record(std::move(change));
      any = true;
    }
    // Variables set to the values they had still make the step.
    if (!any) record(nullptr);
    // Brings the copy up to date, so that the next step is compared with the state this one
    // leaves.
    for (std::size_t i = 0; i < now.size(); ++i)
      if (i >= was.size() || !(was[i].values == now[i].values))
        shadow_.setRaw(now[i].name, now[i].values);
  }
  shadowCount_ = header.changeCount();
}

void UndoJournal::openStep(std::uint32_t step) {
  // The previous step is closed first, while shadow_ still holds the header that step started
  // from.
  closeStep();
  if (!recording_) return;
  // Header changes made while nothing recorded them are where the next step starts from.
  if (!shadowValid_ || db_.header().changeCount() != shadowCount_) {
    shadow_ = db_.header();
    shadowCount_ = db_.header().changeCount();
    shadowValid_ = true;
  }
  open_ = OpenStep{step, stepSeed_, {}};
  if (readSide_) open_->side = sideValues();
}

void UndoJournal::closeStep() {
  if (!open_) return;
  // Uses the number and seed kept at the opening, because beginGroup has by now called nextStep
  // for the following step and overwritten stepSeed_.
  recordHeader(open_->step, open_->seed);
  if (open_->side) addSide(open_->step, open_->seed, changedSide(*open_->side));
  open_.reset();
}

void UndoJournal::beginGroup() {
  // The outermost begin keeps the start of the whole group. An inner one stacks its own start, so
  // that its end can fold just the steps made inside it.
  if (depth_++ == 0) {
    groupStep_ = outerStep_ = nextStep();
    outerSeed_ = stepSeed_;
  } else {
    groupStep_ = nextStep();
    innerStarts_.emplace_back(groupStep_, stepSeed_);
  }
  openStep(groupStep_);
}

// Folds the steps numbered step or higher into the earliest of them. The records stay where they
// are: steps 4, 6, 7 and 8 merged from 6 become 4 and 6, and 6 now runs to the end of records_.
void UndoJournal::mergeStepsFrom(std::uint32_t step, std::uint64_t seed) {
  std::size_t k = steps_.size();
  while (k > 0 && steps_[k - 1].number >= step)
    --k;
  if (k == steps_.size()) return;
  steps_[k].number = step;
  steps_[k].seed = seed;
  steps_.resize(k + 1);
}

void UndoJournal::endGroup() {
  if (depth_ == 0) return;  // a surplus end
  if (--depth_ > 0) {
    if (!innerStarts_.empty()) {
      closeStep();
      mergeStepsFrom(innerStarts_.back().first, innerStarts_.back().second);
      innerStarts_.pop_back();
    }
    // What follows an inner group inside the outer one is a step of its own.
    groupStep_ = nextStep();
    openStep(groupStep_);
    return;
  }
  closeStep();
  innerStarts_.clear();
  // The outermost group ends: everything made inside it becomes its one step, which starts
  // from the handle seed the group found.
  std::size_t k = steps_.size();
  while (k > 0 && steps_[k - 1].number >= outerStep_)
    --k;
  if (k == steps_.size()) return;
  mergeStepsFrom(outerStep_, outerSeed_);
  // Side values changed and changed back inside the group leave nothing to take back.
  std::size_t first = steps_[k].first;
  auto isSide = [](const Record& r) { return r.kind == Record::Kind::kSide; };
  // One record needs no folding, since closeStep filed only real differences. A value going 1, 2,
  // 1 over two inner steps leaves records of 1 and 2; the earliest, 1, equals the present value,
  // so both go and none is added.
  if (std::count_if(records_.begin() + std::ptrdiff_t(first), records_.end(), isSide) > 1) {
    SideValues start;
    for (std::size_t i = first; i < records_.size(); ++i)
      if (isSide(records_[i]))
        for (auto& [name, value] : records_[i].change->side)
          start.emplace(name, value);  // the earliest value stays
    records_.erase(std::remove_if(records_.begin() + std::ptrdiff_t(first), records_.end(), isSide),
                   records_.end());
    addSide(outerStep_, outerSeed_, changedSide(start));
    // Without this an empty step would stay and use up an undo.
    if (records_.size() == first) steps_.pop_back();
  }
}

std::uint32_t UndoJournal::currentStep() {
  // Outside a group each call takes a new number, so a caller asks once and passes the number on.
  return depth_ > 0 ? groupStep_ : nextStep();
}

void UndoJournal::recordCreated(std::uint32_t slot, std::uint32_t step) {
  if (recording_) add(step, Record(Record::Kind::kCreated, slot));
}

void UndoJournal::recordBefore(std::uint32_t slot, std::uint32_t step,
                               std::unique_ptr<DbObject> before) {
  if (!recording_) return;
  Record r(Record::Kind::kBefore, slot);
  // The address is noted before the move below; moving the pointer leaves the object where it is.
  if (before->asBlockTableRecord()) openBlocks_.emplace_back(slot, before.get());
  r.before = std::move(before);
  add(step, std::move(r));
}

// Drops the block's snapshot when nothing but its entity list changed while it was open, because
// appended and removed entities have records of their own.
void UndoJournal::blockWriteEnding(const BlockTableRecord& block) {
  const std::uint32_t slot = block.objectId().slot();
  auto open = std::find_if(openBlocks_.begin(), openBlocks_.end(),
                           [&](const auto& b) { return b.first == slot; });
  if (open == openBlocks_.end()) return;
  const DbObject* snapshot = open->second;
  openBlocks_.erase(open);
  // The records the open made follow its snapshot.
  for (std::size_t i = records_.size(); i-- > 0;) {
    const Record& r = records_[i];
    if (r.kind != Record::Kind::kBefore || r.before.get() != snapshot) continue;
    // Any other change keeps the snapshot as the step's record.
    if (!block.sameApartFromEntities(*r.before->asBlockTableRecord())) return;
    dropRecord(i);
    db_.slots_.setSnapshotStep(slot, 0);  // a later open of the step takes one again
    return;
  }
}

void UndoJournal::dropRecord(std::size_t at) {
  records_.erase(records_.begin() + std::ptrdiff_t(at));
  // Finds the step holding the record, then shifts the later ones. With firsts 0, 3 and 4,
  // dropping record 3 moves the last first to 3; the middle step then starts where the next does,
  // is empty, and is erased.
  auto holder = std::upper_bound(steps_.begin(), steps_.end(), at,
                                 [](std::size_t i, const Step& s) { return i < s.first; });
  if (holder == steps_.begin()) return;
  --holder;
  for (auto later = std::next(holder); later != steps_.end(); ++later)
    --later->first;
  std::size_t end = std::next(holder) != steps_.end() ? std::next(holder)->first : records_.size();
  if (holder->first == end) steps_.erase(holder);
}

std::uint32_t UndoJournal::stepWith(std::uint32_t slot) {
  if (depth_ > 0) return groupStep_;
  // A slot whose snapshot belongs to the latest step goes on in that step, so that making an
  // entity and appending it are undone together.
  return step_ != 0 && db_.slots_.snapshotStep(slot) == step_ ? step_ : nextStep();
}

void UndoJournal::recordAppended(ObjectId block, ObjectId entity) {
  if (!recording_ || undoing_) return;
  const std::uint32_t step = stepWith(entity.slot());
  // An entity appended right after it was made takes one record.
  if (!records_.empty() && !steps_.empty() && steps_.back().number == step) {
    Record& last = records_.back();
    // Slot 12 just made and now appended to block 5 becomes one kCreatedAppended record with slot
    // 12 and member 5.
    if (last.kind == Record::Kind::kCreated && last.slot == entity.slot()) {
      last.kind = Record::Kind::kCreatedAppended;
      last.member = block.slot();
      return;
    }
  }
  add(step, Record(Record::Kind::kAppended, block.slot(), entity.slot()));
}

void UndoJournal::recordRemoved(ObjectId block, ObjectId entity, std::size_t at) {
  if (recording_ && !undoing_)
    add(stepWith(block.slot()),
        Record(Record::Kind::kRemoved, block.slot(), entity.slot(), std::uint32_t(at)));
}

std::size_t UndoJournal::stepCount() const {
  std::size_t n = steps_.size();
  // The open group step when it changed only the header or side values so far.
  if (open_ && (steps_.empty() || steps_.back().number != open_->step) &&
      (headerChanged() || (open_->side && !changedSide(*open_->side).empty())))
    ++n;
  return n;
}

// Takes one record back and, when inverse is given, adds what would reverse that. Records must
// come newest first, since a stored position fits only the list as it was right after the change.
void UndoJournal::undoRecord(Record& r, std::vector<Record>* inverse) {
  using Kind = Record::Kind;
  auto keep = [&](Record back) {
    if (inverse) inverse->push_back(std::move(back));
  };
  // An object put back (or taken out) is kept as the object to put back again.
  auto place = [&](std::uint32_t slot, std::unique_ptr<DbObject> object) {
    std::unique_ptr<DbObject> displaced = db_.place(slot, std::move(object));
    // A null before is meaningful: the slot was empty, and taking this record back empties it
    // again.
    Record back(Kind::kBefore, slot);
    back.before = std::move(displaced);
    keep(std::move(back));
  };
  switch (r.kind) {
    case Kind::kCreated:
      place(r.slot, nullptr);  // the slot empties, so the id stops being valid
      break;
    case Kind::kCreatedAppended: {
      // The entity leaves its block before its slot empties. The inverses are therefore filed as
      // kRemoved, then kBefore, and redo, reading backwards, restores the object before it is
      // listed again.
      Record appended(Kind::kAppended, r.member, r.slot);
      undoRecord(appended, inverse);
      place(r.slot, nullptr);
      break;
    }
    case Kind::kBefore:
      place(r.slot, std::move(r.before));
      break;
    case Kind::kAppended:
    case Kind::kRemoved: {
      ObjectId member(&db_, r.member);
      // Symbol tables keep their own member list, so the same two record kinds are handled through
      // the table here and through entities_ for blocks.
      if (auto* table = objectCast<SymbolTable>(db_.peekMutable(ObjectId(&db_, r.slot)))) {
        if (r.kind == Kind::kRemoved) {
          table->insertAt(member, r.at);
          keep(Record(Kind::kAppended, r.slot, r.member));
        } else if (std::size_t at = table->detach(member); at != std::size_t(-1)) {
          keep(Record(Kind::kRemoved, r.slot, r.member, std::uint32_t(at)));
        }
        break;
      }
      auto* block = objectCast<BlockTableRecord>(db_.peekMutable(ObjectId(&db_, r.slot)));
      if (!block) break;
      std::vector<ObjectId>& list = block->entities_;
      if (r.kind == Kind::kRemoved) {
        // The position is limited to the list's length: position 5 in a list of 3 inserts at the
        // end.
        list.insert(list.begin() + std::ptrdiff_t(std::min<std::size_t>(r.at, list.size())),
                    member);
        keep(Record(Kind::kAppended, r.slot, r.member));
      } else if (auto it = std::find(list.rbegin(), list.rend(), member); it != list.rend()) {
        // The search ran from the end, where appended ids stand. next(it).base() is the forward
        // iterator to the same element, so for the last of three at is 2.
        auto at = std::uint32_t(std::distance(list.begin(), std::next(it).base()));
        list.erase(std::next(it).base());
        keep(Record(Kind::kRemoved, r.slot, r.member, at));
      }
      break;
    }
    case Kind::kHeader: {
      // Variable by variable, so that the change count goes on rising (the drawing stays
      // modified).
      HeaderVars& header = db_.header();
      // A record without a change only marks the step; there is nothing to restore.
      if (!r.change) break;
      // The inverse is the whole present header, whichever form the record itself has.
      if (inverse) {
        Record back(Kind::kHeader);
        back.change = std::make_unique<HeaderChange>();
        back.change->whole = std::make_unique<HeaderVars>(header);
        keep(std::move(back));
      }
      const HeaderChange& c = *r.change;
      if (c.whole) {
        const auto& was = c.whole->entries();
        if (header.entries().size() != was.size()) {
          header = *c.whole;
          break;
        }
        for (std::size_t i = 0; i < was.size(); ++i)
          if (header.entries()[i].name != was[i].name ||
              header.entries()[i].values != was[i].values)
            header.setRaw(was[i].name, was[i].values);
      } else if (c.values) {
        header.setRaw(c.name, *c.values);
      } else {
        // A variable the step added goes: the header is made again without it, in its order.
        HeaderVars without;
        for (const HeaderVars::Entry& e : header.entries())
          if (e.name != c.name) without.setRaw(e.name, e.values);
        header = without;
      }
      break;
    }
    case Kind::kSide: {
      if (inverse) {
        Record back(Kind::kSide);
        back.change = std::make_unique<HeaderChange>();
        SideValues now = sideValues();
        for (const auto& [name, value] : r.change->side)
          if (auto it = now.find(name); it != now.end())
            back.change->side.emplace(name, it->second);
        keep(std::move(back));
      }
      restoreSideValues(r.change->side);
      break;
    }
  }
}

ErrorStatus UndoJournal::undo(std::size_t steps) {
  // One object open for writing refuses the undo before anything has been altered.
  for (std::size_t i = 0; i < db_.slots_.size(); ++i)
    if (db_.slots_[i] && db_.slots_[i]->isWriteEnabled()) return ErrorStatus::eInvalidOpenState;
  // Files pending header and side changes first, so that they are undone with their step. With
  // depth_ at 0, the ends of groups still open count as surplus and do nothing.
  closeStep();
  depth_ = 0;
  innerStarts_.clear();
  undoing_ = true;
  // Only the latest undo can be made again, and all the steps it took back return as a single
  // step.
  redo_.clear();
  undone_.clear();
  // Kept from before the rewinding below, so that redo can put the seed back beyond the handles of
  // the objects it restores.
  redoSeed_ = db_.nextHandle_;
  for (; steps > 0 && !steps_.empty(); --steps) {
    Step step = steps_.back();
    steps_.pop_back();
    if (step.name != 0) undone_.push_back(names_[step.name]);
    while (records_.size() > step.first) {
      undoRecord(records_.back(), &redo_);
      records_.pop_back();
    }
    db_.nextHandle_ = step.seed;
  }
  undoing_ = false;
  shadowValid_ = false;  // the header moved; the next step looks at it afresh
  return ErrorStatus::eOk;
}

ErrorStatus UndoJournal::redo() {
  if (redo_.empty()) return ErrorStatus::eInvalidInput;
  for (std::size_t i = 0; i < db_.slots_.size(); ++i)
    if (db_.slots_[i] && db_.slots_[i]->isWriteEnabled()) return ErrorStatus::eInvalidOpenState;
  closeStep();
  depth_ = 0;
  innerStarts_.clear();
  std::vector<Record> again = std::move(redo_);
  redo_.clear();
  // Making it again records what takes it back, in the order the step first recorded it.
  std::vector<Record> back;
  undoing_ = true;
  // redo_ runs from the newest change to the oldest, so reading it from the end repeats the
  // changes in their first order.
  for (std::size_t i = again.size(); i-- > 0;)
    undoRecord(again[i], &back);
  undoing_ = false;
  // Numbered while nextHandle_ is still the rewound one, which becomes the step's seed; the higher
  // seed is set only after the records are filed.
  const std::uint32_t step = nextStep();
  for (Record& r : back)
    add(step, std::move(r));
  std::string name;
  for (const std::string& n : undone_)
    name += (name.empty() ? "" : " ") + n;
  undone_.clear();
  if (!name.empty() && !steps_.empty() && steps_.back().number == step) nameLastStep(name);
  db_.nextHandle_ = redoSeed_;
  // The header may have moved, so openStep has to copy it again before comparing.
  shadowValid_ = false;
  return ErrorStatus::eOk;
}

}  // namespace host::db
