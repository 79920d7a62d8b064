// The undo journal: every change to a database recorded as what it changed, in steps: an
// object's state before it was opened for write (a block without its entity list), an object
// created, an entity appended to or removed from a block, the old values of the header variables
// a group step changed. A group makes one step, and while an outer group is open the groups inside
// it (and the stretches between them) are steps of their own until it ends. Undo restores the
// database exactly, its handle seed included, and the header variables as a group step found them
// (a group that changed only the header is a step too), and so the values kept beside the database
// (the editor's per-document variables) that its owner lets it read and write. What a step keeps is
// bounded by what it changed, whatever the size of the drawing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/db/header_vars.h"

namespace host::db {

class BlockTableRecord;
class Database;
class DbObject;

class UndoJournal {
 public:
  explicit UndoJournal(Database& db);
  ~UndoJournal();

  // Values by name that a group step takes back with the header, read and written through the
  // owner's functions; none until it gives them.
  using SideValues = std::map<std::string, TypedValue, std::less<>>;
  void keepSideValues(std::function<SideValues()> read,
                      std::function<void(const SideValues&)> write);
  SideValues sideValues() const { return readSide_ ? readSide_() : SideValues(); }
  // Writes those of `values` that differ from the present ones.
  void restoreSideValues(const SideValues& values);

  bool isRecording() const { return recording_; }
  // Readers and bulk builders switch recording off; switching it drops the journal.
  void setRecording(bool on);

  void beginGroup();
  void endGroup();  // a surplus end is ignored
  int groupDepth() const { return depth_; }

  // An inner group (begun inside another) is one step of its own when it ends, whatever
  // groups it held; what follows it inside the outer group starts another step.
  // Steps that can be undone.
  std::size_t stepCount() const;
  // Records the steps hold (what the journal keeps grows with them).
  std::size_t recordCount() const { return records_.size(); }
  // Undoes the last `steps` steps (an open group ends first). Refused with eInvalidOpenState
  // while any object is open for write.
  ErrorStatus undo(std::size_t steps = 1);
  // Makes again what the last undo took back, as one step; eInvalidInput when nothing was taken
  // back since the last change. Refused as undo is while an object is open for write.
  ErrorStatus redo();
  bool canRedo() const { return !redo_.empty(); }
  void clear();

  // Names the last step after what made it (the command typed), for undo to say what it took
  // back. Steps are unnamed until named; a redone step is named after the steps it makes again.
  void nameLastStep(std::string_view name);
  // The names of the steps the last undo took back, the last step first; unnamed ones left out.
  const std::vector<std::string>& undoneNames() const { return undone_; }

  // Hands `visit` each object copy the steps keep (and those that make an undo again), for a
  // walk that may replace them; `visit` says whether it did.
  void forEachKeptCopy(const std::function<bool(std::unique_ptr<DbObject>&)>& visit);

  // Called by the database and its blocks.
  std::uint32_t currentStep();  // starts a one-change step outside groups
  void recordCreated(std::uint32_t slot, std::uint32_t step);
  void recordBefore(std::uint32_t slot, std::uint32_t step, std::unique_ptr<DbObject> before);
  // A write open of a block ends: its snapshot goes when only its entity list changed, which
  // the append and removal records take back.
  void blockWriteEnding(const BlockTableRecord& block);
  void recordAppended(ObjectId block, ObjectId entity);
  void recordRemoved(ObjectId block, ObjectId entity, std::size_t at);

