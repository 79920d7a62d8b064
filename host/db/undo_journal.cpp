#include "host/db/undo_journal.h"

#include <algorithm>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/object.h"

namespace host::db {

void UndoJournal::setRecording(bool on) {
  recording_ = on;
  clear();
}

void UndoJournal::clear() {
  records_.clear();
  seeds_.clear();
  depth_ = 0;
}

std::uint32_t UndoJournal::nextStep() {
  seeds_[++step_] = db_.nextHandle_;
  return step_;
}

void UndoJournal::beginGroup() {
  if (depth_++ == 0)
    groupStep_ = outerStep_ = nextStep();
  else
    groupStep_ = nextStep();
}

void UndoJournal::endGroup() {
  if (depth_ == 0) return;  // a surplus end
  if (--depth_ > 0) {
    // What follows an inner group inside the outer one is a step of its own.
    groupStep_ = nextStep();
    return;
  }
  // The outermost group ends: everything made inside it becomes its one step.
  for (auto r = records_.rbegin(); r != records_.rend() && r->step > outerStep_; ++r)
    r->step = outerStep_;
  seeds_.erase(seeds_.upper_bound(outerStep_), seeds_.end());
}

std::uint32_t UndoJournal::currentStep() {
  return depth_ > 0 ? groupStep_ : nextStep();
}

void UndoJournal::recordCreated(std::uint32_t slot, std::uint32_t step) {
  if (recording_) records_.push_back({step, slot, nullptr});
}

void UndoJournal::recordBefore(std::uint32_t slot, std::uint32_t step,
                               std::unique_ptr<DbObject> before) {
  if (recording_) records_.push_back({step, slot, std::move(before)});
}

std::size_t UndoJournal::stepCount() const {
  std::size_t n = 0;
  std::uint32_t last = 0;
  for (const Record& r : records_) {
    if (r.step != last) ++n;
    last = r.step;
  }
  return n;
}

ErrorStatus UndoJournal::undo(std::size_t steps) {
  for (std::size_t i = 0; i < db_.slots_.size(); ++i)
    if (db_.slots_[i] && db_.slots_[i]->isWriteEnabled()) return ErrorStatus::eInvalidOpenState;
  depth_ = 0;
  while (steps-- > 0 && !records_.empty()) {
    std::uint32_t step = records_.back().step;
    while (!records_.empty() && records_.back().step == step) {
      Record r = std::move(records_.back());
      records_.pop_back();
      // Restoring the owner's snapshot restores its list of members; a created object just
      // leaves its slot, so its id stops being valid.
      db_.place(r.slot, std::move(r.before));
    }
    if (auto seed = seeds_.find(step); seed != seeds_.end()) db_.nextHandle_ = seed->second;
    seeds_.erase(seeds_.lower_bound(step), seeds_.end());
  }
  return ErrorStatus::eOk;
}

}  // namespace host::db
