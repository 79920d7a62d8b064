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

void UndoJournal::keepSideValues(std::function<SideValues()> read,
                                 std::function<void(const SideValues&)> write) {
  readSide_ = std::move(read);
  writeSide_ = std::move(write);
}

void UndoJournal::restoreSideValues(const SideValues& values) {
  if (!writeSide_) return;
  SideValues now = sideValues(), changed;
  for (const auto& [name, value] : values)
    if (auto it = now.find(name); it == now.end() || !(it->second == value))
      changed.emplace(name, value);
  if (!changed.empty()) writeSide_(changed);
}

void UndoJournal::clear() {
  records_.clear();
  seeds_.clear();
  headers_.clear();
  depth_ = 0;
}

std::uint32_t UndoJournal::nextStep() {
  seeds_[++step_] = db_.nextHandle_;
  return step_;
}

void UndoJournal::keepHeader(std::uint32_t step) {
  if (!recording_) return;
  closeHeaderSteps();
  std::uint64_t now = db_.header().changeCount();
  headers_[step] = {db_.header(), now, now, false, sideValues(), {}};
}

void UndoJournal::close(HeaderState& h) {
  h.end = db_.header().changeCount();
  h.sideEnd = sideValues();
  h.closed = true;
}

void UndoJournal::closeHeaderSteps() {
  for (auto& [step, h] : headers_)
    if (!h.closed) close(h);
}

bool UndoJournal::changedHeader(const HeaderState& h) const {
  return (h.closed ? h.end : db_.header().changeCount()) != h.start;
}

bool UndoJournal::changedSide(const HeaderState& h) const {
  return h.closed ? h.side != h.sideEnd : h.side != sideValues();
}

void UndoJournal::restoreSide(const HeaderState& h) {
  SideValues end = h.closed ? h.sideEnd : sideValues(), changed;
  for (const auto& [name, value] : h.side)
    if (auto it = end.find(name); it == end.end() || !(it->second == value))
      changed.emplace(name, value);
  restoreSideValues(changed);
}

void UndoJournal::restoreHeader(const HeaderVars& vars) {
  HeaderVars& header = db_.header();
  if (header.entries().size() != vars.entries().size()) {
    header = vars;
    return;
  }
  // Variable by variable, so that the change count goes on rising (the drawing stays
  // modified).
  for (std::size_t i = 0; i < vars.entries().size(); ++i) {
    const HeaderVars::Entry& was = vars.entries()[i];
    if (header.entries()[i].name != was.name || header.entries()[i].values != was.values)
      header.setRaw(was.name, was.values);
  }
}

void UndoJournal::beginGroup() {
  if (depth_++ == 0)
    groupStep_ = outerStep_ = nextStep();
  else
    groupStep_ = nextStep();
  keepHeader(groupStep_);
}

void UndoJournal::endGroup() {
  if (depth_ == 0) return;  // a surplus end
  if (--depth_ > 0) {
    // What follows an inner group inside the outer one is a step of its own.
    groupStep_ = nextStep();
    keepHeader(groupStep_);
    return;
  }
  // The outermost group ends: everything made inside it becomes its one step.
  for (auto r = records_.rbegin(); r != records_.rend() && r->step > outerStep_; ++r)
    r->step = outerStep_;
  seeds_.erase(seeds_.upper_bound(outerStep_), seeds_.end());
  headers_.erase(headers_.upper_bound(outerStep_), headers_.end());
  if (auto h = headers_.find(outerStep_); h != headers_.end()) {
    close(h->second);
    // A group that left the header and side values alone needs no copy of them.
    if (!changedState(h->second)) headers_.erase(h);
  }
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
  // Steps that changed the header or side values and no object.
  for (const auto& [step, h] : headers_)
    if (changedState(h) && !std::any_of(records_.begin(), records_.end(),
                                        [&, s = step](const Record& r) { return r.step == s; }))
      ++n;
  return n;
}

std::uint32_t UndoJournal::lastStep() const {
  std::uint32_t last = records_.empty() ? 0 : records_.back().step;
  for (auto h = headers_.rbegin(); h != headers_.rend() && h->first > last; ++h)
    if (changedState(h->second)) return h->first;
  return last;
}

ErrorStatus UndoJournal::undo(std::size_t steps) {
  for (std::size_t i = 0; i < db_.slots_.size(); ++i)
    if (db_.slots_[i] && db_.slots_[i]->isWriteEnabled()) return ErrorStatus::eInvalidOpenState;
  depth_ = 0;
  closeHeaderSteps();
  while (steps-- > 0) {
    std::uint32_t step = lastStep();
    if (step == 0) break;
    while (!records_.empty() && records_.back().step == step) {
      Record r = std::move(records_.back());
      records_.pop_back();
      // Restoring the owner's snapshot restores its list of members; a created object just
      // leaves its slot, so its id stops being valid.
      db_.place(r.slot, std::move(r.before));
    }
    if (auto seed = seeds_.find(step); seed != seeds_.end()) db_.nextHandle_ = seed->second;
    seeds_.erase(seeds_.lower_bound(step), seeds_.end());
    if (auto h = headers_.find(step); h != headers_.end()) {
      if (changedHeader(h->second)) restoreHeader(h->second.vars);
      if (changedSide(h->second)) restoreSide(h->second);
    }
    headers_.erase(headers_.lower_bound(step), headers_.end());
  }
  return ErrorStatus::eOk;
}

}  // namespace host::db
