// The undo journal: every change to a database recorded as the object's state before it, in
// steps; a group makes one step, and while an outer group is open the groups inside it (and
// the stretches between them) are steps of their own until it ends; undo restores the database
// exactly, its handle seed included, and the header variables as a group step found them (a
// group that changed only the header is a step too), and so the values kept beside the database
// (the editor's per-document variables) that its owner lets it read and write.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/base/status.h"
#include "host/db/header_vars.h"

namespace host::db {

class Database;
class DbObject;

class UndoJournal {
 public:
  explicit UndoJournal(Database& db) : db_(db) {}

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

  // Steps that can be undone.
  std::size_t stepCount() const;
  // Undoes the last `steps` steps (an open group ends first). Refused with eInvalidOpenState
  // while any object is open for write.
  ErrorStatus undo(std::size_t steps = 1);
  void clear();

  // Called by the database.
  std::uint32_t currentStep();  // starts a one-change step outside groups
  void recordCreated(std::uint32_t slot, std::uint32_t step);
  void recordBefore(std::uint32_t slot, std::uint32_t step, std::unique_ptr<DbObject> before);

 private:
  struct Record {
    std::uint32_t step;
    std::uint32_t slot;
    std::unique_ptr<DbObject> before;  // null: the object was created in this step
  };
  std::uint32_t nextStep();  // a new step, remembering the handle seed it starts from
  // The header and side values at the start of a group step; `end` and `sideEnd` are what
  // they were when the step closed.
  struct HeaderState {
    HeaderVars vars;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool closed = false;
    SideValues side, sideEnd;
  };
  void keepHeader(std::uint32_t step);
  void closeHeaderSteps();
  void close(HeaderState& h);
  bool changedHeader(const HeaderState& h) const;
  bool changedSide(const HeaderState& h) const;
  bool changedState(const HeaderState& h) const { return changedHeader(h) || changedSide(h); }
  std::uint32_t lastStep() const;  // 0 when nothing can be undone
  void restoreHeader(const HeaderVars& vars);
  void restoreSide(const HeaderState& h);  // the values the step changed

  Database& db_;
  std::vector<Record> records_;
  std::map<std::uint32_t, std::uint64_t> seeds_;  // handle seed at the start of each step
  std::map<std::uint32_t, HeaderState> headers_;  // header at the start of each group step
  std::function<SideValues()> readSide_;
  std::function<void(const SideValues&)> writeSide_;
  bool recording_ = true;
  int depth_ = 0;
  std::uint32_t step_ = 0;       // last step number given out
  std::uint32_t groupStep_ = 0;  // step of the changes made now inside groups
  std::uint32_t outerStep_ = 0;  // step of the outermost open group
};

}  // namespace host::db
