// The name-and-id list and its iterator.
#include "rxStrList.h"

#include "rxStringList.h"

using host::db::ObjectId;

// Every insertion comes through here, so a new entry's key is made from its own name. Inserting
// into a std::list leaves other iterators valid, so positions already handed out survive later
// additions.
RxStrList::Position RxStrList::InsertBefore(Position pos, const std::string& name, ObjectId id) {
  return entries_.insert(pos, Entry{name, rxMbsKey(name), id});
}

RxStrList::Position RxStrList::AddHead(const std::string& name, ObjectId id) {
  return InsertBefore(entries_.begin(), name, id);
}

RxStrList::Position RxStrList::AddTail(const std::string& name, ObjectId id) {
  return InsertBefore(entries_.end(), name, id);
}

RxStrList::Position RxStrList::AddSorted(const std::string& name, ObjectId id) {
  std::string key = rxMbsKey(name);
  // Relies on the entries being in order already, since the walk stops at the first greater key.
  // With C, A in the list, adding B gives B, C, A.
  for (Position it = entries_.begin(); it != entries_.end(); ++it)
    if (rxMbsCompareKeys(it->key, key, caseSensitive_ != 0) > 0) return InsertBefore(it, name, id);
  return AddTail(name, id);
}

bool RxStrList::GetAt(int index, std::string& name, ObjectId& id) const {
  if (index < 0 || index >= GetCount()) return false;
  auto it = entries_.begin();
  // A list iterator steps node by node, so reading the whole list by index costs quadratic time;
  // RxStrListIterator avoids that.
  std::advance(it, index);
  name = it->name;
  id = it->id;
  return true;
}

bool RxStrList::FindId(ObjectId id, int& index) const {
  int i = 0;
  for (const Entry& e : entries_) {
    if (e.id == id) {
      index = i;
      return true;
    }
    ++i;
  }
  return false;
}

RxStrList::Position RxStrList::FindNoCase(std::string_view name, int* index) const {
  // The key is built once, ahead of the loop. Case is ignored here whatever caseSensitive_ says;
  // that flag steers AddSorted only.
  std::string key = rxMbsKey(name);
  int i = 0;
  for (Position it = entries_.begin(); it != entries_.end(); ++it, ++i) {
    if (rxMbsCompareKeys(it->key, key, false) == 0) {
      if (index) *index = i;
      return it;
    }
  }
  return entries_.end();
}

bool RxStrList::FindName(std::string_view name, int& index) const {
  return FindNoCase(name, &index) != entries_.end();
}

bool RxStrList::GetIdOf(std::string_view name, ObjectId& id) const {
  Position it = FindNoCase(name, nullptr);
  if (it == entries_.end()) return false;
  id = it->id;
  return true;
}

bool RxStrList::GetNameOf(ObjectId id, std::string& name) const {
  for (const Entry& e : entries_) {
    if (e.id == id) {
      name = e.name;
      return true;
    }
  }
  return false;
}

bool RxStrList::Rename(std::string_view oldName, const std::string& newName) {
  for (Entry& e : entries_) {
    // Compares the stored name exactly, not the key, so "wall" does not rename "Wall" even though
    // FindName would find it.
    if (e.name == oldName) {
      e.name = newName;
      // The key must follow the name, because FindNoCase and AddSorted look at the key alone.
      e.key = rxMbsKey(newName);
      return true;
    }
  }
  return false;
}

void RxStrList::RemoveAll() {
  entries_.clear();
}

// ---- RxStrListIterator ----

RxStrListIterator::RxStrListIterator(const RxStrList& list)
    : entries_(list.Entries()), pos_(entries_.begin()) {}

// After the list's RemoveAll a saved position on an entry is gone, so call this before using the
// iterator again.
void RxStrListIterator::First() {
  pos_ = entries_.begin();
}

void RxStrListIterator::Last() {
  // std::prev on the end of an empty list is undefined, hence the test.
  pos_ = entries_.empty() ? entries_.end() : std::prev(entries_.end());
}

void RxStrListIterator::Prev() {
  if (pos_ == entries_.end()) return;
  // Stepping back from the head lands on the end position, so a backward loop also finishes
  // through IsDone. From there Prev and Next do nothing; First or Last starts again.
  pos_ = pos_ == entries_.begin() ? entries_.end() : std::prev(pos_);
}

void RxStrListIterator::Next() {
  if (pos_ != entries_.end()) ++pos_;
}

bool RxStrListIterator::GetItem(std::string& name, ObjectId& id) const {
  if (pos_ == entries_.end()) return false;
  name = pos_->name;
  id = pos_->id;
  return true;
}

bool RxStrListIterator::IsDone() const {
  return pos_ == entries_.end();
}