 private:
  // A header variable as it was (no values: it was not there), the whole header when its
  // variables were replaced, or the side values a step changed.
  struct HeaderChange {
    std::string name;
    std::optional<TypedValues> values;
    std::unique_ptr<HeaderVars> whole;
    SideValues side;
  };
  struct Record {
    enum class Kind : std::uint8_t {
      kCreated,          // the object at `slot` was made
      kCreatedAppended,  // the entity at `slot` was made and appended to the block at `member`
      kBefore,           // `before` is the object at `slot` as it was
      kAppended,         // `member` was appended to the block at `slot`
      kRemoved,          // `member` was taken out of place `at` of the block at `slot`
      kHeader,           // `change` holds a header variable, or the whole header, as it was (none:
                         // variables were set to the values they had)
      kSide,             // `change` holds the side values the step changed, as they were
    };
    explicit Record(Kind k, std::uint32_t s = 0, std::uint32_t m = 0, std::uint32_t a = 0)
        : kind(k), slot(s), member(m), at(a) {}
    Kind kind;
    std::uint32_t slot = 0;
    std::uint32_t member = 0;
    std::uint32_t at = 0;
    std::unique_ptr<DbObject> before;
    std::unique_ptr<HeaderChange> change;
  };
  // A step with at least one record: its number, the handle seed it started from, where its
  // records begin and its name (an index of names_, 0 for none).
  struct Step {
    std::uint32_t number;
    std::uint32_t first;
    std::uint64_t seed;
    std::uint32_t name = 0;
  };
  // The group step open now: where it started, and the side values then.
  struct OpenStep {
    std::uint32_t step = 0;
    std::uint64_t seed = 0;
    std::optional<SideValues> side;
  };

  std::uint32_t nextStep();  // a new step, remembering the handle seed it starts from
  // Adds a record to `step`, the last step given out unless `seed` says where an earlier one
  // started.
  void add(std::uint32_t step, Record record, std::optional<std::uint64_t> seed = {});
  // Outside groups a change to a block's list joins the last step when that step made or
  // opened `slot` (the entity appended, the block), else it starts one.
  std::uint32_t stepWith(std::uint32_t slot);
  void openStep(std::uint32_t step);
  void closeStep();
  // Records the header variables changed since the journal last looked, by their old values.
  void recordHeader(std::uint32_t step, std::uint64_t seed);
  bool headerChanged() const;
  SideValues changedSide(const SideValues& start) const;  // old values of those that changed
  void addSide(std::uint32_t step, std::uint64_t seed, SideValues old);
  // Takes back what `r` recorded; with `inverse`, appends the records that take the undo back.
  void undoRecord(Record& r, std::vector<Record>* inverse = nullptr);
  void dropRecord(std::size_t at);  // an empty step goes with its last record
  // The steps from `step` on become one step of that number, starting from `seed`.
  void mergeStepsFrom(std::uint32_t step, std::uint64_t seed);

  Database& db_;
  // In chunks: a long session's journal grows without copying itself or doubling.
  std::deque<Record> records_;
  std::deque<Step> steps_;
  // What makes the last undo again, applied last to first, and the handle seed it found.
  std::vector<Record> redo_;
  std::uint64_t redoSeed_ = 0;
  std::vector<std::string> undone_;
  // Each name given once, so that a long session of one command keeps it once.
  std::vector<std::string> names_{std::string()};
  // Blocks open for write whose open took a snapshot, with it.
  std::vector<std::pair<std::uint32_t, const DbObject*>> openBlocks_;
  std::optional<OpenStep> open_;
  // The header as the journal last saw it, and its change count then; a group step compares
  // the header with it only when the count moved.
  HeaderVars shadow_;
  std::uint64_t shadowCount_ = 0;
  bool shadowValid_ = false;
  std::function<SideValues()> readSide_;
  std::function<void(const SideValues&)> writeSide_;
  bool recording_ = true;
  bool undoing_ = false;
  int depth_ = 0;
  std::uint32_t step_ = 0;       // last step number given out
  std::uint64_t stepSeed_ = 0;   // handle seed when it was given out
  std::uint32_t groupStep_ = 0;  // step of the changes made now inside groups
  std::uint32_t outerStep_ = 0;  // step of the outermost open group
  std::uint64_t outerSeed_ = 0;  // handle seed when it began
  // Where each open inner group began (its step and handle seed), innermost last.
  std::vector<std::pair<std::uint32_t, std::uint64_t>> innerStarts_;
};

}  // namespace host::db
